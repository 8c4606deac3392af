// Hints: a small window with a control's Hint that appears once the mouse has rested over the
// control for Application->HintPause() milliseconds (timeGetTime), while the control's ShowHint
// and the application's ShowHint are set. It goes when the mouse leaves the control, at a press,
// or after Application->HintHidePause().
//
// The text shown is the Hint up to its first '|' (the rest is the long hint for status lines).
#pragma once

#include <flipbook/platform/vcl/PopupWindow.h>

#include <string>

namespace Vcl {

class THintWindow : public TPopupWindow {
public:
    explicit THintWindow(TComponent* AOwner);
    ~THintWindow() override;
    const char* ClassName() const override { return "THintWindow"; }

    // The size the text needs.
    Win::TRect CalcHintRect(const std::string& Text);
    // Shows Text at a screen rectangle.
    void ActivateHint(const Win::TRect& Rect, const std::string& Text);

protected:
    void Paint() override;
};

// Follows the mouse from control to control, and shows and hides the hint window.
class THintTracker {
public:
    // A mouse message reached Control.
    static void MouseMessage(TControl* Control, Win::UINT Msg);
    // The application is idle: time to show or hide the hint, or has the mouse left?
    static void Idle();
    static void Cancel();
    static void ControlGone(TControl* Control);
    // The hint window while it shows, else nullptr.
    static THintWindow* ShownWindow();

private:
    friend class THintWindow;
    static void WindowGone(THintWindow* Window);
};

// The text before the first '|'.
std::string GetShortHint(const std::string& Hint);

} // namespace Vcl
