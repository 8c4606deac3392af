// Forms and the application object.
//
// Usage (a program block):
//     Vcl::Application->Initialize();
//     Vcl::Application->CreateForm(Unit1::Form1);   // constructs, reads the form, runs OnCreate
//     Vcl::Application->Run();                      // shows the main form; returns once it closed
//
// A form is a top-level window whose window rectangle is its client area (no frame drawn here:
// the desktop draws BorderStyle's frame). Closing a
// form (WM_CLOSE or Close) asks OnCloseQuery, then OnClose decides: caHide hides it, caFree frees
// it once the message at hand is done, caNone keeps it; closing the main form destroys its window
// and ends Run.
//
// The form keeps the control that has the focus (ActiveControl) and gives it back the focus when
// the form is activated again; OnExit of the control that loses the focus runs before OnEnter of
// the one that gets it. With KeyPreview set the form's key events see every key first.
//
// The application has a hidden window of its own. When it hears WM_ACTIVATEAPP it updates
// Active and then posts CM_ACTIVATE or CM_DEACTIVATE to itself; hooks installed with
// HookMainWindow see every message of that window before it is processed.
#pragma once

#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/MethodList.h>
#include <flipbook/platform/vcl/PublishedClass.h>

#include <flipbook/platform/windows/UserInput.h>

#include <exception>
#include <vector>

namespace Vcl {

// The frame of a form: none, fixed, resizable (the default), a dialog's, a tool window's.
enum TFormBorderStyle : uint8_t {
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog,
    bsToolWindow,
    bsSizeToolWin
};
enum TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
// Where a form first shows: where it was designed, where the system puts it, or centred.
enum TPosition : uint8_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};

class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;
    const char* ClassName() const override { return "TCustomForm"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    // True while the form's window is the active window.
    bool Active() const { return FActive; }
    // Asks OnCloseQuery, then OnClose, and hides, frees or keeps the form as OnClose decides;
    // the main form's window is destroyed and the application terminates.
    void Close();
    // OnCloseQuery's answer (True without a handler).
    virtual bool CloseQuery();
    // Frees the form once the message at hand is done.
    void Release();

    // The form's menu bar, across the top of its window above the client area: ClientHeight is
    // Height less the bar's height while the menu has visible items, and the controls (Top 0,
    // alTop) begin under it.
    class TMainMenu* Menu() const {
        return FMenu;
    }
    void SetMenu(class TMainMenu* Value);
    bool MenuBarShown() const;
    int32_t ClientTop() const override;
    // The menu's items or their visibility changed: the bar repaints, the client area follows.
    void MenuChanged();

    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }
    // The control with the focus, or that gets it when the form is activated. EInvalidOperation
    // "Cannot focus a disabled or invisible window" for a control that cannot take it.
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* Value);
    // Told by a control that got the focus: moves ActiveControl and runs OnExit and OnEnter.
    void SetFocusedControl(TWinControl* Control);
    // A control leaves the form: the form forgets it (and what is inside it).
    void ControlGoing(TControl* Control);

    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }
    // A bsSizeable or bsSizeToolWin form can be resized by the person; bsNone has no caption.
    // Changing them changes the window's style at once.
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    // wsMaximized makes the form cover the screen and wsNormal gives it back the bounds it had;
    // wsMinimized asks the desktop to minimise its window.
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value);
    // poScreenCenter, poDesktopCenter, poMainFormCenter and poOwnerFormCenter centre the form on
    // the screen when it is first shown; the others keep its designed place.
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    int32_t PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int32_t Value) { FPixelsPerInch = Value; }
    int32_t TextHeight() const { return FTextHeight; }
    void SetTextHeight(int32_t Value) { FTextHeight = Value; }
    // Set by a button with a ModalResult when it is clicked; mrNone while the form runs. While
    // the form is modal, a value other than mrNone ends it (see ShowModal).
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value);

    // Shows the form modal and runs the message loop until ModalResult becomes other than
    // mrNone (Close sets mrCancel; so does the application's end), then asks OnCloseQuery and
    // OnClose (caHide by default; caNone goes on with ModalResult back at mrNone, caFree frees
    // the form after), hides the form and answers ModalResult. Meanwhile every other visible and
    // enabled window of the program is disabled (forms of any owner among them); afterwards
    // exactly those are enabled again and the window that was active is activated.
    // EInvalidOperation for a form already visible or modal, and in a web page (whose loop cannot
    // wait below its top level): there, use ShowModalAsync.
    TModalResult ShowModal();
    // ShowModal without waiting: shows the form modal and returns at once; once ModalResult is
    // set the run ends as ShowModal's would, after the message at hand, and OnResult (Sender:
    // the form) hears the ModalResult. Works on every backend.
    void ShowModalAsync(const TModalResultEvent& OnResult);
    // True from ShowModal or ShowModalAsync until the form's modal run ended.
    bool Modal() const { return FModal; }

    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    void SetOnCreate(const TNotifyEvent& Value) { FOnCreate = Value; }
    const TCloseEvent& OnClose() const { return FOnClose; }
    void SetOnClose(const TCloseEvent& Value) { FOnClose = Value; }
    const TCloseQueryEvent& OnCloseQuery() const { return FOnCloseQuery; }
    void SetOnCloseQuery(const TCloseQueryEvent& Value) { FOnCloseQuery = Value; }
    const TNotifyEvent& OnResize() const { return FOnResize; }
    void SetOnResize(const TNotifyEvent& Value) { FOnResize = Value; }
    const TNotifyEvent& OnActivate() const { return FOnActivate; }
    void SetOnActivate(const TNotifyEvent& Value) { FOnActivate = Value; }
    const TNotifyEvent& OnDeactivate() const { return FOnDeactivate; }
    void SetOnDeactivate(const TNotifyEvent& Value) { FOnDeactivate = Value; }

    // Runs OnCreate; the application calls it once the form is read. What the handler raises
    // goes to Application->HandleException (shown on standard error by default), its message
    // prefixed with the form and the handler ("GameForm.OnCreate handler TGameForm.Start failed,
    // the form goes on half made: ..."), and the form stays.
    virtual void DoCreate();

