// TButton: pressing and clicking, default and cancel buttons, accelerators, and its look.
#include <flipbook/platform/vcl/Button.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>
#include <flipbook/platform/vcl/Forms.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

namespace P = Published;

const TClassInfo TButton::ClassInfo = Publish<TButton>(
    "TButton", &TButtonControl::ClassInfo,
    {
        P::Align(),
        P::Anchors(),
        Prop::Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false),
        P::Caption(),
        Prop::Boolean("Default", &TButton::Default, &TButton::SetDefault, false),
        P::DragCursor(),
        P::DragMode(),
        P::Enabled(),
        P::ControlFont(),
        Prop::Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, mrNone),
        P::ParentFont(),
        P::ParentShowHint(),
        P::PopupMenu(),
        P::ShowHint(),
        P::TabOrder(),
        P::TabStop(true),
        P::Visible(true),
        P::OnClick(),
        P::OnDragDrop(),
        P::OnDragOver(),
        P::OnEndDrag(),
        P::OnEnter(),
        P::OnExit(),
        P::OnKeyDown(),
        P::OnKeyPress(),
        P::OnKeyUp(),
        P::OnMouseDown(),
        P::OnMouseMove(),
        P::OnMouseUp(),
        P::OnStartDrag(),
    });

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 75, 25);
    SetColor(clBtnFace);
}

void TButton::SetDefault(bool Value) {
    // The flag can change which button looks active, so only a real change repaints.
    if (Value == FDefault) return;
    FDefault = Value;
    Invalidate();
}

bool TButton::Active() const {
    const TCustomForm* Form = GetParentForm(const_cast<TButton*>(this));
    TWinControl* Focus = Form != nullptr ? Form->ActiveControl() : nullptr;
    // A focused button is the only active one; the default button counts while the focus is
    // elsewhere. With OK as default, focus on Cancel makes Cancel active, and focus in an edit
    // field makes OK active again.
    if (dynamic_cast<TButton*>(Focus) != nullptr) return Focus == this;
    return FDefault;
}

void TButton::Toggle() {
    // The form gets its result before Changed runs. mrNone leaves the form's result as it is.
    if (FModalResult != mrNone)
        if (TCustomForm* Form = GetParentForm(this)) Form->SetModalResult(FModalResult);
    Changed();
}

// Enter for the active button, Esc for a cancel button, neither with Shift held.
bool TButton::DialogKeyTaken(uint16_t Key, bool Shifted) {
    // A button that cannot take the focus ignores its keys too, so the key stays free for others.
    if (Shifted || !CanFocus()) return false;
    if (!((Key == Win::VK_RETURN && Active()) || (Key == Win::VK_ESCAPE && FCancel))) return false;
    Click();
    return true;
}

void TButton::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case CM_DIALOGKEY:
        // LParam carries the Shift state. A taken key answers 1 and ends here; any other goes on
        // to the inherited handling.
        if (DialogKeyTaken(static_cast<uint16_t>(Message.WParam), Message.LParam != 0)) {
            Message.Result = 1;
            return;
        }
        break;
    case CM_FOCUSCHANGED:
        // FShownActive is the state last painted. Comparing with it repaints just the buttons
        // whose look changes when the focus moves, usually the one losing the frame and the one
        // gaining it.
        if (Active() != FShownActive) Invalidate();
        break;
    default:
        break;
    }
    TButtonControl::WndProc(Message);
}

// The active button has a frame in the window frame colour; pressed, it shows a flat shadow
// inside that frame (or the pressed edge without one) and its caption one pixel down and right.
void TButton::Paint() {
    TCanvas* C = Canvas();
    Win::TRect R = ClientRect();
    // Recorded at each paint, since CM_FOCUSCHANGED relies on it matching what is on screen.
    FShownActive = Active();
    if (FShownActive) Frame3D(C, R, clWindowFrame, clWindowFrame, 1);
    if (Pressed() && FShownActive)
        Frame3D(C, R, clBtnShadow, clBtnShadow, 1);
    else
        DrawEdge(C, R, Pressed() ? TEdgeKind::Pressed : TEdgeKind::Raised);
    C->Brush()->SetColor(clBtnFace);
    // R has been narrowed by the frames drawn above, so the face fills only what they left.
    C->FillRect(R);
    C->SetFont(Font());
    // Starts again from the whole client area, not from R, so the caption stays put when the
    // active frame comes or goes.
    Win::TRect Text = ClientRect();
    if (Pressed()) Text = Win::Rect(Text.Left + 1, Text.Top + 1, Text.Right + 1, Text.Bottom + 1);
    DrawCaption(C, Caption(), Text, Win::DT_CENTER | Win::DT_VCENTER | Win::DT_SINGLELINE,
                Enabled());
    // The dots keep four pixels from each side: on a button of 75 x 25 they run round the
    // rectangle from 4, 4 to 71, 21. Unlike the caption, they do not move when the button is
    // pressed.
    if (Focused()) {
        const Win::TRect Client = ClientRect();
        DrawFocusDots(
            C, Win::Rect(Client.Left + 4, Client.Top + 4, Client.Right - 4, Client.Bottom - 4),
            clBtnText);
    }
}

} // namespace Vcl
