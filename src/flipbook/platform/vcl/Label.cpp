// TLabel: drawing the caption, fitting the bounds to it, and its accelerator.
#include <flipbook/platform/vcl/Label.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

namespace P = Published;

const TClassInfo TLabel::ClassInfo = Publish<TLabel>(
    "TLabel", &TCustomControl::ClassInfo,
    {
        P::Align(),
        P::Anchors(),
        Prop::Enum("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"}, &TLabel::Alignment,
                   &TLabel::SetAlignment, taLeftJustify),
        Prop::Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true),
        P::Caption(),
        P::Color(clWindow),
        P::DragCursor(),
        P::DragMode(),
        P::Enabled(),
        Prop::Component("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl),
        P::ControlFont(),
        P::ParentColor(true),
        P::ParentFont(),
        P::ParentShowHint(),
        P::PopupMenu(),
        Prop::Boolean("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar, true),
        P::ShowHint(),
        Prop::Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false),
        Prop::Enum("Layout", {"tlTop", "tlCenter", "tlBottom"}, &TLabel::Layout, &TLabel::SetLayout,
                   tlTop),
        P::Visible(true),
        Prop::Boolean("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false),
        P::OnClick(),
        P::OnDblClick(),
        P::OnDragDrop(),
        P::OnDragOver(),
        P::OnEndDrag(),
        P::OnMouseDown(),
        P::OnMouseMove(),
        P::OnMouseUp(),
        P::OnStartDrag(),
    });

TLabel::TLabel(TComponent* AOwner) : TCustomControl(AOwner) {
    LeaveTabOrder();
    SetBounds(0, 0, 65, 17);
    // The bounds follow the font.
    Font()->OnChange = [this, Previous = Font()->OnChange](TObject* Sender) {
        Previous(Sender);
        AdjustBounds();
    };
}

void TLabel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout Value) {
    if (Value == FLayout) return;
    FLayout = Value;
    Invalidate();
}

void TLabel::SetWordWrap(bool Value) {
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetAutoSize(bool Value) {
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    AdjustBounds();
}

void TLabel::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    Invalidate();
}

void TLabel::SetShowAccelChar(bool Value) {
    if (Value == FShowAccelChar) return;
    FShowAccelChar = Value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetFocusControl(TWinControl* Value) {
    if (Value == FFocusControl) return;
    if (FFocusControl != nullptr) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

// A transparent label repaints the parent under it, which repaints the label after.
void TLabel::Invalidate() {
    if (FTransparent)
        InvalidateInParent();
    else
        TCustomControl::Invalidate();
}

void TLabel::Loaded() {
    TCustomControl::Loaded();
    AdjustBounds();
}

void TLabel::CaptionChanged() {
    TCustomControl::CaptionChanged();
    AdjustBounds();
    Invalidate();
}

void TLabel::EnabledChanged() {
    TCustomControl::EnabledChanged();
    Invalidate();
}

Win::UINT TLabel::TextFormat() const {
    static constexpr Win::UINT Alignments[] = {Win::DT_LEFT, Win::DT_RIGHT, Win::DT_CENTER};
    return Alignments[FAlignment] | (FWordWrap ? Win::DT_WORDBREAK : 0) |
           (FShowAccelChar ? 0 : Win::DT_NOPREFIX);
}

// An empty caption (or a lone '&') is measured as a space, so that the label keeps a height.
void TLabel::AdjustBounds() {
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
    std::string Text = Caption();
    if (Text.empty() || (FShowAccelChar && Text == "&")) Text += ' ';
    const Win::TRect Needed =
        MeasureCaption(Font(), Text, Win::Rect(0, 0, Width(), 0), TextFormat());
    const int32_t NewWidth = FWordWrap ? Width() : Needed.Right;
    const int32_t NewLeft = FAlignment == taRightJustify ? Left() + Width() - NewWidth : Left();
    SetBounds(NewLeft, Top(), NewWidth, Needed.Bottom);
}

void TLabel::Paint() {
    TCanvas* C = Canvas();
    C->SetFont(Font());
    const Win::TRect Client = ClientRect();
    Win::TRect Box = Client;
    if (FLayout != tlTop) {
        const Win::TRect Needed =
            MeasureCaption(Font(), Caption(), Win::Rect(0, 0, Width(), 0), TextFormat());
        const int32_t Room = Client.Bottom - Needed.Bottom;
        Box.Top += FLayout == tlCenter ? Room / 2 : Room;
    }
    DrawCaption(C, Caption(), Box, TextFormat(), Enabled());
}

void TLabel::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case Win::WM_ERASEBKGND:
        if (FTransparent) {
            Message.Result = 1;
            return;
        }
        break;
    case CM_DIALOGCHAR:
        if (FFocusControl != nullptr && Enabled() && FShowAccelChar &&
            IsAccel(static_cast<char>(Message.WParam), Caption()) && FFocusControl->CanFocus()) {
            FFocusControl->SetFocus();
            Message.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    TCustomControl::WndProc(Message);
}

} // namespace Vcl
