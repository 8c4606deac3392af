// TUpDown: steps by the mouse and the keys against literal event logs, the ends with and
// without Wrap, a refusal, its associate's text and place, and its form text.
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/ComCtrls.h>
#include <flipbook/platform/vcl/FormText.h>

namespace {

using namespace Vcl;

// Sets an up-down beside an edit and logs its events, so tests can compare whole logs with literal
// text. A step asks OnChanging first, while Position is still the old value, and reports OnClick
// after it has moved; the edit then shows the new position. Tests set Refuse to make the handler
// turn a step down.
class ComUpDown : public StdTest::TStdFixture {
protected:
    ComUpDown() {
        // Mouse moves would add entries that the literal logs do not expect.
        LogMoves = false;
        Value = Add<TEdit>("Value", 10, 10, 60, 21);
        Spin = Add<TUpDown>("Spin", 0, 0, 17, 21);
        Spin->SetOnChanging([this](TObject*, bool& Allow) {
            Log.push_back("changing " + std::to_string(Spin->Position()));
            Allow = !Refuse;
        });
        Spin->SetOnClick([this](TObject*, TUDBtnType B) {
            Log.push_back(std::string(B == btNext ? "next " : "prev ") +
                          std::to_string(Spin->Position()));
        });
        // Attaching the edit moves the up-down from 0, 0 to the edit's right side and writes the
        // position into the edit.
        Spin->SetAssociate(Value);
    }
    TEdit* Value = nullptr;
    TUpDown* Spin = nullptr;
    bool Refuse = false;
};

TEST_F(ComUpDown, TheUpperHalfStepsUpTheLowerDownAndTheEditShowsIt) {
    Show();
    Click(Spin, 8, 3);
    Run();
    // The step happens on the press, so its two entries stand between the button's down and up.
    EXPECT_EQ(Log, (std::vector<std::string>{"Spin down L 8,3 [L]", "changing 0", "next 1",
                                             "Spin up L 8,3 []"}));
    EXPECT_EQ(Value->Text(), "1");
    Log.clear();
    Click(Spin, 8, 17);
    // The first click goes from 1 to 0. The second is already at Min, so not even OnChanging is
    // asked and only the mouse entries appear.
    Click(Spin, 8, 17);
    Run();
    EXPECT_EQ(Spin->Position(), 0) << "no step below Min";
    EXPECT_EQ(Log, (std::vector<std::string>{"Spin down L 8,17 [L]", "changing 1", "prev 0",
                                             "Spin up L 8,17 []", "Spin down L 8,17 [L]",
                                             "Spin up L 8,17 []"}));
}

TEST_F(ComUpDown, SitsRightOfItsAssociateAsTallAsIt) {
    // The edit starts at 10 and is 60 wide, which puts the up-down at 70.
    EXPECT_EQ(Spin->Left(), 70);
    EXPECT_EQ(Spin->Top(), 10);
    EXPECT_EQ(Spin->Height(), 21);
    EXPECT_EQ(Value->Text(), "0");
}

// One step from Position by Increment in the direction of Button. Name becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct TStepCase {
    const char* Name;
    int32_t Min, Max, Position, Increment;
    bool Wrap;
    TUDBtnType Button;
    int32_t Expected;
};

class ComUpDownSteps : public ComUpDown, public ::testing::WithParamInterface<TStepCase> {};

TEST_P(ComUpDownSteps, StopAtTheEndsOrWrap) {
    const TStepCase& Case = GetParam();
    // The range goes in before the position, so each start lies inside it when set; -5, for
    // example, is below the Min of 0 that a new up-down has.
    Spin->SetMin(Case.Min);
    Spin->SetMax(Case.Max);
    Spin->SetPosition(Case.Position);
    Spin->SetIncrement(Case.Increment);
    Spin->SetWrap(Case.Wrap);
    Spin->Step(Case.Button);
    EXPECT_EQ(Spin->Position(), Case.Expected);
}

// Without Wrap an overshoot stops at the end: 9 + 5 = 14 gives 10. With Wrap it goes to the
// opposite end, not on by the remainder: 3 - 2 = 1 is below 2 and gives 10. Landing exactly on an
// end does not wrap. In the last case 50 + 2147483647 does not fit in 32 bits, so the sum must not
// overflow before it is limited to 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComUpDownSteps,
    ::testing::Values(TStepCase{"Up", 0, 10, 5, 1, false, btNext, 6},
                      TStepCase{"ToTheTop", 0, 10, 9, 1, false, btNext, 10},
                      TStepCase{"PastTheTopStops", 0, 10, 9, 5, false, btNext, 10},
                      TStepCase{"PastTheTopWraps", 0, 10, 10, 1, true, btNext, 0},
                      TStepCase{"ExactlyTheTopDoesNotWrap", 0, 10, 9, 1, true, btNext, 10},
                      TStepCase{"PastTheBottomWraps", 2, 10, 3, 2, true, btPrev, 10},
                      TStepCase{"ExactlyTheBottom", 2, 10, 4, 2, true, btPrev, 2},
                      TStepCase{"NegativeRange", -10, -5, -5, 3, false, btPrev, -8},
                      TStepCase{"HugeIncrementClamps", 0, 100, 50, 2147483647, false, btNext, 100}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ComUpDown, ArrowKeysStepWhileFocusedAndARefusalKeepsThePosition) {
    Spin->SetTabStop(true);
    Show();
    Spin->SetFocus();
    Run();
    // From here the log should hold only the up-down's own events, not the key entries.
    LogKeys = false;
    Log.clear();
    Press(Win::VK_UP);
    Press(Win::VK_RIGHT);
    Press(Win::VK_LEFT);
    EXPECT_EQ(Log, (std::vector<std::string>{"changing 0", "next 1", "changing 1", "next 2",
                                             "changing 2", "prev 1"}));
    // With the refusal on, OnChanging is still logged, but no OnClick follows and the position
    // stays 1.
    Refuse = true;
    Log.clear();
    Press(Win::VK_DOWN);
    EXPECT_EQ(Log, std::vector<std::string>{"changing 1"});
    EXPECT_EQ(Spin->Position(), 1);
}

