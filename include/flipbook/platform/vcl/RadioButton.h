// TRadioButton: one choice of a group, the radio buttons with the same parent. Checking one
// (a click, Space, its accelerator, or an arrow key moving to it) unchecks the others; OnClick
// fires when it becomes checked. The checked one is the group's tab stop; Up and Left move to
// the previous enabled radio button of the group and Down and Right to the next, wrapping
// round, and check it.
#pragma once

#include <flipbook/platform/vcl/CheckControl.h>

namespace Vcl {

class TRadioButton : public TCheckControl {
public:
    explicit TRadioButton(TComponent* AOwner);
    const char* ClassName() const override { return "TRadioButton"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);

protected:
    void Toggle() override { SetChecked(true); }
    void PaintBox(int32_t X, int32_t Y) override;
    int32_t BoxSize() const override { return 12; }
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void WndProc(TMessage& Message) override;
    // A double click fires OnDblClick; the button is checked already.
    TSecondPress SecondPress() const override { return spDblClick; }

private:
    void MoveInGroup(bool Forward);

    bool FChecked = false;
};

} // namespace Vcl
