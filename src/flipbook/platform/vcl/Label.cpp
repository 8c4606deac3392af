// TLabel: its layout and word wrapping.
#include <flipbook/platform/vcl/Label.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

namespace P = Published;

// Lays out and paints static text, wrapped or not, at the top, middle or bottom of the label.
// FittedBox and Paint measure with the same font, width and TextFormat that Paint draws with, so
// the computed size and the painted lines agree. A change of wrapping alters the size and so
// adjusts the bounds before repainting, while a change of layout only moves the text within them.
const TClassInfo TLabel::ClassInfo = Publish<TLabel>(
    "TLabel", &TCustomLabelText::ClassInfo,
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

TLabel::TLabel(TComponent* AOwner) : TCustomLabelText(AOwner, false) {
    LeaveTabOrder();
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

// Word breaking works against the width of the rectangle passed in, which is why the measuring
// calls hand over Width() rather than 0.
Win::UINT TLabel::LineFormat() const {
    return FWordWrap ? Win::DT_WORDBREAK : 0;
}

// With WordWrap the width stays and the height fits the wrapped lines.
Win::TRect TLabel::FittedBox(const std::string& Text) const {
    // The rectangle starts with no height, and the measured Bottom supplies it. If the text wraps
    // to two lines of 13 at a width of 100, the box is 100 by 26; unwrapped, the width is taken
    // from the text as well.
    const Win::TRect Needed =
        MeasureCaption(Font(), Text, Win::Rect(0, 0, Width(), 0), TextFormat());
    return Win::Rect(0, 0, FWordWrap ? Width() : Needed.Right, Needed.Bottom);
}

void TLabel::Paint() {
    TCanvas* C = Canvas();
    C->SetFont(Font());
    const Win::TRect Client = ClientRect();
    Win::TRect Box = Client;
    // Text at the top needs no offset, so the extra measuring is skipped.
    if (FLayout != tlTop) {
        const Win::TRect Needed =
            MeasureCaption(Font(), Caption(), Win::Rect(0, 0, Width(), 0), TextFormat());
        // With a client height of 60 and text 26 high, Room is 34: centred text starts at 17 and
        // bottom text at 34. Room is negative when the text is too tall, which moves the start
        // above the label, so bottom layout keeps the last lines in view.
        const int32_t Room = Client.Bottom - Needed.Bottom;
        Box.Top += FLayout == tlCenter ? Room / 2 : Room;
    }
    DrawCaption(C, Caption(), Box, TextFormat(), Enabled());
}

} // namespace Vcl
