// Where the person's input goes: the backends' events become posted key, character and mouse
// messages for the focus window, the capture window or the window under the cursor; what happens
// when those messages leave the queue; keyboard translation; the default handling of input
// messages.
#include <flipbook/platform/host/Clock.h>
#include <flipbook/platform/windows/CodePage.h>
#include <flipbook/platform/windows/UserInputState.h>
#include <flipbook/platform/windows/Utf8.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace Win {

using UserInput::AsyncKeys;
using UserInput::MessageKeys;
using UserState::Find;
using UserState::State;
using UserState::TWindow;

namespace {

// Scan codes of a US keyboard by virtual key: the low byte, and bit 8 for the extended keys.
constexpr uint16_t Ext = 0x100;
constexpr std::array<uint16_t, 256> StandardScanCodes = [] {
    std::array<uint16_t, 256> T{};
    auto Row = [&T](const char* Keys, uint16_t First) {
        for (uint16_t I = 0; Keys[I] != '\0'; ++I)
            T[static_cast<uint8_t>(Keys[I])] = static_cast<uint16_t>(First + I);
    };
    Row("1234567890", 0x02);
    Row("QWERTYUIOP", 0x10);
    Row("ASDFGHJKL", 0x1E);
    Row("ZXCVBNM", 0x2C);
    for (int I = 0; I < 10; ++I)
        T[static_cast<size_t>(VK_F1 + I)] = static_cast<uint16_t>(0x3B + I);
    T[VK_F11] = 0x57;
    T[VK_F12] = 0x58;
    for (int I = 0; I < 11; ++I)
        T[static_cast<size_t>(VK_F12 + 1 + I)] = static_cast<uint16_t>(0x64 + I); // F13..F23
    T[VK_F24] = 0x76;
    const std::pair<int, uint16_t> Others[] = {
        {VK_ESCAPE, 0x01},         {VK_BACK, 0x0E},          {VK_TAB, 0x0F},
        {VK_RETURN, 0x1C},         {VK_SPACE, 0x39},         {VK_CAPITAL, 0x3A},
        {VK_OEM_MINUS, 0x0C},      {VK_OEM_PLUS, 0x0D},      {VK_OEM_4, 0x1A},
        {VK_OEM_6, 0x1B},          {VK_OEM_1, 0x27},         {VK_OEM_7, 0x28},
        {VK_OEM_3, 0x29},          {VK_OEM_5, 0x2B},         {VK_OEM_COMMA, 0x33},
        {VK_OEM_PERIOD, 0x34},     {VK_OEM_2, 0x35},         {VK_OEM_102, 0x56},
        {VK_SHIFT, 0x2A},          {VK_LSHIFT, 0x2A},        {VK_RSHIFT, 0x36},
        {VK_CONTROL, 0x1D},        {VK_LCONTROL, 0x1D},      {VK_RCONTROL, 0x1D | Ext},
        {VK_MENU, 0x38},           {VK_LMENU, 0x38},         {VK_RMENU, 0x38 | Ext},
        {VK_LWIN, 0x5B | Ext},     {VK_RWIN, 0x5C | Ext},    {VK_APPS, 0x5D | Ext},
        {VK_PAUSE, 0x45},          {VK_NUMLOCK, 0x45 | Ext}, {VK_SCROLL, 0x46},
        {VK_SNAPSHOT, 0x37 | Ext}, {VK_INSERT, 0x52 | Ext},  {VK_DELETE, 0x53 | Ext},
        {VK_HOME, 0x47 | Ext},     {VK_END, 0x4F | Ext},     {VK_PRIOR, 0x49 | Ext},
        {VK_NEXT, 0x51 | Ext},     {VK_LEFT, 0x4B | Ext},    {VK_UP, 0x48 | Ext},
        {VK_RIGHT, 0x4D | Ext},    {VK_DOWN, 0x50 | Ext},    {VK_CLEAR, 0x4C},
        {VK_NUMPAD0, 0x52},        {VK_NUMPAD0 + 1, 0x4F},   {VK_NUMPAD0 + 2, 0x50},
        {VK_NUMPAD0 + 3, 0x51},    {VK_NUMPAD0 + 4, 0x4B},   {VK_NUMPAD0 + 5, 0x4C},
        {VK_NUMPAD0 + 6, 0x4D},    {VK_NUMPAD0 + 7, 0x47},   {VK_NUMPAD0 + 8, 0x48},
        {VK_NUMPAD9, 0x49},        {VK_MULTIPLY, 0x37},      {VK_ADD, 0x4E},
        {VK_SUBTRACT, 0x4A},       {VK_DECIMAL, 0x53},       {VK_DIVIDE, 0x35 | Ext},
    };
    for (const auto& [Key, Code] : Others)
        T[static_cast<size_t>(Key)] = Code;
    return T;
}();

// What the router remembers between events.
struct TRouterState {
    // The scan code and extended bit each key went down with, for the releases ReleaseAll makes.
    std::array<uint16_t, 256> HeldScanCodes{};
    // The last press, which a second one may make a double click.
    bool PressArmed = false;
    Input::TButton PressButton = Input::TButton::Left;
    HWND PressWindow = nullptr;
    DWORD PressTime = 0;
    POINT PressPoint;
};

TRouterState& Router() {
    static TRouterState Instance;
    return Instance;
}

bool IsKeyMessage(UINT Message) {
    return Message == WM_KEYDOWN || Message == WM_KEYUP || Message == WM_SYSKEYDOWN ||
           Message == WM_SYSKEYUP;
}

bool IsMouseMessage(UINT Message) {
    return Message >= WM_MOUSEMOVE && Message <= WM_MOUSEWHEEL;
}

bool IsButtonPress(UINT Message) {
    return Message == WM_LBUTTONDOWN || Message == WM_LBUTTONDBLCLK || Message == WM_RBUTTONDOWN ||
           Message == WM_RBUTTONDBLCLK || Message == WM_MBUTTONDOWN || Message == WM_MBUTTONDBLCLK;
}

int ButtonKey(Input::TButton Button) {
    switch (Button) {
    case Input::TButton::Right:
        return VK_RBUTTON;
    case Input::TButton::Middle:
        return VK_MBUTTON;
    default:
        return VK_LBUTTON;
    }
}

// The button's WM_xBUTTONDOWN; its WM_xBUTTONUP and WM_xBUTTONDBLCLK follow.
UINT ButtonDownMessage(Input::TButton Button) {
    switch (Button) {
    case Input::TButton::Right:
        return WM_RBUTTONDOWN;
    case Input::TButton::Middle:
        return WM_MBUTTONDOWN;
    default:
        return WM_LBUTTONDOWN;
    }
}

// The MK_* flags of the buttons and modifiers held now.
WORD MouseKeyFlags() {
    const UserInput::TKeyTable& Keys = AsyncKeys();
    WPARAM Flags = 0;
    if (Keys.IsDown(VK_LBUTTON)) Flags |= MK_LBUTTON;
    if (Keys.IsDown(VK_RBUTTON)) Flags |= MK_RBUTTON;
    if (Keys.IsDown(VK_MBUTTON)) Flags |= MK_MBUTTON;
    if (Keys.IsDown(VK_SHIFT)) Flags |= MK_SHIFT;
    if (Keys.IsDown(VK_CONTROL)) Flags |= MK_CONTROL;
    return static_cast<WORD>(Flags);
}

WORD Coordinate(int32_t Value) {
    return static_cast<WORD>(static_cast<int16_t>(std::clamp(Value, -32768, 32767)));
}

// Where keyboard input goes: the focus window, or the active window (System true) when nothing
// has the focus; 0 when that window or a parent of it is disabled, or there is none.
HWND KeyboardTarget(bool& System) {
    HWND Target = State().Focus;
    if (Find(Target) == nullptr) {
        Target = State().Active;
        System = true;
    }
    const TWindow* Window = Find(Target);
    return Window != nullptr && UserInput::IsEnabledInTree(*Window) ? Target : nullptr;
}

// Posts the message of a key event; false when no window takes keyboard input now.
bool PostKey(int VirtualKey, UINT ScanCode, bool Down, bool Repeat, bool Extended) {
    if (VirtualKey < 1 || VirtualKey > 254) return false;
    const int Specific = UserInput::SpecificKey(VirtualKey);
    const int Generic = UserInput::GenericKey(Specific);
    if (ScanCode == 0) {
        const uint16_t Standard = StandardScanCodes[static_cast<size_t>(Specific)];
        ScanCode = Standard & 0xFF;
        Extended = Extended || (Standard & Ext) != 0;
    }
    UserInput::TKeyTable& Keys = AsyncKeys();
    const bool WasDown = Keys.IsDown(Specific) || Repeat;
    const bool AltHeld = Keys.IsDown(VK_MENU) || (Generic == VK_MENU && Down);
    // Ctrl with Alt is AltGr on many keyboards: those keys type, they do not reach menus.
    bool System = (AltHeld && !Keys.IsDown(VK_CONTROL)) || Generic == VK_F10;
    Keys.Set(Specific, Down);
    if (Down)
        Router().HeldScanCodes[static_cast<size_t>(Specific)] =
            static_cast<uint16_t>((ScanCode & 0xFF) | (Extended ? Ext : 0));

    HWND Target = KeyboardTarget(System);
    if (Target == nullptr) return false;
    WORD Flags = static_cast<WORD>(ScanCode & 0xFF);
    if (Extended) Flags |= KF_EXTENDED;
    if (System && AltHeld) Flags |= KF_ALTDOWN;
    if (WasDown || !Down) Flags |= KF_REPEAT;
    if (!Down) Flags |= KF_UP;
    const UINT Message =
        Down ? (System ? WM_SYSKEYDOWN : WM_KEYDOWN) : (System ? WM_SYSKEYUP : WM_KEYUP);
    UserState::PostInputMessage(Target, Message, static_cast<WPARAM>(Generic),
                                MAKELPARAM(1, Flags));
    return true;
}

// The character of one code point in Windows-1252, or 0 when it has none there.
BYTE Windows1252(uint32_t CodePoint) {
    const int Byte = AnsiOfCodePoint(CodePoint);
    return Byte < 0 ? 0 : static_cast<BYTE>(Byte);
}

// The control character a keyboard types for a key pressed with the modifiers of the message
// being handled, or 0.
BYTE ControlCharacter(int VirtualKey) {
    const bool Control = MessageKeys().IsDown(VK_CONTROL);
    switch (VirtualKey) {
    case VK_BACK:
        return Control ? 0x7F : 0x08;
    case VK_TAB:
        return Control ? 0 : 0x09;
    case VK_RETURN:
        return Control ? 0x0A : 0x0D;
    case VK_ESCAPE:
        return 0x1B;
    default:
        if (Control && !MessageKeys().IsDown(VK_MENU) && VirtualKey >= 'A' && VirtualKey <= 'Z')
            return static_cast<BYTE>(VirtualKey - 'A' + 1);
        return 0;
    }
}

bool ToScreen(HWND Window, int X, int Y, POINT& Screen) {
    Screen = Point(X, Y);
    if (Window == nullptr) return true;
    const TWindow* W = Find(Window);
    if (W == nullptr) return false;
    const RECT R = UserState::ScreenRect(*W);
    Screen = Point(R.Left + X, R.Top + Y);
    return true;
}

HWND MouseTarget(HWND Within, POINT Screen) {
    if (HWND Captured = GetCapture()) return Captured;
    return UserInput::MouseWindowAt(Within, Screen);
}

void PostMouse(HWND Target, UINT Message, POINT Screen) {
    const RECT R = UserState::ScreenRect(*Find(Target));
    UserState::PostInputMessage(
        Target, Message, MouseKeyFlags(),
        MAKELPARAM(Coordinate(Screen.X - R.Left), Coordinate(Screen.Y - R.Top)));
}

void MoveCursor(HWND Within, POINT Screen) {
    UserInput::CursorPosition() = Screen;
    if (HWND Target = MouseTarget(Within, Screen)) PostMouse(Target, WM_MOUSEMOVE, Screen);
}

// A press is a double click when it repeats the armed one closely enough on a window that asks
// for double clicks; either way it decides what the next press is compared with.
bool IsDoubleClick(HWND Target, Input::TButton Button, POINT Screen) {
    TRouterState& R = Router();
    const DWORD Now = Host::Milliseconds();
    const TWindow* Window = Find(Target);
    const bool Double = R.PressArmed && R.PressButton == Button && R.PressWindow == Target &&
                        Now - R.PressTime <= GetDoubleClickTime() &&
                        std::abs(Screen.X - R.PressPoint.X) <= 2 &&
                        std::abs(Screen.Y - R.PressPoint.Y) <= 2 && Window != nullptr &&
                        (Window->ClassStyle & CS_DBLCLKS) != 0;
    // A double click starts no new one: the third press is a press again.
    R.PressArmed = !Double;
    R.PressButton = Button;
    R.PressWindow = Target;
    R.PressTime = Now;
    R.PressPoint = Screen;
    return Double;
}

// A press on a window of an inactive top-level window: WM_MOUSEACTIVATE, and activation unless
// refused. False when the answer eats the press.
bool ActivateOnPress(const MSG& Msg) {
    const TWindow* Top = UserState::TopLevelOf(Find(Msg.hwnd));
    if (Top == nullptr || Top->Handle == State().Active) return true;
    const HWND TopHandle = Top->Handle;
    const LRESULT Answer =
        SendMessageA(Msg.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(TopHandle),
                     MAKELPARAM(HTCLIENT, static_cast<WORD>(Msg.message)));
    if (Answer != MA_NOACTIVATE && Answer != MA_NOACTIVATEANDEAT && Find(TopHandle) != nullptr)
        UserState::Activate(TopHandle, WA_CLICKACTIVE);
    return Answer != MA_ACTIVATEANDEAT && Answer != MA_NOACTIVATEANDEAT;
}

// GetKeyState's table follows an input message that leaves the queue.
void FollowInMessageKeys(const MSG& Msg) {
    UserInput::TKeyTable& Keys = MessageKeys();
    if (IsKeyMessage(Msg.message)) {
        int Key = static_cast<int>(Msg.wParam);
        const WORD Flags = HIWORD(static_cast<DWORD>(Msg.lParam));
        const bool IsExtended = (Flags & KF_EXTENDED) != 0;
        if (Key == VK_SHIFT)
            Key = (Flags & 0xFF) == (StandardScanCodes[VK_RSHIFT] & 0xFF) ? VK_RSHIFT : VK_LSHIFT;
        else if (Key == VK_CONTROL)
            Key = IsExtended ? VK_RCONTROL : VK_LCONTROL;
        else if (Key == VK_MENU)
            Key = IsExtended ? VK_RMENU : VK_LMENU;
        Keys.Set(Key, Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN);
    } else if (IsMouseMessage(Msg.message)) {
        const WORD Flags = LOWORD(static_cast<DWORD>(Msg.wParam));
        Keys.Set(VK_LBUTTON, (Flags & MK_LBUTTON) != 0);
        Keys.Set(VK_RBUTTON, (Flags & MK_RBUTTON) != 0);
        Keys.Set(VK_MBUTTON, (Flags & MK_MBUTTON) != 0);
    }
}

} // namespace

