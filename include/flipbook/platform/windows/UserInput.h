// Keyboard and mouse: the input messages with their parameters, virtual-key codes, the key-state
// table, mouse capture, the cursor, enabled windows, and the entry points through which a host
// backend hands over what the person did.
//
// Usage (a window procedure):
//     case Win::WM_LBUTTONDOWN: {
//         int X = Win::GET_X_LPARAM(LParam), Y = Win::GET_Y_LPARAM(LParam);
//         bool Shift = (WParam & Win::MK_SHIFT) != 0;
//         Win::SetCapture(Window);
//         ...
//     }
//     if (Win::GetKeyState(Win::VK_LEFT) < 0) { /* held down */ }
//
// Usage (a backend):
//     Win::Input::Key(Win::VK_LEFT, 0, true, false, false);  // posted to the focus
//     Win::Input::MouseButton(TopLevel, 100, 80, Win::Input::TButton::Left, true);
//
// Where input goes:
// - Keys: to the focus window (the one that has the focus when the message leaves the queue,
//   so that a Tab delivered with the next key moves that key too), as WM_KEYDOWN/WM_KEYUP, or as
//   WM_SYSKEYDOWN/WM_SYSKEYUP while Alt is held without Ctrl (Ctrl+Alt is AltGr, which types), for
//   F10, and to the active window when no window has the focus. Nothing goes to a focus window that
//   is disabled (itself or through a parent). TranslateMessage turns key presses into the control
//   characters a keyboard types (Backspace 8, Tab 9, Enter 13, Esc 27, Ctrl+Enter 10,
//   Ctrl+Backspace 127, Ctrl+A..Ctrl+Z 1..26); printable characters come from the backend as text
//   (WM_CHAR, or WM_SYSCHAR while the left Alt is held without Ctrl and when they go to the active
//   window for want of a focus window). Alt+F4 reaching DefWindowProc sends WM_SYSCOMMAND SC_CLOSE
//   to the top-level window, whose DefWindowProc sends WM_CLOSE.
// - Mouse moves and buttons: to the capture window if there is one, otherwise to the deepest
//   visible window under the cursor, where a disabled child is passed over (its enabled parent,
//   or a sibling behind it, gets the message) and a disabled top-level window gets nothing.
//   Client coordinates in lParam, MK_* flags in wParam. A second press of the same button on the
//   same window within GetDoubleClickTime and 2 pixels each way is WM_xBUTTONDBLCLK when the
//   window's class has CS_DBLCLKS.
// - The wheel: WM_MOUSEWHEEL to the focus window (the active one without a focus), the delta in
//   the high word of wParam and screen coordinates in lParam.
// - When a mouse message is taken from the queue (not when it is posted), WM_SETCURSOR goes to
//   its window first (unless the mouse is captured), and a press on a window of an inactive
//   top-level window first sends WM_MOUSEACTIVATE and activates it (WA_CLICKACTIVE) unless the
//   answer is MA_NOACTIVATE or MA_NOACTIVATEANDEAT; the ...ANDEAT answers drop the press.
#pragma once

#include <flipbook/platform/windows/User.h>

#include <cstdint>
#include <string_view>

namespace Win {

using SHORT = int16_t;
using HCURSOR = HGDIOBJ;

// Input messages.
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_MOUSEHOVER = 0x02A1;
constexpr UINT WM_MOUSELEAVE = 0x02A3;

// Mouse-message wParam flags.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

constexpr int WHEEL_DELTA = 120;

// WM_SETCURSOR / WM_NCHITTEST hit codes.
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;

// WM_MOUSEACTIVATE answers.
constexpr int MA_ACTIVATE = 1;
constexpr int MA_ACTIVATEANDEAT = 2;
constexpr int MA_NOACTIVATE = 3;
constexpr int MA_NOACTIVATEANDEAT = 4;

// WM_SYSCOMMAND: wParam.
constexpr WPARAM SC_CLOSE = 0xF060;

// WM_GETDLGCODE answers.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;

// The window-class style that lets a window receive double clicks.
constexpr UINT CS_DBLCLKS = 0x0008;

// Signed client coordinates from a mouse message's lParam.
constexpr int GET_X_LPARAM(LPARAM LParam) {
    return static_cast<int16_t>(LOWORD(static_cast<DWORD>(LParam)));
}
constexpr int GET_Y_LPARAM(LPARAM LParam) {
    return static_cast<int16_t>(HIWORD(static_cast<DWORD>(LParam)));
}
constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM WParam) {
    return static_cast<int16_t>(HIWORD(static_cast<DWORD>(WParam)));
}

