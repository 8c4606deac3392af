// TButton: Default and Cancel buttons, Space, the mouse, accelerators, ModalResult, its look.
#include "common/CaseName.h"
#include "StdControlsFixture.h"

namespace {

using CaseName::PrintTo;

using namespace Vcl;
using StdTest::TRing;
using StdTest::TStdFixture;

// A form with an edit, a Default OK button, a Cancel button and another button.
class StdButton : public TStdFixture {
protected:
    // The order of the Add calls is the tab order: the edit gets the focus when the form is shown,
    // and Tab leads from it to OK. Other has no modal result, so its clicks leave the form's as it
    // was.
    StdButton() {
        Edit = Add<TEdit>("E", 10, 10, 100, 21);
        Ok = Add<TButton>("OK", 10, 40, 75, 25);
        Ok->SetDefault(true);
        Ok->SetModalResult(mrOk);
        Cancel = Add<TButton>("Cancel", 90, 40, 75, 25);
        Cancel->SetCancel(true);
        Cancel->SetModalResult(mrCancel);
        Other = Add<TButton>("Other", 170, 40, 75, 25);
        Other->SetCaption("&Apply");
        LogMoves = false;
    }

    // Only the clicks.
    std::vector<std::string> Clicks() const {
        // The space before "click" matters: it keeps out lines that end in "dblclick".
        std::vector<std::string> Result;
        for (const std::string& Line : Log)
            if (Line.ends_with(" click")) Result.push_back(Line);
        return Result;
    }

