// The window-manager subset: windows as a tree of rectangles on the virtual screen, each with a
// window procedure; visibility, activation and focus; the message queue; painting with update
// rectangles; device contexts over the screen.
//
// Usage:
//     Win::WNDCLASSA Class{}; Class.lpfnWndProc = MyProc; Class.lpszClassName = "Mine";
//     Win::RegisterClassA(&Class);
//     Win::HWND W = Win::CreateWindowExA(0, "Mine", "Title", Win::WS_OVERLAPPEDWINDOW, 10, 10,
//                                        200, 100, nullptr, nullptr, nullptr, this);
//     Win::ShowWindow(W, Win::SW_SHOW);
//     Win::MSG Msg;
//     while (Win::GetMessageA(&Msg, nullptr, 0, 0) > 0) Win::DispatchMessageA(&Msg);
//
// A window has no frame on the screen: its window rectangle is its client area. Positions of
// child windows are relative to their parent's client area, those of top-level windows are
// screen coordinates. While a window is created, shown, moved or destroyed the host backend is
// told, so that a real window can follow it.
#pragma once

#include <flipbook/platform/types/GdiTypes.h>
#include <flipbook/platform/types/WinTypes.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Win {

using LONG_PTR = intptr_t;

constexpr WORD LOWORD(DWORD Value) {
    return static_cast<WORD>(Value & 0xFFFF);
}
constexpr WORD HIWORD(DWORD Value) {
    return static_cast<WORD>(Value >> 16);
}
constexpr LPARAM MAKELPARAM(WORD Low, WORD High) {
    return static_cast<LPARAM>(static_cast<DWORD>(Low) | (static_cast<DWORD>(High) << 16));
}
constexpr WPARAM MAKEWPARAM(WORD Low, WORD High) {
    return static_cast<WPARAM>(static_cast<DWORD>(Low) | (static_cast<DWORD>(High) << 16));
}

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_PALETTECHANGED = 0x0311;
constexpr UINT WM_USER = 0x0400;

// WM_ACTIVATE: the low word of wParam.
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;

// WM_SIZE: wParam.
constexpr UINT SIZE_RESTORED = 0;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;

// SetWindowPos flags.
constexpr HWND HWND_TOP = nullptr;
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

// PeekMessage.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// GetWindowLongPtr / SetWindowLongPtr.
constexpr int GWLP_USERDATA = -21;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;

// Extended window styles.
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;

// System colour indexes (GetSysColor).
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_BTNFACE = 15;

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

