// TCheckBox: its three states and its box.
#include <flipbook/platform/vcl/CheckBox.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

namespace Vcl {

namespace P = Published;

const TClassInfo TCheckBox::ClassInfo = Publish<TCheckBox>(
    "TCheckBox", &TCheckControl::ClassInfo,
    {
        P::Align(),
        P::Anchors(),
        Prop::Enum("Alignment", {"taLeftJustify", "taRightJustify"}, &TCheckBox::Alignment,
                   &TCheckBox::SetAlignment, taRightJustify),
        Prop::Boolean("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed, false),
        P::Caption(),
        Prop::Boolean("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false),
        P::Color(clWindow),
        P::DragCursor(),
        P::DragMode(),
        P::Enabled(),
        P::ControlFont(),
        P::ParentColor(true),
        P::ParentFont(),
        P::ParentShowHint(),
        P::PopupMenu(),
        P::ShowHint(),
        Prop::Enum("State", {"cbUnchecked", "cbChecked", "cbGrayed"}, &TCheckBox::State,
                   &TCheckBox::SetState, cbUnchecked),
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

TCheckBox::TCheckBox(TComponent* AOwner) : TCheckControl(AOwner) {}

// Setting the present state again does nothing, so Changed runs only for a real change. The
// repaint is requested before Changed, after FState already holds the new value.
void TCheckBox::SetState(TCheckBoxState Value) {
    if (Value == FState) return;
    FState = Value;
    Invalidate();
    Changed();
}

// With AllowGrayed the cycle is unchecked, grayed, checked, unchecked; without it, grayed is
// skipped. A grayed state that was set by code still moves on to checked, even when AllowGrayed is
// false.
void TCheckBox::Toggle() {
    switch (FState) {
    case cbUnchecked:
        SetState(FAllowGrayed ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    }
}

namespace {

// The check mark, 7 x 7, one pixel inside the box's 9 x 9 field.
constexpr const char* CheckMark[7] = {
    "......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X....",
};

} // namespace

// A sunken 13 x 13 box: the window colour inside (the button face while pressed, grayed or
// disabled), the mark in the window text colour (the shadow colour when grayed or disabled).
void TCheckBox::PaintBox(int32_t X, int32_t Y) {
    TCanvas* C = Canvas();
    Win::TRect R = Win::Bounds(X, Y, 13, 13);
    // DrawEdge shrinks R by two pixels on each side, so a box at (0, 2) leaves the 9 x 9 field
    // from (2, 4) to (11, 13). It also leaves the brush style solid, which the colour changes
    // below rely on.
    DrawEdge(C, R, TEdgeKind::Sunken);
    const bool Dim = FState == cbGrayed || !Enabled();
    C->Brush()->SetColor(Dim || Pressed() ? clBtnFace : clWindow);
    C->FillRect(R);
    // The field is filled before this return, so an unchecked box still erases an old mark.
    if (FState == cbUnchecked) return;
    // Checked and grayed share the same mark; only the colour tells them apart.
    C->Brush()->SetColor(Dim ? clBtnShadow : clWindowText);
    // Each X in the pattern becomes a fill of one pixel. With R.Left = 2 the columns land on 3 to
    // 9, which leaves one free pixel at either side of the field.
    for (int32_t Row = 0; Row < 7; ++Row)
        for (int32_t Column = 0; Column < 7; ++Column)
            if (CheckMark[Row][Column] == 'X')
                C->FillRect(Win::Bounds(R.Left + 1 + Column, R.Top + 1 + Row, 1, 1));
}

} // namespace Vcl
