// ShowModal and ShowModalAsync: what ends a modal run, the order of its events, the other forms
// disabled meanwhile, refusals, nesting, the application's end, and the web page's refusal.
#include "ModalFixture.h"

#include <flipbook/platform/vcl/StdCtrls.h>

#include <memory>

namespace {

using namespace Vcl;
using ModalTest::TModalFixture;

// Each test gets a main form already on screen and a dialog that is built but not yet shown, with
// an Ok and a Cancel button. The handlers write to Log in the order they run, so one comparison of
// Log checks both which events came and their sequence.
class FormModal : public TModalFixture {
protected:
    FormModal() {
        // The dialog stays hidden here, because ShowModal throws for a form that is already
        // visible.
        Dialog = new TForm(Application);
        Dialog->SetName("Dialog");
        Dialog->SetBounds(120, 70, 200, 100);
        Ok = AddTo<TButton>("Ok", 10, 60);
        Ok->SetModalResult(mrOk);
        Ok->SetDefault(true);
        Cancel = AddTo<TButton>("Cancel", 100, 60);
        Cancel->SetModalResult(mrCancel);
        Cancel->SetCancel(true);
        Dialog->SetOnCloseQuery([this](TObject*, bool& CanClose) {
            // The result is logged as a number at the moment of asking, so "closequery 1" means
            // that the form was asked with mrOk and "closequery 2" with mrCancel.
            Log.push_back("closequery " + std::to_string(Dialog->ModalResult()));
            // The counter is read before it is lowered: 1 gives one refusal and then consent. A
            // value of -1 is neither 0 nor above 0, so it stays put and the answer is no each
            // time.
            CanClose = Refusals == 0;
            if (Refusals > 0) --Refusals;
        });
        Dialog->SetOnClose([this](TObject*, TCloseAction& Action) {
            Log.push_back("close");
            // CloseAction is read when the form closes, not when the handler is set, so a step can
            // change it in the middle of a modal run.
            Action = CloseAction;
        });
        Show();
    }

    // Makes the dialog both owner and parent of the new control. The click handler keeps its own
    // copy of Name, since the reference passed in may be gone by the time a click comes.
    template <class T> T* AddTo(const std::string& Name, int32_t X, int32_t Y) {
        auto* C = new T(Dialog);
        C->SetName(Name);
        C->SetParent(Dialog);
        C->SetBounds(X, Y, 75, 25);
        C->SetOnClick([this, Name](TObject*) { Log.push_back(Name + " click"); });
        return C;
    }