protected:
    void WndProc(TMessage& Message) override;
    Win::DWORD WindowStyle() const override;
    Win::DWORD WindowExStyle() const override;
    void VisibleChanged() override;
    void Resize() override;
    bool DialogKey(uint16_t Key, TShiftState Shift) override;
    void PaintWindow(Win::HDC DC) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    virtual void DoClose(TCloseAction& Action);
    virtual void Activate();
    virtual void Deactivate();

private:
    std::string CreateFailure(std::string_view Message) const;
    void BeginModal();
    // Asks whether the form may end its modal run (ModalResult is set) and ends it if so, or
    // anyway when Forced.
    bool EndModal(bool Forced);
    void CMModalResult();
    void WMActivate(TMessage& Message);
    // Mouse messages in the bar are the menu's; the others move into client coordinates.
    bool MenuBarMouse(TMessage& Message);
    void ClientTopChanged();
    void UpdateWindowStyle();
    void ApplyWindowState();
    void ApplyPosition();

    TNotifyEvent FOnCreate;
    TCloseEvent FOnClose;
    TCloseQueryEvent FOnCloseQuery;
    TNotifyEvent FOnResize;
    TNotifyEvent FOnActivate;
    TNotifyEvent FOnDeactivate;
    class TMainMenu* FMenu = nullptr;
    int32_t FClientTop = 0;
    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TWindowState FWindowState = wsNormal;
    TPosition FPosition = poDefaultPosOnly;
    Win::TRect FRestoreBounds; // the bounds to go back to from wsMaximized
    bool FMaximized = false;
    bool FPositioned = false; // Position applied at the first show
    bool FKeyPreview = false;
    bool FActive = false;
    bool FOldCreateOrder = false;
    int32_t FPixelsPerInch = 96;
    int32_t FTextHeight = 13;
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    bool FEndingModal = false;
    TModalResultEvent FOnModalResult;        // ShowModalAsync's
    std::vector<Win::HWND> FDisabledByModal; // the forms' windows BeginModal disabled
    Win::HWND FActiveBeforeModal = nullptr;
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

// The screen: the cursor that overrides every control's (crDefault: none) and the cursor handles.
class TScreen : public TComponent {
public:
    explicit TScreen(TComponent* AOwner) : TComponent(AOwner) {}
    const char* ClassName() const override { return "TScreen"; }

    TCursor Cursor() const { return FCursor; }
    // Shows the cursor at once; crDefault lets the control under the mouse choose again.
    void SetCursor(TCursor Value);
    // The system cursor of a TCursor value; crDefault and unknown values give the arrow,
    // crNone nullptr (no cursor).
    Win::HCURSOR Cursors(TCursor Index) const;

private:
    TCursor FCursor = crDefault;
};

extern TScreen* Screen;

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

    // Hints: shown after the mouse rested HintPause ms over a control, hidden after
    // HintHidePause ms; ShowHint False shows none.
    uint32_t HintPause() const { return FHintPause; }
    void SetHintPause(uint32_t Value) { FHintPause = Value; }
    uint32_t HintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(uint32_t Value) { FHintHidePause = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value) { FShowHint = Value; }
    // Hides the hint that shows.
    void CancelHint();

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
    uint32_t FHintPause = 500;
    uint32_t FHintHidePause = 2500;
    bool FShowHint = true;
};

// The application object of the process, made at start-up.
extern TApplication* Application;

// What a window procedure raised: to the application's HandleException (standard error without
// one). Exceptions never pass through the window manager.
void HandleWindowException(const std::exception& E);

} // namespace Vcl
