// TBevel: a classic 3D line or frame: a box, its frame, or one of its sides (bsTopLine,
// bsBottomLine, bsLeftLine, bsRightLine), bsSpacer nothing, lowered (shadow above and left,
// highlight below and right) or raised (the opposite).
//
// Usage:
//     auto* Rule = new Vcl::TBevel(Form);  Rule->SetParent(Form);
//     Rule->SetShape(Vcl::bsBottomLine);  Rule->SetBounds(8, 40, 200, 2);
//
// bsBox is one ring of the two colours around the area; bsFrame two rings, the outer one the
// inner one's colours swapped (an etched frame); a line is two pixels thick at its side of the
// bounds, the first in the colour of the outer edge.
#pragma once

#include <flipbook/platform/vcl/Controls.h>

namespace Vcl {

enum TBevelShape : uint8_t {
    bsBox,
    bsFrame,
    bsTopLine,
    bsBottomLine,
    bsLeftLine,
    bsRightLine,
    bsSpacer
};
enum TBevelStyle : uint8_t { bsLowered, bsRaised };

class TBevel : public TCustomControl {
public:
    explicit TBevel(TComponent* AOwner);
    const char* ClassName() const override { return "TBevel"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape Value);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle Value);

protected:
    void Paint() override;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

} // namespace Vcl
