// TPanel: a container drawn as the classic panel. From the outside in: the outer bevel
// (BevelWidth rings), BorderWidth rings of the panel's colour, the inner bevel, then the face
// with the caption (centred by default). A raised bevel is highlight at the top and left and
// shadow at the bottom and right, a lowered one the opposite, bvSpace a ring of the panel's
// colour, bvNone nothing.
//
// Usage:
//     auto* Tools = new Vcl::TPanel(Form);  Tools->SetParent(Form);  Tools->SetAlign(Vcl::alLeft);
//     Tools->SetBevelOuter(Vcl::bvLowered);  Tools->SetBevelWidth(2);
#pragma once

#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/StdTypes.h>

namespace Vcl {

class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* AOwner);
    const char* ClassName() const override { return "TPanel"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    // Sides of 1 or more; less is taken as 1.
    int32_t BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int32_t Value);
    // 0 or more; less is taken as 0.
    int32_t BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int32_t Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);

protected:
    void Paint() override;
    void CaptionChanged() override;
    // Aligned children stay inside the bevels and the border.
    void AlignControls(TControl* AControl, Win::TRect& Rect) override;

private:
    void Changed();

    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int32_t FBevelWidth = 1;
    int32_t FBorderWidth = 0;
    TAlignment FAlignment = taCenter;
};

} // namespace Vcl
