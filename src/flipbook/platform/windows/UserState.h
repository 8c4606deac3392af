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
    DWORD ExStyle = 0;
    UINT ClassStyle = 0; // the window class's CS_* flags
    std::string Text;
    RECT Bounds; // in the parent's client coordinates; screen coordinates at the top
    bool Visible = false;
    bool Destroying = false;
    LONG_PTR UserData = 0;
    RECT Update; // client coordinates; empty when nothing needs painting
    bool UpdateErase = false;
    // Pieces of the update area (client coordinates) that later WM_PAINTs still paint, one a
    // time, when windows on top split what shows of it; empty: the whole of Update.
    std::vector<RECT> UpdatePieces;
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
// The visible region of the window (see GetVisibleRegion) and the box around rectangles.
void VisibleRegion(const TWindow& Window, std::vector<RECT>& Rects);
RECT BoundingBox(const std::vector<RECT>& Rects);

// The rectangle moved by DX, DY (IsEmpty, Intersect and Union are in WinTypes.h).
RECT Offset(const RECT& R, int32_t DX, int32_t DY);

// Drops the queued messages of a window that goes.
void DropPostedMessages(HWND Window);
// Drops the timers of a window that goes.
void DropTimers(HWND Window);
// Whether a timer is due now.
bool TimerDue();
// The WM_TIMER of the first due timer (of Filter's window, unless nullptr) into Msg; with Remove
// its next period starts now. False when none is due.
bool TakeDueTimer(HWND Filter, bool Remove, MSG& Msg);
// Frees the DCs still open on a window that goes.
void ReleaseWindowDCs(HWND Window);
// Puts a message at the front of the queue, to be taken next (the characters TranslateMessage
// makes).
void PostNextMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

// Activation as SetActiveWindow does it, telling the window how it was activated (WA_ACTIVE or
// WA_CLICKACTIVE).
HWND Activate(HWND Window, WORD How);

// The input routing posts what the person did (nothing for a window that is gone). When such a
// message leaves the queue (a program's own posted messages do not count), one that is taken
// brings GetKeyState's table up to it and, for the mouse, first sends WM_SETCURSOR and activates
// the window a press is on; false when that press is eaten. One dropped with its window only
// brings the table up to it.
void PostInputMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
bool TakeInputMessage(const MSG& Msg);
// A key or character message of the input goes to the window that has the focus when it leaves
// the queue (a key before it may have moved the focus); with no focus window it keeps its own.
void RouteToFocus(MSG& Msg);
void DropInputMessage(const MSG& Msg);
// DefWindowProc's handling of input messages (WM_SETCURSOR, WM_MOUSEACTIVATE, WM_CANCELMODE,
// Alt+F4 and WM_SYSCOMMAND's SC_CLOSE); 0 for the others.
LRESULT DefInputProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

} // namespace Win::UserState
