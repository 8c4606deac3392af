// TCheckBox and TRadioButton: the states a click moves through, OnClick, radio groups by parent,
// the arrow keys in a group, and the drawing of the box and the circle.
#include "common/CaseName.h"
#include "StdControlsFixture.h"

namespace {

using CaseName::PrintTo;

using namespace Vcl;
using StdTest::TStdFixture;

// Drives real check boxes and radio buttons on a form and compares their state, the exact event
// log and the screen's pixels with what is expected. The tests add controls through the fixture,
// show the form, change something by input or by code, and call Run before they look at what input
// or painting has done. Log gathers the events of all the added controls in one list, so a test
// clears it just before the step it measures.
struct TStateCase {
    const char* Name;
    bool AllowGrayed;
    // One unbroken run of clicks on the same box, which starts unchecked. The last entry of each
    // row goes past the full cycle to show that it starts again.
    std::vector<TCheckBoxState> AfterEachClick;
};

class StdCheckBoxStates : public TStdFixture, public ::testing::WithParamInterface<TStateCase> {};

TEST_P(StdCheckBoxStates, EachClickMovesTheStateOnAndFiresOnClick) {
    auto* C = Add<TCheckBox>("C", 10, 10, 100, 17);
    C->SetAllowGrayed(GetParam().AllowGrayed);
    LogMoves = false;
    Show();
    for (TCheckBoxState Expected : GetParam().AfterEachClick) {
        Log.clear();
        Click(C, 5, 8);
        Run();
        EXPECT_EQ(C->State(), Expected);
        // The whole log is compared, so a second OnClick would fail as surely as a missing one.
        // OnClick comes before OnMouseUp.
        EXPECT_EQ(Log, (std::vector<std::string>{"C down L 5,8 [L]", "C click", "C up L 5,8 []"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StdCheckBoxStates,
    ::testing::Values(TStateCase{"TwoStates", false, {cbChecked, cbUnchecked, cbChecked}},
                      TStateCase{"WithGrayed", true, {cbGrayed, cbChecked, cbUnchecked, cbGrayed}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TStdFixture, ACheckBoxAnswersSpaceItsAcceleratorAndCode) {
    auto* C = Add<TCheckBox>("C", 10, 10, 100, 17);
    // Gives the focus somewhere else to be, so that the accelerator can be seen to bring it back
    // to C.
    auto* B = Add<TButton>("B", 10, 40, 75, 25);
    C->SetCaption("&Full screen");
    LogMoves = false;
    Show();
    EXPECT_TRUE(C->Focused());
    Log.clear();
    Press(Win::VK_SPACE);
    EXPECT_TRUE(C->Checked());
    EXPECT_EQ(Log, (std::vector<std::string>{"C keydown 32 []", "C keyup 32 []", "C click"}));
    B->SetFocus();
    Run();
    Log.clear();
    // Type sends text without a key going down or up, which is why the log below holds no key
    // events.
    Type("f");
    EXPECT_FALSE(C->Checked());
    EXPECT_TRUE(C->Focused()) << "the accelerator focuses it too";
    EXPECT_EQ(Log, (std::vector<std::string>{"B exit", "C enter", "C click"}));
    Log.clear();
    // AllowGrayed was not set here, yet code can still choose cbGrayed. The box was unchecked, so
    // the first call is a change and the second is not.
    C->SetState(cbGrayed);
    C->SetState(cbGrayed);
    EXPECT_EQ(Log, std::vector<std::string>{"C click"}) << "code fires OnClick once per change";
    C->SetEnabled(false);
    Log.clear();
    Click(C, 5, 8);
    Run();
    EXPECT_EQ(C->State(), cbGrayed) << "disabled";
    EXPECT_EQ(std::find(Log.begin(), Log.end(), "C click"), Log.end());
}

TEST_F(TStdFixture, RadioButtonsAreGroupedByTheirParent) {
    auto* Left = Add<TPanel>("Left", 0, 0, 140, 100);
    auto* Right = Add<TPanel>("Right", 150, 0, 140, 100);
    // Add makes the form the owner of every control, so these four differ in parent but not in
    // owner.
    auto* A = Add<TRadioButton>("A", 5, 5, 100, 17, Left);
    auto* B = Add<TRadioButton>("B", 5, 25, 100, 17, Left);
    auto* C = Add<TRadioButton>("C", 5, 45, 100, 17, Left);
    auto* X = Add<TRadioButton>("X", 5, 5, 100, 17, Right);
    LogMoves = false;
    // X is checked before A: were the group the whole form, checking A would clear X.
    X->SetChecked(true);
    A->SetChecked(true);
    EXPECT_TRUE(X->Checked()) << "another parent, another group";
    Show();
    Log.clear();
    Click(B, 5, 8);
    Run();
    EXPECT_FALSE(A->Checked());
    EXPECT_TRUE(B->Checked());
    EXPECT_TRUE(X->Checked());
    // A loses its check without an OnClick of its own; the one click logged is B's.
    EXPECT_EQ(Log, (std::vector<std::string>{"A exit", "B enter", "B down L 5,8 [L]", "B click",
                                             "B up L 5,8 []"}))
        << "a press focuses it, though it was no tab stop";
    Log.clear();
    Click(B, 5, 8);
    Run();
    EXPECT_EQ(Log, (std::vector<std::string>{"B down L 5,8 [L]", "B up L 5,8 []"}))
        << "clicking the checked one changes nothing";
    EXPECT_TRUE(B->TabStop());
    EXPECT_FALSE(A->TabStop()) << "the checked one is the group's tab stop";

    // The arrows move through the group, wrapping round and passing over a disabled one.
    C->SetEnabled(false);
    Log.clear();
    // From B the next is C, which is disabled, so the move wraps to A. Press calls Run between the
    // key's two halves, so B gets the key down and A, focused by then, the key up.
    Press(Win::VK_DOWN);
    EXPECT_TRUE(A->Checked());
    EXPECT_TRUE(A->Focused());
    EXPECT_EQ(Log, (std::vector<std::string>{"B keydown 40 []", "B exit", "A enter", "A click",
                                             "A keyup 40 []"}));
    // Backwards from A wraps to C, passes over it and stops at B.
    Press(Win::VK_UP);
    EXPECT_TRUE(B->Checked());
    Press(Win::VK_RIGHT);
    EXPECT_TRUE(A->Checked());
    Press(Win::VK_LEFT);
    EXPECT_TRUE(B->Checked());
    EXPECT_TRUE(X->Checked());
}

// The box's 2-pixel sunken edge and field, and the check mark's pixels one inside the field.
TEST_F(TStdFixture, DrawsTheBoxTheMarkAndTheCircle) {
    auto* C = Add<TCheckBox>("C", 10, 10, 100, 17);
    auto* R = Add<TRadioButton>("R", 10, 40, 100, 16);
    Show();
    const std::vector<StdTest::TRing> Sunken = {{clBtnShadow, clBtnHighlight},
                                                {cl3DDkShadow, cl3DLight}};
    // The classic mark, one pixel inside the 9 x 9 field.
    const char* const Mark[7] = {"......#", ".....##", "#...###", "##.###.",
                                 "#####..", ".###...", "..#...."};
    // Compares all 169 pixels of the box with the model. A failed ASSERT leaves just this lambda,
    // so the checks after the call still run.
    auto CheckBox = [&](TColor Field, TColor MarkColor, const char* What) {
        // The box is 13 x 13 at 0, 2 (centred in 17).
        for (int32_t Y = 0; Y < 13; ++Y)
            for (int32_t X = 0; X < 13; ++X) {
                // Two rings cover depths 0 and 1, so Field is expected from 2 to 10 both ways.
                TColor Expected = StdTest::RingModel(Sunken, 13, 13, X, Y, Field);
                // The mark's 7 x 7 pattern starts at 3, 3: the lone '#' of its first row is the
                // pixel at 9, 3.
                const bool OnMark =
                    X >= 3 && X < 10 && Y >= 3 && Y < 10 && Mark[Y - 3][X - 3] == '#';
                if (OnMark && MarkColor != clNone) Expected = MarkColor;
                ASSERT_EQ(Pixel(C, X, Y + 2), StdTest::ScreenColor(Expected))
                    << What << " " << X << "," << Y;
            }
    };
    CheckBox(clWindow, clNone, "unchecked");
    C->SetChecked(true);
    Run();
    CheckBox(clWindow, clWindowText, "checked");
    C->SetAllowGrayed(true);
    C->SetState(cbGrayed);
    Run();
    CheckBox(clBtnFace, clBtnShadow, "grayed");

    // The circle is 12 x 12 at 0, 2: shadow at its top, highlight at its bottom, the field in
    // the middle, and the dot there once checked.
    EXPECT_EQ(Pixel(R, 5, 2), StdTest::ScreenColor(clBtnShadow));
    // The last of the circle's 12 rows: 2 + 11 = 13.
    EXPECT_EQ(Pixel(R, 5, 13), StdTest::ScreenColor(clBtnHighlight));
    EXPECT_EQ(Pixel(R, 0, 2), StdTest::ScreenColor(clBtnFace)) << "outside the circle";
    EXPECT_EQ(Pixel(R, 5, 8), StdTest::ScreenColor(clWindow));
    R->SetChecked(true);
    Run();
    EXPECT_EQ(Pixel(R, 5, 8), StdTest::ScreenColor(clWindowText));
    EXPECT_EQ(Pixel(R, 4, 6), StdTest::ScreenColor(clWindow)) << "the dot's corner is cut";
}

} // namespace