// The 17 x 21 up-down: the upper button 17 x 10, the lower 17 x 11, each in the classic edge with
// a triangle in the button text colour at its middle.
TEST_F(ComUpDown, TwoRaisedButtonsAndThePressedOnePressedIn) {
    Show();
    // Rings run from the outside in, each with its top and left colour first and its bottom and
    // right colour second; Pressed swaps the two.
    const std::vector<StdTest::TRing> Raised = {{clBtnHighlight, cl3DDkShadow},
                                                {cl3DLight, clBtnShadow}};
    const std::vector<StdTest::TRing> Pressed = {{cl3DDkShadow, clBtnHighlight},
                                                 {clBtnShadow, cl3DLight}};
    // Only the upper button's look is a parameter. The lower is always expected raised, so the
    // pressed check also shows that it does not move.
    auto Edges = [&](const std::vector<StdTest::TRing>& Upper) {
        for (int32_t Y = 0; Y < 21; ++Y)
            for (int32_t X = 0; X < 17; ++X) {
                const bool InUpper = Y < 10;
                // The upper button has rows 0 .. 9 and the lower starts at row 10, hence Y - 10.
                // Passing clNone as the inner colour marks the pixels the rings do not cover.
                const TColor Want = InUpper ? StdTest::RingModel(Upper, 17, 10, X, Y, clNone)
                                            : StdTest::RingModel(Raised, 17, 11, X, Y - 10, clNone);
                if (Want == clNone) continue; // inside: the face and the triangle
                ASSERT_EQ(Pixel(Spin, X, Y), StdTest::ScreenColor(Want)) << X << "," << Y;
            }
    };
    Edges(Raised);
    EXPECT_EQ(Pixel(Spin, 8, 4), StdTest::ScreenColor(clBtnText)) << "the upper one's tip";
    EXPECT_EQ(Pixel(Spin, 6, 6), StdTest::ScreenColor(clBtnText)) << "and base";
    EXPECT_EQ(Pixel(Spin, 8, 16), StdTest::ScreenColor(clBtnText)) << "the lower one's tip";
    EXPECT_EQ(Pixel(Spin, 10, 14), StdTest::ScreenColor(clBtnText)) << "and base";
    EXPECT_EQ(Pixel(Spin, 3, 15), StdTest::ScreenColor(clBtnFace));
    // Down and up are sent apart so that the pixels can be read while the button is held.
    Mouse(Spin, Win::WM_LBUTTONDOWN, 8, 3, Win::MK_LBUTTON);
    Run();
    Edges(Pressed);
    Mouse(Spin, Win::WM_LBUTTONUP, 8, 3);
    Run();
    Edges(Raised);
}

TEST_F(ComUpDown, ThousandsGroupTheDigits) {
    // The range is widened first so that it holds the positions set below.
    Spin->SetMin(-2000000);
    Spin->SetMax(2000000);
    Spin->SetPosition(1234567);
    EXPECT_EQ(Value->Text(), "1,234,567");
    Spin->SetPosition(-1000);
    EXPECT_EQ(Value->Text(), "-1,000");
    Spin->SetPosition(999);
    EXPECT_EQ(Value->Text(), "999");
    // The position is set again after the switch, so that the edit's text is written anew without
    // separators.
    Spin->SetThousands(false);
    Spin->SetPosition(12345);
    EXPECT_EQ(Value->Text(), "12345");
}

TEST_F(ComUpDown, AFreedAssociateIsForgotten) {
    // The up-down has to drop its pointer when the edit is freed, or the step below would write to
    // a deleted control.
    delete Value;
    EXPECT_EQ(Spin->Associate(), nullptr);
    Spin->Step(btNext);
    EXPECT_EQ(Spin->Position(), 1);
}

TEST(ComUpDownForm, ItsRangeWrapAndOrientationAreWrittenBack) {
    // Increment and Thousands stay at their defaults and so are not in the text. Min and Max come
    // before Position, which lies between them.
    const std::string Text = "object Spin: TUpDown\n"
                             "  Left = 8\n"
                             "  Top = 8\n"
                             "  Width = 17\n"
                             "  Height = 21\n"
                             "  Min = 1\n"
                             "  Max = 9\n"
                             "  Orientation = udHorizontal\n"
                             "  Position = 3\n"
                             "  TabOrder = 0\n"
                             "  Wrap = True\n"
                             "end\n";
    TUpDown Spin(nullptr);
    ReadComponentText(Text, &Spin);
    EXPECT_EQ(Spin.Position(), 3);
    EXPECT_TRUE(Spin.Wrap());
    EXPECT_EQ(WriteComponentText(&Spin), Text);
}

} // namespace
