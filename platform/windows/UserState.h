// The window manager's own records, shared by its source files only.
#pragma once

#include <flipbook/platform/windows/User.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Win::UserState {

struct TWindow {
    HWND Handle = nullptr;
    TWindow* Parent = nullptr;
    std::vector<TWindow*> Children; // front to back
    WNDPROC Proc = nullptr;
    HBRUSH Background = nullptr;
    DWORD Style = 0;
    std::string Text;
    RECT Bounds; // in the parent's client coordinates; screen coordinates at the top
    bool Visible = false;
    bool Destroying = false;
    LONG_PTR UserData = 0;
    RECT Update; // client coordinates; empty when nothing needs painting
    bool UpdateErase = false;
};

struct TState {
    std::unordered_map<HWND, std::unique_ptr<TWindow>> Windows;
    std::vector<TWindow*> TopLevel; // front to back
    uintptr_t NextHandle = 0;
    HWND Active = nullptr;
    HWND Focus = nullptr;
    HWND Capture = nullptr;
    bool AppActive = false;
};

TState& State();
// The record of a live window; nullptr for 0 or a handle that is no window (any more).
TWindow* Find(HWND Window);
// The window's client area in screen coordinates.
RECT ScreenRect(const TWindow& Window);
// The part of the window's client area (screen coordinates) that its parents let show; empty
// when the window or a parent is hidden.
RECT VisibleScreenRect(const TWindow& Window);
TWindow* TopLevelOf(TWindow* Window);

// Rectangle helpers; empty rectangles are those with no pixel.
bool IsEmpty(const RECT& R);
RECT Intersect(const RECT& A, const RECT& B);
RECT Union(const RECT& A, const RECT& B);
RECT Offset(const RECT& R, int32_t DX, int32_t DY);

// Drops the queued messages of a window that goes.
void DropPostedMessages(HWND Window);
// Frees the DCs still open on a window that goes.
void ReleaseWindowDCs(HWND Window);

} // namespace Win::UserState
