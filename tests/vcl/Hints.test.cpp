// Hints: the hint window after the pause over a control, hidden when the mouse leaves, at a
// press and after the hide pause; which controls show one.
#include "InputFixture.h"
#include "common/CaseName.h"

#include <flipbook/platform/vcl/Colors.h>
#include <flipbook/platform/vcl/Hints.h>

namespace {

using CaseName::PrintTo;

// The mask drops the unused top byte, so the result compares equal to a ScreenColor. The point
// must lie on the screen, and the window must have been painted.
uint32_t ScreenPixel(int32_t X, int32_t Y) {
    const Host::TPixelBuffer& B = Host::Screen().Buffer();
    return reinterpret_cast<const uint32_t*>(B.Row(Y))[X] & 0xFFFFFF;
}

// The screen holds XRGB, a COLORREF is 00BBGGRR.
uint32_t ScreenColor(Vcl::TColor Color) {
    // System colours such as clInfoBk are turned into real ones first, then red and blue change
    // places: 0x00112233 becomes 0x332211.
    const Win::COLORREF C = Vcl::ColorToRGB(Color);
    return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
}

// Two controls side by side: A has a hint and B has none, so moving to B leaves A without showing
// another hint. Time is moved by hand through Wait.
class Hints : public InputTest::TInputFixture {
protected:
    Hints() {
        A = AddControl("A", 10, 10, 50, 40);
        B = AddControl("B", 100, 10, 50, 40);
        A->SetHint("Hello|The long help for a status line");
        A->SetShowHint(true);
        LogMoves = false;
    }
    // The mouse rests at a point of a control from now on.
    void MoveTo(Vcl::TControl* Control, int32_t X, int32_t Y) {
        Mouse(Control, Win::WM_MOUSEMOVE, X, Y);
        Run();
    }
    // Moves the test clock, then gives the application an idle turn in which to notice it. No real
    // time passes.
    void Wait(uint32_t Milliseconds) {
        App.Clock().Advance(Milliseconds);
        App.Idle();
    }
    // There may be no hint window, or one that exists but is hidden; both count as not showing.
    bool HintShows() {
        Vcl::THintWindow* W = Vcl::THintTracker::ShownWindow();
        return W != nullptr && Win::IsWindowVisible(W->Handle());
    }
    Vcl::TCustomControl* A = nullptr;
    Vcl::TCustomControl* B = nullptr;
};

TEST_F(Hints, ShowsAfterThePauseAndHidesWhenTheMouseLeaves) {
    Show();
    MoveTo(A, 5, 6);
    Wait(499);
    EXPECT_FALSE(HintShows()) << "not before HintPause";
    Wait(1);
    ASSERT_TRUE(HintShows());
    Vcl::THintWindow* W = Vcl::THintTracker::ShownWindow();
    EXPECT_EQ(W->Caption(), "Hello") << "the short hint";
    Win::TRect R;
    Win::GetWindowRect(W->Handle(), &R);
    const Win::TPoint Cursor = A->ClientToScreen(Win::Point(5, 6));
    EXPECT_EQ(R.Left, Cursor.X);
    EXPECT_EQ(R.Top, Cursor.Y + 20) << "below the cursor";
    Run(); // paints
    // Right and Bottom are one past the last pixel, so minus 1 is the frame and minus 2 the first
    // pixel inside it.
    EXPECT_EQ(ScreenPixel(R.Right - 2, R.Bottom - 2), ScreenColor(Vcl::clInfoBk));
    EXPECT_EQ(ScreenPixel(R.Left, R.Top), ScreenColor(Vcl::clBlack)) << "the frame";

    MoveTo(B, 1, 1);
    EXPECT_FALSE(HintShows()) << "B has no hint";

    MoveTo(A, 1, 1);
    Wait(500);
    ASSERT_TRUE(HintShows());
    // With no message to go by, the hint has to be taken down by a look at the cursor's position
    // during the idle turn that follows.
    Win::SetCursorPos(0, 0); // off the form, without a message
    Wait(1);
    EXPECT_FALSE(HintShows());
}

TEST_F(Hints, APressOrTheHidePauseHidesItUntilTheMouseComesBack) {
    Show();
    MoveTo(A, 5, 6);
    Wait(500);
    ASSERT_TRUE(HintShows());
    Click(A, 5, 6);
    Run();
    EXPECT_FALSE(HintShows());
    // Twice the pause before a hint, so one that was going to come back would have done so.
    Wait(1000);
    EXPECT_FALSE(HintShows()) << "not again over the same control";

    // Leaving for B and coming back is what lets A show its hint again.
    MoveTo(B, 1, 1);
    MoveTo(A, 1, 1);
    Wait(500);
    ASSERT_TRUE(HintShows());
    // The hide pause runs from the moment the hint appeared: one millisecond short of it the hint
    // is still up.
    Wait(Vcl::Application->HintHidePause() - 1);
    EXPECT_TRUE(HintShows());
    Wait(1);
    EXPECT_FALSE(HintShows());
}

// Three switches and whether a hint is expected from them.
struct THintCase {
    const char* Name;
    bool ControlShowHint; // set on the control (else it follows the form's)
    bool FormShowHint;
    bool ApplicationShowHint;
    bool Shows;
};

class WhichHints : public Hints, public ::testing::WithParamInterface<THintCase> {};

// The fixture has already set ShowHint on A, so a case that wants the form's value must hand it
// back with SetParentShowHint.
TEST_P(WhichHints, FollowShowHintAndParentShowHint) {
    const THintCase& C = GetParam();
    if (C.ControlShowHint)
        A->SetShowHint(true);
    else
        A->SetParentShowHint(true);
    Form->SetShowHint(C.FormShowHint);
    Vcl::Application->SetShowHint(C.ApplicationShowHint);
    Show();
    MoveTo(A, 5, 6);
    Wait(500);
    EXPECT_EQ(HintShows(), C.Shows);
}

// The control's own setting wins over a form that says no, and the application's no wins over both
// of them.
INSTANTIATE_TEST_SUITE_P(Cases, WhichHints,
                         ::testing::Values(THintCase{"OwnShowHint", true, false, true, true},
                                           THintCase{"FromTheForm", false, true, true, true},
                                           THintCase{"NeitherShows", false, false, true, false},
                                           THintCase{"ApplicationSaysNo", true, true, false,
                                                     false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
