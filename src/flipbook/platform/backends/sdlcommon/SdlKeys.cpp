/*
 * Translates an SDL key into a Windows virtual key without keeping any state. VirtualKeyOf tries
 * the letter that the layout types first, then the runs of neighbouring scancodes that arithmetic
 * can turn into letters, digits and function keys, and last a switch for single keys. Keypad
 * digits and the decimal key go through KeypadKey, which picks the meaning by NumLock. A key that
 * no step knows comes back with Key 0.
 */
#include <flipbook/platform/backends/sdlcommon/SdlKeys.h>

#include <flipbook/platform/windows/UserInput.h>

#include <SDL.h>

namespace Host {

namespace {

// The keypad without NumLock: its keys move and edit. Each keeps its own (not extended) scan
// code, which is how a program tells it from the key of the same name.
TVirtualKey KeypadKey(int Digit, int NavigationKey, bool NumLock) {
    // A negative Digit means the decimal key. For Digit 7 and VK_HOME the result is VK_NUMPAD7
    // with NumLock on; with it off it is VK_HOME carrying the scan code of VK_NUMPAD7.
    const int DigitKey = Digit < 0 ? Win::VK_DECIMAL : Win::VK_NUMPAD0 + Digit;
    if (NumLock) return {DigitKey};
    return {NavigationKey,
            Win::MapVirtualKeyA(static_cast<Win::UINT>(DigitKey), Win::MAPVK_VK_TO_VSC)};
}

// Relies on both SDL and Windows numbering the keys of a run one after another: F5 lies 4 after
// F1, so the result is VK_F1 + 4, which is VK_F5.
int FunctionKey(SDL_Scancode Code, SDL_Scancode First, int FirstKey) {
    return FirstKey + (Code - First);
}

} // namespace

TVirtualKey VirtualKeyOf(const SDL_Keysym& Key) {
    // Letters follow the layout, as on Windows (the key that types 'a' is VK 'A').
    if (Key.sym >= 'a' && Key.sym <= 'z') return {static_cast<int>(Key.sym - 'a' + 'A')};
    const SDL_Scancode Code = Key.scancode;
    // Reached when the key types no Latin letter, as on a Cyrillic layout; its place on a US
    // keyboard then decides, so shortcuts on letters still work.
    if (Code >= SDL_SCANCODE_A && Code <= SDL_SCANCODE_Z) return {'A' + (Code - SDL_SCANCODE_A)};
    // SDL numbers the digit row 1 to 9 and then 0, so 0 cannot join this sum and has its own case
    // below. The key 5 gives '1' + 4, which is '5'.
    if (Code >= SDL_SCANCODE_1 && Code <= SDL_SCANCODE_9) return {'1' + (Code - SDL_SCANCODE_1)};
    if (Code >= SDL_SCANCODE_F1 && Code <= SDL_SCANCODE_F12)
        return {FunctionKey(Code, SDL_SCANCODE_F1, Win::VK_F1)};
    // SDL's codes for F13 to F24 do not follow F12 directly, so they form a second run. On the
    // Windows side they do follow, and VK_F12 + 1 is VK_F13.
    if (Code >= SDL_SCANCODE_F13 && Code <= SDL_SCANCODE_F24)
        return {FunctionKey(Code, SDL_SCANCODE_F13, Win::VK_F12 + 1)};
    // Taken from the modifiers stored in this key event, not from the keyboard's state at the time
    // of the call.
    const bool NumLock = (Key.mod & KMOD_NUM) != 0;
    switch (Code) {
    case SDL_SCANCODE_0:
        return {'0'};
    case SDL_SCANCODE_RETURN:
        return {Win::VK_RETURN};
    case SDL_SCANCODE_ESCAPE:
        return {Win::VK_ESCAPE};
    case SDL_SCANCODE_BACKSPACE:
        return {Win::VK_BACK};
    case SDL_SCANCODE_TAB:
        return {Win::VK_TAB};
    case SDL_SCANCODE_SPACE:
        return {Win::VK_SPACE};
    case SDL_SCANCODE_MINUS:
        return {Win::VK_OEM_MINUS};
    case SDL_SCANCODE_EQUALS:
        // Windows names this key after its shifted sign: VK_OEM_PLUS is the key with = and + on a
        // US keyboard.
        return {Win::VK_OEM_PLUS};
    case SDL_SCANCODE_LEFTBRACKET:
        return {Win::VK_OEM_4};
    case SDL_SCANCODE_RIGHTBRACKET:
        return {Win::VK_OEM_6};
    case SDL_SCANCODE_BACKSLASH:
    // ISO keyboards have this key where US ones have the backslash, so both give the same code.
    case SDL_SCANCODE_NONUSHASH:
        return {Win::VK_OEM_5};
    case SDL_SCANCODE_SEMICOLON:
        return {Win::VK_OEM_1};
    case SDL_SCANCODE_APOSTROPHE:
        return {Win::VK_OEM_7};
    case SDL_SCANCODE_GRAVE:
        return {Win::VK_OEM_3};
    case SDL_SCANCODE_COMMA:
        return {Win::VK_OEM_COMMA};
    case SDL_SCANCODE_PERIOD:
        return {Win::VK_OEM_PERIOD};
    case SDL_SCANCODE_SLASH:
        return {Win::VK_OEM_2};
    case SDL_SCANCODE_NONUSBACKSLASH:
        return {Win::VK_OEM_102};
    case SDL_SCANCODE_CAPSLOCK:
        return {Win::VK_CAPITAL};
    case SDL_SCANCODE_PRINTSCREEN:
        return {Win::VK_SNAPSHOT};
    case SDL_SCANCODE_SCROLLLOCK:
        return {Win::VK_SCROLL};
    case SDL_SCANCODE_PAUSE:
        return {Win::VK_PAUSE};
    case SDL_SCANCODE_INSERT:
        return {Win::VK_INSERT};
    case SDL_SCANCODE_HOME:
        return {Win::VK_HOME};
    case SDL_SCANCODE_PAGEUP:
        return {Win::VK_PRIOR};
    case SDL_SCANCODE_DELETE:
        return {Win::VK_DELETE};
    case SDL_SCANCODE_END:
        return {Win::VK_END};
    case SDL_SCANCODE_PAGEDOWN:
        return {Win::VK_NEXT};
    case SDL_SCANCODE_RIGHT:
        return {Win::VK_RIGHT};
    case SDL_SCANCODE_LEFT:
        return {Win::VK_LEFT};
    case SDL_SCANCODE_DOWN:
        return {Win::VK_DOWN};
    case SDL_SCANCODE_UP:
        return {Win::VK_UP};
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return {Win::VK_NUMLOCK};
    // The four operators mean the same with and without NumLock, so they do not go through
    // KeypadKey.
    case SDL_SCANCODE_KP_DIVIDE:
        return {Win::VK_DIVIDE};
    case SDL_SCANCODE_KP_MULTIPLY:
        return {Win::VK_MULTIPLY};
    case SDL_SCANCODE_KP_MINUS:
        return {Win::VK_SUBTRACT};
    case SDL_SCANCODE_KP_PLUS:
        return {Win::VK_ADD};
    case SDL_SCANCODE_KP_ENTER:
        // Shares VK_RETURN with the main key; the extended flag is what tells the two apart.
        return {Win::VK_RETURN, 0, true};
    case SDL_SCANCODE_KP_0:
        return KeypadKey(0, Win::VK_INSERT, NumLock);
    case SDL_SCANCODE_KP_1:
        return KeypadKey(1, Win::VK_END, NumLock);
    case SDL_SCANCODE_KP_2:
        return KeypadKey(2, Win::VK_DOWN, NumLock);
    case SDL_SCANCODE_KP_3:
        return KeypadKey(3, Win::VK_NEXT, NumLock);
    case SDL_SCANCODE_KP_4:
        return KeypadKey(4, Win::VK_LEFT, NumLock);
    case SDL_SCANCODE_KP_5:
        // The middle key has no direction to move in; without NumLock Windows reports it as
        // VK_CLEAR.
        return KeypadKey(5, Win::VK_CLEAR, NumLock);
    case SDL_SCANCODE_KP_6:
        return KeypadKey(6, Win::VK_RIGHT, NumLock);
    case SDL_SCANCODE_KP_7:
        return KeypadKey(7, Win::VK_HOME, NumLock);
    case SDL_SCANCODE_KP_8:
        return KeypadKey(8, Win::VK_UP, NumLock);
    case SDL_SCANCODE_KP_9:
        return KeypadKey(9, Win::VK_PRIOR, NumLock);
    case SDL_SCANCODE_KP_PERIOD:
        // -1 selects VK_DECIMAL, as this key has no digit.
        return KeypadKey(-1, Win::VK_DELETE, NumLock);
    case SDL_SCANCODE_APPLICATION:
        return {Win::VK_APPS};
    case SDL_SCANCODE_LCTRL:
        // Modifiers are reported by side, not as the common VK_CONTROL, VK_SHIFT or VK_MENU. Menu
        // is the Windows name for Alt.
        return {Win::VK_LCONTROL};
    case SDL_SCANCODE_LSHIFT:
        return {Win::VK_LSHIFT};
    case SDL_SCANCODE_LALT:
        return {Win::VK_LMENU};
    case SDL_SCANCODE_LGUI:
        return {Win::VK_LWIN};
    case SDL_SCANCODE_RCTRL:
        return {Win::VK_RCONTROL};
    case SDL_SCANCODE_RSHIFT:
        return {Win::VK_RSHIFT};
    case SDL_SCANCODE_RALT:
        return {Win::VK_RMENU};
    case SDL_SCANCODE_RGUI:
        return {Win::VK_RWIN};
    default:
        return {};
    }
}

} // namespace Host
