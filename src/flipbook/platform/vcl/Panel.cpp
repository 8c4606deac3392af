// TPanel: its bevels, border and caption.
#include <flipbook/platform/vcl/Panel.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

namespace P = Published;

namespace {

// Shared by BevelInner and BevelOuter; the names stand in the order of TBevelCut's values.
const std::vector<const char*> BevelNames = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};

} // namespace

const TClassInfo TPanel::ClassInfo = Publish<TPanel>(
    "TPanel", &TCustomControl::ClassInfo,
    {
        P::Align(),
        P::Anchors(),
        Prop::Enum("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"}, &TPanel::Alignment,
                   &TPanel::SetAlignment, taCenter),
        Prop::Enum("BevelInner", BevelNames, &TPanel::BevelInner, &TPanel::SetBevelInner, bvNone),
        Prop::Enum("BevelOuter", BevelNames, &TPanel::BevelOuter, &TPanel::SetBevelOuter, bvRaised),
        Prop::Integer("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1),
        Prop::Integer("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, 0),
        P::Caption(),
        P::Color(clBtnFace),
        P::DragCursor(),
        P::DragMode(),
        P::Enabled(),
        P::ControlFont(),
        P::ParentColor(false),
        P::ParentFont(),
        P::ParentShowHint(),
        P::PopupMenu(),
        P::ShowHint(),
        P::TabOrder(),
        P::TabStop(false),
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

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

// For changes to the bevels or the border, which alter both the look and the room left for child
// controls; a repaint alone would leave aligned children at the old inset.
void TPanel::Changed() {
    Invalidate();
    Realign();
}

void TPanel::SetBevelInner(TBevelCut Value) {
    if (Value == FBevelInner) return;
    FBevelInner = Value;
    Changed();
}

void TPanel::SetBevelOuter(TBevelCut Value) {
    if (Value == FBevelOuter) return;
    FBevelOuter = Value;
    Changed();
}

void TPanel::SetBevelWidth(int32_t Value) {
    // Limited before the comparison, so setting 0 on a panel with width 1 counts as no change.
    Value = std::max(Value, 1);
    if (Value == FBevelWidth) return;
    FBevelWidth = Value;
    Changed();
}

void TPanel::SetBorderWidth(int32_t Value) {
    Value = std::max(Value, 0);
    if (Value == FBorderWidth) return;
    FBorderWidth = Value;
    Changed();
}

void TPanel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    // Only the caption moves, so the children need no new alignment.
    Invalidate();
}

void TPanel::AlignControls(TControl* AControl, Win::TRect& Rect) {
    // The bevels and the border come off every side, as Paint draws them. With BorderWidth 3,
    // BevelWidth 2 and both bevels on, the inset is 3 + 2 + 2 = 7, and a client area of 185 x 41
    // leaves (7, 7, 178, 34) for aligned children.
    const int32_t Inset = FBorderWidth + (FBevelOuter != bvNone ? FBevelWidth : 0) +
                          (FBevelInner != bvNone ? FBevelWidth : 0);
    Rect = Win::Rect(Rect.Left + Inset, Rect.Top + Inset, Rect.Right - Inset, Rect.Bottom - Inset);
    TCustomControl::AlignControls(AControl, Rect);
}

void TPanel::CaptionChanged() {
    TCustomControl::CaptionChanged();
    Invalidate();
}

void TPanel::Paint() {
    TCanvas* C = Canvas();
    Win::TRect R = ClientRect();
    // A bvSpace bevel is drawn in the panel's own colour, so it takes up room without being seen;
    // bvNone takes none.
    auto Bevel = [&](TBevelCut Cut) {
        if (Cut == bvNone) return;
        const TColor Top = Cut == bvLowered  ? clBtnShadow
                           : Cut == bvRaised ? clBtnHighlight
                                             : Color();
        const TColor Bottom = Cut == bvLowered  ? clBtnHighlight
                              : Cut == bvRaised ? clBtnShadow
                                                : Color();
        Frame3D(C, R, Top, Bottom, FBevelWidth);
    };
    // From the outside in: each Frame3D draws along the edge of R and shrinks it, so the order
    // sets the nesting, and the fill and the caption get only what is left inside.
    Bevel(FBevelOuter);
    Frame3D(C, R, Color(), Color(), FBorderWidth);
    Bevel(FBevelInner);
    C->Brush()->SetColor(Color());
    C->FillRect(R);
    // Indexed by TAlignment, so the order must stay left, right, centre, as in the published
    // names.
    static constexpr Win::UINT Alignments[] = {Win::DT_LEFT, Win::DT_RIGHT, Win::DT_CENTER};
    C->SetFont(Font());
    DrawCaption(C, Caption(), R, Alignments[FAlignment] | Win::DT_VCENTER | Win::DT_SINGLELINE,
                Enabled());
}

} // namespace Vcl
