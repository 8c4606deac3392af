// The virtual key of an SDL key event: letters and digits as the keyboard layout names them,
// every other key by its place on a US keyboard, the numeric keypad as NumLock makes it.
#pragma once

#include <flipbook/platform/types/WinTypes.h>

struct SDL_Keysym;

namespace Host {

struct TVirtualKey {
    int Key = 0;            // 0: a key the window system has no code for
    Win::UINT ScanCode = 0; // 0: the key's usual one
    bool Extended = false;
};

TVirtualKey VirtualKeyOf(const SDL_Keysym& Key);

} // namespace Host