// Virtual-key codes (letters and digits are their upper-case ASCII codes).
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_CANCEL = 0x03;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_CLEAR = 0x0C;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_SNAPSHOT = 0x2C;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_LWIN = 0x5B;
constexpr int VK_RWIN = 0x5C;
constexpr int VK_APPS = 0x5D;
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_NUMPAD9 = 0x69;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SEPARATOR = 0x6C;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70; // VK_F1 + n - 1 up to VK_F24
constexpr int VK_F4 = 0x73;
constexpr int VK_F10 = 0x79;
constexpr int VK_F11 = 0x7A;
constexpr int VK_F12 = 0x7B;
constexpr int VK_F24 = 0x87;
constexpr int VK_NUMLOCK = 0x90;
constexpr int VK_SCROLL = 0x91;
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;
constexpr int VK_LMENU = 0xA4;
constexpr int VK_RMENU = 0xA5;
constexpr int VK_OEM_1 = 0xBA;      // ;:
constexpr int VK_OEM_PLUS = 0xBB;   // =+
constexpr int VK_OEM_COMMA = 0xBC;  // ,<
constexpr int VK_OEM_MINUS = 0xBD;  // -_
constexpr int VK_OEM_PERIOD = 0xBE; // .>
constexpr int VK_OEM_2 = 0xBF;      // /?
constexpr int VK_OEM_3 = 0xC0;      // `~
constexpr int VK_OEM_4 = 0xDB;      // [{
constexpr int VK_OEM_5 = 0xDC;      // \|
constexpr int VK_OEM_6 = 0xDD;      // ]}
constexpr int VK_OEM_7 = 0xDE;      // '"
constexpr int VK_OEM_102 = 0xE2;    // the extra key beside the left Shift of non-US keyboards

// Flags in the high word of a key message's lParam (the low byte of that word is the scan code).
constexpr WORD KF_EXTENDED = 0x0100;
constexpr WORD KF_ALTDOWN = 0x2000; // the context code
constexpr WORD KF_REPEAT = 0x4000;  // the key was down before
constexpr WORD KF_UP = 0x8000;      // the transition state

// MapVirtualKeyA: the scan code of a virtual key, or the virtual key of a scan code, as on a US
// keyboard (0 where there is none).
constexpr UINT MAPVK_VK_TO_VSC = 0;
constexpr UINT MAPVK_VSC_TO_VK = 1;
UINT MapVirtualKeyA(UINT Code, UINT MapType);

// Standard cursors for LoadCursorA (passed as MAKEINTRESOURCE values).
constexpr uintptr_t IDC_ARROW = 32512;
constexpr uintptr_t IDC_IBEAM = 32513;
constexpr uintptr_t IDC_WAIT = 32514;
constexpr uintptr_t IDC_CROSS = 32515;
constexpr uintptr_t IDC_UPARROW = 32516;
constexpr uintptr_t IDC_SIZENWSE = 32642;
constexpr uintptr_t IDC_SIZENESW = 32643;
constexpr uintptr_t IDC_SIZEWE = 32644;
constexpr uintptr_t IDC_SIZENS = 32645;
constexpr uintptr_t IDC_SIZEALL = 32646;
constexpr uintptr_t IDC_NO = 32648;
constexpr uintptr_t IDC_HAND = 32649;
constexpr uintptr_t IDC_APPSTARTING = 32650;
constexpr uintptr_t IDC_HELP = 32651;
inline const char* MAKEINTRESOURCEA(uintptr_t Id) {
    return reinterpret_cast<const char*>(Id);
}

// The key-state table: the high bit (a negative answer) while the key is down, the low bit
// toggled by every press (Caps Lock and the like). The mouse buttons are keys too
// (VK_LBUTTON ...), and VK_SHIFT/VK_CONTROL/VK_MENU are down while either side is.
// GetKeyState and GetKeyboardState tell the state as of the last input message taken from the
// queue (or dropped from it with its window), so that a handler sees the keys as they were when
// its message happened, even when later events are already queued; GetAsyncKeyState tells the
// state as the backend last reported it. Both answer 0 for codes outside 0..255.
SHORT GetKeyState(int VirtualKey);
SHORT GetAsyncKeyState(int VirtualKey);
BOOL GetKeyboardState(BYTE* KeyState); // 256 bytes

