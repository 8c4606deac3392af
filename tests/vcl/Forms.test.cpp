// Forms and the application: reading a form, the main form, activation, closing, the loop.
#include "common/HeadlessApp.h"

#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/Forms.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// A form whose settings come from the stored resource below. FormCreate is published by name so
// that the resource line "OnCreate = FormCreate" can be tied to it, and the fields keep what the
// handler saw for the tests to check.
class TStoredForm : public Vcl::TForm {
public:
    explicit TStoredForm(Vcl::TComponent* AOwner) : Vcl::TForm(AOwner) {}
    const char* ClassName() const override { return "TStoredForm"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }

    int Creates = 0;
    bool LoadedWhenCreated = false;
    bool Fail = false;
    void FormCreate(Vcl::TObject*) {
        ++Creates;
        // 384 is the Width in the stored resource, so this is true when the properties were
        // applied before the handler ran.
        LoadedWhenCreated = Width() == 384;
        if (Fail) throw std::runtime_error("create failed");
    }
};

// The resource text refers to the class and the handler by these strings, so renaming either means
// changing both places.
const Vcl::TClassInfo TStoredForm::ClassInfo = Vcl::Publish<TStoredForm>(
    "TStoredForm", &Vcl::TForm::ClassInfo, {Vcl::Method("FormCreate", &TStoredForm::FormCreate)});

// Registration runs as this constant is initialised, ahead of the test bodies. The test that needs
// it asserts the result first, so a failed registration shows up as itself and not as a wrong
// width later.
const bool StoredFormRegistered =
    Vcl::RegisterFormResource("TStoredForm", R"(object Form1: TStoredForm
  Left = 192
  Top = 124
  Width = 384
  Height = 313
  Caption = 'Form1'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
end
)");

