// TScrollBar: every key it answers, the arrows, the track and the thumb, OnScroll and OnChange
// in their order, the range kept, Enabled = False, and its classic look.
#include "common/CaseName.h"
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/ScrollBar.h>

namespace {

using CaseName::PrintTo;

using namespace Vcl;
using StdTest::TStdFixture;

// The scroll code is used directly as the index, so the names must stay in the order of
// TScrollCode's values.
const char* const Codes[] = {"LineUp", "LineDown", "PageUp", "PageDown", "Position",
                             "Track",  "Top",      "Bottom", "EndScroll"};

class StdScrollBarFixture : public TStdFixture {
protected:
    // The bar is 121 long and 17 thick either way round. Its handlers write to Log, and the tests
    // compare that log whole to check the order of the events.
    TScrollBar* AddBar(TScrollBarKind Kind = sbHorizontal) {
        auto* S = Add<TScrollBar>("S", 10, 10, Kind == sbHorizontal ? 121 : 17,
                                  Kind == sbHorizontal ? 17 : 121);
        S->SetKind(Kind);
        // Turning the bar swaps its sides, so a bar created 17 by 121 would end up 121 by 17. The
        // bounds are set again to undo that.
        if (Kind == sbVertical) S->SetBounds(10, 10, 17, 121);
        // Pos is the position about to be taken, passed by reference so that a handler may change
        // it. This one only records it.
        S->SetOnScroll([this](TObject*, TScrollCode Code, int32_t& Pos) {
            Log.push_back(std::string("scroll ") + Codes[Code] + " " + std::to_string(Pos));
        });
        // The position is read from the bar itself, which shows that the new value is already in
        // place when OnChange fires.
        S->SetOnChange(
            [this, S](TObject*) { Log.push_back("change " + std::to_string(S->Position())); });
        // Only the bar's own events: a scroll bar has no clicks, and its mouse is not logged.
        S->SetOnMouseDown(nullptr);
        S->SetOnMouseUp(nullptr);
        S->SetOnMouseMove(nullptr);
        LogKeys = false;
        return S;
    }
};

struct TKeyCase {
    const char* Name;
    int Key;
    int32_t Start;
    int32_t Expected;
    const char* Code;
};

class StdScrollBarKeys : public StdScrollBarFixture,
                         public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(StdScrollBarKeys, EachKeyScrollsThenEndsTheScrollOnItsRelease) {
    const TKeyCase& Case = GetParam();
    TScrollBar* S = AddBar();
    // The small and large steps differ from each other and from 1, so a key that uses the wrong
    // step gives a wrong position.
    S->SetSmallChange(3);
    S->SetLargeChange(20);
    S->SetPosition(Case.Start);
    Show();
    ASSERT_TRUE(S->Focused());
    Press(Case.Key);
    std::vector<std::string> Expected = {std::string("scroll ") + Case.Code + " " +
                                         std::to_string(Case.Expected)};
    // A key that cannot move the bar still scrolls and ends the scroll, but OnChange stays silent.
    // Left at 0 gives "scroll LineUp 0" and "scroll EndScroll 0" and nothing between them.
    if (Case.Expected != Case.Start) Expected.push_back("change " + std::to_string(Case.Expected));
    Expected.push_back("scroll EndScroll " + std::to_string(Case.Expected));
    EXPECT_EQ(Log, Expected);
    EXPECT_EQ(S->Position(), Case.Expected);
}

// The bar keeps its default range of 0 to 100. The steps are cut off at its ends: 2 - 3 = -1
// becomes 0, and 90 + 20 = 110 becomes 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, StdScrollBarKeys,
    ::testing::Values(TKeyCase{"Left", Win::VK_LEFT, 50, 47, "LineUp"},
                      TKeyCase{"Up", Win::VK_UP, 50, 47, "LineUp"},
                      TKeyCase{"Right", Win::VK_RIGHT, 50, 53, "LineDown"},
                      TKeyCase{"Down", Win::VK_DOWN, 50, 53, "LineDown"},
                      TKeyCase{"PageUp", Win::VK_PRIOR, 50, 30, "PageUp"},
                      TKeyCase{"PageDown", Win::VK_NEXT, 50, 70, "PageDown"},
                      TKeyCase{"Home", Win::VK_HOME, 50, 0, "Top"},
                      TKeyCase{"End", Win::VK_END, 50, 100, "Bottom"},
                      TKeyCase{"LineUpStopsAtMin", Win::VK_LEFT, 2, 0, "LineUp"},
                      TKeyCase{"PageDownStopsAtMax", Win::VK_NEXT, 90, 100, "PageDown"},
                      TKeyCase{"LeftAtMinChangesNothing", Win::VK_LEFT, 0, 0, "LineUp"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(StdScrollBarFixture, APageSizeLowersTheHighestPositionThePersonReaches) {
    TScrollBar* S = AddBar();
    // The highest position the End key reaches is 100 - 11 + 1 = 90.
    S->SetPageSize(11);
    Show();
    Press(Win::VK_END);
    EXPECT_EQ(S->Position(), 90) << "Max - PageSize + 1";
    S->SetPosition(100);
    EXPECT_EQ(S->Position(), 100) << "code may go to Max";
    S->SetPosition(1000);
    EXPECT_EQ(S->Position(), 100);
    // The range shrinks to the single value 200, and the position has to follow into it.
    S->SetMin(200);
    EXPECT_EQ(S->Max(), 200) << "a Min past Max moves Max along";
    EXPECT_EQ(S->Position(), 200);
}

TEST_F(StdScrollBarFixture, TheArrowsAndTheTrackStepOnceAPressAndTheThumbTracks) {
    TScrollBar* S = AddBar();
    S->SetLargeChange(10);
    S->SetPosition(50);
    // On a bar 121 long the two arrows and the thumb take 17 pixels each, which leaves the thumb
    // 70 pixels of travel for the 100 positions.
    Show();
    // Thumb: 17 + 70 * 50 / 100 = 52 .. 69.
    Click(S, 5, 8);
    Run();
    EXPECT_EQ(Log,
              (std::vector<std::string>{"scroll LineUp 49", "change 49", "scroll EndScroll 49"}));
    Log.clear();
    // The first press pages from 49 to 59 and moves the thumb to 17 + 41 = 58. The next press, at
    // x 95, is still after the thumb and pages to 69.
    Click(S, 100, 8); // the thumb at 17 + 70 * 49 / 100 = 51
    Run();
    Click(S, 95, 8);
    Run();
    EXPECT_EQ(S->Position(), 69) << "a page a press on the track after the thumb";
    // The thumb now starts at 17 + 48 = 65, so x 20 lies before it and the bar pages back by 10.
    Click(S, 20, 8);
    Run();
    EXPECT_EQ(S->Position(), 59);
    Log.clear();
    S->SetPosition(0); // the thumb at 17 .. 34
    // Whatever the call above logged is dropped, so that the log holds the drag alone.
    Log.clear();
    // The press takes hold of the thumb 3 pixels from its start, and that distance is kept while
    // dragging: at x 55 the thumb starts at 52, and (52 - 17) * 100 / 70 = 50.
    Mouse(S, Win::WM_LBUTTONDOWN, 20, 8, Win::MK_LBUTTON);
    Run();                                               // the bar holds the mouse from here
    Mouse(S, Win::WM_MOUSEMOVE, 55, 8, Win::MK_LBUTTON); // the thumb's start at 52: 50
    // Far beyond the bar's end the drag still counts, and the position stops at 100. The release
    // then adds the Position and EndScroll codes but no change, since 100 was already taken.
    Mouse(S, Win::WM_MOUSEMOVE, 500, 8, Win::MK_LBUTTON);
    Mouse(S, Win::WM_LBUTTONUP, 500, 8);
    Run();
    EXPECT_EQ(Log, (std::vector<std::string>{"scroll Track 50", "change 50", "scroll Track 100",
                                             "change 100", "scroll Position 100",
                                             "scroll EndScroll 100"}));
}

TEST_F(StdScrollBarFixture, BothPressesOfADoubleClickStep) {
    TScrollBar* S = AddBar();
    S->SetPosition(50);
    Show();
    Mouse(S, Win::WM_LBUTTONDOWN, 115, 8, Win::MK_LBUTTON);
    Mouse(S, Win::WM_LBUTTONUP, 115, 8);
    // The second press of a double click arrives as its own message and not as another button
    // down. A bar that handled only the button down would stop at 51.
    Mouse(S, Win::WM_LBUTTONDBLCLK, 115, 8, Win::MK_LBUTTON);
    Mouse(S, Win::WM_LBUTTONUP, 115, 8);
    Run();
    EXPECT_EQ(S->Position(), 52);
}

TEST_F(StdScrollBarFixture, OnScrollMayChangeThePositionAboutToBeTaken) {
    TScrollBar* S = AddBar();
    // This replaces the logging handler and rounds down to a multiple of ten. A step of 1 from 20
    // gives 21 and falls back to 20, while a step of 15 gives 35 and ends at 30.
    S->SetOnScroll([](TObject*, TScrollCode, int32_t& Pos) { Pos = Pos / 10 * 10; });
    S->SetPosition(20);
    Show();
    Press(Win::VK_RIGHT);
    EXPECT_EQ(S->Position(), 20);
    S->SetSmallChange(15);
    Press(Win::VK_RIGHT);
    EXPECT_EQ(S->Position(), 30);
}

TEST_F(StdScrollBarFixture, ADisabledBarTakesNoInputAndShowsNoThumb) {
    // The button is there to take the focus, which the disabled bar must not get.
    auto* B = Add<TButton>("B", 10, 40, 75, 25);
    TScrollBar* S = AddBar();
    S->SetEnabled(false);
    Show();
    EXPECT_TRUE(B->Focused());
    Click(S, 100, 8);
    Run();
    EXPECT_EQ(S->Position(), 0);
    // Other events may be in the log, since the press reaches the form, so only lines that start
    // with "scroll" count as failures.
    for (const std::string& Line : Log)
        EXPECT_NE(Line.substr(0, 6), "scroll") << "the press goes past it, to the form";
    // At position 0 a thumb would cover 17 to 34, so x 20 would show it. The coordinates add up to
    // 28, an even number, which is the highlight colour of the checker.
    EXPECT_EQ(Pixel(S, 20, 8), StdTest::ScreenColor(clBtnHighlight)) << "the track, no thumb";
}

// The classic bar: raised arrow buttons (their arrows black), the track in the checker of
// highlight and face, the raised thumb.
TEST_F(StdScrollBarFixture, IsDrawnWithRaisedButtonsACheckeredTrackAndARaisedThumb) {
    TScrollBar* S = AddBar(sbVertical);
    S->SetPosition(100); // the thumb at the end, 87 .. 104
    // The focus goes to the button instead, so the bar is drawn without it.
    S->SetTabStop(false);
    auto* B = Add<TButton>("B", 100, 40, 75, 25);
    Show();
    ASSERT_TRUE(B->Focused());
    using StdTest::ScreenColor;
    // The outer ring comes first, and each pair gives the top and left colour before the bottom
    // and right one.
    const std::vector<StdTest::TRing> Raised = {{clBtnHighlight, cl3DDkShadow},
                                                {cl3DLight, clBtnShadow}};
    auto CheckRaised = [&](int32_t Top, int32_t H) {
        for (int32_t Y = 0; Y < H; ++Y)
            for (int32_t X = 0; X < 17; ++X) {
                // Only the two rings along the edge are compared. The middle is skipped, because
                // the arrow buttons have their arrows there.
                if (X >= 2 && Y >= 2 && X < 15 && Y < H - 2) continue;
                ASSERT_EQ(Pixel(S, X, Top + Y),
                          ScreenColor(StdTest::RingModel(Raised, 17, H, X, Y, clBtnFace)))
                    << X << "," << Top + Y;
            }
    };
    CheckRaised(0, 17);
    CheckRaised(104, 17);
    CheckRaised(87, 17);
    // The rows between the up arrow and the thumb are checked, counted from the bar's own corner:
    // the colour depends on whether X + Y is even.
    for (int32_t Y = 17; Y < 87; ++Y)
        for (int32_t X = 0; X < 17; ++X)
            ASSERT_EQ(Pixel(S, X, Y), ScreenColor((X + Y) % 2 == 0 ? clBtnHighlight : clBtnFace))
                << X << "," << Y;
    // The up arrow: a tip at the top, rows 1, 3, 5, 7 wide from y 6, centred on x 8.
    EXPECT_EQ(Pixel(S, 8, 6), ScreenColor(clBtnText));
    EXPECT_EQ(Pixel(S, 7, 6), ScreenColor(clBtnFace));
    // The fourth row, y 9, is 7 wide and runs from x 5 to 11. Both ends are checked, and then the
    // pixel just outside.
    EXPECT_EQ(Pixel(S, 5, 9), ScreenColor(clBtnText));
    EXPECT_EQ(Pixel(S, 11, 9), ScreenColor(clBtnText));
    EXPECT_EQ(Pixel(S, 4, 9), ScreenColor(clBtnFace));
    // The down arrow: its tip at the bottom.
    EXPECT_EQ(Pixel(S, 8, 104 + 10), ScreenColor(clBtnText));
    // The widest row of this arrow comes first, at 7 below the button's top, and it narrows to the
    // tip three rows further down.
    EXPECT_EQ(Pixel(S, 5, 104 + 7), ScreenColor(clBtnText));
}

TEST(StdScrollBarForms, TurningTheBarSwapsItsSides) {
    TScrollBar S(nullptr);
    EXPECT_EQ(S.Width(), 121);
    EXPECT_EQ(S.Height(), 17);
    // The swap happens at once and needs neither a parent nor a window.
    S.SetKind(sbVertical);
    EXPECT_EQ(S.Width(), 17);
    EXPECT_EQ(S.Height(), 121);
}

} // namespace