// The cursor's position on the virtual screen.
BOOL GetCursorPos(POINT* Point);
BOOL SetCursorPos(int X, int Y);

// Mouse capture: every mouse message goes to the capturing window until it is released.
// WM_CAPTURECHANGED (lParam the new capture) goes to the window that loses it.
HWND SetCapture(HWND Window); // the previous capture
BOOL ReleaseCapture();
HWND GetCapture();

// The window that mouse input at a screen point goes to: the deepest visible window there
// (top-level windows in Z order, then their children front to back), passing over disabled
// children; 0 where there is none or where the top-level window there is disabled.
HWND WindowFromPoint(POINT Point);
// The visible child of Parent at a point in Parent's client coordinates, Parent itself where no
// child is there, 0 outside Parent.
HWND ChildWindowFromPoint(HWND Parent, POINT Point);

// Disabled windows (WS_DISABLED) and their children get no keyboard or mouse input. EnableWindow
// sends WM_CANCELMODE (DefWindowProc releases the window's capture) when it disables, then
// WM_ENABLE when the state changes, and answers whether the window was disabled before.
BOOL EnableWindow(HWND Window, BOOL Enable);
BOOL IsWindowEnabled(HWND Window);

// Milliseconds within which a second press of the same button is a double click.
UINT GetDoubleClickTime();

// Cursors: the standard ones from LoadCursorA(0, MAKEINTRESOURCEA(IDC_...)); SetCursor makes one
// current (0 hides it; the arrow at the start) and answers the previous; ShowCursor counts up and
// down, the cursor shows while the count is 0 or more. DefWindowProc answers WM_SETCURSOR by
// asking the parent first and, when the parent does not set one (answers FALSE), setting the
// arrow over the client area.
HCURSOR LoadCursorA(HINSTANCE Instance, const char* Name);
HCURSOR SetCursor(HCURSOR Cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL Show);
// For the backends: which standard cursor a handle is (IDC_...), 0 for none; whether the cursor
// shows (one is set and the ShowCursor count is 0 or more).
uintptr_t StandardCursorId(HCURSOR Cursor);
bool IsCursorShown();

// What a host backend hands over. Each call posts the messages of one event at once, in order, so
// that a press and a release in one frame both arrive; nothing is merged or dropped. Nothing here
// allocates once the queue has grown to its working size.
namespace Input {

enum class TButton : uint8_t { Left, Right, Middle };

// A key went down (Repeat: an auto-repeat of a key held down) or up. The left and right
// modifiers (VK_LSHIFT ... VK_RMENU) arrive as VK_SHIFT/VK_CONTROL/VK_MENU with their side in
// the scan code and extended bit, as on Windows; VK_SHIFT/VK_CONTROL/VK_MENU themselves count as
// the left key. ScanCode 0 takes the key's scan code and extended bit from a US keyboard, with
// Extended added (the numeric keypad's Enter); a scan code given is used with Extended as given.
// lParam: repeat count 1, scan code (bits 16-23), extended key (24), Alt held (29, on the
// WM_SYS* messages only), down before (30), released (31). Codes outside 1..254 are ignored.
void Key(int VirtualKey, UINT ScanCode, bool Down, bool Repeat, bool Extended);
// Text typed (UTF-8): a WM_CHAR (or WM_SYSCHAR, see above) for each character that Windows-1252
// holds; characters it cannot hold, NUL, C1 controls and broken UTF-8 are dropped.
void Text(std::string_view Utf8);
// The mouse moved to X, Y in the client area of Window (usually a top-level window; 0 for screen
// coordinates). Only Window's own top-level window is searched for the window under the cursor.
void MouseMove(HWND Window, int X, int Y);
// A button went down or up at a point, as for MouseMove; a point away from the cursor moves it
// there first (WM_MOUSEMOVE).
void MouseButton(HWND Window, int X, int Y, TButton Button, bool Down);
// The wheel turned by Delta (WHEEL_DELTA a notch; positive away from the person) with the cursor
// at a point, as for MouseButton.
void MouseWheel(HWND Window, int X, int Y, int Delta);
// The application lost the keyboard: every key still held goes up (its WM_KEYUP or WM_SYSKEYUP
// is posted), the buttons are forgotten and the capture is released (WM_CAPTURECHANGED).
void ReleaseAll();

} // namespace Input

} // namespace Win
