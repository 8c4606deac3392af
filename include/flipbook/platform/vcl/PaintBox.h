// TPaintBox: an area the program draws itself, in OnPaint, on the paint box's Canvas.
//
// Usage:
//     auto* Preview = new Vcl::TPaintBox(Form);  Preview->SetParent(Form);
//     Preview->SetOnPaint([Preview](Vcl::TObject*) {
//         Preview->Canvas()->Brush()->SetColor(Vcl::clNavy);
//         Preview->Canvas()->FillRect(Preview->ClientRect());
//     });
//
// OnPaint runs whenever the area is repainted (after Invalidate, or when it shows), with the
// area already erased in Color and the canvas's font the paint box's; without a handler nothing
// more is drawn.
#pragma once

#include <flipbook/platform/vcl/Controls.h>

namespace Vcl {

class TPaintBox : public TCustomControl {
public:
    explicit TPaintBox(TComponent* AOwner);
    const char* ClassName() const override { return "TPaintBox"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    const TNotifyEvent& OnPaint() const { return FOnPaint; }
    void SetOnPaint(const TNotifyEvent& Value) { FOnPaint = Value; }

protected:
    void Paint() override;

private:
    TNotifyEvent FOnPaint;
};

} // namespace Vcl
