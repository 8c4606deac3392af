// A window of its own above the forms that shows without taking the activation: the base of the
// hint window and of the open popup menu.
#pragma once

#include <flipbook/platform/vcl/Controls.h>

namespace Vcl {

class TPopupWindow : public TCustomControl {
public:
    explicit TPopupWindow(TComponent* AOwner) : TCustomControl(AOwner) { SetVisibleField(false); }
    const char* ClassName() const override { return "TPopupWindow"; }

    // Shows the window at a screen rectangle, in front of the others.
    void ShowAt(const Win::TRect& Rect) {
        SetBounds(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
        Win::SetWindowPos(Handle(), Win::HWND_TOP, Rect.Left, Rect.Top, Rect.Right - Rect.Left,
                          Rect.Bottom - Rect.Top, Win::SWP_SHOWWINDOW | Win::SWP_NOACTIVATE);
        Invalidate();
    }
    void HideWindow() {
        if (HandleAllocated())
            Win::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                              Win::SWP_HIDEWINDOW | Win::SWP_NOACTIVATE | Win::SWP_NOMOVE |
                                  Win::SWP_NOSIZE | Win::SWP_NOZORDER);
    }

protected:
    Win::DWORD WindowStyle() const override { return Win::WS_POPUP; }
};

} // namespace Vcl
