// TBevel: its boxes, frames and lines.
#include <flipbook/platform/vcl/Bevel.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

namespace Vcl {

namespace P = Published;

const TClassInfo TBevel::ClassInfo =
    Publish<TBevel>("TBevel", &TCustomControl::ClassInfo,
                    {
                        P::Align(),
                        P::Anchors(),
                        P::ParentShowHint(),
                        Prop::Enum("Shape",
                                   {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine",
                                    "bsRightLine", "bsSpacer"},
                                   &TBevel::Shape, &TBevel::SetShape, bsBox),
                        P::ShowHint(),
                        Prop::Enum("Style", {"bsLowered", "bsRaised"}, &TBevel::Style,
                                   &TBevel::SetStyle, bsLowered),
                        P::Visible(true),
                    });

TBevel::TBevel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 50, 50);
    LeaveTabOrder(); // drawn only, as a graphic control is
    SetParentColor(true);
}

// An unchanged value returns early and causes no repaint.
void TBevel::SetShape(TBevelShape Value) {
    if (Value == FShape) return;
    FShape = Value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Invalidate();
}

void TBevel::Paint() {
    TCanvas* C = Canvas();
    // Light and dark trade places between the two styles. The shapes below speak only of Outer and
    // Inner, so each one works for lowered and raised alike.
    const TColor Outer = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor Inner = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    Win::TRect R = ClientRect();
    const int32_t W = Width();
    const int32_t H = Height();
    // Two lines of one pixel, Outer first, from Left, Top to Right, Bottom (the second one pixel
    // further right or down).
    auto Lines = [C, Outer, Inner](Win::TRect First, bool Down) {
        // FillRect paints with the current brush, so the colour must be set again before each of
        // the two lines.
        C->Brush()->SetColor(Outer);
        C->FillRect(First);
        if (Down)
            First = Win::Rect(First.Left, First.Top + 1, First.Right, First.Bottom + 1);
        else
            First = Win::Rect(First.Left + 1, First.Top, First.Right + 1, First.Bottom);
        C->Brush()->SetColor(Inner);
        C->FillRect(First);
    };
    switch (FShape) {
    case bsBox:
        Frame3D(C, R, Outer, Inner, 1);
        break;
    // Frame3D shrinks R by the line it drew, so the second frame lies just inside the first. With
    // its colours swapped, the pair looks like a groove or a ridge instead of a step.
    case bsFrame:
        Frame3D(C, R, Outer, Inner, 1);
        Frame3D(C, R, Inner, Outer, 1);
        break;
    case bsTopLine:
        Lines(Win::Rect(0, 0, W, 1), true);
        break;
    case bsBottomLine:
        // Starts two pixels up so that both lines fit: at a height of 50 Outer takes row 48 and
        // Inner row 49, the last one.
        Lines(Win::Rect(0, H - 2, W, H - 1), true);
        break;
    case bsLeftLine:
        Lines(Win::Rect(0, 0, 1, H), false);
        break;
    case bsRightLine:
        // The same from the right edge: at a width of 50 the lines take columns 48 and 49.
        Lines(Win::Rect(W - 2, 0, W - 1, H), false);
        break;
    // Draws nothing; the control only takes up room.
    case bsSpacer:
        break;
    }
}

} // namespace Vcl
