// TApplication: the hidden application window, form creation and the message loop.
#include <flipbook/platform/host/Backend.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/Hints.h>
#include <flipbook/platform/windows/Windows.h>

#include <cstdio>

namespace Vcl {

TApplication* Application = new TApplication(nullptr);

namespace {
constexpr const char* ApplicationClassName = "FlipbookApplication";
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
    // The forms go while the application (their owner, and the target of what their windows
    // cause) is whole.
    DestroyComponents();
    if (FHandle != nullptr) Win::DestroyWindow(FHandle);
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
    Handle();
}

Win::HWND TApplication::Handle() {
    if (FHandle != nullptr) return FHandle;
    static const bool ClassRegistered = [] {
        Win::WNDCLASSA Class;
        Class.lpfnWndProc = &TApplication::WindowProcedure;
        Class.lpszClassName = ApplicationClassName;
        return Win::RegisterClassA(&Class) != 0;
    }();
    (void)ClassRegistered;
    Win::CreateWindowExA(0, ApplicationClassName, "", Win::WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                         nullptr, this);
    if (FHandle == nullptr) throw EOutOfResources("Error creating the application window");
    return FHandle;
}

Win::LRESULT TApplication::WindowProcedure(Win::HWND Window, Win::UINT Msg, Win::WPARAM WParam,
                                           Win::LPARAM LParam) {
    if (Msg == Win::WM_NCCREATE) {
        auto* Create = reinterpret_cast<const Win::CREATESTRUCTA*>(LParam);
        auto* App = static_cast<TApplication*>(Create->lpCreateParams);
        App->FHandle = Window;
        Win::SetWindowLongPtrA(Window, Win::GWLP_USERDATA, reinterpret_cast<Win::LONG_PTR>(App));
    }
    auto* App = reinterpret_cast<TApplication*>(Win::GetWindowLongPtrA(Window, Win::GWLP_USERDATA));
    if (App == nullptr) return Win::DefWindowProcA(Window, Msg, WParam, LParam);
    if (Msg == Win::WM_NCDESTROY) App->FHandle = nullptr;
    TMessage Message{Msg, WParam, LParam, 0};
    try {
        App->WndProc(Message);
    } catch (const std::exception& E) {
        App->HandleException(E);
    }
    return Message.Result;
}

void TApplication::WndProc(TMessage& Message) {
    // Hooks may hook or unhook themselves (or others) while they run.
    if (FWindowHooks.Walk(false, [&](const TWindowHook& Hook) { return Hook(Message); })) return;
    switch (Message.Msg) {
    case Win::WM_ACTIVATEAPP:
        FActive = TWMActivateApp(Message).Active();
        Win::PostMessageA(FHandle, FActive ? CM_ACTIVATE : CM_DEACTIVATE, 0, 0);
        break;
    case Win::WM_CLOSE:
        if (FMainForm != nullptr) FMainForm->Close();
        break;
    default:
        Message.Result = Win::DefWindowProcA(FHandle, Message.Msg, Message.WParam, Message.LParam);
    }
}

void TApplication::HookMainWindow(const TWindowHook& Hook) {
    FWindowHooks.Add(Hook);
}

void TApplication::UnhookMainWindow(const TWindowHook& Hook) {
    FWindowHooks.Remove(Hook);
}

void TApplication::ReadForm(TCustomForm* Form) {
    // A plain form made in code has nothing stored; every form class of a program has its text.
    if (&Form->ClassType() == &TForm::ClassInfo || &Form->ClassType() == &TCustomForm::ClassInfo)
        return;
    ReadComponentRes(Form);
}

void TApplication::FinishCreateForm(TCustomForm* Form) {
    Form->DoCreate();
    if (FMainForm == nullptr) {
        Form->HandleNeeded();
        FMainForm = Form;
    }
}

void TApplication::Run() {
    Handle();
    if (FMainForm != nullptr) FMainForm->Show();
    while (!FTerminated) {
        bool WentIdle = false;
        try {
            Win::MSG Msg;
            WentIdle = !ProcessMessage(Msg);
            if (WentIdle) Idle();
        } catch (const std::exception& E) {
            HandleException(E);
        }
        // Outside the try block, which would make the call an indirect one in the web build.
        if (WentIdle) Host::EndOfIdlePass();
    }
}

bool TApplication::ProcessMessage(Win::MSG& Msg) {
    if (!Win::PeekMessageA(&Msg, nullptr, 0, 0, Win::PM_REMOVE)) return false;
    if (Msg.message == Win::WM_QUIT) {
        FTerminated = true;
    } else if (Msg.message == Win::WM_KEYDOWN || Msg.message == Win::WM_SYSKEYDOWN) {
        // As the VCL does, a key that a control took (a Tab that moved the focus, a key its
        // handler set to 0) makes no character; the character of any other key comes next.
        if (Win::DispatchMessageA(&Msg) == 0) Win::TranslateMessage(&Msg);
    } else {
        Win::DispatchMessageA(&Msg);
    }
    return true;
}

void TApplication::HandleMessage() {
    Win::MSG Msg;
    if (!ProcessMessage(Msg)) Idle();
}

void TApplication::ProcessMessages() {
    Win::MSG Msg;
    while (ProcessMessage(Msg)) {
    }
}

void TApplication::Idle() {
    THintTracker::Idle();
    bool Done = true;
    FOnIdle(this, Done);
    // Nothing can arrive any more (no one is behind the backend): the application ends.
    if (Done && !Win::WaitMessage()) Terminate();
}

// The loop ends when it takes the WM_QUIT posted here.
void TApplication::Terminate() {
    Win::PostQuitMessage(0);
}

namespace {

// "EReadError: Line 3: ..." for the framework's exceptions, the bare message for others.
void ShowException(const std::exception& E) {
    if (const auto* Framework = dynamic_cast<const Exception*>(&E))
        std::fprintf(stderr, "%s: %s\n", Framework->ClassName(), E.what());
    else
        std::fprintf(stderr, "%s\n", E.what());
}

} // namespace

void HandleWindowException(const std::exception& E) {
    if (Application != nullptr)
        Application->HandleException(E);
    else
        ShowException(E);
}

void TApplication::CancelHint() {
    THintTracker::Cancel();
}

void TApplication::HandleException(const std::exception& E) {
    if (FOnException) {
        FOnException(this, E);
        return;
    }
    ShowException(E);
}

} // namespace Vcl
