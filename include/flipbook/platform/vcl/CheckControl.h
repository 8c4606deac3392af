// TCheckControl: what check boxes and radio buttons share: a box (or circle) beside the caption,
// on its left by default (Alignment taRightJustify puts the caption on the right). The box shows
// pressed while the mouse or Space holds it; the dotted focus rectangle surrounds the caption
// while the control has the focus.
#pragma once

#include <flipbook/platform/vcl/ButtonControl.h>
#include <flipbook/platform/vcl/StdTypes.h>

namespace Vcl {

class TCheckControl : public TButtonControl {
public:
    explicit TCheckControl(TComponent* AOwner);
    const char* ClassName() const override { return "TCheckControl"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight Value);

protected:
    // Draws the box (BoxSize x BoxSize) with its top-left corner at X, Y.
    virtual void PaintBox(int32_t X, int32_t Y) = 0;
    virtual int32_t BoxSize() const = 0;
    void Paint() override;

private:
    TLeftRight FAlignment = taRightJustify;
};

} // namespace Vcl
