// TGroupBox: its etched frame, caption and accelerator.
#include <flipbook/platform/vcl/GroupBox.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

namespace P = Published;

// Draws an etched frame with the caption set into its top edge, keeps child controls inside that
// frame and moves the focus into the group on the caption's accelerator. CaptionHeight is the
// shared measure: AlignControls uses it to reserve the strip above the children, and Paint uses it
// to run the frame's top line through the middle of the text. Paint needs its order, since the
// caption's background must cover a frame that is already drawn.
const TClassInfo TGroupBox::ClassInfo = Publish<TGroupBox>(
    "TGroupBox", &TCustomControl::ClassInfo,
    {
        P::Align(),           P::Anchors(),    P::Caption(),        P::Color(clWindow),
        P::DragCursor(),      P::DragMode(),   P::Enabled(),        P::ControlFont(),
        P::ParentColor(true), P::ParentFont(), P::ParentShowHint(), P::PopupMenu(),
        P::ShowHint(),        P::TabOrder(),   P::TabStop(false),   P::Visible(true),
        P::OnClick(),         P::OnDblClick(), P::OnDragDrop(),     P::OnDragOver(),
        P::OnEndDrag(),       P::OnEnter(),    P::OnExit(),         P::OnMouseDown(),
        P::OnMouseMove(),     P::OnMouseUp(),  P::OnStartDrag(),
    });

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 185, 105);
}

// Measures "0" rather than the caption, so the height depends on the font alone and the children
// stay put when the caption is emptied.
int32_t TGroupBox::CaptionHeight() const {
    return MeasureCaption(Font(), "0", Win::Rect(0, 0, 0, 0), Win::DT_SINGLELINE).Bottom;
}

// Rect is narrowed in place before the base class lays out the children. With a caption height of
// 13, (0, 0, 185, 105) becomes (2, 15, 183, 103).
void TGroupBox::AlignControls(TControl* AControl, Win::TRect& Rect) {
    Rect =
        Win::Rect(Rect.Left + 2, Rect.Top + CaptionHeight() + 2, Rect.Right - 2, Rect.Bottom - 2);
    TCustomControl::AlignControls(AControl, Rect);
}

void TGroupBox::CaptionChanged() {
    TCustomControl::CaptionChanged();
    Invalidate();
}

void TGroupBox::Paint() {
    TCanvas* C = Canvas();
    const int32_t H = CaptionHeight();
    Win::TRect R = Win::Rect(0, H / 2 - 1, Width(), Height());
    Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
    // The same frame with its two colours swapped: shadow beside highlight reads as a groove.
    Frame3D(C, R, clBtnHighlight, clBtnShadow, 1);
    if (Caption().empty()) return;
    C->SetFont(Font());
    const Win::TRect Needed =
        MeasureCaption(Font(), Caption(), Win::Rect(8, 0, 8, H), Win::DT_SINGLELINE | Win::DT_LEFT);
    C->Brush()->SetColor(Color());
    // Blanks the frame line behind the text, which would otherwise show through it.
    C->FillRect(Needed);
    DrawCaption(C, Caption(), Needed, Win::DT_SINGLELINE | Win::DT_LEFT, Enabled());
}

void TGroupBox::WndProc(TMessage& Message) {
    // When the group cannot take the focus the message falls through to the base class. Otherwise
    // it is answered here with 1 and goes no further.
    if (Message.Msg == CM_DIALOGCHAR && IsAccel(static_cast<char>(Message.WParam), Caption()) &&
        CanFocus()) {
        SelectNext(nullptr, true, true);
        Message.Result = 1;
        return;
    }
    TCustomControl::WndProc(Message);
}

} // namespace Vcl
