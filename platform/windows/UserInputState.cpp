// The input state every window shares: key states, the cursor, mouse capture, enabled windows,
// and finding the window at a point.
#include <flipbook/platform/windows/UserInput.h>

#include <flipbook/platform/windows/UserState.h>

#include <array>

namespace Win {

using UserState::Find;
using UserState::State;
using UserState::TWindow;

namespace {

struct TInputState {
    // Indexed by virtual-key code, so the 256 entries cover each code the functions below let
    // through.
    std::array<BYTE, 256> Keys{}; // bit 7: down; bit 0: toggled
    POINT Cursor;
    HCURSOR Current = nullptr;
    // Not a flag: each hide takes one off and each show adds one, so it can go below 0 and above
    // 1.
    int ShowCount = 0;
};

// The instance is built on the first call, so it is ready even when another file's start-up code
// asks for it.
TInputState& Shared() {
    static TInputState Instance;
    return Instance;
}

constexpr uintptr_t StandardCursors[] = {
    IDC_ARROW,  IDC_IBEAM,  IDC_WAIT,    IDC_CROSS, IDC_UPARROW, IDC_SIZENWSE,    IDC_SIZENESW,
    IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL, IDC_NO,    IDC_HAND,    IDC_APPSTARTING, IDC_HELP};

// A standard cursor's handle is a fixed, never-freed value: its id moved out of the range of
// other handles.
constexpr uintptr_t CursorHandleBase = uintptr_t{1} << 40;

// The right and bottom edges lie outside: with Left 0 and Right 10, X = 9 is in and X = 10 is not.
// Two windows side by side therefore never both claim a point.
bool Contains(const RECT& R, POINT P) {
    return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

// The deepest visible window under a screen point, starting at Window.
HWND DeepestAt(TWindow& Window, POINT Point) {
    // Children are kept front to back, so the first hit is the one on top. The rectangle is the
    // part the parents let show, so a child that sticks out of its parent is not found there.
    for (TWindow* Child : Window.Children)
        if (Child->Visible && !Child->Destroying &&
            Contains(UserState::VisibleScreenRect(*Child), Point))
            return DeepestAt(*Child, Point);
    return Window.Handle;
}

} // namespace

SHORT GetKeyState(int VirtualKey) {
    if (VirtualKey < 0 || VirtualKey > 255) return 0;
    const BYTE State = Shared().Keys[static_cast<size_t>(VirtualKey)];
    // A key that is down and toggled (0x81) gives 0x8001, which is negative as a SHORT, so callers
    // can test the sign for "down".
    return static_cast<SHORT>(((State & 0x80) != 0 ? 0x8000 : 0) | (State & 1));
}

SHORT GetAsyncKeyState(int VirtualKey) {
    if (VirtualKey < 0 || VirtualKey > 255) return 0;
    // Only the down bit is reported here; the toggle bit is left out.
    return static_cast<SHORT>((Shared().Keys[static_cast<size_t>(VirtualKey)] & 0x80) != 0 ? 0x8000
                                                                                           : 0);
}

BOOL GetKeyboardState(BYTE* KeyState) {
    if (KeyState == nullptr) return FALSE;
    // The caller's buffer must hold 256 bytes.
    for (size_t I = 0; I < Shared().Keys.size(); ++I)
        KeyState[I] = Shared().Keys[I];
    return TRUE;
}

BOOL GetCursorPos(POINT* Point) {
    if (Point == nullptr) return FALSE;
    *Point = Shared().Cursor;
    return TRUE;
}

BOOL SetCursorPos(int X, int Y) {
    // The position is stored as given, with no clipping, and no message is sent from here.
    Shared().Cursor = Point(X, Y);
    return TRUE;
}

HWND SetCapture(HWND Window) {
    HWND Previous = State().Capture;
    // An unknown window, or null, leaves the capture where it is; giving it up goes through
    // ReleaseCapture.
    if (Find(Window) == nullptr) return Previous;
    // The new owner is stored before the old one is told, so a handler that asks for the capture
    // already sees the new window.
    State().Capture = Window;
    if (Previous != nullptr && Previous != Window)
        SendMessageA(Previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(Window));
    return Previous;
}

BOOL ReleaseCapture() {
    HWND Previous = State().Capture;
    // Cleared before the message goes out, so a handler that calls ReleaseCapture again finds no
    // owner and sends nothing more.
    State().Capture = nullptr;
    if (Previous != nullptr) SendMessageA(Previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    // A stored handle whose window is gone counts as no capture.
    return Find(State().Capture) != nullptr ? State().Capture : nullptr;
}

HWND WindowFromPoint(POINT Point) {
    for (TWindow* Top : State().TopLevel)
        if (Top->Visible && !Top->Destroying && Contains(UserState::ScreenRect(*Top), Point))
            return DeepestAt(*Top, Point);
    return nullptr;
}

// Looks at direct children only and does not descend as WindowFromPoint does. Point is in the
// parent's client coordinates: with the parent at (100, 50) on screen, (10, 20) is compared as
// (110, 70). A point inside the parent but on no child gives the parent itself, one outside gives
// null.
HWND ChildWindowFromPoint(HWND Parent, POINT Point) {
    TWindow* Window = Find(Parent);
    if (Window == nullptr) return nullptr;
    if (Point.X < 0 || Point.Y < 0 || Point.X >= Window->Bounds.Width() ||
        Point.Y >= Window->Bounds.Height())
        return nullptr;
    const RECT Screen = UserState::ScreenRect(*Window);
    const POINT At{Screen.Left + Point.X, Screen.Top + Point.Y};
    for (TWindow* Child : Window->Children)
        if (Child->Visible && !Child->Destroying && Contains(UserState::ScreenRect(*Child), At))
            return Child->Handle;
    return Parent;
}

BOOL EnableWindow(HWND Window, BOOL Enable) {
    TWindow* W = Find(Window);
    if (W == nullptr) return FALSE;
    const bool WasDisabled = (W->Style & WS_DISABLED) != 0;
    // Both sides equal means the state already is what was asked for, so no WM_ENABLE is sent. The
    // result tells whether the window was disabled before the call, not whether the call worked.
    if (WasDisabled == (Enable == FALSE)) return WasDisabled ? TRUE : FALSE;
    if (Enable != FALSE)
        W->Style &= ~WS_DISABLED;
    else
        W->Style |= WS_DISABLED;
    SendMessageA(Window, WM_ENABLE, Enable != FALSE ? TRUE : FALSE, 0);
    // Answered from the local copy, because the WM_ENABLE handler may have destroyed the window
    // and its record.
    return WasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND Window) {
    const TWindow* W = Find(Window);
    return W != nullptr && (W->Style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

UINT GetDoubleClickTime() {
    return 500; // the system's default
}

HCURSOR LoadCursorA(HINSTANCE, const char* Name) {
    // Name carries a numeric id in pointer form and is never read as text.
    const auto Id = reinterpret_cast<uintptr_t>(Name);
    for (uintptr_t Standard : StandardCursors)
        if (Standard == Id) return reinterpret_cast<HCURSOR>(CursorHandleBase + Id);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR Cursor) {
    HCURSOR Previous = Shared().Current;
    Shared().Current = Cursor;
    return Previous;
}

HCURSOR GetCursor() {
    return Shared().Current;
}

int ShowCursor(BOOL Show) {
    // From the initial 0, two hides give -2, and it takes two shows to get back to 0.
    Shared().ShowCount += Show != FALSE ? 1 : -1;
    return Shared().ShowCount;
}

uintptr_t StandardCursorId(HCURSOR Cursor) {
    const auto Value = reinterpret_cast<uintptr_t>(Cursor);
    // Without this test a smaller value would wrap around in the subtraction. A result of 0 stands
    // for null and for a handle that is not a standard cursor's.
    if (Value <= CursorHandleBase) return 0;
    const uintptr_t Id = Value - CursorHandleBase;
    for (uintptr_t Standard : StandardCursors)
        if (Standard == Id) return Id;
    return 0;
}

} // namespace Win
