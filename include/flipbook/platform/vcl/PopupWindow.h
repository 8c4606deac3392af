// A window of its own above the forms that shows without taking the activation: the base of the
// hint window and of the open popup menu.
#pragma once

#include <flipbook/platform/vcl/Controls.h>

namespace Vcl {

class TPopupWindow : public TCustomControl {
public:
    explicit TPopupWindow(TComponent* AOwner) : TCustomControl(AOwner) { SetVisibleField(false); }
    const char* ClassName() const override { return "TPopupWindow"; }

    // Shows the window at a screen rectangle, in front of the others; moved left and up as far
    // as it takes to stay on the screen.
    void ShowAt(const Win::TRect& Rect);
    void HideWindow();

protected:
    Win::DWORD WindowStyle() const override { return Win::WS_POPUP; }
    Win::DWORD WindowExStyle() const override {
        return Win::WS_EX_TOPMOST | Win::WS_EX_TOOLWINDOW | Win::WS_EX_NOACTIVATE;
    }
};

} // namespace Vcl