namespace UserState {

bool TakeInputMessage(const MSG& Msg) {
    FollowInMessageKeys(Msg);
    if (!IsMouseMessage(Msg.message) || Msg.message == WM_MOUSEWHEEL) return true;
    if (IsButtonPress(Msg.message) && !ActivateOnPress(Msg)) return false;
    if (GetCapture() == nullptr)
        SendMessageA(Msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(Msg.hwnd),
                     MAKELPARAM(HTCLIENT, static_cast<WORD>(Msg.message)));
    return true;
}

void RouteToFocus(MSG& Msg) {
    if (Msg.message < WM_KEYDOWN || Msg.message > WM_SYSCHAR) return;
    const TWindow* Focus = Find(State().Focus);
    if (Focus != nullptr && UserInput::IsEnabledInTree(*Focus)) Msg.hwnd = Focus->Handle;
}

void DropInputMessage(const MSG& Msg) {
    FollowInMessageKeys(Msg);
}

LRESULT DefInputProc(HWND Handle, UINT Message, WPARAM WParam, LPARAM LParam) {
    const TWindow* Window = Find(Handle);
    if (Window == nullptr) return 0;
    const HWND Parent = Window->Parent != nullptr ? Window->Parent->Handle : nullptr;
    switch (Message) {
    case WM_SETCURSOR:
        if (Parent != nullptr && SendMessageA(Parent, Message, WParam, LParam) != 0) return TRUE;
        if (LOWORD(static_cast<DWORD>(LParam)) != HTCLIENT) return FALSE;
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
        return TRUE;
    case WM_MOUSEACTIVATE:
        if (Parent != nullptr)
            if (LRESULT Answer = SendMessageA(Parent, Message, WParam, LParam)) return Answer;
        return MA_ACTIVATE;
    case WM_CANCELMODE:
        if (GetCapture() == Handle) ReleaseCapture();
        return 0;
    case WM_SYSKEYDOWN: {
        // Alt+F4 closes the top-level window.
        const WORD Flags = HIWORD(static_cast<DWORD>(LParam));
        if (WParam == VK_F4 && (Flags & KF_ALTDOWN) != 0 && (Flags & KF_REPEAT) == 0)
            SendMessageA(TopLevelOf(Find(Handle))->Handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    case WM_SYSCOMMAND:
        if ((WParam & 0xFFF0) == SC_CLOSE) SendMessageA(Handle, WM_CLOSE, 0, 0);
        return 0;
    default:
        return 0;
    }
}

} // namespace UserState

UINT MapVirtualKeyA(UINT Code, UINT MapType) {
    if (MapType == MAPVK_VK_TO_VSC) return Code < 256 ? StandardScanCodes[Code] & 0xFFu : 0;
    if (MapType != MAPVK_VSC_TO_VK || Code == 0) return 0;
    // The first key with that scan code, the non-extended one before the extended one; the
    // numeric keypad's digits are what NumLock makes of its navigation keys.
    for (int Pass = 0; Pass < 2; ++Pass)
        for (UINT Key = 1; Key < 256; ++Key) {
            const uint16_t Standard = StandardScanCodes[Key];
            const bool NumLockDigit = (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) || Key == VK_DECIMAL;
            if ((Standard & 0xFF) == Code && ((Standard & Ext) != 0) == (Pass == 1) &&
                !NumLockDigit)
                return static_cast<UINT>(UserInput::GenericKey(static_cast<int>(Key)));
        }
    return 0;
}

BOOL TranslateMessage(const MSG* Msg) {
    if (Msg == nullptr || !IsKeyMessage(Msg->message)) return FALSE;
    if (Msg->message == WM_KEYDOWN || Msg->message == WM_SYSKEYDOWN)
        if (const BYTE Character = ControlCharacter(static_cast<int>(Msg->wParam)))
            UserState::PostNextMessage(Msg->hwnd,
                                       Msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR,
                                       Character, Msg->lParam);
    return TRUE;
}

namespace Input {

void Key(int VirtualKey, UINT ScanCode, bool Down, bool Repeat, bool Extended) {
    PostKey(VirtualKey, ScanCode, Down, Repeat, Extended);
}

void Text(std::string_view Utf8) {
    const UserInput::TKeyTable& Keys = AsyncKeys();
    // The right Alt is AltGr on many keyboards: what it types is text, not a menu key.
    bool System = Keys.IsDown(VK_LMENU) && !Keys.IsDown(VK_CONTROL);
    HWND Target = KeyboardTarget(System);
    if (Target == nullptr) return;
    const UINT Message = System ? WM_SYSCHAR : WM_CHAR;
    for (size_t Pos = 0; Pos < Utf8.size();) {
        uint32_t CodePoint = 0;
        if (!NextUtf8CodePoint(Utf8, Pos, CodePoint)) continue;
        const BYTE Character = Windows1252(CodePoint);
        if (Character != 0) UserState::PostInputMessage(Target, Message, Character, 1);
    }
}

void MouseMove(HWND Window, int X, int Y) {
    POINT Screen;
    if (ToScreen(Window, X, Y, Screen)) MoveCursor(Window, Screen);
}

void MouseButton(HWND Window, int X, int Y, TButton Button, bool Down) {
    POINT Screen;
    if (!ToScreen(Window, X, Y, Screen)) return;
    if (Screen != UserInput::CursorPosition()) MoveCursor(Window, Screen);
    AsyncKeys().Set(ButtonKey(Button), Down);
    const HWND Target = MouseTarget(Window, Screen);
    if (Target == nullptr) {
        Router().PressArmed = false;
        return;
    }
    const UINT First = ButtonDownMessage(Button);
    const UINT Message =
        !Down ? First + 1 : (IsDoubleClick(Target, Button, Screen) ? First + 2 : First);
    PostMouse(Target, Message, Screen);
}

void MouseWheel(HWND Window, int X, int Y, int Delta) {
    POINT Screen;
    if (!ToScreen(Window, X, Y, Screen)) return;
    if (Screen != UserInput::CursorPosition()) MoveCursor(Window, Screen);
    bool System = false;
    const HWND Target = KeyboardTarget(System);
    if (Target == nullptr) return;
    UserState::PostInputMessage(Target, WM_MOUSEWHEEL,
                                MAKEWPARAM(MouseKeyFlags(), Coordinate(Delta)),
                                MAKELPARAM(Coordinate(Screen.X), Coordinate(Screen.Y)));
}

void ReleaseAll() {
    UserInput::TKeyTable& Keys = AsyncKeys();
    for (int Key = 1; Key < 255; ++Key) {
        // The buttons have no messages to release them; VK_SHIFT & co. go up with their sides.
        if (Key == VK_LBUTTON || Key == VK_RBUTTON || Key == VK_MBUTTON ||
            UserInput::SpecificKey(Key) != Key || !Keys.IsDown(Key))
            continue;
        const uint16_t Held = Router().HeldScanCodes[static_cast<size_t>(Key)];
        // A release that no window hears still counts for GetKeyState.
        if (!PostKey(Key, Held & 0xFFu, false, false, (Held & Ext) != 0))
            MessageKeys().Set(Key, false);
    }
    for (int Button : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON}) {
        Keys.Set(Button, false);
        MessageKeys().Set(Button, false);
    }
    Router().PressArmed = false;
    if (GetCapture() != nullptr) ReleaseCapture();
}

} // namespace Input

} // namespace Win