// What WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED point lParam at.
struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// What WM_CREATE and WM_NCCREATE point lParam at.
struct CREATESTRUCTA {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    void* hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint; // client coordinates
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// The parts of a window class that this window manager uses.
struct WNDCLASSA {
    UINT style = 0; // CS_DBLCLKS: the class's windows get double clicks
    WNDPROC lpfnWndProc = nullptr;
    HINSTANCE hInstance = nullptr;
    HBRUSH hbrBackground = nullptr; // what DefWindowProc erases with; none leaves the pixels
    const char* lpszClassName = nullptr;
};

// Window classes: a class name (case ignored) with its window procedure. Registering a name
// again fails (0); so does a class without a procedure or name.
WORD RegisterClassA(const WNDCLASSA* Class);
BOOL UnregisterClassA(const char* ClassName, HINSTANCE Instance);

// Sends WM_NCCREATE and WM_CREATE (with a CREATESTRUCTA); a window whose procedure answers
// WM_NCCREATE with 0 or WM_CREATE with -1 is destroyed again and 0 returned. 0 too for an
// unknown class, a WS_CHILD window without a parent or a parent that is no window. A window made
// with WS_VISIBLE is shown at once.
HWND CreateWindowExA(DWORD ExStyle, const char* ClassName, const char* WindowName, DWORD Style,
                     int X, int Y, int Width, int Height, HWND Parent, void* Menu,
                     HINSTANCE Instance, void* Param);
// Hides the window, sends WM_DESTROY to it and then to its children, destroys the children
// first, then sends WM_NCDESTROY; posted messages for it are dropped. FALSE for no window.
BOOL DestroyWindow(HWND Window);
BOOL IsWindow(HWND Window);
HWND GetParent(HWND Window);

LONG_PTR GetWindowLongPtrA(HWND Window, int Index);
LONG_PTR SetWindowLongPtrA(HWND Window, int Index, LONG_PTR Value); // the previous value

BOOL SetWindowTextA(HWND Window, const char* Text);
int GetWindowTextA(HWND Window, char* Buffer, int BufferSize); // characters copied
int GetWindowTextLengthA(HWND Window);

// Visibility. Showing or hiding goes through SetWindowPos (WM_WINDOWPOSCHANGED with
// SWP_SHOWWINDOW or SWP_HIDEWINDOW). Returns whether the window was visible before.
BOOL ShowWindow(HWND Window, int Command);
BOOL IsWindowVisible(HWND Window); // the window and all its parents are visible
// Moves and sizes (negative sizes count as 0) and shows or hides; sends WM_WINDOWPOSCHANGING,
// then WM_WINDOWPOSCHANGED, then WM_MOVE and WM_SIZE when those changed. Uncovered parts of the
// parent and the window's own new parts are invalidated.
BOOL SetWindowPos(HWND Window, HWND InsertAfter, int X, int Y, int Width, int Height, UINT Flags);
BOOL MoveWindow(HWND Window, int X, int Y, int Width, int Height, BOOL Repaint);

BOOL GetClientRect(HWND Window, RECT* Rect); // 0, 0, width, height
BOOL GetWindowRect(HWND Window, RECT* Rect); // screen coordinates
BOOL ClientToScreen(HWND Window, POINT* Point);
BOOL ScreenToClient(HWND Window, POINT* Point);

// Activation of top-level windows. Activating a window of an inactive application first sends
// WM_ACTIVATEAPP (TRUE) to every top-level window, then WM_ACTIVATE (WA_INACTIVE) to the window
// that loses activation and WM_ACTIVATE (WA_ACTIVE) to the new one. SetActiveWindow(0) makes the
// application inactive: WM_ACTIVATE (WA_INACTIVE) to the active window, then WM_ACTIVATEAPP
// (FALSE) to every top-level window. The previous active window is returned.
HWND SetActiveWindow(HWND Window);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND Window);
// Keyboard focus: WM_KILLFOCUS to the old window, WM_SETFOCUS to the new one.
HWND SetFocus(HWND Window);
HWND GetFocus();