class TBrokenForm : public Vcl::TForm {
public:
    explicit TBrokenForm(Vcl::TComponent* AOwner) : Vcl::TForm(AOwner) {}
    const char* ClassName() const override { return "TBrokenForm"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
};
const Vcl::TClassInfo TBrokenForm::ClassInfo =
    Vcl::Publish<TBrokenForm>("TBrokenForm", &Vcl::TForm::ClassInfo, {});
// Width takes a number, so the quoted text makes the reader raise while it is inside the object.
const bool BrokenFormRegistered =
    Vcl::RegisterFormResource("TBrokenForm", "object Form1: TBrokenForm\n  Width = 'wide'\nend\n");

// Records the application window's messages through a hook.
struct THookRecorder {
    std::vector<Win::UINT> Seen;
    bool Stop = false;
    // Notes the message before answering, so a hook that stops a message still has it in Seen.
    // Answering true keeps it from the later hooks and from the application.
    bool Hook(Vcl::TMessage& M) {
        Seen.push_back(M.Msg);
        return Stop;
    }
    // Builds a new value at each call. Unhooking with another such value works because a hook is
    // matched by its object and method, so the one first hooked need not be kept. The recorder has
    // to stay alive while it is hooked.
    Vcl::TWindowHook AsHook() { return Vcl::TWindowHook(this, &THookRecorder::Hook); }
};

class FormsTest : public ::testing::Test {
protected:
    // gtest makes a new fixture for each test, and with it a new scope. Tests below count on that
    // when they expect an application with no components or no main form.
    HeadlessApp::TScope App;
};

TEST_F(FormsTest, CreateFormReadsTheStoredSettingsThenRunsOnCreate) {
    ASSERT_TRUE(StoredFormRegistered);
    TStoredForm* Form = nullptr;
    // Fills the pointer, reads the resource and runs OnCreate before it returns, which is why the
    // checks below need no message loop.
    Vcl::Application->CreateForm(Form);
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(Vcl::Application->MainForm(), Form);
    EXPECT_EQ(Form->Owner(), Vcl::Application);
    EXPECT_EQ(Form->Name(), "Form1");
    EXPECT_EQ(Form->BoundsRect(), Win::Bounds(192, 124, 384, 313));
    EXPECT_EQ(Form->Caption(), "Form1");
    EXPECT_EQ(Form->Color(), Vcl::clBtnFace);
    EXPECT_EQ(Form->Font()->Height(), -11);
    EXPECT_EQ(Form->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(Form->Font()->Color(), Vcl::clWindowText);
    EXPECT_FALSE(Form->OldCreateOrder());
    EXPECT_EQ(Form->PixelsPerInch(), 96);
    EXPECT_EQ(Form->TextHeight(), 13);
    EXPECT_EQ(Form->Creates, 1);
    EXPECT_TRUE(Form->LoadedWhenCreated) << "OnCreate runs after the form is read";
    ASSERT_TRUE(Form->HandleAllocated()) << "the main form's window exists from the start";
    char Title[16];
    Win::GetWindowTextA(Form->Handle(), Title, sizeof Title);
    EXPECT_STREQ(Title, "Form1");
    EXPECT_FALSE(Form->Visible());

    Vcl::TForm* Second = nullptr;
    Vcl::Application->CreateForm(Second);
    EXPECT_EQ(Vcl::Application->MainForm(), Form) << "the first form stays the main form";
}

TEST_F(FormsTest, ABrokenResourceRaisesAndLeavesNothingBehind) {
    ASSERT_TRUE(BrokenFormRegistered);
    // Starts out non-null, at something that is no form, so the null check after the throw passes
    // only if CreateForm cleared the pointer. It is never dereferenced.
    TBrokenForm* Form = reinterpret_cast<TBrokenForm*>(this);
    EXPECT_THROW(Vcl::Application->CreateForm(Form), Vcl::EReadError);
    EXPECT_EQ(Form, nullptr);
    // The application owns the forms it creates, so a count of 0 shows that the half-read form was
    // taken out again.
    EXPECT_EQ(Vcl::Application->ComponentCount(), 0);
    EXPECT_EQ(Vcl::Application->MainForm(), nullptr);
}

TEST_F(FormsTest, AnExceptionInOnCreateGoesToTheApplication) {
    std::string Reported;
    Vcl::Application->SetOnException(
        [&](Vcl::TObject*, const std::exception& E) { Reported = E.what(); });
    // Made in code, so the failing handler is set before the application runs it.
    auto* Form = new TStoredForm(Vcl::Application);
    Form->Fail = true;
    Form->SetOnCreate(Vcl::TNotifyEvent(Form, &TStoredForm::FormCreate));
    // Called directly instead of through CreateForm. The handler's exception does not leave this
    // call: it goes to OnException, with the class and event names put in front of the original
    // text.
    Form->DoCreate();
    // Set from code, the handler has no name to give.
    EXPECT_EQ(Reported, "TStoredForm.OnCreate handler failed, the form goes on half made: "
                        "create failed");
}

TEST_F(FormsTest, ActiveFollowsActivationAndTheApplicationPostsCmActivateAfterUpdating) {
    auto* Form = new Vcl::TForm(Vcl::Application);
    Form->SetBounds(0, 0, 50, 50);
    // What the hook saw, with Application->Active at that moment.
    std::vector<std::pair<Win::UINT, bool>> Seen;
    // A local struct cannot use the function's own variables, so it is handed a pointer to the
    // list.
    struct TActiveRecorder {
        std::vector<std::pair<Win::UINT, bool>>* Seen;
        bool Hook(Vcl::TMessage& M) {
            // Other messages also reach the application window, and they would make the exact list
            // compared at the end depend on unrelated traffic.
            if (M.Msg == Win::WM_ACTIVATEAPP || M.Msg == Vcl::CM_ACTIVATE ||
                M.Msg == Vcl::CM_DEACTIVATE)
                Seen->emplace_back(M.Msg, Vcl::Application->Active());
            return false;
        }
    } Recorder{&Seen};
    Vcl::TWindowHook Hook(&Recorder, &TActiveRecorder::Hook);
    Vcl::Application->HookMainWindow(Hook);

    Form->Show();
    // Activation reaches the hook as messages, so the queue has to be run before the result is
    // looked at.
    App.Run();
    EXPECT_TRUE(Form->Active());
    Host::Headless().Deactivate();
    App.Run();
    EXPECT_FALSE(Form->Active());
    EXPECT_FALSE(Vcl::Application->Active());
    // Unhooked before the second activation, so that the list ends with the deactivation.
    Vcl::Application->UnhookMainWindow(Hook);
    Host::Headless().Activate(Form->Handle());
    App.Run();
    EXPECT_TRUE(Vcl::Application->Active());

    // The hook sees WM_ACTIVATEAPP before the application takes it, and the CM_ message after.
    using TSeen = std::vector<std::pair<Win::UINT, bool>>;
    // In the third entry Active is still true although the application is being deactivated,
    // because the hook runs before the flag changes. By the time CM_DEACTIVATE arrives the flag is
    // false.
    EXPECT_EQ(Seen, (TSeen{{Win::WM_ACTIVATEAPP, true},
                           {Vcl::CM_ACTIVATE, true},
                           {Win::WM_ACTIVATEAPP, true},
                           {Vcl::CM_DEACTIVATE, false}}));
}

TEST_F(FormsTest, AHookAnsweringTrueStopsTheMessage) {
    THookRecorder First;
    THookRecorder Second;
    First.Stop = true;
    Vcl::Application->HookMainWindow(First.AsHook());
    Vcl::Application->HookMainWindow(Second.AsHook());
    // A wParam of 0 means deactivation. Had the application processed it, Active would have turned
    // false, so the flag shows whether the message got through.
    Win::SendMessageA(Vcl::Application->Handle(), Win::WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(First.Seen, std::vector<Win::UINT>{Win::WM_ACTIVATEAPP});
    EXPECT_TRUE(Second.Seen.empty());
    EXPECT_TRUE(Vcl::Application->Active()) << "the application did not process it";
    Vcl::Application->UnhookMainWindow(First.AsHook());
    Vcl::Application->UnhookMainWindow(Second.AsHook());
}

TEST_F(FormsTest, AnEmptyHookIsPassedOver) {
    THookRecorder Recorder;
    // Hooked ahead of the recorder, so the walk has to get past the empty hook before the recorder
    // can hear anything.
    Vcl::Application->HookMainWindow(Vcl::TWindowHook());
    Vcl::Application->HookMainWindow(Recorder.AsHook());
    Win::SendMessageA(Vcl::Application->Handle(), Win::WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(Recorder.Seen, std::vector<Win::UINT>{Win::WM_ACTIVATEAPP});
    Vcl::Application->UnhookMainWindow(Vcl::TWindowHook());
    Vcl::Application->UnhookMainWindow(Recorder.AsHook());
}

// Hooks that unhook (themselves, or one another) or hook anew while a message is walked: every
// hook there when the walk began hears it once, unless it was unhooked before its turn.
TEST_F(FormsTest, HooksThatHookOrUnhookDuringAMessageLeaveTheOthersHearingItOnce) {
    // A hook that logs its name and then changes the list of hooks during the walk that is calling
    // it. What it changes is plain data, so one type serves each case in the table.
    struct TChangingHook {
        std::string Name;
        std::string* Log;
        std::vector<Vcl::TWindowHook> Unhook; // unhooked when this one runs
        Vcl::TWindowHook Add;                 // hooked when this one runs
        bool Hook(Vcl::TMessage& M) {
            // Keeps other messages to the application window out of the log and from setting off
            // the changes early.
            if (M.Msg != Win::WM_ACTIVATEAPP) return false;
            *Log += Name + ";";
            for (const auto& H : Unhook)
                Vcl::Application->UnhookMainWindow(H);
            if (Add) Vcl::Application->HookMainWindow(Add);
            return false;
        }
        Vcl::TWindowHook AsHook() { return Vcl::TWindowHook(this, &TChangingHook::Hook); }
    };
    // One way of changing the hooks, with the log expected from the message during which it
    // happens and from the next one, when the list is at rest.
    struct TCase {
        const char* What;
        int Changer;              // which of A, B, C, D changes the hooks
        std::vector<int> Unhooks; // the hooks it unhooks
        bool AddsE;               // and whether it hooks E
        const char* FirstMessage;
        const char* SecondMessage;
    };
    // In the second case C unhooks A and itself: A has already run and D must not be skipped, so
    // the first log is A;B;C;D; and the next is B;D;. In the third, B removes C before its turn,
    // so C is missing from both. In the last, E is hooked during the walk and is heard from the
    // next message on.
    const TCase Cases[] = {
        {"unhooks itself", 1, {1}, false, "A;B;C;D;", "A;C;D;"},
        {"unhooks an earlier one and itself", 2, {0, 2}, false, "A;B;C;D;", "B;D;"},
        {"unhooks a later one", 1, {2}, false, "A;B;D;", "A;B;D;"},
        {"unhooks every other", 3, {0, 1, 2}, false, "A;B;C;D;", "D;"},
        {"hooks a new one", 0, {}, true, "A;B;C;D;", "A;B;C;D;E;"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        std::string Log;
        // Unhook and Add start out empty. The hooks made from these elements point into the array,
        // so it must outlive their time in the application's list.
        TChangingHook Hooks[5] = {{"A", &Log}, {"B", &Log}, {"C", &Log}, {"D", &Log}, {"E", &Log}};
        for (int I : Case.Unhooks)
            Hooks[Case.Changer].Unhook.push_back(Hooks[I].AsHook());
        if (Case.AddsE) Hooks[Case.Changer].Add = Hooks[4].AsHook();
        for (int I = 0; I < 4; I++)
            Vcl::Application->HookMainWindow(Hooks[I].AsHook());
        Win::SendMessageA(Vcl::Application->Handle(), Win::WM_ACTIVATEAPP, 0, 0);
        EXPECT_EQ(Log, Case.FirstMessage);
        // The changer goes quiet before the second message, which then shows the list as the first
        // one left it. Otherwise the last case would hook E a second time.
        Hooks[Case.Changer].Unhook.clear();
        Hooks[Case.Changer].Add = Vcl::TWindowHook();
        Log.clear();
        Win::SendMessageA(Vcl::Application->Handle(), Win::WM_ACTIVATEAPP, 0, 0);
        EXPECT_EQ(Log, Case.SecondMessage);
        // Includes hooks already removed and an E that was never hooked, so unhooking an absent
        // one has to be harmless. The array dies with this round, and no hook may be left pointing
        // at it.
        for (auto& H : Hooks)
            Vcl::Application->UnhookMainWindow(H.AsHook());
    }
}

TEST_F(FormsTest, PaletteFocusReachesTheControls) {
    struct TPaletteControl : Vcl::TCustomControl {
        using Vcl::TCustomControl::TCustomControl;
        std::vector<bool> Calls;
        // Hands the flag back as the answer, so the form's reply to WM_QUERYNEWPALETTE can be
        // traced to this control: true here becomes the result 1.
        bool PaletteChanged(bool Foreground) override {
            Calls.push_back(Foreground);
            return Foreground;
        }
    };
    auto* Form = new Vcl::TForm(Vcl::Application);
    auto* Control = new TPaletteControl(Form);
    Control->SetParent(Form);
    EXPECT_EQ(Vcl::GetParentForm(Control), Form);
    EXPECT_EQ(Win::SendMessageA(Form->Handle(), Win::WM_QUERYNEWPALETTE, 0, 0), 1);
    Win::SendMessageA(Form->Handle(), Win::WM_PALETTECHANGED, 0, 0);
    // For WM_PALETTECHANGED wParam names the window that caused the change. With 0 it was some
    // other window and the control is told; with the form's own handle it is not, which leaves two
    // calls for three messages.
    Win::SendMessageA(Form->Handle(), Win::WM_PALETTECHANGED,
                      reinterpret_cast<Win::WPARAM>(Form->Handle()), 0);
    EXPECT_EQ(Control->Calls, (std::vector<bool>{true, false}))
        << "not for a palette change the form made itself";
}

TEST_F(FormsTest, RunShowsTheMainFormAndEndsWhenItCloses) {
    TStoredForm* Form = nullptr;
    Vcl::Application->CreateForm(Form);
    int Idles = 0;
    bool ShownInLoop = false;
    Vcl::Application->SetOnIdle([&](Vcl::TObject*, bool& Done) {
        ++Idles;
        ShownInLoop = Form->Visible();
        Done = Idles < 3; // busy twice, then wait
        // Asks for the close from inside the loop, since Run does not return to the test until the
        // main form is gone.
        if (Idles == 3) Host::Headless().Close(Form->Handle());
    });
    Host::Headless().OnWait = [] { return true; };
    Vcl::Application->Run();
    EXPECT_TRUE(ShownInLoop);
    // The window is gone but the form object is still there to be asked, as the application owns
    // it.
    EXPECT_FALSE(Form->HandleAllocated()) << "closing destroyed the window";
    EXPECT_TRUE(Vcl::Application->Terminated());
    EXPECT_GE(Idles, 3);
}

TEST_F(FormsTest, RunEndsWhenNothingCanEverArrive) {
    // Made with new and not through CreateForm, so it does not become the main form, and Run has
    // nothing whose closing could end it.
    auto* Form = new Vcl::TForm(Vcl::Application);
    (void)Form;
    Vcl::Application->Run(); // no main form, no idle handler, nobody behind the backend
    EXPECT_TRUE(Vcl::Application->Terminated());
}

TEST_F(FormsTest, ExceptionsInWindowProceduresGoToTheApplication) {
    struct TFailingForm : Vcl::TForm {
        using Vcl::TForm::TForm;
        // Throws for WM_USER alone. The rest goes to the base class, without which the window
        // could not be created or work normally.
        void WndProc(Vcl::TMessage& M) override {
            if (M.Msg == Win::WM_USER) throw std::runtime_error("bad message");
            Vcl::TForm::WndProc(M);
        }
    };
    auto* Form = new TFailingForm(Vcl::Application);
    std::string Reported;
    Vcl::Application->SetOnException(
        [&](Vcl::TObject*, const std::exception& E) { Reported = E.what(); });
    // Posted, not sent, so the exception is raised while the loop below dispatches the message and
    // not inside this call.
    Win::PostMessageA(Form->Handle(), Win::WM_USER, 0, 0);
    App.Run();
    EXPECT_EQ(Reported, "bad message");
}

} // namespace
