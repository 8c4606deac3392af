// TBevel, TShape and TPaintBox: every bevel against the classic model, shapes' pens and brushes
// against small literal pictures, the paint box's OnPaint.
#include "common/CaseName.h"
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/ExtCtrls.h>

namespace {

using CaseName::PrintTo;

using namespace Vcl;
using StdTest::ScreenColor;
using StdTest::TStdFixture;

struct TBevelCase {
    const char* Name;
    TBevelShape Shape;
    TBevelStyle Style;
};

// Each case runs as a test of its own with a fresh fixture, so no bevel is left over from the case
// before.
class ExtBevel : public TStdFixture, public ::testing::WithParamInterface<TBevelCase> {};

// The model, written apart from the drawing: the colour of pixel X, Y of a W x H bevel.
TColor BevelModel(const TBevelCase& Case, int32_t W, int32_t H, int32_t X, int32_t Y) {
    // Lowered has the shadow first and the highlight second; any other style swaps the two. The
    // shapes below use only these two names, so the style is decided here once.
    const TColor Outer = Case.Style == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor Inner = Case.Style == bsLowered ? clBtnHighlight : clBtnShadow;
    switch (Case.Shape) {
    case bsBox:
        return StdTest::RingModel({{Outer, Inner}}, W, H, X, Y, clBtnFace);
    case bsFrame:
        // The second ring has the colours of the first swapped, which makes the frame look like a
        // groove or a ridge where the box looks like a step.
        return StdTest::RingModel({{Outer, Inner}, {Inner, Outer}}, W, H, X, Y, clBtnFace);
    case bsTopLine:
        return Y == 0 ? Outer : Y == 1 ? Inner : clBtnFace;
    case bsBottomLine:
        // Counted from the far edge: with H = 8 the two lines are rows 6 and 7, Outer still above
        // Inner.
        return Y == H - 2 ? Outer : Y == H - 1 ? Inner : clBtnFace;
    case bsLeftLine:
        return X == 0 ? Outer : X == 1 ? Inner : clBtnFace;
    case bsRightLine:
        return X == W - 2 ? Outer : X == W - 1 ? Inner : clBtnFace;
    case bsSpacer:
        return clBtnFace;
    }
    // Reached only when Shape is none of the values above, as each case returns.
    return clNone;
}

TEST_P(ExtBevel, IsDrawnAsTheClassicModelSays) {
    const TBevelCase& Case = GetParam();
    // Width and height differ, so a drawing that mixes them up does not pass. The model below must
    // be given the same 12 and 8.
    auto* B = Add<TBevel>("B", 10, 10, 12, 8);
    B->SetShape(Case.Shape);
    B->SetStyle(Case.Style);
    Show();
    for (int32_t Y = 0; Y < 8; ++Y)
        for (int32_t X = 0; X < 12; ++X)
            ASSERT_EQ(Pixel(B, X, Y), ScreenColor(BevelModel(Case, 12, 8, X, Y))) << X << "," << Y;
}

// Box and frame are tried in both styles. The lines take one style each, and for the spacer the
// model ignores the style.
INSTANTIATE_TEST_SUITE_P(Shapes, ExtBevel,
                         ::testing::Values(TBevelCase{"BoxLowered", bsBox, bsLowered},
                                           TBevelCase{"BoxRaised", bsBox, bsRaised},
                                           TBevelCase{"FrameLowered", bsFrame, bsLowered},
                                           TBevelCase{"FrameRaised", bsFrame, bsRaised},
                                           TBevelCase{"TopLine", bsTopLine, bsLowered},
                                           TBevelCase{"BottomLineRaised", bsBottomLine, bsRaised},
                                           TBevelCase{"LeftLine", bsLeftLine, bsLowered},
                                           TBevelCase{"RightLine", bsRightLine, bsLowered},
                                           TBevelCase{"Spacer", bsSpacer, bsRaised}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class ExtShape : public TStdFixture {
public:
    // A small picture: one letter a pixel, '.' the parent's face, 'k' black, 'r' red.
    static void ExpectPicture(TControl* C, const std::vector<std::string>& Rows) {
        // The size comes from Rows, not from the control, so pixels outside the given rows go
        // unchecked.
        for (size_t Y = 0; Y < Rows.size(); ++Y)
            for (size_t X = 0; X < Rows[Y].size(); ++X) {
                const char L = Rows[Y][X];
                // Any letter other than 'k' and 'r' expects clBtnFace, not only the dot.
                const TColor Want = L == 'k' ? clBlack : L == 'r' ? clRed : clBtnFace;
                EXPECT_EQ(Pixel(C, static_cast<int32_t>(X), static_cast<int32_t>(Y)),
                          ScreenColor(Want))
                    << X << "," << Y;
            }
    }

    // The pen's colour is left as it is, and the tests count on it being black. The shape is
    // already shown on return, so a test that changes it afterwards has to call Run before it
    // reads pixels.
    TShape* Make(TShapeType Kind, int32_t W, int32_t H, int32_t PenWidth) {
        auto* S = Add<TShape>("S", 10, 10, W, H);
        S->SetShape(Kind);
        S->Pen()->SetWidth(PenWidth);
        S->Brush()->SetColor(clRed);
        Show();
        return S;
    }
};

TEST_F(ExtShape, ARectangleIsOutlinedOnItsBoundsAndFilledWithTheBrush) {
    TShape* S = Make(stRectangle, 6, 4, 1);
    ExpectPicture(S, {"kkkkkk", "krrrrk", "krrrrk", "kkkkkk"});
}

TEST_F(ExtShape, ASquareIsTheLargestSquareCentred) {
    // The side is the smaller of 8 and 4, and the square starts at (8 - 4) / 2 = 2.
    TShape* S = Make(stSquare, 8, 4, 1);
    ExpectPicture(S, {"..kkkk..", "..krrk..", "..krrk..", "..kkkk.."});
}

TEST_F(ExtShape, AWidePenIsCentredHalfItsWidthInsideTheBounds) {
    TShape* S = Make(stRectangle, 9, 9, 3);
    // The inset is half the pen's width in whole numbers, 3 / 2 = 1. The left line runs along
    // column 1 and covers 0 to 2, the right one along column 7 and covers 6 to 8, so columns 2 and
    // 6 below are the innermost black ones.
    EXPECT_EQ(S->FigureRect(), Win::Rect(1, 1, 8, 8));
    EXPECT_EQ(Pixel(S, 2, 4), ScreenColor(clBlack));
    EXPECT_EQ(Pixel(S, 6, 4), ScreenColor(clBlack));
    S->Pen()->SetWidth(1);
    // A pen of width 1 gives 1 / 2 = 0, so there is no inset.
    EXPECT_EQ(S->FigureRect(), Win::Rect(0, 0, 9, 9));
    S->SetShape(stCircle);
    S->SetBounds(10, 10, 9, 20);
    // The circle's box has side 9, and (20 - 9) / 2 is cut from 5.5 to 5, so it ends at 14.
    EXPECT_EQ(S->FigureRect(), Win::Rect(0, 5, 9, 14));
}

TEST_F(ExtShape, ACircleLeavesTheCornersToTheParentAndFillsItsMiddle) {
    TShape* S = Make(stCircle, 40, 20, 1);
    EXPECT_EQ(S->FigureRect(), Win::Rect(10, 0, 30, 20));
    EXPECT_EQ(Pixel(S, 20, 10), ScreenColor(clRed));
    EXPECT_EQ(Pixel(S, 5, 10), ScreenColor(clBtnFace)) << "left of the circle";
    // This pixel lies within FigureRect but outside the circle: it is 9 across and 9 down from the
    // centre 20, 10, about 12.7 away with a radius of 10.
    EXPECT_EQ(Pixel(S, 11, 1), ScreenColor(clBtnFace)) << "its corner";
    EXPECT_EQ(Pixel(S, 20, 0), ScreenColor(clBlack)) << "its top";
    EXPECT_EQ(Pixel(S, 10, 10), ScreenColor(clBlack)) << "its left";
}

TEST_F(ExtShape, ARoundRectangleRoundsItsCornersOnly) {
    TShape* S = Make(stRoundRect, 40, 20, 1);
    // The corner pixel keeps the parent's colour, while the middles of the top and left edges lie
    // on the outline.
    EXPECT_EQ(Pixel(S, 0, 0), ScreenColor(clBtnFace));
    EXPECT_EQ(Pixel(S, 20, 0), ScreenColor(clBlack));
    EXPECT_EQ(Pixel(S, 0, 10), ScreenColor(clBlack));
    EXPECT_EQ(Pixel(S, 20, 10), ScreenColor(clRed));
}

TEST_F(ExtShape, ChangingThePenOrTheBrushRepaints) {
    TShape* S = Make(stRectangle, 6, 4, 1);
    // Only the brush and the pen are touched and the test calls no Invalidate, so the new colours
    // appear only if the shape hears of changes to them.
    S->Brush()->SetColor(clBlue);
    S->Pen()->SetColor(clRed);
    Run();
    EXPECT_EQ(Pixel(S, 2, 2), ScreenColor(clBlue));
    EXPECT_EQ(Pixel(S, 0, 0), ScreenColor(clRed));
    // A clear brush paints no inside, so the blue of the last painting goes away only if the
    // parent's background is drawn again.
    S->Brush()->SetStyle(bsClear);
    Run();
    EXPECT_EQ(Pixel(S, 2, 2), ScreenColor(clBtnFace)) << "the parent shows through";
}

TEST_F(TStdFixture, APaintBoxPaintsThroughOnPaintOnItsCanvasWithItsFont) {
    auto* Box = Add<TPaintBox>("Box", 10, 10, 20, 10);
    Box->Font()->SetHeight(-20);
    // One entry for each painting, so comparing the whole list checks the number of paintings as
    // well as the font.
    std::vector<int32_t> Heights;
    // The handler holds Heights and Box by reference, so it must not be called once the test body
    // has ended.
    Box->SetOnPaint([&](TObject* Sender) {
        EXPECT_EQ(Sender, Box);
        Heights.push_back(Box->Canvas()->Font()->Height());
        Box->Canvas()->Brush()->SetColor(clNavy);
        Box->Canvas()->FillRect(Win::Rect(0, 0, 5, 10));
    });
    Show();
    EXPECT_EQ(Heights, std::vector<int32_t>{-20});
    EXPECT_EQ(Pixel(Box, 4, 5), ScreenColor(clNavy));
    // The filled rectangle ends before column 5, which makes this the first pixel the handler
    // leaves alone.
    EXPECT_EQ(Pixel(Box, 5, 5), ScreenColor(clBtnFace)) << "erased in the parent's colour";
    Box->Font()->SetHeight(-30);
    // The second entry shows that the canvas takes the font's height anew for a later painting,
    // not just for the first.
    Box->Invalidate();
    Run();
    EXPECT_EQ(Heights, (std::vector<int32_t>{-20, -30}));
}

} // namespace
