// TStaticText: its border, caption, fitted bounds and accelerator.
#include <flipbook/platform/vcl/StaticText.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

namespace P = Published;

const TClassInfo TStaticText::ClassInfo = Publish<TStaticText>(
    "TStaticText", &TCustomControl::ClassInfo,
    {
        P::Align(),
        P::Anchors(),
        Prop::Enum("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"},
                   &TStaticText::Alignment, &TStaticText::SetAlignment, taLeftJustify),
        Prop::Boolean("AutoSize", &TStaticText::AutoSize, &TStaticText::SetAutoSize, true),
        Prop::Enum("BorderStyle", {"sbsNone", "sbsSingle", "sbsSunken"}, &TStaticText::BorderStyle,
                   &TStaticText::SetBorderStyle, sbsNone),
        P::Caption(),
        P::Color(clWindow),
        P::DragCursor(),
        P::DragMode(),
        P::Enabled(),
        Prop::Component("FocusControl", &TStaticText::FocusControl, &TStaticText::SetFocusControl),
        P::ControlFont(),
        P::ParentColor(true),
        P::ParentFont(),
        P::ParentShowHint(),
        P::PopupMenu(),
        Prop::Boolean("ShowAccelChar", &TStaticText::ShowAccelChar, &TStaticText::SetShowAccelChar,
                      true),
        P::ShowHint(),
        P::TabOrder(),
        P::TabStop(false),
        Prop::Boolean("Transparent", &TStaticText::Transparent, &TStaticText::SetTransparent, true),
        P::Visible(true),
        P::OnClick(),
        P::OnDblClick(),
        P::OnDragDrop(),
        P::OnDragOver(),
        P::OnEndDrag(),
        P::OnEnter(),
        P::OnExit(),
        P::OnMouseDown(),
        P::OnMouseMove(),
        P::OnMouseUp(),
        P::OnStartDrag(),
    });

TStaticText::TStaticText(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 65, 17);
    Font()->OnChange = [this, Previous = Font()->OnChange](TObject* Sender) {
        Previous(Sender);
        AdjustBounds();
    };
}

void TStaticText::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

void TStaticText::SetAutoSize(bool Value) {
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    AdjustBounds();
}

void TStaticText::SetBorderStyle(TStaticBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    AdjustBounds();
    Invalidate();
}

void TStaticText::SetShowAccelChar(bool Value) {
    if (Value == FShowAccelChar) return;
    FShowAccelChar = Value;
    AdjustBounds();
    Invalidate();
}

void TStaticText::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    Invalidate();
}

void TStaticText::SetFocusControl(TWinControl* Value) {
    if (Value == FFocusControl) return;
    if (FFocusControl != nullptr) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TStaticText::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TStaticText::Invalidate() {
    if (FTransparent)
        InvalidateInParent();
    else
        TCustomControl::Invalidate();
}

void TStaticText::Loaded() {
    TCustomControl::Loaded();
    AdjustBounds();
}

void TStaticText::CaptionChanged() {
    TCustomControl::CaptionChanged();
    AdjustBounds();
    Invalidate();
}

void TStaticText::EnabledChanged() {
    TCustomControl::EnabledChanged();
    Invalidate();
}

Win::UINT TStaticText::TextFormat() const {
    static constexpr Win::UINT Alignments[] = {Win::DT_LEFT, Win::DT_RIGHT, Win::DT_CENTER};
    return Alignments[FAlignment] | Win::DT_SINGLELINE | (FShowAccelChar ? 0 : Win::DT_NOPREFIX);
}

void TStaticText::AdjustBounds() {
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
    std::string Text = Caption();
    if (Text.empty() || (FShowAccelChar && Text == "&")) Text += ' ';
    const Win::TRect Needed = MeasureCaption(Font(), Text, Win::Rect(0, 0, 0, 0), TextFormat());
    const int32_t NewWidth = Needed.Right + 2 * BorderWidth();
    const int32_t NewLeft = FAlignment == taRightJustify ? Left() + Width() - NewWidth : Left();
    SetBounds(NewLeft, Top(), NewWidth, Needed.Bottom + 2 * BorderWidth());
}

void TStaticText::Paint() {
    TCanvas* C = Canvas();
    Win::TRect Box = ClientRect();
    if (FBorderStyle == sbsSingle) Frame3D(C, Box, clWindowFrame, clWindowFrame, 1);
    if (FBorderStyle == sbsSunken) Frame3D(C, Box, clBtnShadow, clBtnHighlight, 1);
    C->SetFont(Font());
    DrawCaption(C, Caption(), Box, TextFormat(), Enabled());
}

void TStaticText::WndProc(TMessage& Message) {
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
