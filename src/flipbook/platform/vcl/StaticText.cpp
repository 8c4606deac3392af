// TStaticText: its border, and the caption inside it.
#include <flipbook/platform/vcl/StaticText.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

namespace P = Published;

const TClassInfo TStaticText::ClassInfo = Publish<TStaticText>(
    "TStaticText", &TCustomLabelText::ClassInfo,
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

TStaticText::TStaticText(TComponent* AOwner) : TCustomLabelText(AOwner, true) {}

// The border is part of the size FittedBox works out, so the bounds are adjusted when the style
// changes. The repaint is asked for as well, since going from single to sunken changes the colours
// of a frame that is one pixel wide in both.
void TStaticText::SetBorderStyle(TStaticBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    AdjustBounds();
    Invalidate();
}

// With DT_SINGLELINE, carriage returns and line feeds in the caption do not break the line.
Win::UINT TStaticText::LineFormat() const {
    return Win::DT_SINGLELINE;
}

// The one-line caption plus the border on each side.
Win::TRect TStaticText::FittedBox(const std::string& Text) const {
    // Measuring starts from an empty rectangle, so Right and Bottom of the result are the text's
    // own width and height. With a border of 1, a text of 40 by 13 needs a box of 42 by 15.
    const Win::TRect Needed = MeasureCaption(Font(), Text, Win::Rect(0, 0, 0, 0), TextFormat());
    return Win::Rect(0, 0, Needed.Right + 2 * BorderWidth(), Needed.Bottom + 2 * BorderWidth());
}

void TStaticText::Paint() {
    TCanvas* C = Canvas();
    // Frame3D draws along the edge of Box and moves it inwards by the frame's width, so the
    // caption drawn afterwards lies inside the border. With sbsNone neither frame is drawn and the
    // caption has the whole client area.
    Win::TRect Box = ClientRect();
    if (FBorderStyle == sbsSingle) Frame3D(C, Box, clWindowFrame, clWindowFrame, 1);
    if (FBorderStyle == sbsSunken) Frame3D(C, Box, clBtnShadow, clBtnHighlight, 1);
    C->SetFont(Font());
    // The same TextFormat is used here as in FittedBox; if the two differed, the measured box
    // would not suit the drawn text.
    DrawCaption(C, Caption(), Box, TextFormat(), Enabled());
}

} // namespace Vcl
