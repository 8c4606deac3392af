// TCustomLabelText: the caption's format, fitting the bounds to it, transparency and the
// accelerator.
#include <flipbook/platform/vcl/CustomLabelText.h>

#include <flipbook/platform/vcl/ClassicLook.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

// Keeps a label's bounds fitted to its caption and passes its accelerator on to another control.
// Changes to the caption, font, accelerator setting or automatic sizing all lead to AdjustBounds,
// which measures the text and resizes the control. Transparency decides who erases and repaints
// the background, and FFocusControl is the control that gets the focus when the accelerator is
// typed.
const TClassInfo TCustomLabelText::ClassInfo =
    Publish<TCustomLabelText>("TCustomLabelText", &TCustomControl::ClassInfo, {});

TCustomLabelText::TCustomLabelText(TComponent* AOwner, bool Transparent)
    : TCustomControl(AOwner), FTransparent(Transparent) {
    SetBounds(0, 0, 65, 17);
    // The bounds follow the font.
    Font()->OnChange = [this, Previous = Font()->OnChange](TObject* Sender) {
        Previous(Sender);
        AdjustBounds();
    };
}

void TCustomLabelText::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

void TCustomLabelText::SetAutoSize(bool Value) {
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    AdjustBounds();
}

void TCustomLabelText::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    Invalidate();
}

void TCustomLabelText::SetShowAccelChar(bool Value) {
    if (Value == FShowAccelChar) return;
    FShowAccelChar = Value;
    AdjustBounds();
    // Needed besides AdjustBounds, as the look of the text changes even when its bounds do not.
    Invalidate();
}

void TCustomLabelText::SetFocusControl(TWinControl* Value) {
    if (Value == FFocusControl) return;
    if (FFocusControl != nullptr) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TCustomLabelText::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

// A transparent control repaints the parent under it, which repaints the control after.
void TCustomLabelText::Invalidate() {
    if (FTransparent)
        InvalidateInParent();
    else
        TCustomControl::Invalidate();
}

void TCustomLabelText::Loaded() {
    // The inherited step comes first, because AdjustBounds does nothing while csLoading is set.
    TCustomControl::Loaded();
    AdjustBounds();
}

void TCustomLabelText::CaptionChanged() {
    TCustomControl::CaptionChanged();
    AdjustBounds();
    Invalidate();
}

void TCustomLabelText::EnabledChanged() {
    TCustomControl::EnabledChanged();
    Invalidate();
}

Win::UINT TCustomLabelText::TextFormat() const {
    // Indexed by FAlignment, so the entries must keep the order left, right, centre.
    static constexpr Win::UINT Alignments[] = {Win::DT_LEFT, Win::DT_RIGHT, Win::DT_CENTER};
    return Alignments[FAlignment] | LineFormat() | (FShowAccelChar ? 0 : Win::DT_NOPREFIX);
}

void TCustomLabelText::AdjustBounds() {
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
    std::string Text = Caption();
    // Text with nothing to draw gets a space, so the box keeps the height of a line.
    if (Text.empty() || (FShowAccelChar && Text == "&")) Text += ' ';
    const Win::TRect Box = FittedBox(Text);
    // Right-justified text keeps its right edge: at Left 100 and Width 65, a box 40 wide moves
    // Left to 125, and the edge stays at 165.
    const int32_t NewLeft = FAlignment == taRightJustify ? Left() + Width() - Box.Right : Left();
    SetBounds(NewLeft, Top(), Box.Right, Box.Bottom);
}

void TCustomLabelText::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case Win::WM_ERASEBKGND:
        if (FTransparent) {
            // A non-zero result tells Windows the background is done, so what the parent painted
            // stays visible.
            Message.Result = 1;
            return;
        }
        break;
    case CM_DIALOGCHAR:
        if (FFocusControl != nullptr && Enabled() && FShowAccelChar &&
            IsAccel(static_cast<char>(Message.WParam), Caption()) && FFocusControl->CanFocus()) {
            FFocusControl->SetFocus();
            // Ends the search in BroadcastToControls; otherwise the key is offered to the next
            // control.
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