// Messages. SendMessage calls the window procedure at once (0 for no window); PostMessage
// queues (FALSE for a window that is not 0 and no window). PeekMessage and GetMessage first move
// the host backend's pending events into the queue, then hand out posted messages in order,
// then WM_QUIT once PostQuitMessage was called, then WM_PAINT for a window with a non-empty
// update rectangle. Filters: hwnd (0 for all) and a message range (0, 0 for all).
// GetMessage waits on the backend when nothing is there; it returns 0 for WM_QUIT, -1 when
// nothing can ever arrive (a backend without a person behind it), 1 otherwise.
LRESULT SendMessageA(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
BOOL PostMessageA(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
BOOL PeekMessageA(MSG* Msg, HWND Window, UINT FilterMin, UINT FilterMax, UINT RemoveFlags);
BOOL GetMessageA(MSG* Msg, HWND Window, UINT FilterMin, UINT FilterMax);
// Waits until the backend may have an event; FALSE when none can ever arrive.
BOOL WaitMessage();
// Posts the control character of a key press (see UserInput.h) so that it is taken next; TRUE
// for every key message.
BOOL TranslateMessage(const MSG* Msg);
LRESULT DispatchMessageA(const MSG* Msg);
void PostQuitMessage(int ExitCode);
LRESULT CallWindowProcA(WNDPROC Proc, HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
// The default handling: WM_CLOSE destroys the window, WM_PAINT validates, WM_ERASEBKGND fills
// with the class brush, the input messages as UserInput.h says, everything else answers 0.
LRESULT DefWindowProcA(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

// Painting. Rect is in client coordinates (0 for the whole client area).
BOOL InvalidateRect(HWND Window, const RECT* Rect, BOOL Erase);
BOOL ValidateRect(HWND Window, const RECT* Rect);
BOOL GetUpdateRect(HWND Window, RECT* Rect, BOOL Erase);
// Sends WM_PAINT at once when the update rectangle is not empty.
BOOL UpdateWindow(HWND Window);
// A DC clipped to what shows of the update rectangle (rcPaint); erases first (WM_ERASEBKGND)
// when asked for; the update rectangle is empty afterwards. When windows on top split what shows
// into several rectangles, each WM_PAINT paints one of them and the update rectangle keeps the
// box around the others.
HDC BeginPaint(HWND Window, PAINTSTRUCT* Paint);
BOOL EndPaint(HWND Window, const PAINTSTRUCT* Paint);

// A DC over the window's client area of the virtual screen, clipped to the largest rectangle of
// its visible region (GetVisibleRegion) as it is when the DC is made; GetDC(0) is the whole
// screen. Drawing through it tells the screen which pixels changed. ReleaseDC frees it (1, or 0
// when it is no DC of that window).
HDC GetDC(HWND Window);
int ReleaseDC(HWND Window, HDC DC);

// The RGB value of a system colour index (COLOR_...) in the desktop's colour scheme, a fixed
// classic grey one so that pictures are the same on every machine; 0 for an unknown index.
COLORREF GetSysColor(int Index);

// The names without the character-set suffix.
inline WORD RegisterClass(const WNDCLASSA* Class) {
    return RegisterClassA(Class);
}
inline HWND CreateWindowEx(DWORD ExStyle, const char* ClassName, const char* WindowName,
                           DWORD Style, int X, int Y, int Width, int Height, HWND Parent,
                           void* Menu, HINSTANCE Instance, void* Param) {
    return CreateWindowExA(ExStyle, ClassName, WindowName, Style, X, Y, Width, Height, Parent, Menu,
                           Instance, Param);
}
inline LONG_PTR GetWindowLongPtr(HWND Window, int Index) {
    return GetWindowLongPtrA(Window, Index);
}
inline LONG_PTR SetWindowLongPtr(HWND Window, int Index, LONG_PTR Value) {
    return SetWindowLongPtrA(Window, Index, Value);
}
inline BOOL SetWindowText(HWND Window, const char* Text) {
    return SetWindowTextA(Window, Text);
}
inline LRESULT SendMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    return SendMessageA(Window, Message, WParam, LParam);
}
inline BOOL PostMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    return PostMessageA(Window, Message, WParam, LParam);
}
inline BOOL PeekMessage(MSG* Msg, HWND Window, UINT FilterMin, UINT FilterMax, UINT RemoveFlags) {
    return PeekMessageA(Msg, Window, FilterMin, FilterMax, RemoveFlags);
}
inline BOOL GetMessage(MSG* Msg, HWND Window, UINT FilterMin, UINT FilterMax) {
    return GetMessageA(Msg, Window, FilterMin, FilterMax);
}
inline LRESULT DispatchMessage(const MSG* Msg) {
    return DispatchMessageA(Msg);
}
inline LRESULT DefWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    return DefWindowProcA(Window, Message, WParam, LParam);
}

// The visible region of a window in screen coordinates, as rectangles that do not overlap: its
// client area less what its parents cut off and every visible window in front of it (siblings
// in front of it or of one of its parents, top-level windows in front of its own). Empty when
// the window or a parent is hidden; FALSE for no window. Rects keeps its storage.
BOOL GetVisibleRegion(HWND Window, std::vector<RECT>& Rects);

// The size of the screen: SM_CXSCREEN and SM_CYSCREEN; 0 for other indexes.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
int GetSystemMetrics(int Index);

// Top-level windows in front-to-back order, visible or not; for the host backends.
size_t TopLevelWindowCount();
HWND TopLevelWindow(size_t Index);
// Windows not destroyed yet (for leak checks in tests).
size_t WindowCount();

} // namespace Win
