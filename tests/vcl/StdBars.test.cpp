// TGroupBox, TProgressBar and TTrackBar: their frames and fills against the classic model, the
// track bar's keys and mouse, the ranges they keep.
#include "common/CaseName.h"
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/ComCtrls.h>

#include <limits>

namespace {

using CaseName::PrintTo;

using namespace Vcl;
using StdTest::ScreenColor;
using StdTest::TStdFixture;

TEST_F(TStdFixture, AGroupBoxIsEtchedAndHoldsItsChildrenBelowTheCaption) {
    auto* Box = Add<TGroupBox>("G", 10, 10, 120, 80);
    auto* Inner = Add<TPanel>("Inner", 0, 0, 10, 10, Box);
    Inner->SetAlign(alClient);
    Show();
    // The frame's top: the first pixel of the left column that is not the face.
    int32_t Top = 0;
    // The left column is walked down to the frame, since the frame's top depends on the caption's
    // height. The limit of 80 ends the walk if no frame is drawn, and the checks after it then
    // fail.
    while (Top < 80 && Pixel(Box, 0, Top) == ScreenColor(clBtnFace))
        ++Top;
    ASSERT_GT(Top, 0) << "half a caption line down";
    ASSERT_LT(Top, 20);
    const std::vector<StdTest::TRing> Etched = {{clBtnShadow, clBtnHighlight},
                                                {clBtnHighlight, clBtnShadow}};
    for (int32_t Y = Top; Y < 80; ++Y)
        for (int32_t X = 0; X < 120; ++X) {
            // The frame is two pixels thick, so only that border is compared and the inside is
            // left to the panel. The model's box begins at Top, hence the height 80 - Top and the
            // row Y - Top.
            if (X >= 2 && X < 118 && Y >= Top + 2 && Y < 78) continue;
            ASSERT_EQ(Pixel(Box, X, Y),
                      ScreenColor(StdTest::RingModel(Etched, 120, 80 - Top, X, Y - Top, clNone)))
                << X << "," << Y;
        }
    EXPECT_GT(Inner->Top(), Top + 2) << "below the caption line";
    EXPECT_EQ(Inner->Left(), 2);
    EXPECT_EQ(Inner->Left() + Inner->Width(), 118);
    EXPECT_EQ(Inner->Top() + Inner->Height(), 78);
}

TEST_F(TStdFixture, AGroupBoxsAcceleratorFocusesItsFirstControl) {
    auto* Outside = Add<TButton>("Outside", 150, 10, 75, 25);
    auto* Box = Add<TGroupBox>("G", 10, 10, 120, 80);
    Box->SetCaption("&Level");
    auto* First = Add<TRadioButton>("First", 8, 20, 100, 17, Box);
    // Second is the checked one, so focus on First shows that the order of the controls decides
    // and not the check.
    Add<TRadioButton>("Second", 8, 40, 100, 17, Box)->SetChecked(true);
    First->SetTabStop(true);
    Show();
    Outside->SetFocus();
    Run();
    Type("l");
    EXPECT_TRUE(First->Focused());
}

struct TBarCase {
    const char* Name;
    int32_t Min, Max, Position;
    bool Smooth;
    int32_t Filled;                   // pixels along the 100-pixel inside
    std::vector<int32_t> Highlighted; // x inside the bar (from 0) that are filled
    std::vector<int32_t> Face;        // and that are not
};

class StdProgressBar : public TStdFixture, public ::testing::WithParamInterface<TBarCase> {};

// A 102 x 16 bar: one sunken ring, then 100 x 14 inside; blocks of 9 with gaps of 2.
TEST_P(StdProgressBar, FillsToThePositionInBlocksOrSmoothly) {
    const TBarCase& Case = GetParam();
    auto* Bar = Add<TProgressBar>("Bar", 10, 10, 102, 16);
    // The range is set before the position, which is held inside the range in force: 150 with the
    // default Max of 100 would be cut to 100.
    Bar->SetMin(Case.Min);
    Bar->SetMax(Case.Max);
    Bar->SetPosition(Case.Position);
    Bar->SetSmooth(Case.Smooth);
    Show();
    EXPECT_EQ(Bar->FilledLength(), Case.Filled);
    for (int32_t X : Case.Highlighted)
        EXPECT_EQ(Pixel(Bar, 1 + X, 8), ScreenColor(clHighlight)) << X;
    for (int32_t X : Case.Face)
        EXPECT_EQ(Pixel(Bar, 1 + X, 8), ScreenColor(clBtnFace)) << X;
    EXPECT_EQ(Pixel(Bar, 0, 0), ScreenColor(clBtnShadow));
    EXPECT_EQ(Pixel(Bar, 101, 15), ScreenColor(clBtnHighlight));
}

// Blocks begin every 11 pixels, at 0, 11, 22, 33 and 44. With 50 filled, the one at 33 ends at 41
// and is drawn, while the one at 44 would end at 52 and is left out, so 44 is face. 8 pixels are
// less than one block and draw nothing. In the offset range, 75 gives (75 - 50) * 100 / 100 = 25
// pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, StdProgressBar,
    ::testing::Values(TBarCase{"Empty", 0, 100, 0, false, 0, {}, {0, 50}},
                      TBarCase{
                          "HalfInBlocks", 0, 100, 50, false, 50, {0, 8, 11, 41}, {9, 10, 42, 44}},
                      TBarCase{"HalfSmooth", 0, 100, 50, true, 50, {0, 9, 10, 49}, {50, 99}},
                      TBarCase{"FullSmooth", 0, 100, 100, true, 100, {0, 99}, {}},
                      TBarCase{"AnOffsetRange", 50, 150, 75, true, 25, {24}, {25}},
                      TBarCase{"ABlockNotWholeIsNotDrawn", 0, 100, 8, false, 8, {}, {0, 7}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// 0 lies 2147483648 above Min in a range of 4294967295. Neither number fits an int32_t, so the
// arithmetic must be wider; multiplied by the 100 pixels and divided, it gives 50.
TEST_F(TStdFixture, AProgressBarOverTheWholeIntegerRangeFillsHalfAtZero) {
    TProgressBar Bar(nullptr);
    Bar.SetBounds(0, 0, 102, 16);
    Bar.SetMin(std::numeric_limits<int32_t>::min());
    Bar.SetMax(std::numeric_limits<int32_t>::max());
    Bar.SetPosition(0);
    EXPECT_EQ(Bar.FilledLength(), 50);
}

TEST_F(TStdFixture, ProgressAndTrackBarsKeepTheirPositionInTheRange) {
    TProgressBar Bar(nullptr);
    Bar.SetPosition(150);
    EXPECT_EQ(Bar.Position(), 100);
    Bar.SetMax(20);
    EXPECT_EQ(Bar.Position(), 20);
    // Min passes Max, so Max is pulled up from 20 to 30 and Position with it. Min going back to 0
    // moves neither, which is why the step of 7 finds the bar at its end: 37 is cut to 30.
    Bar.SetMin(30);
    EXPECT_EQ(Bar.Max(), 30) << "the other bound follows";
    EXPECT_EQ(Bar.Position(), 30);
    Bar.SetMin(0);
    Bar.SetStep(7);
    Bar.StepIt();
    EXPECT_EQ(Bar.Position(), 30) << "at Max";
    Bar.StepBy(-8);
    EXPECT_EQ(Bar.Position(), 22);

    TTrackBar Track(nullptr);
    int Changes = 0;
    Track.SetOnChange([&](TObject*) { ++Changes; });
    // The default Max is 10, so 20 is cut to 10 and counts as one change. Setting 10 again is
    // silent, but lowering Max to 4 moves the position and fires the event too.
    Track.SetPosition(20);
    EXPECT_EQ(Track.Position(), 10);
    Track.SetPosition(10);
    EXPECT_EQ(Changes, 1) << "once per change";
    Track.SetMax(4);
    EXPECT_EQ(Track.Position(), 4);
    EXPECT_EQ(Changes, 2);
}

struct TTrackKeyCase {
    const char* Name;
    int Key;
    int32_t Expected; // from 5 of 0..10
};

class StdTrackBarKeys : public TStdFixture, public ::testing::WithParamInterface<TTrackKeyCase> {};

TEST_P(StdTrackBarKeys, MoveThePosition) {
    auto* Track = Add<TTrackBar>("T", 10, 10, 150, 45);
    // Set before OnChange is attached, so the log holds only the change made by the key.
    Track->SetPosition(5);
    Track->SetOnChange([this](TObject*) { Log.push_back("T change"); });
    Show();
    ASSERT_TRUE(Track->Focused());
    Log.clear();
    Press(GetParam().Key);
    EXPECT_EQ(Track->Position(), GetParam().Expected);
    const std::string Code = std::to_string(GetParam().Key);
    EXPECT_EQ(Log, (std::vector<std::string>{"T keydown " + Code + " []", "T change",
                                             "T keyup " + Code + " []"}));
}

// From 5, an arrow moves by 1 and a page key by 2; Up, Left and PageUp go towards Min, and Home
// and End jump to the bounds.
INSTANTIATE_TEST_SUITE_P(Cases, StdTrackBarKeys,
                         ::testing::Values(TTrackKeyCase{"Left", Win::VK_LEFT, 4},
                                           TTrackKeyCase{"Up", Win::VK_UP, 4},
                                           TTrackKeyCase{"Right", Win::VK_RIGHT, 6},
                                           TTrackKeyCase{"Down", Win::VK_DOWN, 6},
                                           TTrackKeyCase{"PageUp", Win::VK_PRIOR, 3},
                                           TTrackKeyCase{"PageDown", Win::VK_NEXT, 7},
                                           TTrackKeyCase{"Home", Win::VK_HOME, 0},
                                           TTrackKeyCase{"End", Win::VK_END, 10}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TStdFixture, ATrackBarsThumbIsDraggedAndAPressBesideItPages) {
    auto* Track = Add<TTrackBar>("T", 10, 10, 150, 45);
    LogMoves = false;
    Show();
    // The channel runs from 8 to 141 (133 pixels for 10 values).
    EXPECT_EQ(Track->ValueToPixel(0), 8);
    EXPECT_EQ(Track->ValueToPixel(10), 141);
    EXPECT_EQ(Pixel(Track, 8 - 5, 2), ScreenColor(clBtnHighlight)) << "the thumb's raised edge";
    EXPECT_EQ(Pixel(Track, 8 + 5, 22), ScreenColor(cl3DDkShadow));
    EXPECT_EQ(Pixel(Track, 60, 8), ScreenColor(clBtnShadow)) << "the sunken channel";
    EXPECT_EQ(Pixel(Track, 8, 25), ScreenColor(clWindowText)) << "the first tick";

    Mouse(Track, Win::WM_LBUTTONDOWN, 8, 10, Win::MK_LBUTTON);
    // A pixel is turned into the nearest value: (75 - 8) * 10 / 133 is about 5.04, so 5. The later
    // 500, far outside the control, is held at Max.
    Mouse(Track, Win::WM_MOUSEMOVE, 75, 10, Win::MK_LBUTTON);
    Run();
    EXPECT_EQ(Track->Position(), 5) << "the nearest value to the middle";
    Mouse(Track, Win::WM_MOUSEMOVE, 500, 10, Win::MK_LBUTTON);
    Mouse(Track, Win::WM_LBUTTONUP, 500, 10);
    Run();
    EXPECT_EQ(Track->Position(), 10);
    Click(Track, 20, 10);
    Run();
    EXPECT_EQ(Track->Position(), 8) << "a press left of the thumb pages down";
    // This move reports the left button as held, yet the press before it did not take the thumb,
    // so the position must stay.
    Mouse(Track, Win::WM_MOUSEMOVE, 140, 10, Win::MK_LBUTTON);
    Run();
    EXPECT_EQ(Track->Position(), 8) << "a page press does not drag";
}

TEST_F(TStdFixture, AHugeTrackBarRangeDrawsAtMostATickPerPixel) {
    auto* Track = Add<TTrackBar>("T", 10, 10, 150, 45);
    // Over four thousand million values share 133 pixels, some 32 million to each, so the ticks
    // have to be thinned for painting to end in reasonable time.
    Track->SetMax(std::numeric_limits<int32_t>::max());
    Track->SetMin(std::numeric_limits<int32_t>::min());
    Show(); // paints; would take minutes with a tick per value
    EXPECT_EQ(Pixel(Track, 141, 25), ScreenColor(clWindowText)) << "the last tick";
}

} // namespace
