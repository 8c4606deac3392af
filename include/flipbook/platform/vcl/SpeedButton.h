// TSpeedButton: a tool bar's button, which never takes the focus. Alone (GroupIndex 0) it
// clicks when the mouse is pressed and released on it; in a group (the speed buttons of one
// parent with the same GroupIndex) it stays Down when clicked and lets the group's other one up,
// and a click on the one that is Down lets it up only while AllowAllUp (which the group shares).
//
// Usage:
//     auto* Pen = new Vcl::TSpeedButton(Form);  Pen->SetParent(Tools);  Pen->SetGroupIndex(1);
//     Pen->Glyph()->LoadFromFile("pen.bmp");  Pen->SetDown(true);
//
// Down is always False with GroupIndex 0; setting it False is refused (kept True) while the group
// does not AllowAllUp. Drawn raised, pressed in while the mouse holds it or while Down; Flat
// draws no edge while up. The glyph's first picture is centred, or four pixels from the left
// before the centred caption.
#pragma once

#include <flipbook/platform/vcl/Bitmap.h>
#include <flipbook/platform/vcl/Controls.h>

#include <memory>

namespace Vcl {

class TSpeedButton : public TCustomControl {
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;
    const char* ClassName() const override { return "TSpeedButton"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    int32_t GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int32_t Value);
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    TBitmap* Glyph() const { return FGlyph.get(); }
    int32_t NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int32_t Value);

    // Shown pressed: the mouse holds it (over it), or it is Down.
    bool Pressed() const { return (FMouseHeld && FMouseOver) || FDown; }

    // A click of the mouse first puts the button Down or up as its group says; then OnClick.
    void Click() override;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void Paint() override;
    // A double click fires OnDblClick and clicks again on its release.
    TSecondPress SecondPress() const override { return spDblClickAndPress; }

private:
    // The other speed buttons of the group: same parent, same GroupIndex.
    template <class F> void ForEachInGroup(F Visit);

    int32_t FGroupIndex = 0;
    bool FDown = false;
    bool FAllowAllUp = false;
    bool FFlat = false;
    bool FMouseHeld = false;
    bool FMouseOver = false; // while held: whether the mouse is over the button
    int32_t FNumGlyphs = 1;
    std::unique_ptr<TBitmap> FGlyph;
};

} // namespace Vcl
