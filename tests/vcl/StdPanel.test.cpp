// TPanel: its bevels and border against the model of the classic frames, its aligned children
// inside them, and its defaults.
#include "common/CaseName.h"
#include "StdControlsFixture.h"

namespace {

using CaseName::PrintTo;

using namespace Vcl;
using StdTest::TRing;
using StdTest::TStdFixture;

// A ring is one pixel thick, so Rings needs BevelWidth entries for each bevel other than bvNone,
// plus BorderWidth entries between them. Two bevels of width 1 around a border of 2 make 1 + 2 + 1
// = 4 rings.
struct TPanelCase {
    const char* Name;
    TBevelCut Outer, Inner;
    int32_t BevelWidth, BorderWidth;
    std::vector<TRing> Rings; // from the outside in
};

class StdPanel : public StdTest::TStdFixture, public ::testing::WithParamInterface<TPanelCase> {};

// The first colour is for the top and left edges, the second for the bottom and right. Swapping
// them turns a raised edge into a lowered one.
constexpr TRing Up{clBtnHighlight, clBtnShadow};
constexpr TRing Down{clBtnShadow, clBtnHighlight};
// With both colours equal to the fill this ring cannot be seen, but it still takes a pixel, which
// pushes the rings after it further in.
constexpr TRing Flat{clRed, clRed}; // the panel's colour in these cases

TEST_P(StdPanel, DrawsTheBevelsAndBorderFromTheOutsideIn) {
    const TPanelCase& Case = GetParam();
    auto* Panel = Add<TPanel>("P", 10, 10, 24, 18);
    // Red is none of the bevel colours, so a bevel pixel cannot pass for the face or the other way
    // round.
    Panel->SetColor(clRed);
    Panel->SetBevelOuter(Case.Outer);
    Panel->SetBevelInner(Case.Inner);
    Panel->SetBevelWidth(Case.BevelWidth);
    Panel->SetBorderWidth(Case.BorderWidth);
    Show();
    // The loops and the model use the size given to Add, 24 by 18, and must change with it. ASSERT
    // stops at the first wrong pixel instead of reporting up to 432 of them.
    for (int32_t Y = 0; Y < 18; ++Y)
        for (int32_t X = 0; X < 24; ++X)
            ASSERT_EQ(Pixel(Panel, X, Y),
                      StdTest::ScreenColor(StdTest::RingModel(Case.Rings, 24, 18, X, Y, clRed)))
                << X << "," << Y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StdPanel,
    ::testing::Values(
        TPanelCase{"TheDefaultRaised", bvRaised, bvNone, 1, 0, {Up}},
        TPanelCase{"Lowered", bvLowered, bvNone, 1, 0, {Down}},
        TPanelCase{"NoBevels", bvNone, bvNone, 1, 0, {}},
        TPanelCase{"WideBevelsBothWays", bvLowered, bvRaised, 2, 0, {Down, Down, Up, Up}},
        TPanelCase{"BorderBetweenTheBevels", bvRaised, bvLowered, 1, 2, {Up, Flat, Flat, Down}},
        TPanelCase{"SpaceIsTheFacesColour", bvSpace, bvRaised, 1, 0, {Flat, Up}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TStdFixture, APanelsAlignedChildrenStayInsideItsFrames) {
    auto* Panel = Add<TPanel>("P", 0, 0, 100, 60);
    Panel->SetBevelOuter(bvRaised);
    Panel->SetBevelInner(bvLowered);
    Panel->SetBevelWidth(2);
    Panel->SetBorderWidth(3);
    auto* Child = Add<TPanel>("C", 0, 0, 10, 10, Panel);
    Child->SetAlign(alClient);
    // Each side loses 2 + 2 for the bevels and 3 for the border, 7 in all: 100 - 7 = 93 and 60 - 7
    // = 53. Without the inner bevel it is 2 + 3 = 5.
    EXPECT_EQ(Child->BoundsRect(), Win::Rect(7, 7, 93, 53));
    Panel->SetBevelInner(bvNone);
    EXPECT_EQ(Child->BoundsRect(), Win::Rect(5, 5, 95, 55)) << "realigned when a bevel changes";
}

TEST_F(TStdFixture, APanelsDefaultsAreTheVclsAndAreNotWritten) {
    TPanel Panel(nullptr);
    EXPECT_EQ(Panel.BevelOuter(), bvRaised);
    EXPECT_EQ(Panel.BevelInner(), bvNone);
    EXPECT_EQ(Panel.BevelWidth(), 1);
    EXPECT_EQ(Panel.BorderWidth(), 0);
    EXPECT_EQ(Panel.Color(), clBtnFace);
    EXPECT_EQ(Panel.Width(), 185);
    EXPECT_EQ(Panel.Height(), 41);
    Panel.SetName("Panel1");
    // Only the name and the bounds are written. The bevels, border and colour stand at their
    // defaults and are left out.
    EXPECT_EQ(WriteComponentText(&Panel), "object Panel1: TPanel\n"
                                          "  Left = 0\n"
                                          "  Top = 0\n"
                                          "  Width = 185\n"
                                          "  Height = 41\n"
                                          "end\n");
    Panel.SetBevelWidth(0);
    EXPECT_EQ(Panel.BevelWidth(), 1) << "at least 1";
}

} // namespace
