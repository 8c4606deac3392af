// TButtonControl: what push buttons, check boxes and radio buttons share. A left click on the
// control, Space (pressed on the key's press, acting on its release) and the caption's '&'
// accelerator act on it, each through Toggle; it shows pressed while the mouse (over it) or
// Space holds it. A press of the mouse focuses it even when it is not a tab stop. A double click
// is two clicks (a radio button fires OnDblClick instead of its second).
#pragma once

#include <flipbook/platform/vcl/Controls.h>

namespace Vcl {

class TButtonControl : public TCustomControl {
public:
    explicit TButtonControl(TComponent* AOwner);
    const char* ClassName() const override { return "TButtonControl"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    // Shown pressed (the mouse or Space holds it).
    bool Pressed() const { return FPressed; }

    // Fires OnClick; a click of the mouse on the control acts on it (Toggle) instead.
    void Click() override;

protected:
    // What a click, Space or the accelerator does.
    virtual void Toggle() = 0;
    // Whether the accelerator focuses the control before acting on it.
    virtual bool AcceleratorFocuses() const { return true; }
    // Fires OnClick, for the changes Toggle makes.
    void Changed() { TCustomControl::Click(); }

    void WndProc(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void CaptionChanged() override;
    void EnabledChanged() override;
    // A press within the double-click time is a press again: two quick clicks are two clicks.
    TSecondPress SecondPress() const override { return spPress; }

private:
    void SetPressed(bool Value);

    bool FPressed = false;
    bool FMouseHeld = false;
    bool FSpaceHeld = false;
};

} // namespace Vcl
