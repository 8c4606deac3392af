// The form's own events: closing through OnCloseQuery and OnClose, activation with the focus
// given back to the active control, and OnResize.
#include "InputFixture.h"
#include "common/CaseName.h"

namespace {

using CaseName::PrintTo;

using InputTest::TInputFixture;

// One row holds what the two handlers answer and what must be left of the form afterwards.
struct TCloseCase {
    const char* Name;
    // The answer of OnCloseQuery; with false, OnClose is not asked, so the "Refused" row logs the
    // query alone.
    bool CanClose;
    Vcl::TCloseAction Action;
    bool Visible; // afterwards
    bool Freed;
    std::vector<std::string> Expected;
};

class FormClose : public TInputFixture, public ::testing::WithParamInterface<TCloseCase> {};

TEST_P(FormClose, AsksAndDoesWhatOnCloseDecides) {
    const TCloseCase& C = GetParam();
    // Logs the value that comes in before replacing it, so "query yes" in each row shows that
    // closing is allowed unless the handler objects.
    Form->SetOnCloseQuery([this, &C](Vcl::TObject*, bool& CanClose) {
        Log.push_back(std::string("query ") + (CanClose ? "yes" : "no"));
        CanClose = C.CanClose;
    });
    // The logged number is the action proposed to the handler, the same in each row that gets this
    // far, whatever the row then sets.
    Form->SetOnClose([this, &C](Vcl::TObject*, Vcl::TCloseAction& Action) {
        Log.push_back("close " + std::to_string(Action));
        Action = C.Action;
    });
    Show();
    // Counted just before closing, as the base for seeing whether the application lost one
    // component.
    const int32_t Forms = Vcl::Application->ComponentCount();
    // Posting only queues the message; the handlers run when Run processes it.
    Win::PostMessageA(Form->Handle(), Win::WM_CLOSE, 0, 0);
    Run();
    EXPECT_EQ(Log, C.Expected);
    EXPECT_EQ(Vcl::Application->ComponentCount(), C.Freed ? Forms - 1 : Forms);
    // A freed form must not be touched, so its state is checked only in the rows that keep it.
    if (!C.Freed) {
        EXPECT_EQ(Form->Visible(), C.Visible);
        // Hiding keeps the window as well, not just the object.
        EXPECT_TRUE(Form->HandleAllocated());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormClose,
    ::testing::Values(
        TCloseCase{"Refused", false, Vcl::caHide, true, false, {"query yes"}},
        TCloseCase{"Hidden", true, Vcl::caHide, false, false, {"query yes", "close 1"}},
        TCloseCase{"Kept", true, Vcl::caNone, true, false, {"query yes", "close 1"}},
        TCloseCase{"Freed", true, Vcl::caFree, false, true, {"query yes", "close 1"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TInputFixture, ClosingTheMainFormEndsTheApplication) {
    Vcl::TForm* Main = nullptr;
    Vcl::Application->CreateForm(Main);
    // Starts with a value other than the expected one, so caFree must have come from the event.
    Vcl::TCloseAction Seen = Vcl::caNone;
    Main->SetOnClose([&](Vcl::TObject*, Vcl::TCloseAction& Action) { Seen = Action; });
    Main->Show();
    Main->Close();
    EXPECT_EQ(Seen, Vcl::caFree);
    // The window is already gone when Close returns, before Run handles any message.
    EXPECT_FALSE(Main->HandleAllocated());
    Run();
    EXPECT_TRUE(Vcl::Application->Terminated());
}

TEST_F(TInputFixture, ActivationRunsTheEventsAndGivesTheFocusBack) {
    auto* A = AddControl("A", 0, 0, 20, 20);
    auto* B = AddControl("B", 30, 0, 20, 20);
    A->SetTabStop(true);
    B->SetTabStop(true);
    Form->SetOnActivate([this](Vcl::TObject*) { Log.push_back("Form activate"); });
    Form->SetOnDeactivate([this](Vcl::TObject*) { Log.push_back("Form deactivate"); });
    Form->SetActiveControl(B); // before showing: B gets the focus when the form is activated
    Show();
    EXPECT_TRUE(B->Focused());
    auto* Other = new Vcl::TForm(Vcl::Application);
    Other->SetBounds(400, 400, 50, 50);
    Other->Show();
    Run();
    EXPECT_FALSE(Form->Active());
    // Brings the first form back; B was not focused by hand, so its focus must come from the
    // form's active control.
    Win::SetActiveWindow(Form->Handle());
    Run();
    EXPECT_TRUE(B->Focused()) << "the active control has the focus again";
    // The focus moving to another form and back is no exit and enter within the form.
    EXPECT_EQ(Log, (std::vector<std::string>{"Form deactivate", "Form activate"}));
}

TEST_F(TInputFixture, OnlyAControlThatCanTakeTheFocusCanBeTheActiveControl) {
    auto* Hidden = AddControl("H", 0, 0, 20, 20);
    Hidden->SetVisible(false);
    auto* Elsewhere = new Vcl::TForm(Vcl::Application);
    // Visible or not, this control sits on another form, which is reason enough to refuse it.
    auto* Foreign = new Vcl::TCustomControl(Elsewhere);
    Foreign->SetParent(Elsewhere);
    Show();
    EXPECT_THROW(Form->SetActiveControl(Hidden), Vcl::EInvalidOperation);
    EXPECT_THROW(Form->SetActiveControl(Foreign), Vcl::EInvalidOperation);
    // Neither refused call leaves a trace: there is still no active control.
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    auto* Shown = AddControl("S", 30, 0, 20, 20);
    Form->SetActiveControl(Shown);
    EXPECT_TRUE(Shown->Focused()) << "the active form focuses it at once";
    delete Shown;
    EXPECT_EQ(Form->ActiveControl(), nullptr) << "a control that goes is forgotten";
}

TEST_F(TInputFixture, OnResizeRunsWhenTheSizeChanges) {
    int Resizes = 0;
    Form->SetOnResize([&](Vcl::TObject*) { ++Resizes; });
    Show();
    // Showing the form may already have raised the event, so counting starts afresh here.
    Resizes = 0;
    Form->SetBounds(0, 0, 300, 200);
    EXPECT_EQ(Resizes, 0) << "moved only";
    // Only the width changes, from 300 to 320, and that gives exactly one event.
    Form->SetBounds(0, 0, 320, 200);
    EXPECT_EQ(Resizes, 1);
}

} // namespace
