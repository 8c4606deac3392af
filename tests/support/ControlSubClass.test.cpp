// Subclassing a control's WindowProc: who sees a message first, and how stacked hooks unwind.
#include "common/HeadlessApp.h"

#include <flipbook/support/ControlSubClass.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr Win::UINT TestMessage = Win::WM_USER + 7;

// A form whose own handling of TestMessage is recorded and answers 42.
class TRecordingForm : public Vcl::TForm {
public:
    using Vcl::TForm::TForm;
    std::string* Log = nullptr;

protected:
    void WndProc(Vcl::TMessage& Message) override {
        if (Message.Msg == TestMessage) {
            *Log += "form;";
            Message.Result = 42;
            return;
        }
        Vcl::TForm::WndProc(Message);
    }
};

// A hook that logs its name, passes the message on (or not), and looks at the result after.
class THook {
public:
    THook(std::string Name, std::string* Log, bool PassOn)
        : FName(std::move(Name)), FLog(Log), FPassOn(PassOn) {}
    void Proc(Vcl::TMessage& Message, const Vcl::TWndMethod& DefWindowProc) {
        if (Message.Msg != TestMessage) {
            DefWindowProc(Message);
            return;
        }
        *FLog += FName + ";";
        if (FPassOn) DefWindowProc(Message);
        ResultSeen = Message.Result;
    }
    DXClass::TControlSubClassProc AsProc() {
        return DXClass::TControlSubClassProc(this, &THook::Proc);
    }
    Win::LRESULT ResultSeen = -1;

private:
    std::string FName;
    std::string* FLog;
    bool FPassOn;
};

class ControlSubClassTest : public ::testing::Test {
protected:
    ControlSubClassTest() {
        Form = new TRecordingForm(Vcl::Application);
        Form->Log = &Log;
    }
    // Sends through the window, as the system does, and returns the result.
    Win::LRESULT Send() { return Win::SendMessageA(Form->Handle(), TestMessage, 0, 0); }

    HeadlessApp::TScope App;
    std::string Log;
    TRecordingForm* Form = nullptr;
};

TEST_F(ControlSubClassTest, HookThatPassesOnSeesTheMessageFirstAndTheResultAfter) {
    THook Hook("hook", &Log, true);
    DXClass::TControlSubClass Sub(Form, Hook.AsProc());
    EXPECT_EQ(Send(), 42);
    EXPECT_EQ(Log, "hook;form;");
    EXPECT_EQ(Hook.ResultSeen, 42) << "the result of the form's own handling";
}

TEST_F(ControlSubClassTest, HookThatDoesNotPassOnSwallowsTheMessage) {
    THook Hook("hook", &Log, false);
    DXClass::TControlSubClass Sub(Form, Hook.AsProc());
    EXPECT_EQ(Send(), 0);
    EXPECT_EQ(Log, "hook;");
}

TEST_F(ControlSubClassTest, StackedHooksRunNewestFirstAndUnwindInOrder) {
    THook A("A", &Log, true);
    THook B("B", &Log, true);
    auto SubA = std::make_unique<DXClass::TControlSubClass>(Form, A.AsProc());
    auto SubB = std::make_unique<DXClass::TControlSubClass>(Form, B.AsProc());
    Send();
    EXPECT_EQ(Log, "B;A;form;");

    Log.clear();
    SubB.reset();
    Send();
    EXPECT_EQ(Log, "A;form;");

    Log.clear();
    SubA.reset();
    EXPECT_EQ(Send(), 42);
    EXPECT_EQ(Log, "form;") << "the procedure from before the first hook is back";
}

TEST_F(ControlSubClassTest, HookSeesMessagesSentThroughPerformToo) {
    THook Hook("hook", &Log, true);
    DXClass::TControlSubClass Sub(Form, Hook.AsProc());
    EXPECT_EQ(Form->Perform(TestMessage), 42);
    EXPECT_EQ(Log, "hook;form;");
}

TEST_F(ControlSubClassTest, AHookThatFreesItsSubclassCanStillPassTheMessageOn) {
    struct TSelfRemovingHook {
        std::unique_ptr<DXClass::TControlSubClass> Sub;
        std::string* Log;
        void Proc(Vcl::TMessage& Message, const Vcl::TWndMethod& DefWindowProc) {
            if (Message.Msg == TestMessage) {
                *Log += "hook;";
                Sub.reset(); // puts the form's own procedure back
            }
            DefWindowProc(Message);
        }
    } Hook{nullptr, &Log};
    Hook.Sub = std::make_unique<DXClass::TControlSubClass>(
        Form, DXClass::TControlSubClassProc(&Hook, &TSelfRemovingHook::Proc));
    EXPECT_EQ(Send(), 42);
    EXPECT_EQ(Log, "hook;form;");
    Log.clear();
    EXPECT_EQ(Send(), 42);
    EXPECT_EQ(Log, "form;") << "the hook is gone";
}

// What a display control relies on when it hooks its form: showing, activation and the
// destruction of the window all pass through the hook, in this order.
TEST_F(ControlSubClassTest, AHookOnAFormSeesItsShowingActivationAndDestruction) {
    std::vector<std::string> Seen;
    struct TFormHook {
        std::vector<std::string>* Seen;
        void Proc(Vcl::TMessage& M, const Vcl::TWndMethod& DefWindowProc) {
            DefWindowProc(M);
            if (M.Msg == Win::WM_WINDOWPOSCHANGED) {
                Win::UINT Flags = Vcl::TWMWindowPosMsg(M).WindowPos()->flags;
                if (Flags & Win::SWP_SHOWWINDOW) Seen->push_back("shown");
                if (Flags & Win::SWP_HIDEWINDOW) Seen->push_back("hidden");
            } else if (M.Msg == Win::WM_ACTIVATE) {
                Seen->push_back(Vcl::TWMActivate(M).Active() == Win::WA_INACTIVE ? "inactive"
                                                                                 : "active");
            } else if (M.Msg == Win::WM_DESTROY) {
                Seen->push_back("destroy");
            }
        }
    } Hook{&Seen};
    Form->SetBounds(0, 0, 100, 100);
    DXClass::TControlSubClass Sub(Form, DXClass::TControlSubClassProc(&Hook, &TFormHook::Proc));
    Form->Show();
    Form->Hide();
    Form->Show();
    // (Closing a form that is not the main form only hides it.)
    Form->DestroyHandle();
    EXPECT_FALSE(Form->HandleAllocated());
    EXPECT_EQ(Seen, (std::vector<std::string>{"active", "shown", "hidden", "inactive", "active",
                                              "shown", "hidden", "inactive", "destroy"}));
}

} // namespace
