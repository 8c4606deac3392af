// The window of an exclusive full-screen device: after each change of the display mode it covers
// the whole screen, without a frame and in front of the others, unless the program asked for no
// window changes; it gets its style and place back when the mode is restored or the device
// leaves exclusive mode.
#pragma once

#include <flipbook/platform/windows/User.h>

namespace DirectX::Software {

class TFullScreenWindow {
public:
    // The top-level window of Window becomes the one to cover (nullptr for none); MayChange
    // false leaves it alone. A window covered before is restored first.
    void SetWindow(Win::HWND Window, bool MayChange);
    void Cover();
    void Restore();

private:
    Win::HWND FWindow = nullptr;
    bool FMayChange = false;
    bool FCovered = false;
    Win::TRect FBounds;
    Win::LONG_PTR FStyle = 0;
};

} // namespace DirectX::Software
