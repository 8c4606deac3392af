// The input state every window shares: key states, the cursor, mouse capture, enabled windows,
// and finding the window at a point.
#include <flipbook/platform/windows/UserInputState.h>

namespace Win {

using UserState::Find;
using UserState::State;
using UserState::TWindow;

namespace {

struct TCursorState {
    POINT Position;
    // Starting on the arrow makes GetCursor return a handle before any SetCursor. LoadCursorA must
    // not call Cursor(), which is still constructing its static at that point.
    HCURSOR Current = LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW));
    int ShowCount = 0;
};

TCursorState& Cursor() {
    static TCursorState Instance;
    return Instance;
}

constexpr uintptr_t StandardCursors[] = {
    IDC_ARROW,  IDC_IBEAM,  IDC_WAIT,    IDC_CROSS, IDC_UPARROW, IDC_SIZENWSE,    IDC_SIZENESW,
    IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL, IDC_NO,    IDC_HAND,    IDC_APPSTARTING, IDC_HELP};

// A standard cursor's handle is a fixed, never-freed value: its id moved out of the range of
// other handles (heap addresses): the top byte of the address range set.
constexpr uintptr_t CursorHandleBase = uintptr_t{0xFF} << (8 * sizeof(uintptr_t) - 8);

// The right and bottom edges lie outside, so adjoining windows never share a point and an empty
// rectangle holds none: 0 to 10 contains 9 but not 10.
bool Contains(const RECT& R, POINT P) {
    return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

bool IsShownAt(const TWindow& Window, POINT Point) {
    return Window.Visible && !Window.Destroying &&
           Contains(UserState::VisibleScreenRect(Window), Point);
}

// The deepest enabled visible window under a screen point, starting at the enabled Window:
// disabled children are passed over, so that a sibling behind them or Window gets the input.
HWND DeepestEnabledAt(TWindow& Window, POINT Point) {
    // The first hit wins and is final, so the order of Children decides between overlapping
    // siblings.
    for (TWindow* Child : Window.Children)
        if (IsShownAt(*Child, Point) && (Child->Style & WS_DISABLED) == 0)
            return DeepestEnabledAt(*Child, Point);
    return Window.Handle;
}

// A disabled top-level window yields null instead of letting the input through to whatever is
// behind it.
HWND TopLevelMouseWindowAt(TWindow& Top, POINT Point) {
    if (!IsShownAt(Top, Point)) return nullptr;
    return (Top.Style & WS_DISABLED) != 0 ? nullptr : DeepestEnabledAt(Top, Point);
}

} // namespace

namespace UserInput {

// Bit 0x80 means held; bit 1 is the toggle, flipped only when an up key goes down, so auto-repeat
// leaves it alone. From 0x00: press 0x81, repeat 0x81, release 0x01, press 0x80, release 0x00.
void TKeyTable::SetOne(int VirtualKey, bool Down) {
    BYTE& Key = FKeys[static_cast<size_t>(VirtualKey)];
    if (Down && (Key & 0x80) == 0) Key ^= 1;
    Key = static_cast<BYTE>((Key & 1) | (Down ? 0x80 : 0));
}

// Keeps the generic key equal to "either side is down". With both Shift keys held, releasing the
// left one leaves VK_SHIFT down because VK_RSHIFT still is. The side has to be stored first, since
// the generic state is computed from it. A generic key passed in counts as its left side.
void TKeyTable::Set(int VirtualKey, bool Down) {
    if (!InRange(VirtualKey)) return;
    const int Specific = SpecificKey(VirtualKey);
    SetOne(Specific, Down);
    const int Generic = GenericKey(Specific);
    if (Generic == Specific) return;
    const int Left = SpecificKey(Generic);
    const int Right = Left + 1; // VK_RSHIFT, VK_RCONTROL and VK_RMENU follow their left keys
    SetOne(Generic, IsDown(Left) || IsDown(Right));
}

// Toggle bits survive, so a lock key keeps its state.
void TKeyTable::ReleaseAll() {
    for (BYTE& Key : FKeys)
        Key &= 1;
}

// Changes as soon as an event arrives, ahead of the messages still queued.
TKeyTable& AsyncKeys() {
    static TKeyTable Instance;
    return Instance;
}

// Changes when an input message leaves the queue, so GetKeyState agrees with the message being
// handled, not with the keyboard at this moment.
TKeyTable& MessageKeys() {
    static TKeyTable Instance;
    return Instance;
}

int SpecificKey(int VirtualKey) {
    switch (VirtualKey) {
    case VK_SHIFT:
        return VK_LSHIFT;
    case VK_CONTROL:
        return VK_LCONTROL;
    case VK_MENU:
        return VK_LMENU;
    default:
        return VirtualKey;
    }
}

// Not an inverse of SpecificKey: VK_RSHIFT becomes VK_SHIFT, which SpecificKey turns into
// VK_LSHIFT. Keep the specific key wherever the side matters.
int GenericKey(int VirtualKey) {
    switch (VirtualKey) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return VirtualKey;
    }
}

POINT& CursorPosition() {
    return Cursor().Position;
}

// With Within given, only its top-level window is searched, even if another one covers the point.
HWND MouseWindowAt(HWND Within, POINT Screen) {
    if (Within != nullptr) {
        TWindow* Top = UserState::TopLevelOf(Find(Within));
        return Top != nullptr ? TopLevelMouseWindowAt(*Top, Screen) : nullptr;
    }
    // The front-most top-level window there decides, even when it takes no input.
    for (TWindow* Top : State().TopLevel)
        if (IsShownAt(*Top, Screen)) return TopLevelMouseWindowAt(*Top, Screen);
    return nullptr;
}

