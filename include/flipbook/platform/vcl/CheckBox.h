// TCheckBox: a box that is checked, unchecked or (with AllowGrayed) grayed. Each click, Space or
// accelerator moves the state on: unchecked, grayed (with AllowGrayed), checked, unchecked.
// Every change of State, by the person or by code, fires OnClick.
//
// Usage:
//     auto* FullScreen = new Vcl::TCheckBox(Form);  FullScreen->SetParent(Form);
//     FullScreen->SetCaption("&Full screen");  FullScreen->SetChecked(true);
#pragma once

#include <flipbook/platform/vcl/CheckControl.h>

namespace Vcl {

class TCheckBox : public TCheckControl {
public:
    explicit TCheckBox(TComponent* AOwner);
    const char* ClassName() const override { return "TCheckBox"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState Value);
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }

protected:
    void Toggle() override;
    void PaintBox(int32_t X, int32_t Y) override;
    int32_t BoxSize() const override { return 13; }

private:
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
};

} // namespace Vcl
