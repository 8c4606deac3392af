// TControl's mouse input: the mouse events, clicks and double clicks, capture while a button is
// held, and the popup menu of a right click.
#include <flipbook/platform/vcl/Controls.h>

#include <flipbook/platform/vcl/DragDrop.h>
#include <flipbook/platform/vcl/Hints.h>
#include <flipbook/platform/vcl/Menus.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

namespace {

// Turns the window's mouse messages into the control's mouse methods and events. MouseMessage
// sorts each message: a drag session sees it first, a disabled control swallows it, and what is
// left goes to MouseMove, ButtonDown or ButtonUp. The two button methods share the mouse capture
// and FClicked, which a left press sets and the release uses up to decide on a click. Handlers
// therefore run in a fixed order: DblClick before MouseDown, and Click before MouseUp.
TShiftState MouseShiftState(Win::WPARAM Keys) {
    TShiftState Shift;
    if ((Keys & Win::MK_SHIFT) != 0) Shift.Include(ssShift);
    if ((Keys & Win::MK_CONTROL) != 0) Shift.Include(ssCtrl);
    if ((Keys & Win::MK_LBUTTON) != 0) Shift.Include(ssLeft);
    if ((Keys & Win::MK_RBUTTON) != 0) Shift.Include(ssRight);
    if ((Keys & Win::MK_MBUTTON) != 0) Shift.Include(ssMiddle);
    if (Win::GetKeyState(Win::VK_MENU) < 0) Shift.Include(ssAlt);
    return Shift;
}

// The macros sign-extend each 16-bit half, so a captured mouse to the left of the control gives a
// negative X: a low word of 0xFFFB reads as -5.
Win::TPoint MessagePoint(const TMessage& Message) {
    return Win::Point(Win::GET_X_LPARAM(Message.LParam), Win::GET_Y_LPARAM(Message.LParam));
}

// The right and bottom edges are outside: in a client area 75 wide, X = 74 is in and X = 75 is
// not.
bool Inside(const Win::TRect& R, Win::TPoint P) {
    return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

bool IsMouseMessage(Win::UINT Msg) {
    return Msg >= Win::WM_MOUSEMOVE && Msg <= Win::WM_MBUTTONDBLCLK;
}

} // namespace

// True means the message is finished with, and WndProc then skips DefaultHandler. The cases that
// still need the default handling call it at the end of this method.
bool TControl::MouseMessage(TMessage& Message) {
    if (Message.Msg == Win::WM_CONTEXTMENU) {
        ContextPopup(Message);
        return true;
    }
    if (!IsMouseMessage(Message.Msg)) return false;
    // Asked before the enabled test; a message the session takes causes no mouse event, hint
    // tracking or default handling.
    if (TDragSession::SourceMessage(this, Message)) return true;
    // A disabled control (or one inside a disabled parent) hears nothing.
    if (!EnabledWithParents()) return true;
    THintTracker::MouseMessage(this, Message.Msg);
    const Win::TPoint At = MessagePoint(Message);
    switch (Message.Msg) {
    case Win::WM_MOUSEMOVE:
        MouseMove(MouseShiftState(Message.WParam), At.X, At.Y);
        break;
    case Win::WM_LBUTTONDOWN:
    case Win::WM_LBUTTONDBLCLK:
        ButtonDown(Message, mbLeft, Message.Msg == Win::WM_LBUTTONDBLCLK);
        break;
    case Win::WM_RBUTTONDOWN:
    case Win::WM_RBUTTONDBLCLK:
        ButtonDown(Message, mbRight, Message.Msg == Win::WM_RBUTTONDBLCLK);
        break;
    case Win::WM_MBUTTONDOWN:
    case Win::WM_MBUTTONDBLCLK:
        ButtonDown(Message, mbMiddle, Message.Msg == Win::WM_MBUTTONDBLCLK);
        break;
    case Win::WM_LBUTTONUP:
        ButtonUp(Message, mbLeft);
        break;
    case Win::WM_RBUTTONUP:
        ButtonUp(Message, mbRight);
        // The context menu follows the release, as the system's default handling would make it.
        {
            const Win::TPoint ScreenPoint = ClientToScreen(At);
            // The casts keep the low 16 bits and MessagePoint restores the sign: X = -100 travels
            // as 0xFF9C and is read back as -100.
            Perform(Win::WM_CONTEXTMENU, 0,
                    Win::MAKELPARAM(static_cast<Win::WORD>(ScreenPoint.X),
                                    static_cast<Win::WORD>(ScreenPoint.Y)));
        }
        // Leaves out DefaultHandler, which could ask for the context menu a second time.
        return true;
    case Win::WM_MBUTTONUP:
        ButtonUp(Message, mbMiddle);
        break;
    default:
        break;
    }
    DefaultHandler(Message);
    return true;
}

void TControl::ButtonDown(TMessage& Message, TMouseButton Button, bool Double) {
    // With automatic dragging a left press only starts the drag: no focus, capture, FClicked or
    // MouseDown follows from it.
    if (Button == mbLeft && FDragMode == dmAutomatic) {
        BeginDrag(true);
        return;
    }
    // A press on a control that takes the focus gives it the focus.
    if (auto* Windowed = dynamic_cast<TWinControl*>(this))
        if (Windowed->TabStop() && !Windowed->Focused() && Windowed->CanFocus())
            Windowed->SetFocus();
    // With the capture held, the release comes to this window even when the mouse has left it, so
    // ButtonUp can finish the press.
    SetMouseCapture(true);
    TShiftState Shift = MouseShiftState(Message.WParam);
    if (Button == mbLeft) {
        // spPress only arms the click, spDblClick only calls DblClick, and any other answer does
        // both.
        const TSecondPress Second = Double ? SecondPress() : spPress;
        if (Second != spPress) DblClick();
        if (Second != spDblClick) FClicked = true;
    }
    if (Double) Shift.Include(ssDouble);
    const Win::TPoint At = MessagePoint(Message);
    MouseDown(Button, Shift, At.X, At.Y);
}

void TControl::ButtonUp(TMessage& Message, TMouseButton Button) {
    SetMouseCapture(false);
    const Win::TPoint At = MessagePoint(Message);
    // A click is a press and a release on the control.
    if (Button == mbLeft && FClicked) {
        // Cleared whether or not the release is inside, and before Click, so a handler that runs a
        // message loop does not find the click still armed.
        FClicked = false;
        if (Inside(ClientRect(), At)) Click();
    }
    MouseUp(Button, MouseShiftState(Message.WParam), At.X, At.Y);
}

// lParam is the screen point, (-1, -1) when the menu was asked for from the keyboard. A control
// without a popup menu hands the request to its parent.
void TControl::ContextPopup(TMessage& Message) {
    if (!EnabledWithParents()) return;
    Win::TPoint At = MessagePoint(Message);
    if (At.X == -1 && At.Y == -1) At = ClientToScreen(Win::Point(0, 0));
    if (FPopupMenu != nullptr && FPopupMenu->AutoPopup()) {
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(At.X, At.Y);
        Message.Result = 1;
        return;
    }
    if (FParent != nullptr)
        Message.Result = FParent->Perform(Win::WM_CONTEXTMENU, Message.WParam, Message.LParam);
}

// HandleAllocated is tested first, as without a window a null capture could compare equal to a
// null handle.
bool TControl::MouseCapture() const {
    const auto* Windowed = dynamic_cast<const TWinControl*>(this);
    return Windowed != nullptr && Windowed->HandleAllocated() &&
           Win::GetCapture() == Windowed->FHandle;
}

// Does nothing for a control without a window. As Value is compared with MouseCapture, a release
// leaves alone a capture that another window holds.
void TControl::SetMouseCapture(bool Value) {
    auto* Windowed = dynamic_cast<TWinControl*>(this);
    if (Windowed == nullptr || Value == MouseCapture()) return;
    if (Value)
        Win::SetCapture(Windowed->Handle());
    else
        Win::ReleaseCapture();
}

void TControl::Click() {
    FOnClick(this);
}

void TControl::DblClick() {
    FOnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    FOnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
    FOnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    FOnMouseUp(this, Button, Shift, X, Y);
}

} // namespace Vcl