    TForm* Dialog = nullptr;
    TButton* Ok = nullptr;
    TButton* Cancel = nullptr;
    int Refusals = 0; // how many times OnCloseQuery says no (-1: always)
    TCloseAction CloseAction = caHide;
};

// One way of ending the dialog and what must follow from it. Each case sets just one of Key,
// ClickOk and CloseBox; the other two stay at 0 or false.
struct TEndCase {
    const char* Name;
    int Key;       // pressed in the dialog, or 0
    bool ClickOk;  // Ok clicked instead
    bool CloseBox; // WM_CLOSE instead
    TModalResult Expected;
    std::vector<std::string> Log;
};

class FormModalEnds : public FormModal, public ::testing::WithParamInterface<TEndCase> {};

// ShowModal does not return until the run is over, so whatever has to happen or be looked at
// meanwhile goes into a step, which hands its findings back through captured locals.
TEST_P(FormModalEnds, WithTheResultOfWhatEndedItAfterAskingTheForm) {
    const TEndCase& Case = GetParam();
    // Starts with the value that fails the check below, so a step that never ran cannot pass for a
    // disabled main form.
    bool MainEnabledMeanwhile = true;
    Steps = {[&] {
        MainEnabledMeanwhile = Win::IsWindowEnabled(Form->Handle()) != 0;
        EXPECT_EQ(ModalForm(), Dialog);
        if (Case.Key != 0) Tap(Case.Key);
        if (Case.ClickOk) Click(Ok, 5, 5);
        // Posting puts the message in the queue and returns, so the close is handled after this
        // step has finished and not inside it.
        if (Case.CloseBox) Win::PostMessageA(Dialog->Handle(), Win::WM_CLOSE, 0, 0);
    }};
    EXPECT_EQ(Dialog->ShowModal(), Case.Expected);
    EXPECT_EQ(Log, Case.Log);
    EXPECT_FALSE(MainEnabledMeanwhile) << "the other forms are disabled";
    EXPECT_TRUE(Win::IsWindowEnabled(Form->Handle())) << "and enabled again";
    EXPECT_FALSE(Dialog->Visible());
    EXPECT_FALSE(Dialog->Modal());
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(Win::GetActiveWindow(), Form->Handle()) << "the window active before";
}

// Enter reaches Ok because it is the default button, and Esc reaches Cancel because it is the
// cancel button, so both log a click first. The close box involves no button: its log starts with
// the question, already carrying mrCancel.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormModalEnds,
    ::testing::Values(
        TEndCase{
            "Enter", Win::VK_RETURN, false, false, mrOk, {"Ok click", "closequery 1", "close"}},
        TEndCase{"Esc",
                 Win::VK_ESCAPE,
                 false,
                 false,
                 mrCancel,
                 {"Cancel click", "closequery 2", "close"}},
        TEndCase{"Click", 0, true, false, mrOk, {"Ok click", "closequery 1", "close"}},
        TEndCase{"CloseBox", 0, false, true, mrCancel, {"closequery 2", "close"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(FormModal, DisablesTheShownFormsOfEveryOwnerAndEnablesExactlyThoseAgain) {
    // A title screen owned by the game's form, as a game builds it, with a button of its own.
    auto MakeForm = [this](const char* Name, int32_t X) {
        auto* F = new TForm(Form);
        F->SetName(Name);
        F->SetBounds(X, 300, 120, 80);
        return F;
    };
    TForm* Title = MakeForm("Title", 10);
    auto* Play = new TButton(Title);
    Play->SetParent(Title);
    Play->SetBounds(10, 10, 75, 25);
    Play->SetOnClick([this](TObject*) { Log.push_back("Play click"); });
    Title->Show();
    TForm* Hidden = MakeForm("Hidden", 140);
    // Creates the window without showing the form, so there is a handle whose enabled state can be
    // asked while the form stays hidden.
    Hidden->HandleNeeded();
    TForm* Off = MakeForm("Off", 270);
    Off->Show();
    // Disabled by hand before the run, to show that the end of the run does not enable forms it
    // had not disabled itself.
    Win::EnableWindow(Off->Handle(), Win::FALSE);
    Run();
    std::vector<bool> Meanwhile;
    Steps = {[&] {
                 for (TForm* F : {Form, Title, Hidden, Off})
                     Meanwhile.push_back(Win::IsWindowEnabled(F->Handle()) != 0);
                 // This click is aimed at a disabled form and must leave no trace in Log. Cancel
                 // waits for the second step, so the dialog is still running when the click on
                 // Play arrives.
                 Click(Play, 5, 5);
             },
             [&] { Click(Cancel, 5, 5); }};
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
    // In the order Form, Title, Hidden, Off: the two shown forms are disabled by the run, Hidden
    // is left alone because it is not visible, and Off was disabled already.
    EXPECT_EQ(Meanwhile, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Log, (std::vector<std::string>{"Cancel click", "closequery 2", "close"}))
        << "Play is not clicked while the dialog runs";
    std::vector<bool> After;
    for (TForm* F : {Form, Title, Hidden, Off})
        After.push_back(Win::IsWindowEnabled(F->Handle()) != 0);
    EXPECT_EQ(After, (std::vector<bool>{true, true, true, false}))
        << "the one disabled before stays disabled";
}

TEST_F(FormModal, ARefusalGoesOnWithTheResultBackAtNone) {
    Refusals = 1;
    // No modal result used here is -1, so finding mrNone later proves that the second step ran and
    // read the form.
    TModalResult Between = -1;
    Steps = {[&] { Click(Ok, 5, 5); },
             [&] {
                 Between = Dialog->ModalResult();
                 EXPECT_TRUE(Dialog->Visible());
                 Click(Cancel, 5, 5);
             }};
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
    EXPECT_EQ(Between, mrNone);
    EXPECT_EQ(Log, (std::vector<std::string>{"Ok click", "closequery 1", "Cancel click",
                                             "closequery 2", "close"}));
}

// With caNone the form is asked and closed as usual but stays modal, so one run logs the whole
// sequence twice before caFree lets it end.
TEST_F(FormModal, CaNoneKeepsTheFormAndCaFreeFreesItAfter) {
    CloseAction = caNone;
    Steps = {[&] { Click(Ok, 5, 5); },
             [&] {
                 EXPECT_TRUE(Dialog->Modal());
                 CloseAction = caFree;
                 Click(Ok, 5, 5);
             }};
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    EXPECT_EQ(Log, (std::vector<std::string>{"Ok click", "closequery 1", "close", "Ok click",
                                             "closequery 1", "close"}));
    Run();
    // The form is looked up by name because Dialog points to freed memory once the release has
    // happened.
    EXPECT_EQ(Application->FindComponent("Dialog"), nullptr) << "released";
}

TEST_F(FormModal, TheApplicationsEndEndsItWithCancelEvenWhenTheFormRefuses) {
    // OnCloseQuery would refuse without end here, so the run can finish only if the application's
    // end overrides the answer.
    Refusals = -1;
    Steps = {}; // nothing more comes: the application ends
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(Dialog->Visible());
    EXPECT_TRUE(Win::IsWindowEnabled(Form->Handle()));
}

TEST_F(FormModal, AVisibleOrModalFormCannotBeMadeModal) {
    // Form was shown by the fixture's constructor, which makes it the visible case; the dialog
    // inside its own run is the modal case.
    EXPECT_THROW(Form->ShowModal(), EInvalidOperation);
    bool Threw = false;
    Steps = {[&] {
        // Caught within the step, so the exception does not unwind through the running ShowModal.
        // The click on Ok afterwards shows that the refused call left the first run working.
        try {
            Dialog->ShowModalAsync(nullptr);
        } catch (const EInvalidOperation&) {
            Threw = true;
        }
        Click(Ok, 5, 5);
    }};
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    EXPECT_TRUE(Threw);
}

TEST_F(FormModal, ANestedRunEndsFirstAndDisablesTheFirstDialogToo) {
    auto* Inner = new TForm(Application);
    Inner->SetBounds(140, 90, 100, 60);
    TModalResult InnerResult = mrNone;
    bool DialogEnabledMeanwhile = true;
    // Replaces the logging handler from AddTo, which is why "Ok click" is missing from the
    // expected log.
    Ok->SetOnClick([&](TObject*) {
        // Added just before the inner ShowModal, so it is the inner run that carries out this
        // step, while the click on Ok is still being handled.
        Steps.push_back([&] {
            DialogEnabledMeanwhile = Win::IsWindowEnabled(Dialog->Handle()) != 0;
            Inner->SetModalResult(mrYes);
        });
        InnerResult = Inner->ShowModal();
        Log.push_back("inner " + std::to_string(InnerResult));
    });
    Steps = {[&] { Click(Ok, 5, 5); }};
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    EXPECT_EQ(InnerResult, mrYes);
    EXPECT_FALSE(DialogEnabledMeanwhile);
    // The outer dialog is asked only after the click handler has returned, so the inner result,
    // mrYes or 6, is logged ahead of "closequery 1".
    EXPECT_EQ(Log, (std::vector<std::string>{"inner 6", "closequery 1", "close"}));
}

TEST_F(FormModal, ShowModalAsyncReturnsAtOnceAndTellsTheResultOnce) {
    LogKeys = false;
    std::vector<std::string> Results;
    Dialog->ShowModalAsync([&](TObject* Sender, TModalResult Result) {
        Results.push_back((Sender == Dialog ? "dialog " : "? ") + std::to_string(Result));
    });
    EXPECT_TRUE(Dialog->Visible());
    EXPECT_TRUE(Dialog->Modal());
    EXPECT_FALSE(Win::IsWindowEnabled(Form->Handle()));
    Run();
    // Handling messages alone does not end the run; the callback waits for a result, which the
    // Enter key then brings through Ok.
    EXPECT_TRUE(Results.empty());
    Press(Win::VK_RETURN);
    EXPECT_EQ(Results, std::vector<std::string>{"dialog 1"});
    EXPECT_FALSE(Dialog->Visible());
    EXPECT_TRUE(Win::IsWindowEnabled(Form->Handle()));
    // A result set after the run has ended must start nothing: Results keeps its one entry and Log
    // gets no second question.
    Dialog->SetModalResult(mrCancel);
    Run();
    EXPECT_EQ(Results.size(), 1U) << "told once";
    EXPECT_EQ(Log, (std::vector<std::string>{"Ok click", "closequery 1", "close"}));
}

TEST_F(FormModal, ShowModalAsyncHearsARefusalAndGoesOn) {
    Refusals = 1;
    int Told = 0;
    Dialog->ShowModalAsync([&](TObject*, TModalResult) { ++Told; });
    // Close on a modal form just sets mrCancel; the question follows when Run handles messages.
    // The first Run meets the one refusal and resets the result to mrNone, the second is accepted
    // and calls back.
    Dialog->Close();
    EXPECT_EQ(Dialog->ModalResult(), mrCancel);
    EXPECT_TRUE(Log.empty()) << "asked after the message at hand";
    Run();
    EXPECT_EQ(Told, 0);
    EXPECT_TRUE(Dialog->Modal());
    EXPECT_EQ(Dialog->ModalResult(), mrNone);
    Dialog->Close();
    Run();
    EXPECT_EQ(Told, 1);
    EXPECT_EQ(Dialog->ModalResult(), mrCancel);
}

// Nothing but the name differs from the headless backend, so the refusal tested below follows from
// the name alone.
class TWebNamedBackend : public Host::THeadlessBackend {
public:
    const char* Name() const override { return "web"; }
};

TEST_F(FormModal, AWebPageRefusesToWaitAndSaysWhatToUse) {
    TWebNamedBackend Web;
    // Declared after Web, so it is destroyed first and the backend is still alive when the scope
    // ends.
    Host::TBackendScope Installed(&Web);
    try {
        Dialog->ShowModal();
        FAIL() << "no refusal";
    } catch (const EInvalidOperation& E) {
        EXPECT_NE(std::string(E.what()).find("ShowModalAsync"), std::string::npos) << E.what();
    }
    // The refusal must come before anything has changed: the dialog is not shown and the main form
    // is not disabled.
    EXPECT_FALSE(Dialog->Visible());
    EXPECT_TRUE(Win::IsWindowEnabled(Form->Handle()));
}

} // namespace