// Unlike IsWindowEnabled, this also counts a disabled ancestor.
bool IsEnabledInTree(const TWindow& Window) {
    for (const TWindow* W = &Window; W != nullptr; W = W->Parent)
        if ((W->Style & WS_DISABLED) != 0) return false;
    return true;
}

} // namespace UserInput

SHORT GetKeyState(int VirtualKey) {
    const BYTE State = UserInput::MessageKeys().State(VirtualKey);
    // 0x8000 makes the SHORT negative, so callers can test for a held key with "< 0".
    return static_cast<SHORT>(((State & 0x80) != 0 ? 0x8000 : 0) | (State & 1));
}

SHORT GetAsyncKeyState(int VirtualKey) {
    return static_cast<SHORT>(UserInput::AsyncKeys().IsDown(VirtualKey) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* KeyState) {
    if (KeyState == nullptr) return FALSE;
    const std::array<BYTE, 256>& Keys = UserInput::MessageKeys().Bytes();
    for (size_t I = 0; I < Keys.size(); ++I)
        KeyState[I] = Keys[I];
    return TRUE;
}

BOOL GetCursorPos(POINT* Point) {
    if (Point == nullptr) return FALSE;
    *Point = Cursor().Position;
    return TRUE;
}

// Posts no mouse message; a later button or wheel event at another point posts the move first.
BOOL SetCursorPos(int X, int Y) {
    Cursor().Position = Point(X, Y);
    return TRUE;
}

HWND SetCapture(HWND Window) {
    HWND Previous = State().Capture;
    if (Find(Window) == nullptr) return Previous;
    // Stored before the message goes out, so a WM_CAPTURECHANGED handler already sees the new
    // owner.
    State().Capture = Window;
    if (Previous != nullptr && Previous != Window)
        SendMessageA(Previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(Window));
    return Previous;
}

BOOL ReleaseCapture() {
    HWND Previous = State().Capture;
    // Cleared before sending, so a handler that calls ReleaseCapture again finds nothing to notify
    // and cannot recurse.
    State().Capture = nullptr;
    if (Previous != nullptr) SendMessageA(Previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    // The lookup keeps the handle of a window that is gone from swallowing mouse input.
    return Find(State().Capture) != nullptr ? State().Capture : nullptr;
}

HWND WindowFromPoint(POINT Point) {
    return UserInput::MouseWindowAt(nullptr, Point);
}

// Point is relative to Parent. Only direct children are tried, disabled ones included, and Parent
// itself is the answer when none is hit.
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

// Returns whether the window was disabled before, not whether the call succeeded. Asking for the
// state it already has sends no messages.
BOOL EnableWindow(HWND Window, BOOL Enable) {
    TWindow* W = Find(Window);
    if (W == nullptr) return FALSE;
    const bool WasDisabled = (W->Style & WS_DISABLED) != 0;
    if (WasDisabled == (Enable == FALSE)) return WasDisabled ? TRUE : FALSE;
    if (Enable == FALSE) {
        SendMessageA(Window, WM_CANCELMODE, 0, 0);
        // The WM_CANCELMODE handler may have destroyed the window, so the old pointer cannot be
        // reused.
        W = Find(Window);
        if (W == nullptr) return FALSE;
    }
    if (Enable != FALSE)
        W->Style &= ~WS_DISABLED;
    else
        W->Style |= WS_DISABLED;
    // Sent after the style changes, so the handler sees the new state; W is not touched
    // afterwards.
    SendMessageA(Window, WM_ENABLE, Enable != FALSE ? TRUE : FALSE, 0);
    return WasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND Window) {
    const TWindow* W = Find(Window);
    return W != nullptr && (W->Style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

UINT GetDoubleClickTime() {
    return 500; // the system's default
}

// Name carries a numeric id and is never read as a string; anything outside StandardCursors gives
// null.
HCURSOR LoadCursorA(HINSTANCE, const char* Name) {
    const auto Id = reinterpret_cast<uintptr_t>(Name);
    for (uintptr_t Standard : StandardCursors)
        if (Standard == Id) return reinterpret_cast<HCURSOR>(CursorHandleBase + Id);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR Cursor) {
    // The parameter hides the function of the same name, hence the qualification.
    HCURSOR Previous = Win::Cursor().Current;
    Win::Cursor().Current = Cursor;
    return Previous;
}

HCURSOR GetCursor() {
    return Cursor().Current;
}

// The count is not clamped: after two hides it is -2, and one show leaves the cursor hidden at -1.
int ShowCursor(BOOL Show) {
    Cursor().ShowCount += Show != FALSE ? 1 : -1;
    return Cursor().ShowCount;
}

bool IsCursorShown() {
    return Cursor().Current != nullptr && Cursor().ShowCount >= 0;
}

uintptr_t StandardCursorId(HCURSOR Cursor) {
    const auto Value = reinterpret_cast<uintptr_t>(Cursor);
    // Checked before subtracting, because the unsigned difference would wrap for smaller handles.
    if (Value <= CursorHandleBase) return 0;
    const uintptr_t Id = Value - CursorHandleBase;
    for (uintptr_t Standard : StandardCursors)
        if (Standard == Id) return Id;
    return 0;
}

} // namespace Win
