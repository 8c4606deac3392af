// TCustomForm and TForm: top-level windows made of controls, with the focus among them, closing,
// activation and the form's own key handling.
#include <flipbook/platform/vcl/Forms.h>

#include <flipbook/platform/vcl/Colors.h>
#include <flipbook/platform/vcl/ControlsPublished.h>
#include <flipbook/platform/vcl/DialogMessages.h>
#include <flipbook/platform/vcl/MenuBar.h>
#include <flipbook/platform/vcl/MenuLoop.h>
#include <flipbook/platform/vcl/Menus.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

// The form's properties are published by TForm, in the order the form designer writes them.
const TClassInfo TCustomForm::ClassInfo =
    Publish<TCustomForm>("TCustomForm", &TWinControl::ClassInfo, {});

namespace P = Published;

// The entries for the form's own properties bind to accessors of TCustomForm, so the setters below
// act in the same way for a property set by its published name and for one set from code.
const TClassInfo TForm::ClassInfo = Publish<TForm>(
    "TForm", &TCustomForm::ClassInfo,
    {
        Prop::Component("ActiveControl", &TCustomForm::ActiveControl,
                        &TCustomForm::SetActiveControl),
        P::Align(),
        Prop::Set("BorderIcons", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"},
                  &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons,
                  TBorderIcons{biSystemMenu, biMinimize, biMaximize}),
        Prop::Enum(
            "BorderStyle",
            {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"},
            &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, bsSizeable),
        P::Caption(),
        P::Color(clWindow),
        P::DragMode(),
        P::Enabled(),
        P::Font(),
        Prop::Boolean("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false),
        Prop::Component("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu),
        Prop::Boolean("OldCreateOrder", &TCustomForm::OldCreateOrder,
                      &TCustomForm::SetOldCreateOrder),
        Prop::Event("OnActivate", &TCustomForm::OnActivate, &TCustomForm::SetOnActivate),
        P::OnClick(),
        Prop::Event("OnClose", &TCustomForm::OnClose, &TCustomForm::SetOnClose),
        Prop::Event("OnCloseQuery", &TCustomForm::OnCloseQuery, &TCustomForm::SetOnCloseQuery),
        Prop::Event("OnCreate", &TCustomForm::OnCreate, &TCustomForm::SetOnCreate),
        P::OnDblClick(),
        Prop::Event("OnDeactivate", &TCustomForm::OnDeactivate, &TCustomForm::SetOnDeactivate),
        P::OnDragDrop(),
        P::OnDragOver(),
        P::OnKeyDown(),
        P::OnKeyPress(),
        P::OnKeyUp(),
        P::OnMouseDown(),
        P::OnMouseMove(),
        P::OnMouseUp(),
        Prop::Event("OnResize", &TCustomForm::OnResize, &TCustomForm::SetOnResize),
        Prop::Integer("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch),
        P::PopupMenu(),
        Prop::Enum("Position",
                   {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                    "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"},
                   &TCustomForm::Position, &TCustomForm::SetPosition, poDefaultPosOnly),
        P::ShowHint(),
        Prop::Integer("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight),
        P::Visible(false),
        Prop::Enum("WindowState", {"wsNormal", "wsMinimized", "wsMaximized"},
                   &TCustomForm::WindowState, &TCustomForm::SetWindowState, wsNormal),
    });

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
    // A form starts hidden, which agrees with the false given for Visible in TForm's published
    // list.
    SetVisibleField(false);
    SetColor(clBtnFace);
}

TCustomForm::~TCustomForm() {
    // The program's class derived from the form is gone by now: from here on the form and its
    // components are destroying, and components call none of the handlers it published.
    Destroying();
    // A menu loop working on this form's bar must end while the form and its menu are still
    // linked.
    if (TMenuLoop::BarSelected(this) >= 0) TMenuLoop::End();
    // The menu can outlive the form. Its back pointer is cleared because SetMenu of another form
    // would otherwise call SetMenu on a form that is gone.
    if (FMenu != nullptr) FMenu->FForm = nullptr;
    // The window goes while the rest of the form is whole, so that its own handling and the
    // hooks on it still see WM_DESTROY.
    DestroyHandle();
}

bool TCustomForm::CloseQuery() {
    // The answer starts as yes, so a form closes unless a handler clears CanClose.
    bool CanClose = true;
    FOnCloseQuery(this, CanClose);
    return CanClose;
}

void TCustomForm::DoClose(TCloseAction& Action) {
    FOnClose(this, Action);
}

void TCustomForm::Close() {
    // A modal form ends its run instead (which asks OnCloseQuery and OnClose).
    if (FModal) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) return;
    const bool IsMain = Application != nullptr && Application->MainForm() == this;
    // OnClose receives the default action and may replace it. For the main form any action but
    // caNone ends the program, even caHide; for other forms caFree releases the form and whatever
    // else remains hides it.
    TCloseAction Action = IsMain ? caFree : caHide;
    DoClose(Action);
    if (Action == caNone) return;
    if (IsMain) {
        DestroyHandle();
        Application->Terminate();
    } else if (Action == caFree) {
        Release();
    } else {
        Hide();
    }
}

// The form disappears at once, but its end is only posted as a message. The caller, which may be
// the form's own Close, can therefore return before CM_RELEASE is handled.
void TCustomForm::Release() {
    Hide();
    if (HandleAllocated()) Win::PostMessageA(Handle(), CM_RELEASE, 0, 0);
}

// As the VCL does, an exception in OnCreate is shown and the program goes on; the message says
// which form and handler it came from, since what the handler meant to make after it is missing.
void TCustomForm::DoCreate() {
    // An Exception gets its new message in place and is passed on as the caught object. A standard
    // exception has no message to set, so a new Exception carries its text. Anything else thrown
    // passes through to the caller.
    try {
        FOnCreate(this);
    } catch (Exception& E) {
        E.SetMessage(CreateFailure(E.Message()));
        HandleWindowException(E);
    } catch (const std::exception& E) {
        HandleWindowException(Exception(CreateFailure(E.what())));
    }
}

// For a form Form1 of class TForm1 whose handler FormCreate throws "boom", this gives
// "Form1.OnCreate handler TForm1.FormCreate failed, the form goes on half made: boom". A form
// without a name is called by its class, and a handler without a method name is just "handler".
std::string TCustomForm::CreateFailure(std::string_view Message) const {
    const std::string Form = Name().empty() ? std::string(ClassName()) : Name();
    const std::string& Method = FOnCreate.MethodName();
    const std::string Handler =
        Method.empty() ? std::string("handler") : Format("handler %s.%s", {ClassName(), Method});
    return Format("%s.OnCreate %s failed, the form goes on half made: %s",
                  {Form, Handler, Message});
}

// Forms draw no frame of their own: the window is the client area, and its style tells the
// desktop which frame to give it.
Win::DWORD TCustomForm::WindowStyle() const {
    // WS_CLIPCHILDREN keeps the form's own painting, its background included, off its child
    // windows.
    Win::DWORD Style = Win::WS_CLIPCHILDREN;
    switch (FBorderStyle) {
    case bsNone:
        Style |= Win::WS_POPUP;
        break;
    case bsDialog:
        Style |= Win::WS_POPUP | Win::WS_CAPTION;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        Style |= Win::WS_CAPTION | Win::WS_THICKFRAME;
        break;
    case bsSingle:
    case bsToolWindow:
        Style |= Win::WS_CAPTION;
        break;
    }
    // The minimize and maximize boxes depend on the system menu as well as on the border. With all
    // three of biSystemMenu, biMinimize and biMaximize, bsSizeable gets the menu and both boxes,
    // while bsDialog gets the menu alone; without biSystemMenu no border gets any of them.
    if (FBorderStyle != bsNone && FBorderIcons.Contains(biSystemMenu)) {
        Style |= Win::WS_SYSMENU;
        if (FBorderStyle == bsSingle || FBorderStyle == bsSizeable) {
            if (FBorderIcons.Contains(biMinimize)) Style |= Win::WS_MINIMIZEBOX;
            if (FBorderIcons.Contains(biMaximize)) Style |= Win::WS_MAXIMIZEBOX;
        }
    }
    // The state belongs to the computed style because UpdateWindowStyle replaces the whole style;
    // left out here, it would be lost at the next change of border or icons.
    if (FWindowState == wsMinimized) Style |= Win::WS_MINIMIZE;
    if (FWindowState == wsMaximized) Style |= Win::WS_MAXIMIZE;
    return Style;
}

Win::DWORD TCustomForm::WindowExStyle() const {
    return FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin ? Win::WS_EX_TOOLWINDOW
                                                                         : 0;
}

void TCustomForm::UpdateWindowStyle() {
    // Without a window the setters only store their fields, and there is no style to bring up to
    // date.
    if (!HandleAllocated()) return;
    Win::SetWindowLongPtrA(Handle(), Win::GWL_EXSTYLE, static_cast<Win::LONG_PTR>(WindowExStyle()));
    Win::SetWindowLongPtrA(Handle(), Win::GWL_STYLE, static_cast<Win::LONG_PTR>(WindowStyle()));
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
    FBorderStyle = Value;
    UpdateWindowStyle();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
    FBorderIcons = Value;
    UpdateWindowStyle();
}

void TCustomForm::SetWindowState(TWindowState Value) {
    FWindowState = Value;
    // A hidden form only remembers the state; VisibleChanged applies it when the form is shown.
    if (HandleAllocated() && Visible()) ApplyWindowState();
}

// FMaximized tells whether the bounds are already those of the screen, so that a second call while
// maximized does not overwrite FRestoreBounds with the screen's size. A form at 100, 80 of 400 by
// 300 saves these bounds, fills the screen, and gets them back on leaving wsMaximized, also when
// it goes to wsMinimized.
void TCustomForm::ApplyWindowState() {
    if (FWindowState == wsMaximized && !FMaximized) {
        FRestoreBounds = BoundsRect();
        FMaximized = true;
        SetBounds(0, 0, Win::GetSystemMetrics(Win::SM_CXSCREEN),
                  Win::GetSystemMetrics(Win::SM_CYSCREEN));
    } else if (FWindowState != wsMaximized && FMaximized) {
        FMaximized = false;
        SetBounds(FRestoreBounds.Left, FRestoreBounds.Top, FRestoreBounds.Width(),
                  FRestoreBounds.Height());
    }
    UpdateWindowStyle();
}

void TCustomForm::ApplyPosition() {
    switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
    case poMainFormCenter:
    case poOwnerFormCenter:
        // All four centring positions use the middle of the primary screen and keep the size. On a
        // 1024 by 768 screen, a 400 by 300 form goes to (1024 - 400) / 2 = 312 and (768 - 300) / 2
        // = 234. The other positions leave the bounds alone.
        SetBounds((Win::GetSystemMetrics(Win::SM_CXSCREEN) - Width()) / 2,
                  (Win::GetSystemMetrics(Win::SM_CYSCREEN) - Height()) / 2, Width(), Height());
        break;
    default:
        break;
    }
}

// The order matters when the form is shown. The window must exist before its style can be set, and
// the position comes before the state so that a maximized form saves its centred bounds as the
// ones to restore.
void TCustomForm::VisibleChanged() {
    if (!Visible() && TMenuLoop::BarSelected(this) >= 0) TMenuLoop::End();
    if (Visible()) {
        HandleNeeded();
        // Only the first showing applies Position; a form hidden and shown again stays where it
        // was moved.
        if (!FPositioned) ApplyPosition();
        FPositioned = true;
        ApplyWindowState();
    }
    TWinControl::VisibleChanged();
}

void TCustomForm::Resize() {
    TWinControl::Resize();
    FOnResize(this);
}

// A menu belongs to one form at a time, and FMenu and the menu's FForm must point at each other.
// The old menu is unlinked from both sides before the new one is linked.
void TCustomForm::SetMenu(TMainMenu* Value) {
    if (Value == FMenu) return;
    if (TMenuLoop::BarSelected(this) >= 0) TMenuLoop::End();
    if (FMenu != nullptr) {
        FMenu->FForm = nullptr;
        FMenu->RemoveFreeNotification(this);
    }
    // The menu is taken from the form that had it. That nested call clears Value->FForm and lays
    // the other form out without a bar, so it must come before the new link is made.
    if (Value != nullptr && Value->FForm != nullptr) Value->FForm->SetMenu(nullptr);
    FMenu = Value;
    if (Value != nullptr) {
        Value->FForm = this;
        // This asks for the notification that lets Notification clear FMenu if the menu is
        // destroyed first.
        Value->FreeNotification(this);
    }
    MenuChanged();
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FMenu) {
        // The pointer is cleared even while the form is being destroyed, so that the freed menu is
        // not used; only the new layout is left out then.
        FMenu = nullptr;
        if (!ComponentState().Contains(csDestroying)) MenuChanged();
    }
}

// A menu whose top items are all hidden, or that has none, shows no bar and takes no height.
bool TCustomForm::MenuBarShown() const {
    if (FMenu == nullptr) return false;
    const TMenuItem* Root = FMenu->Items();
    for (int32_t I = 0; I < Root->Count(); ++I)
        if (Root->Items(I)->Visible()) return true;
    return false;
}

// This is the height of the menu bar, and zero stands for no bar. PaintWindow and MenuBarMouse use
// FMenu without a null check when it is nonzero, so MenuChanged has to run whenever a live form
// loses its menu.
int32_t TCustomForm::ClientTop() const {
    return FClientTop;
}

void TCustomForm::MenuChanged() {
    const int32_t Top = MenuBarShown() ? MenuBarHeight() : 0;
    if (Top != FClientTop) {
        FClientTop = Top;
        ClientTopChanged();
    }
    // The window is redrawn even if the height stays the same, since the items of the bar may have
    // changed.
    if (HandleAllocated()) Win::InvalidateRect(Handle(), nullptr, Win::TRUE);
}

// The child windows move down (or up) with the client area, and the aligned controls take the
// new client area.
void TCustomForm::ClientTopChanged() {
    // Left and Top of a control count from below the bar, but its window is placed from the top of
    // the form's window. With a bar of 20, a child at Top 10 has its window at 30. Children
    // without a window yet are passed over.
    for (int32_t I = 0; I < ControlCount(); ++I)
        if (auto* Child = dynamic_cast<TWinControl*>(Controls(I));
            Child && Child->HandleAllocated())
            Win::SetWindowPos(Child->Handle(), nullptr, Child->Left(), Child->Top() + FClientTop, 0,
                              0, Win::SWP_NOSIZE | Win::SWP_NOZORDER | Win::SWP_NOACTIVATE);
    if (ComponentState().Contains(csLoading)) return; // Loaded aligns them
    Realign();
    // The client area has changed its height although the form's bounds have not, so the resize
    // handling is called by hand.
    Resize();
}

void TCustomForm::PaintWindow(Win::HDC DC) {
    if (FClientTop == 0) return;
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    PaintMenuBar(&Canvas, FMenu->Items(), Width(), TMenuLoop::BarSelected(this),
                 TMenuLoop::BarOpen());
    // The canvas only borrows the DC, so it is detached before the canvas goes out of scope.
    Canvas.SetHandle(nullptr);
}

// Returns true when the message is used up and must go no further. The range test relies on the
// mouse messages from WM_MOUSEMOVE to WM_MBUTTONDBLCLK having consecutive numbers; the wheel lies
// outside it.
bool TCustomForm::MenuBarMouse(TMessage& Message) {
    if (Message.Msg < Win::WM_MOUSEMOVE || Message.Msg > Win::WM_MBUTTONDBLCLK) return false;
    const Win::TPoint At =
        Win::Point(Win::GET_X_LPARAM(Message.LParam), Win::GET_Y_LPARAM(Message.LParam));
    // A running menu loop takes these messages wherever the pointer is, in screen coordinates, so
    // the form's controls get none of them meanwhile.
    if (TMenuLoop::Running()) {
        Win::TPoint OnScreen = At;
        Win::ClientToScreen(Handle(), &OnScreen);
        TMenuLoop::Mouse(Message.Msg, OnScreen);
        return true;
    }
    if (FClientTop == 0) return false;
    if (At.Y < FClientTop) {
        // The second of two quick presses arrives as a double click, so both open a menu. A
        // disabled item opens nothing, yet the message is still used up, as is any other in this
        // range over the bar.
        if (Message.Msg == Win::WM_LBUTTONDOWN || Message.Msg == Win::WM_LBUTTONDBLCLK)
            if (const int32_t Index = MenuBarItemAt(FMenu->Items(), At);
                Index >= 0 && FMenu->Items()->Items(Index)->Enabled())
                TMenuLoop::StartBar(this, Index, true);
        return true;
    }
    // The message is changed in place, so that the handling after it counts from below the bar:
    // with a bar of 20, a click at 50 becomes 30. The WORD casts keep the low 16 bits, so a
    // negative X seen during mouse capture survives the trip.
    Message.LParam =
        Win::MAKELPARAM(static_cast<Win::WORD>(At.X), static_cast<Win::WORD>(At.Y - FClientTop));
    return false;
}

void TCustomForm::Activate() {
    FOnActivate(this);
}

void TCustomForm::Deactivate() {
    FOnDeactivate(this);
}

void TCustomForm::SetActiveControl(TWinControl* Value) {
    if (Value == FActiveControl) return;
    // Null is accepted and clears the choice. While the form is loading, CanFocus is not asked,
    // but the control must already have this form as its parent form.
    if (Value != nullptr && (Value == this || GetParentForm(Value) != this ||
                             (!ComponentState().Contains(csLoading) && !Value->CanFocus())))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FActiveControl = Value;
    // An inactive form only remembers the control; WMActivate gives it the focus later.
    if (Value != nullptr && FActive && !ComponentState().Contains(csLoading)) Value->SetFocus();
}

// The fields change before the handlers run, because an exit handler may move the focus and so
// enter this method again. If leaving A for B makes A's handler focus C, FFocusedControl is C on
// return, and the test before DoEnter keeps B from being entered.
void TCustomForm::SetFocusedControl(TWinControl* Control) {
    if (Control == FFocusedControl) return;
    TWinControl* Previous = FFocusedControl;
    FFocusedControl = Control;
    // Focus on the form itself leaves FActiveControl as it was, to be used at the next activation;
    // a null Control clears it.
    if (Control != this) FActiveControl = Control;
    if (Previous != nullptr && Previous != this) Previous->DoExit();
    if (Control != nullptr && Control != this && FFocusedControl == Control) Control->DoEnter();
    BroadcastToControls(this, CM_FOCUSCHANGED, 0, reinterpret_cast<Win::LPARAM>(Control));
}

// The walk goes up from the remembered controls, so a panel that goes also clears an edit field
// focused inside it. The parent links must still be whole when this is called. No exit handler
// runs.
void TCustomForm::ControlGoing(TControl* Control) {
    auto Inside = [Control](TControl* C) {
        for (; C != nullptr; C = C->Parent())
            if (C == Control) return true;
        return false;
    };
    if (Inside(FActiveControl)) FActiveControl = nullptr;
    if (Inside(FFocusedControl)) FFocusedControl = nullptr;
}

// Tab moves the focus; the other dialog keys are offered to every control (a default or cancel
// button takes Enter or Esc).
// Ctrl+Tab goes to the focused control and its parents (a page control takes it), LParam
// carrying Shift in bit 0 and Ctrl in bit 1.
bool TCustomForm::DialogKey(uint16_t Key, TShiftState Shift) {
    if (Key == Win::VK_TAB && Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
        // The walk ends below the form, which is not asked itself. Ctrl+Shift+Tab is sent as 2 | 1
        // = 3.
        for (TWinControl* C = FActiveControl; C != nullptr && C != this; C = C->Parent())
            if (C->Perform(CM_DIALOGKEY, Key, 2 | (Shift.Contains(ssShift) ? 1 : 0)) != 0)
                return true;
        return false;
    }
    if (Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return false;
    if (Key != Win::VK_TAB)
        return BroadcastToControls(this, CM_DIALOGKEY, Key, Shift.Contains(ssShift) ? 1 : 0);
    // Shift+Tab goes backwards. Tab counts as handled even if the focus found nowhere to go.
    SelectNext(FActiveControl, !Shift.Contains(ssShift), true);
    return true;
}

// Activation gives the focus back to the active control (or the first that takes it).
void TCustomForm::WMActivate(TMessage& Message) {
    const bool Active = TWMActivate(Message).Active() != Win::WA_INACTIVE;
    // A repeated message with the same state is dropped, so OnActivate and OnDeactivate run once
    // for each change.
    if (Active == FActive) return;
    FActive = Active;
    if (!Active) {
        Deactivate();
        return;
    }
    // The remembered control may have been disabled or hidden since, so it is tested again before
    // the tab order is searched for another.
    if (FActiveControl == nullptr || !FActiveControl->CanFocus()) {
        FActiveControl = nullptr;
        for (TWinControl* C : TabOrderList())
            if (C->TabStop() && C->CanFocus()) {
                FActiveControl = C;
                break;
            }
    }
    // The focus moves before OnActivate runs, so a handler that sets the focus itself has the last
    // word. With no control to take it, the form's own window does.
    Win::SetFocus(FActiveControl != nullptr ? FActiveControl->Handle() : Handle());
    Activate();
}

// The menu bar sees each message first, since it may shift the mouse position for what follows.
// Cases that return keep the message from the inherited handling; those that break pass it on.
void TCustomForm::WndProc(TMessage& Message) {
    if (MenuBarMouse(Message)) return;
    switch (Message.Msg) {
    case Win::WM_ERASEBKGND:
        if (FClientTop != 0) {
            // The whole window, bar included (ClientRect is the part under the bar).
            Win::HBRUSH Brush = Win::CreateSolidBrush(ColorToRGB(Color()));
            const Win::TRect Whole = Win::Rect(0, 0, Width(), Height());
            Win::FillRect(reinterpret_cast<Win::HDC>(Message.WParam), &Whole, Brush);
            Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(Brush));
            // A nonzero result tells the system that the background is already erased.
            Message.Result = 1;
            return;
        }
        break;
    case Win::WM_CAPTURECHANGED:
        if (TMenuLoop::BarSelected(this) >= 0)
            TMenuLoop::CaptureChanged(reinterpret_cast<Win::HWND>(Message.LParam));
        break;
    case Win::WM_ACTIVATE:
        WMActivate(Message);
        break;
    case Win::WM_DESTROY:
        // A window made anew starts inactive; with FActive still true, WMActivate would drop its
        // first activation as a repeat.
        FActive = false;
        break;
    case Win::WM_CLOSE:
        // Close decides what happens, and the message stops here because the system's default
        // handling would destroy the window without asking.
        Close();
        return;
    case CM_MODALRESULT:
        CMModalResult();
        return;
    case Win::WM_QUERYNEWPALETTE:
        Message.Result = PaletteChanged(true) ? 1 : 0;
        return;
    case Win::WM_PALETTECHANGED:
        // WParam is the window that caused the change. The form must not answer its own, or
        // realizing the palette would bring the same message again and again.
        if (reinterpret_cast<Win::HWND>(Message.WParam) != Handle()) PaletteChanged(false);
        return;
    default:
        break;
    }
    TWinControl::WndProc(Message);
}

// Climbs to the outermost parent and gives null if that is no form. A form without a parent is its
// own parent form, which is why SetActiveControl tests for the form itself separately.
TCustomForm* GetParentForm(TControl* Control) {
    if (Control == nullptr) return nullptr;
    while (Control->Parent() != nullptr)
        Control = Control->Parent();
    return dynamic_cast<TCustomForm*>(Control);
}

} // namespace Vcl
