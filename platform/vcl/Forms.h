// Forms and the application object.
//
// Usage (a program block):
//     Vcl::Application->Initialize();
//     Vcl::Application->CreateForm(Unit1::Form1);   // constructs, reads the form, runs OnCreate
//     Vcl::Application->Run();                      // shows the main form; returns once it closed
//
// A form is a top-level window whose window rectangle is its client area (no frame). Closing a
// form (WM_CLOSE or Close) destroys its window; closing the main form ends Run.
//
// The application has a hidden window of its own. When it hears WM_ACTIVATEAPP it updates
// Active and then posts CM_ACTIVATE or CM_DEACTIVATE to itself; hooks installed with
// HookMainWindow see every message of that window before it is processed.
#pragma once

#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/MethodList.h>

#include <exception>
#include <vector>

namespace Vcl {

class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;
    const char* ClassName() const override { return "TCustomForm"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    // True while the form's window is the active window.
    bool Active() const { return FActive; }
    // Destroys the window; closing the main form terminates the application.
    void Close();

    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }
    int32_t PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int32_t Value) { FPixelsPerInch = Value; }
    int32_t TextHeight() const { return FTextHeight; }
    void SetTextHeight(int32_t Value) { FTextHeight = Value; }

    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    void SetOnCreate(const TNotifyEvent& Value) { FOnCreate = Value; }

    // Runs OnCreate; the application calls it once the form is read. What the handler raises
    // goes to Application->HandleException, and the form stays.
    virtual void DoCreate();

protected:
    void WndProc(TMessage& Message) override;
    Win::DWORD WindowStyle() const override;
    void VisibleChanged() override;

private:
    TNotifyEvent FOnCreate;
    bool FActive = false;
    bool FOldCreateOrder = false;
    int32_t FPixelsPerInch = 96;
    int32_t FTextHeight = 13;
};

class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
    const char* ClassName() const override { return "TForm"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }
};

// The form that the control sits on, or nullptr.
TCustomForm* GetParentForm(TControl* Control);

// A method (bool (T::*)(TMessage&)) of an object that sees the application window's messages
// first. Two hooks are the same when object and method are equal.
using TWindowHook = TObjectMethod<bool(TMessage&)>;

// The idle handler: Sender is the application; leaving Done True lets the loop wait.
using TIdleEvent = TEvent<TObject*, bool&>;
using TExceptionEvent = TEvent<TObject*, const std::exception&>;

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;
    const char* ClassName() const override { return "TApplication"; }

    // Makes the hidden application window (also made on demand).
    void Initialize();
    Win::HWND Handle();

    // Constructs the form with the application as owner and stores it in Reference, reads the
    // form's stored settings (the resource registered under its class name), then runs
    // OnCreate. The first form made becomes the main form.
    // A form whose reading fails is freed again and Reference cleared before the error passes on.
    template <class TFormClass> void CreateForm(TFormClass*& Reference) {
        auto* Form = new TFormClass(this);
        Reference = Form;
        try {
            ReadForm(Form);
        } catch (...) {
            Reference = nullptr;
            delete Form;
            throw;
        }
        FinishCreateForm(Form);
    }
    TCustomForm* MainForm() const { return FMainForm; }

    // Shows the main form and runs the message loop until Terminate (closing the main form
    // terminates). Exceptions out of a message go to HandleException and the loop goes on.
    void Run();
    // Handles one message, or when there is none runs the idle handler and, if it leaves Done
    // True, waits for the next message. Exceptions pass out.
    void HandleMessage();
    // Handles every message that is there now, then returns.
    void ProcessMessages();
    // Ends the loop once the WM_QUIT posted here is taken.
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // Whether the application is active; True from the start until WM_ACTIVATEAPP says otherwise.
    bool Active() const { return FActive; }

    // Hooks see the messages in the order they were added; Unhook removes the first equal one.
    void HookMainWindow(const TWindowHook& Hook);
    void UnhookMainWindow(const TWindowHook& Hook);

    // Told of an exception that left a message during Run; without a handler the message is
    // written to standard error.
    void HandleException(const std::exception& E);

    const TIdleEvent& OnIdle() const { return FOnIdle; }
    void SetOnIdle(const TIdleEvent& Value) { FOnIdle = Value; }
    const TExceptionEvent& OnException() const { return FOnException; }
    void SetOnException(const TExceptionEvent& Value) { FOnException = Value; }

private:
    static Win::LRESULT WindowProcedure(Win::HWND Window, Win::UINT Msg, Win::WPARAM WParam,
                                        Win::LPARAM LParam);
    static void ReadForm(TCustomForm* Form);
    void FinishCreateForm(TCustomForm* Form);
    void WndProc(TMessage& Message);
    bool ProcessMessage(Win::MSG& Msg);
    void Idle();

    Win::HWND FHandle = nullptr;
    TCustomForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FActive = true;
    TMethodList<bool(TMessage&)> FWindowHooks;
    TIdleEvent FOnIdle;
    TExceptionEvent FOnException;
};

// The application object of the process, made at start-up.
extern TApplication* Application;

// What a window procedure raised: to the application's HandleException (standard error without
// one). Exceptions never pass through the window manager.
void HandleWindowException(const std::exception& E);

} // namespace Vcl
