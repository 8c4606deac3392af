// MessageDlg, ShowMessage, InputQuery and InputBox: the buttons per set with their default and
// cancel ones, the results of keys and clicks, captions, wrapping, the icons' pixels, the input
// dialog's text.
#include "ModalFixture.h"

#include <flipbook/platform/vcl/Dialogs.h>
#include <flipbook/platform/vcl/StdCtrls.h>

namespace {

using namespace Vcl;
using ModalTest::TModalFixture;
using StdTest::ScreenColor;

// Message and input dialogs are checked in two ways. Those from the Create functions are inspected
// without being shown, for layout, names and properties. Those from MessageDlg, ShowMessage,
// InputQuery and InputBox block until they are answered, so a test first fills Steps with the keys
// and clicks to be made while the dialog is up, then makes the call and checks its answer.
class Dialogs : public TModalFixture {};

struct TDialogCase {
    const char* Name;
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
    std::vector<std::string> Order; // the buttons' names from the left
    const char* Default;            // Enter's button, or ""
    const char* Cancel;             // Esc's button, or ""
    const char* Caption;
    TModalResult Enter, Escape; // MessageDlg's answers to the keys (mrCancel: the app's end)
};

// Adds the table's parameter to the modal fixture, so each button set becomes a test of its own.
class MessageDialogs : public Dialogs, public ::testing::WithParamInterface<TDialogCase> {};

TEST_P(MessageDialogs, HaveTheirButtonsInOrderAndAnswerEnterAndEsc) {
    const TDialogCase& Case = GetParam();
    const std::unique_ptr<TForm> D = CreateMessageDialog("Go on?", Case.Type, Case.Buttons);
    EXPECT_EQ(D->Caption(), Case.Caption);
    EXPECT_EQ(D->BorderStyle(), bsDialog);
    std::vector<std::string> Order;
    // Starts below zero so that a first button at the very left edge would still count as further
    // right.
    int32_t LastLeft = -1;
    // Walks the components in the order of their creation, so the growing Left also proves that
    // this order is the one seen from the left.
    for (int32_t I = 0; I < D->ComponentCount(); ++I)
        if (auto* B = dynamic_cast<TButton*>(D->Components(I))) {
            EXPECT_GT(B->Left(), LastLeft);
            LastLeft = B->Left();
            Order.push_back(B->Name());
            // An empty name in the case matches no button, so "" demands that none is the default;
            // the cancel check works the same way.
            EXPECT_EQ(B->Default(), B->Name() == Case.Default) << B->Name();
            EXPECT_EQ(B->Cancel(), B->Name() == Case.Cancel) << B->Name();
        }
    EXPECT_EQ(Order, Case.Order);
    // Without a default button no control may be active, so nullptr is expected.
    EXPECT_EQ(D->ActiveControl(), *Case.Default != '\0' ? D->FindComponent(Case.Default) : nullptr);

    // Set before the call, because MessageDlg returns only once the dialog has ended.
    Steps = {[] { Tap(Win::VK_RETURN); }};
    EXPECT_EQ(MessageDlg("Go on?", Case.Type, Case.Buttons, 0), Case.Enter);
    Steps = {[] { Tap(Win::VK_ESCAPE); }};
    EXPECT_EQ(MessageDlg("Go on?", Case.Type, Case.Buttons, 0), Case.Escape);
}

// The buttons form a set, so the order in the braces has no effect: ToAll lists YesToAll first and
// still gets Yes, No, OK, All, NoToAll, YesToAll from the left. It also shows who wins when
// several could: OK is the default over Yes, and No takes Esc where there is no Cancel. A lone OK
// answers both keys. HelpAlone has neither, so both keys leave the dialog open and mrCancel comes
// from the application's end.
INSTANTIATE_TEST_SUITE_P(
    Sets, MessageDialogs,
    ::testing::Values(
        TDialogCase{"YesNo",
                    mtConfirmation,
                    mbYesNo,
                    {"Yes", "No"},
                    "Yes",
                    "No",
                    "Confirmation",
                    mrYes,
                    mrNo},
        TDialogCase{"YesNoCancel",
                    mtWarning,
                    mbYesNoCancel,
                    {"Yes", "No", "Cancel"},
                    "Yes",
                    "Cancel",
                    "Warning",
                    mrYes,
                    mrCancel},
        TDialogCase{"OKCancel",
                    mtInformation,
                    mbOKCancel,
                    {"OK", "Cancel"},
                    "OK",
                    "Cancel",
                    "Information",
                    mrOk,
                    mrCancel},
        TDialogCase{"OKAlone", mtError, {mbOK}, {"OK"}, "OK", "OK", "Error", mrOk, mrOk},
        // Nothing answers Esc: the run lasts until the application ends.
        TDialogCase{"AbortRetryIgnore",
                    mtError,
                    mbAbortRetryIgnore,
                    {"Abort", "Retry", "Ignore"},
                    "Retry",
                    "",
                    "Error",
                    mrRetry,
                    mrCancel},
        TDialogCase{"ToAll",
                    mtConfirmation,
                    {mbYesToAll, mbNoToAll, mbYes, mbNo, mbAll, mbOK},
                    {"Yes", "No", "OK", "All", "NoToAll", "YesToAll"},
                    "OK",
                    "No",
                    "Confirmation",
                    mrOk,
                    mrNo},
        // Help does not end the dialog.
        TDialogCase{"HelpAlone", mtCustom, {mbHelp}, {"Help"}, "", "", "", mrCancel, mrCancel}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(Dialogs, EachButtonAnswersItsResultWhenClicked) {
    const std::vector<std::pair<const char*, TModalResult>> Buttons = {
        {"Yes", mrYes},          {"No", mrNo},       {"OK", mrOk},
        {"Cancel", mrCancel},    {"Abort", mrAbort}, {"Retry", mrRetry},
        {"Ignore", mrIgnore},    {"All", mrAll},     {"NoToAll", mrNoToAll},
        {"YesToAll", mrYesToAll}};
    // All ten answering buttons and Help together, so each is clicked in the same full dialog.
    const TMsgDlgButtons Every{mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                               mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp};
    for (const auto& [Name, Result] : Buttons) {
        // Help is clicked first and must leave the dialog open, or the second step would find no
        // button to click. Name is captured as a copy under its own name, since a structured
        // binding cannot be captured directly in C++17.
        Steps = {[this] { Click(ModalControl<TButton>("Help"), 5, 5); },
                 [this, Name = Name] { Click(ModalControl<TButton>(Name), 5, 5); }};
        EXPECT_EQ(MessageDlg("Which?", mtCustom, Every, 0), Result) << Name;
        // An application that ended would also answer mrCancel, so for the Cancel button the
        // result alone would not prove that the click worked.
        EXPECT_FALSE(Application->Terminated()) << Name << ": Help ended nothing";
    }
}

TEST_F(Dialogs, ShowMessageHasTheMainFormsCaptionAndOneOKButton) {
    TForm* Main = nullptr;
    Application->CreateForm(Main); // the first made: the main form
    Main->SetCaption("Gems");
    std::string Caption;
    std::vector<std::string> Names;
    // Runs while the message is up. Caption and names are copied out here and compared after the
    // call has returned.
    Steps = {[&] {
        TCustomForm* D = ModalForm();
        Caption = D->Caption();
        for (int32_t I = 0; I < D->ComponentCount(); ++I)
            Names.push_back(D->Components(I)->Name());
        Tap(Win::VK_RETURN);
    }};
    ShowMessage("Saved & done");
    EXPECT_EQ(Caption, "Gems");
    // Exactly these two components: there is no icon, and the only button is OK.
    EXPECT_EQ(Names, (std::vector<std::string>{"Message", "OK"}));
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(Dialogs, TheMessageShowsItsAmpersandAndWrapsBeyondFourHundredPixels) {
    const std::unique_ptr<TForm> Short = CreateMessageDialog("A & B", mtInformation, {mbOK});
    auto* Text = static_cast<TLabel*>(Short->FindComponent("Message"));
    // With accelerators off, the ampersand in "A & B" is drawn as a character instead of
    // underlining the next one.
    EXPECT_FALSE(Text->ShowAccelChar());
    EXPECT_FALSE(Text->WordWrap());
    // Margin, icon and gap add up to 64; without an icon the text starts at the margin of 16, as
    // checked below.
    EXPECT_EQ(Text->Left(), 16 + 32 + 16) << "right of the icon";
    const int32_t OneLine = Text->Height();
    std::string Long;
    // 200 characters, enough to need more than two lines at a width of 400.
    for (int I = 0; I < 40; ++I)
        Long += "word ";
    const std::unique_ptr<TForm> Wrapped = CreateMessageDialog(Long, mtCustom, {mbOK});
    auto* Many = static_cast<TLabel*>(Wrapped->FindComponent("Message"));
    EXPECT_EQ(Many->Left(), 16) << "no icon";
    EXPECT_EQ(Many->Width(), 400);
    EXPECT_GT(Many->Height(), 2 * OneLine);
    auto* Ok = static_cast<TButton*>(Wrapped->FindComponent("OK"));
    // The button sits below the text with 16 pixels above and below each, so the height follows
    // from the wrapped text and the button's 25.
    EXPECT_EQ(Ok->Top(), 16 + Many->Height() + 16);
    EXPECT_EQ(Wrapped->Height(), Ok->Top() + 25 + 16);
    EXPECT_EQ(Wrapped->Width(), 16 + 400 + 16);
    // The form is 432 wide, so the button's left is (432 - 75) / 2 = 178, rounded down.
    EXPECT_EQ(Ok->Left(), (Wrapped->Width() - 75) / 2) << "centred";
}

TEST_F(Dialogs, ADialogWithoutButtonsIsRefused) {
    // The empty braces are a set without buttons; the call throws and gives no answer.
    EXPECT_THROW(MessageDlg("?", mtWarning, {}, 0), EInvalidOperation);
}

struct TIconCase {
    const char* Name;
    TMsgDlgType Type;
    std::vector<std::tuple<int32_t, int32_t, TColor>> Pixels; // within the 32 x 32 icon
};

// One test per icon, each with its own list of sample points.
class MessageIcons : public Dialogs, public ::testing::WithParamInterface<TIconCase> {};

TEST_P(MessageIcons, AreDrawnInTheirColours) {
    const TIconCase& Case = GetParam();
    TControl* Icon = nullptr;
    // Collects the points that differ as "x,y", so a single failure names them all.
    std::vector<std::string> Wrong;
    Steps = {[&] {
        Icon = ModalControl<TControl>("Image");
        // ASSERT_NE returns from this step only, not from the test, and needs the lambda to return
        // nothing.
        ASSERT_NE(Icon, nullptr);
        for (const auto& [X, Y, Color] : Case.Pixels)
            if (Pixel(Icon, X, Y) != ScreenColor(Color))
                Wrong.push_back(std::to_string(X) + "," + std::to_string(Y));
        // Ends the dialog only after the pixels are read, as they must be taken while the icon is
        // on the screen.
        Tap(Win::VK_RETURN);
    }};
    MessageDlg("Look", Case.Type, {mbOK}, 0);
    EXPECT_EQ(Wrong, std::vector<std::string>{});
}

// The points near the corners must show clBtnFace, which proves that the icon leaves the dialog's
// background visible around its shape. The others sample outline, fill and sign, including gaps
// within the sign: in the information icon 15,8 and 16,20 are blue with white at 15,12 between
// them. The error cross is sampled in pairs mirrored about x = 16, such as 11 with 21 and 13 with
// 19.
INSTANTIATE_TEST_SUITE_P(
    Types, MessageIcons,
    ::testing::Values(TIconCase{"Warning",
                                mtWarning,
                                {{2, 2, clBtnFace},
                                 {29, 5, clBtnFace},
                                 {15, 0, clBlack},
                                 {8, 28, clYellow},
                                 {24, 28, clYellow},
                                 {15, 12, clBlack},
                                 {16, 25, clBlack},
                                 {15, 22, clYellow},
                                 {15, 30, clBlack}}},
                      TIconCase{"Error",
                                mtError,
                                {{1, 1, clBtnFace},
                                 {16, 0, clBlack},
                                 {16, 4, clRed},
                                 {4, 16, clRed},
                                 {16, 16, clWhite},
                                 {11, 11, clWhite},
                                 {21, 11, clWhite},
                                 {13, 11, clWhite}, // the cross's strokes are 4 pixels wide
                                 {19, 11, clWhite},
                                 {16, 10, clRed}}},
                      TIconCase{"Information",
                                mtInformation,
                                {{1, 1, clBtnFace},
                                 {16, 0, clBlack},
                                 {6, 16, clWhite},
                                 {15, 8, clBlue},
                                 {15, 12, clWhite},
                                 {16, 20, clBlue}}},
                      TIconCase{"Confirmation",
                                mtConfirmation,
                                {{1, 1, clBtnFace},
                                 {6, 16, clWhite},
                                 {12, 8, clBlue},
                                 {19, 12, clBlue},
                                 {15, 17, clBlue},
                                 {15, 21, clWhite},
                                 {15, 24, clBlue}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(Dialogs, ACustomMessageHasNoIcon) {
    const std::unique_ptr<TForm> D = CreateMessageDialog("Plain", mtCustom, {mbOK});
    // Other types name their icon component "Image"; here it must not exist at all.
    EXPECT_EQ(D->FindComponent("Image"), nullptr);
}

TEST_F(Dialogs, InputQueryReplacesTheSelectedTextAndAnswersOnOK) {
    std::string Value = "Player";
    bool Focused = false;
    Steps = {[&] {
                 auto* Edit = ModalControl<TEdit>("Value");
                 // Kept in a local, as the edit belongs to the dialog and is not touched after the
                 // call.
                 Focused = Edit->Focused();
                 EXPECT_EQ(Edit->SelLength(), 6) << "all selected";
                 // The six selected characters of "Player" are replaced, so the result is "Ann"
                 // and not "PlayerAnn".
                 Win::Input::Text("Ann");
             },
             [] { Tap(Win::VK_RETURN); }};
    EXPECT_TRUE(InputQuery("High score", "Your name:", Value));
    EXPECT_TRUE(Focused);
    EXPECT_EQ(Value, "Ann");
}

TEST_F(Dialogs, InputQueryLeavesTheValueOnCancelAndInputBoxAnswersTheDefault) {
    std::string Value = "Player";
    // Text is typed before Esc, so the unchanged value proves that the edit's content is
    // discarded, not merely that nothing was entered.
    Steps = {[] { Win::Input::Text("Bob"); }, [] { Tap(Win::VK_ESCAPE); }};
    EXPECT_FALSE(InputQuery("High score", "Your name:", Value));
    EXPECT_EQ(Value, "Player");
    Steps = {[] { Win::Input::Text("Bob"); },
             [this] { Click(ModalControl<TButton>("Cancel"), 5, 5); }};
    // InputBox returns no sign of a cancel: the caller gets the default "Zed" back, the same as if
    // it had been confirmed unchanged.
    EXPECT_EQ(InputBox("High score", "Your name:", "Zed"), "Zed");
    Steps = {[] { Win::Input::Text("Bob"); }, [this] { Click(ModalControl<TButton>("OK"), 5, 5); }};
    EXPECT_EQ(InputBox("High score", "Your name:", "Zed"), "Bob");
}

TEST_F(Dialogs, TheInputDialogsCaptionPromptAndAccelerator) {
    const std::unique_ptr<TForm> D = CreateInputDialog("Level", "&Number:", "3");
    EXPECT_EQ(D->Caption(), "Level");
    auto* Prompt = static_cast<TLabel*>(D->FindComponent("Prompt"));
    // The caption keeps the ampersand; it marks N as the accelerator, and FocusControl names the
    // edit that the key leads to.
    EXPECT_EQ(Prompt->Caption(), "&Number:");
    EXPECT_EQ(Prompt->FocusControl(), D->FindComponent("Value"));
    EXPECT_TRUE(static_cast<TButton*>(D->FindComponent("OK"))->Default());
    EXPECT_TRUE(static_cast<TButton*>(D->FindComponent("Cancel"))->Cancel());
}

} // namespace
