// The sdl backend's keys: the virtual key, scan code and extended bit of SDL key events.
#include <flipbook/platform/backends/sdlcommon/SdlKeys.h>
#include <flipbook/platform/windows/UserInput.h>

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

// The rows fix an order of choice: a Latin letter typed by the key wins over its place, so scan
// code Q with symbol a gives 'A', while a symbol outside the Latin letters falls back to the
// place, as W does.
TEST(SdlKeys, KeysBecomeTheVirtualKeysOfTheirLayoutOrPlace) {
    using namespace Win;
    const struct {
        const char* Name;
        SDL_Scancode Code;
        SDL_Keycode Sym;
        // The modifiers matter for the keypad rows: the same key 4 gives VK_NUMPAD0 + 4 with
        // KMOD_NUM and VK_LEFT with 0.
        uint16_t Mod;
        int Key;
        // Zero where the translation names no scan code of its own. The two keypad rows without
        // NumLock need one, since VK_LEFT and VK_DELETE alone would not tell the keypad from the
        // separate keys.
        UINT ScanCode;
        bool Extended;
    } Cases[] = {
        {"a letter", SDL_SCANCODE_A, SDLK_a, 0, 'A', 0, false},
        {"a letter of another layout (AZERTY's A)", SDL_SCANCODE_Q, SDLK_a, 0, 'A', 0, false},
        {"a key that types no Latin letter: its place", SDL_SCANCODE_W, 0xE9, 0, 'W', 0, false},
        {"the digit row types other things elsewhere", SDL_SCANCODE_1, SDLK_AMPERSAND, 0, '1', 0,
         false},
        {"zero", SDL_SCANCODE_0, SDLK_0, 0, '0', 0, false},
        {"F1", SDL_SCANCODE_F1, SDLK_F1, 0, VK_F1, 0, false},
        {"F13", SDL_SCANCODE_F13, SDLK_F13, 0, VK_F12 + 1, 0, false},
        {"F24", SDL_SCANCODE_F24, SDLK_F24, 0, VK_F24, 0, false},
        {"an arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, VK_LEFT, 0, false},
        {"page down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, VK_NEXT, 0, false},
        {"the keypad with NumLock", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM, VK_NUMPAD0 + 4, 0,
         false},
        {"the keypad without: an arrow of its own", SDL_SCANCODE_KP_4, SDLK_KP_4, 0, VK_LEFT, 0x4B,
         false},
        {"the keypad's point without NumLock", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, VK_DELETE,
         0x53, false},
        {"the keypad's Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, VK_RETURN, 0, true},
        {"the left Shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0, VK_LSHIFT, 0, false},
        {"the right Alt", SDL_SCANCODE_RALT, SDLK_RALT, 0, VK_RMENU, 0, false},
        {"the right Ctrl", SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0, VK_RCONTROL, 0, false},
        {"semicolon", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 0, VK_OEM_1, 0, false},
        {"the key beside the left Shift", SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, 0, VK_OEM_102, 0,
         false},
        {"a key without a virtual key", SDL_SCANCODE_MUTE, SDLK_MUTE, 0, 0, 0, false},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row's name
    // in the message says which key went wrong.
    for (const auto& Case : Cases) {
        SDL_Keysym Key{};
        Key.scancode = Case.Code;
        Key.sym = Case.Sym;
        Key.mod = Case.Mod;
        const Host::TVirtualKey V = Host::VirtualKeyOf(Key);
        EXPECT_EQ(V.Key, Case.Key) << Case.Name;
        EXPECT_EQ(V.ScanCode, Case.ScanCode) << Case.Name;
        EXPECT_EQ(V.Extended, Case.Extended) << Case.Name;
    }
}

} // namespace
