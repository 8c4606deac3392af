// TSpeedButton: pressing, groups and the look.
#include <flipbook/platform/vcl/SpeedButton.h>

#include "GlyphCell.h"

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

namespace P = Published;

// GroupIndex stands before Down in the list. SetDown turns true into false while the group index
// is 0, so setting the two the other way round would lose the down state.
const TClassInfo TSpeedButton::ClassInfo = Publish<TSpeedButton>(
    "TSpeedButton", &TCustomControl::ClassInfo,
    {
        P::Align(),
        P::Anchors(),
        Prop::Boolean("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp, false),
        Prop::Integer("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex, 0),
        Prop::Boolean("Down", &TSpeedButton::Down, &TSpeedButton::SetDown, false),
        P::Caption(),
        P::Enabled(),
        Prop::Boolean("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat, false),
        P::ControlFont(),
        Prop::Object("Glyph", &TSpeedButton::Glyph),
        Prop::Integer("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs, 1),
        P::ParentFont(),
        P::ParentShowHint(),
        P::PopupMenu(),
        P::ShowHint(),
        P::Visible(true),
        P::OnClick(),
        P::OnDblClick(),
        P::OnMouseDown(),
        P::OnMouseMove(),
        P::OnMouseUp(),
    });

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TCustomControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
    SetBounds(0, 0, 23, 22);
    LeaveTabOrder(); // drawn only, as a graphic control is
    SetColor(clBtnFace);
    FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

TSpeedButton::~TSpeedButton() {
    // The handler points at this control and must not be called once its destruction has begun.
    FGlyph->OnChange = nullptr;
}

// A group is the speed buttons under one parent that share a group index other than 0. The button
// itself is left out, and without a parent or a group nothing is visited.
template <class F> void TSpeedButton::ForEachInGroup(F Visit) {
    if (FGroupIndex == 0 || Parent() == nullptr) return;
    for (int32_t I = 0; I < Parent()->ControlCount(); ++I) {
        auto* Other = dynamic_cast<TSpeedButton*>(Parent()->Controls(I));
        if (Other != nullptr && Other != this && Other->FGroupIndex == FGroupIndex) Visit(Other);
    }
}

void TSpeedButton::SetGroupIndex(int32_t Value) {
    if (Value == FGroupIndex) return;
    FGroupIndex = Value;
    // FDown is cleared directly, because SetDown(false) would refuse while AllowAllUp is false.
    if (Value == 0 && FDown) {
        FDown = false; // alone, whatever AllowAllUp says
        Invalidate();
    }
}

void TSpeedButton::SetDown(bool Value) {
    // A button outside a group cannot stay down, so a request for it counts as a request to be up.
    if (FGroupIndex == 0) Value = false;
    if (Value == FDown) return;
    if (FDown && !FAllowAllUp) return; // the group keeps one down
    FDown = Value;
    if (Value)
        ForEachInGroup([](TSpeedButton* Other) {
            // The others are released through the field, not through SetDown, which without
            // AllowAllUp would refuse to let the last one up. With A down, setting B down marks B
            // first and then lets A up.
            if (!Other->FDown) return;
            Other->FDown = false;
            Other->Invalidate();
        });
    Invalidate();
}

// The setting belongs to the group as a whole, so the new value is written to each member.
void TSpeedButton::SetAllowAllUp(bool Value) {
    FAllowAllUp = Value;
    ForEachInGroup([Value](TSpeedButton* Other) { Other->FAllowAllUp = Value; });
}

void TSpeedButton::SetFlat(bool Value) {
    if (Value == FFlat) return;
    FFlat = Value;
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int32_t Value) {
    // The lower limit also matters to Paint, which divides the glyph's width by this number.
    FNumGlyphs = std::clamp(Value, 1, 4);
    Invalidate();
}

void TSpeedButton::Click() {
    // Only a click made with the mouse changes the down state; Click called from code with no
    // button held leaves it alone. MouseUp clears FMouseHeld, so the toggle has to happen before
    // that. It also comes before the base's Click, which therefore runs with the new state already
    // set.
    if (FMouseHeld && FGroupIndex != 0) {
        // A button that is down without AllowAllUp stays down, yet the click is still passed on.
        if (!FDown)
            SetDown(true);
        else if (FAllowAllUp)
            SetDown(false);
    }
    TCustomControl::Click();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (Button == mbLeft) {
        FMouseHeld = true;
        FMouseOver = true;
        Invalidate();
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
    // The far edges are outside: in a button 23 pixels wide, X counts as over it from 0 to 22. The
    // state is followed only while the left button is held, and a repaint is asked for only when
    // the mouse crosses the border.
    const bool Over = X >= 0 && Y >= 0 && X < Width() && Y < Height();
    if (FMouseHeld && Over != FMouseOver) {
        FMouseOver = Over;
        Invalidate();
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

// The click (in the base's handling of the release) comes first, while the mouse still holds it.
void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (Button == mbLeft && FMouseHeld) {
        FMouseHeld = false;
        Invalidate();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TSpeedButton::Paint() {
    TCanvas* C = Canvas();
    Win::TRect R = ClientRect();
    if (Pressed())
        Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
    else if (!FFlat)
        DrawEdge(C, R, TEdgeKind::Raised);
    // The glyph and caption move one pixel down and right together while the button is pressed.
    const int32_t Shift = Pressed() ? 1 : 0;
    // The bitmap holds its cells side by side: 64 pixels with NumGlyphs 4 makes cells of 16, and
    // in a button 23 wide without a caption the cell starts at (23 - 16) / 2 = 3.
    const int32_t CellWidth = FGlyph->Empty() ? 0 : FGlyph->Width() / FNumGlyphs;
    const int32_t GlyphX = Caption().empty() ? (Width() - CellWidth) / 2 : 4;
    DrawGlyphCell(C, FGlyph.get(), FNumGlyphs, GlyphX + Shift,
                  (Height() - FGlyph->Height()) / 2 + Shift);
    if (Caption().empty()) return;
    C->SetFont(Font());
    // The client rectangle is taken afresh, because R was handed to the edge drawing, and the
    // caption is centred in the whole button.
    const Win::TRect Client = ClientRect();
    DrawCaption(C, Caption(),
                Win::Rect(Client.Left + Shift, Client.Top + Shift, Client.Right + Shift,
                          Client.Bottom + Shift),
                Win::DT_CENTER | Win::DT_VCENTER | Win::DT_SINGLELINE, Enabled());
}

} // namespace Vcl