    TEdit* Edit;
    TButton* Ok;
    TButton* Cancel;
    TButton* Other;
};

// Result is the form's ModalResult after the key. mrNone can go with a click, as Other has no
// result of its own, so Expected and Result are checked separately.
struct TDialogKeyCase {
    const char* Name;
    const char* Focus; // E, OK, Cancel or Other
    int Key;
    bool Shift;
    bool OkDisabled;
    std::vector<std::string> Expected;
    TModalResult Result;
};

class StdButtonDialogKeys : public StdButton,
                            public ::testing::WithParamInterface<TDialogKeyCase> {};

TEST_P(StdButtonDialogKeys, EnterAndEscGoToTheRightButton) {
    const TDialogKeyCase& Case = GetParam();
    Show();
    if (Case.OkDisabled) Ok->SetEnabled(false);
    // Case.Focus must name one of the fixture's four controls, since the control found is used at
    // once.
    dynamic_cast<TWinControl*>(Form->FindComponent(Case.Focus))->SetFocus();
    Run();
    Log.clear();
    if (Case.Shift)
        Press(Case.Key, {Win::VK_SHIFT});
    else
        Press(Case.Key);
    EXPECT_EQ(Clicks(), Case.Expected);
    EXPECT_EQ(Form->ModalResult(), Case.Result);
}

// Enter goes to a button that has the focus before the Default one, while Esc goes to the Cancel
// button even when another button has the focus. With OK disabled, Enter is not passed on to
// another button, and with Shift held it does not reach the Default either.
INSTANTIATE_TEST_SUITE_P(
    Cases, StdButtonDialogKeys,
    ::testing::Values(
        TDialogKeyCase{
            "EnterInAnEditClicksTheDefault", "E", Win::VK_RETURN, false, false, {"OK click"}, mrOk},
        TDialogKeyCase{"EscInAnEditClicksTheCancel",
                       "E",
                       Win::VK_ESCAPE,
                       false,
                       false,
                       {"Cancel click"},
                       mrCancel},
        TDialogKeyCase{"EnterOnAFocusedButtonClicksIt",
                       "Other",
                       Win::VK_RETURN,
                       false,
                       false,
                       {"Other click"},
                       mrNone},
        TDialogKeyCase{"EscOnAnotherButtonStillCancels",
                       "Other",
                       Win::VK_ESCAPE,
                       false,
                       false,
                       {"Cancel click"},
                       mrCancel},
        TDialogKeyCase{"EnterOnTheCancelButtonClicksIt",
                       "Cancel",
                       Win::VK_RETURN,
                       false,
                       false,
                       {"Cancel click"},
                       mrCancel},
        TDialogKeyCase{
            "ADisabledDefaultTakesNothing", "E", Win::VK_RETURN, false, true, {}, mrNone},
        TDialogKeyCase{"ShiftEnterIsNotEnter", "E", Win::VK_RETURN, true, false, {}, mrNone}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(StdButton, SpacePressesOnTheKeysPressAndClicksOnItsRelease) {
    Show();
    Other->SetFocus();
    Run();
    Log.clear();
    // The key's press and release are sent apart, so that Pressed can be seen in between. The
    // click comes from the release, after the key up is logged.
    Win::Input::Key(Win::VK_SPACE, 0, true, false, false);
    Run();
    EXPECT_TRUE(Other->Pressed());
    EXPECT_EQ(Log, std::vector<std::string>{"Other keydown 32 []"});
    Win::Input::Key(Win::VK_SPACE, 0, false, false, false);
    Run();
    EXPECT_FALSE(Other->Pressed());
    EXPECT_EQ(
        Log, (std::vector<std::string>{"Other keydown 32 []", "Other keyup 32 []", "Other click"}));
}

TEST_F(StdButton, AClickIsAPressAndAReleaseOverTheButton) {
    Show();
    Mouse(Other, Win::WM_LBUTTONDOWN, 5, 5, Win::MK_LBUTTON);
    Run();
    EXPECT_TRUE(Other->Pressed());
    EXPECT_TRUE(Other->Focused());
    // The button is 75 wide, so x = 100 is outside. The press is still under way there: Pressed
    // follows the mouse out and back, and the place of the release decides whether there is a
    // click.
    Mouse(Other, Win::WM_MOUSEMOVE, 100, 5, Win::MK_LBUTTON);
    Run();
    EXPECT_FALSE(Other->Pressed()) << "the mouse left it";
    Mouse(Other, Win::WM_MOUSEMOVE, 6, 5, Win::MK_LBUTTON);
    Run();
    EXPECT_TRUE(Other->Pressed()) << "and came back";
    Mouse(Other, Win::WM_LBUTTONUP, 6, 5);
    Run();
    EXPECT_FALSE(Other->Pressed());
    // The click comes before the mouse up here, unlike with Space, where the key up comes first.
    EXPECT_EQ(Log, (std::vector<std::string>{"E exit", "Other enter", "Other down L 5,5 [L]",
                                             "Other click", "Other up L 6,5 []"}));
    Log.clear();
    Click(Ok, 5, 5);
    // The click before this supplies the one line expected; this press is released at x = 200,
    // beyond the button's edge, and must add none.
    Mouse(Ok, Win::WM_LBUTTONDOWN, 5, 5, Win::MK_LBUTTON);
    Mouse(Ok, Win::WM_LBUTTONUP, 200, 5);
    Run();
    EXPECT_EQ(Clicks(), std::vector<std::string>{"OK click"}) << "released away: no click";
    EXPECT_EQ(Form->ModalResult(), mrOk);
}

TEST_F(StdButton, TheAcceleratorClicksUnlessAnEditTypesTheLetter) {
    Show();
    Cancel->SetFocus();
    Run();
    Log.clear();
    Type("a");
    EXPECT_EQ(Clicks(), std::vector<std::string>{"Other click"});
    Edit->SetFocus();
    Edit->Clear();
    Run();
    Log.clear();
    Type("a");
    EXPECT_EQ(Clicks(), std::vector<std::string>{});
    EXPECT_EQ(Edit->Text(), "a");
    // Alt is held while the letter comes, which makes it an accelerator even in an edit: Other is
    // clicked and the text stays "a" instead of becoming "aa".
    Win::Input::Key(Win::VK_MENU, 0, true, false, false);
    Type("a");
    Win::Input::Key(Win::VK_MENU, 0, false, false, false);
    Run();
    EXPECT_EQ(Clicks(), std::vector<std::string>{"Other click"}) << "Alt+A";
    EXPECT_EQ(Edit->Text(), "a");
    Other->SetEnabled(false);
    Log.clear();
    Win::Input::Key(Win::VK_MENU, 0, true, false, false);
    Type("a");
    Win::Input::Key(Win::VK_MENU, 0, false, false, false);
    Run();
    EXPECT_EQ(Clicks(), std::vector<std::string>{}) << "disabled";
}

TEST_F(StdButton, ClickByCodeSetsTheModalResultBeforeOnClick) {
    // -1 stands for no call: were OnClick not run, or run before the result was set, Seen would
    // not be mrCancel.
    TModalResult Seen = -1;
    Cancel->SetOnClick([&](TObject*) { Seen = Form->ModalResult(); });
    Cancel->Click();
    EXPECT_EQ(Seen, mrCancel);
    Other->Click();
    EXPECT_EQ(Form->ModalResult(), mrCancel) << "mrNone leaves the form's";
}

// Rings from the outside in: the default frame (window frame colour), then the raised edge.
TEST_F(StdButton, DrawsTheClassicRaisedAndPressedEdges) {
    Show(); // the edit has the focus: OK is the active default
    // Each pair is the top-left and the bottom-right colour of one ring. The default frame pushes
    // the raised edge one pixel inwards.
    const std::vector<TRing> Raised = {{clBtnHighlight, cl3DDkShadow}, {cl3DLight, clBtnShadow}};
    const std::vector<TRing> Framed = {
        {clWindowFrame, clWindowFrame}, {clBtnHighlight, cl3DDkShadow}, {cl3DLight, clBtnShadow}};
    const std::vector<TRing> FramedPressed = {{clWindowFrame, clWindowFrame},
                                              {clBtnShadow, clBtnShadow}};
    // Compares the three outer pixels on each side, as many as the largest set has rings; with two
    // rings the third pixel is plain face. A failed ASSERT_EQ leaves only the lambda, at the first
    // wrong pixel, so the later checks still run.
    auto Check = [&](TButton* B, const std::vector<TRing>& Rings, const char* What) {
        for (int32_t Y = 0; Y < 25; ++Y)
            for (int32_t X = 0; X < 75; ++X) {
                if (X >= 3 && X < 72 && Y >= 3 && Y < 22) continue; // the face and caption
                ASSERT_EQ(Pixel(B, X, Y),
                          StdTest::ScreenColor(StdTest::RingModel(Rings, 75, 25, X, Y, clBtnFace)))
                    << What << " " << X << "," << Y;
            }
    };
    Check(Cancel, Raised, "at rest");
    Check(Ok, Framed, "the default");
    Mouse(Ok, Win::WM_LBUTTONDOWN, 5, 5, Win::MK_LBUTTON);
    Run();
    Check(Ok, FramedPressed, "pressed");
    Check(Cancel, Raised, "another at rest");
    Mouse(Ok, Win::WM_LBUTTONUP, 5, 5);
    // Among buttons the frame goes with the focus: Cancel takes it, and OK loses it though its
    // Default property is still set.
    Cancel->SetFocus();
    Run();
    Check(Ok, Raised, "the default while another button has the focus");
    Check(Cancel, Framed, "the focused button");
    // The focus rectangle: every other pixel, four pixels in.
    EXPECT_EQ(Pixel(Cancel, 4, 4), StdTest::ScreenColor(clBtnText));
    EXPECT_EQ(Pixel(Cancel, 5, 4), StdTest::ScreenColor(clBtnFace));
    EXPECT_EQ(Pixel(Cancel, 6, 4), StdTest::ScreenColor(clBtnText));
}

TEST_F(StdButton, DefaultsAreTheVclsAndAreNotWritten) {
    // The button needs no form or parent here, as only its properties matter. TabStop is True and
    // still not written, because a value equal to its default is left out; Default and ModalResult
    // appear once changed, the latter as the number of mrOk, 1.
    TButton B(nullptr);
    B.SetName("Button1");
    EXPECT_TRUE(B.TabStop());
    EXPECT_EQ(WriteComponentText(&B), "object Button1: TButton\n"
                                      "  Left = 0\n"
                                      "  Top = 0\n"
                                      "  Width = 75\n"
                                      "  Height = 25\n"
                                      "end\n");
    B.SetDefault(true);
    B.SetModalResult(mrOk);
    EXPECT_EQ(WriteComponentText(&B), "object Button1: TButton\n"
                                      "  Left = 0\n"
                                      "  Top = 0\n"
                                      "  Width = 75\n"
                                      "  Height = 25\n"
                                      "  Default = True\n"
                                      "  ModalResult = 1\n"
                                      "end\n");
}

} // namespace

namespace {

// Keys delivered together: each goes to the control that has the focus when it is taken, so the
// Space after a Tab presses the button the Tab moved to.
TEST_F(StdButton, KeysDeliveredTogetherFollowTheFocusTheFirstMoves) {
    Show();
    Edit->SetFocus();
    Run();
    Log.clear();
    // All four key events are waiting before the loop runs. Tab moves the focus from the edit to
    // OK, then Space is taken there and its release clicks. Were the target fixed on delivery, the
    // Space would land in the edit's text.
    for (int Key : {Win::VK_TAB, Win::VK_SPACE}) {
        Win::Input::Key(Key, 0, true, false, false);
        Win::Input::Key(Key, 0, false, false, false);
    }
    Run();
    EXPECT_EQ(Clicks(), std::vector<std::string>{"OK click"});
    EXPECT_EQ(Edit->Text(), "") << "no space typed into the edit";
    EXPECT_TRUE(Ok->Focused());
}

} // namespace
