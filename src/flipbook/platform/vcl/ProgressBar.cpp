// TProgressBar: its range, position and blocks.
#include <flipbook/platform/vcl/ProgressBar.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <algorithm>

namespace Vcl {

namespace P = Published;

// Keeps a position inside a range and paints the share reached as a solid bar or a row of blocks.
// The range setters hold FMin <= FPosition <= FMax, whatever order the bounds arrive in. A setter
// that changes nothing returns early; otherwise it only marks the control for repainting. Paint
// then asks FilledLength for the share in pixels, so no pixel length is stored.
const TClassInfo TProgressBar::ClassInfo = Publish<TProgressBar>(
    "TProgressBar", &TCustomControl::ClassInfo,
    {
        P::Align(),
        P::Anchors(),
        P::DragCursor(),
        P::DragMode(),
        P::Enabled(),
        Prop::Integer("Min", &TProgressBar::Min, &TProgressBar::SetMin, 0),
        Prop::Integer("Max", &TProgressBar::Max, &TProgressBar::SetMax, 100),
        Prop::Enum("Orientation", {"pbHorizontal", "pbVertical"}, &TProgressBar::Orientation,
                   &TProgressBar::SetOrientation, pbHorizontal),
        P::ParentShowHint(),
        P::PopupMenu(),
        Prop::Integer("Position", &TProgressBar::Position, &TProgressBar::SetPosition, 0),
        Prop::Boolean("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth, false),
        Prop::Integer("Step", &TProgressBar::Step, &TProgressBar::SetStep, 10),
        P::ShowHint(),
        P::TabOrder(),
        P::TabStop(false),
        P::Visible(true),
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

TProgressBar::TProgressBar(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 150, 16);
    SetColor(clBtnFace);
}

// A form sets Min and Max one after the other: the position follows, the other bound stays.
void TProgressBar::SetMin(int32_t Value) {
    if (Value == FMin) return;
    FMin = Value;
    // A minimum above the maximum pulls the maximum up with it, because std::clamp needs ordered
    // bounds. Min 150 on the range 0..100 gives 150..150 and position 150.
    FMax = std::max(FMax, FMin);
    FPosition = std::clamp(FPosition, FMin, FMax);
    Invalidate();
}

void TProgressBar::SetMax(int32_t Value) {
    if (Value == FMax) return;
    FMax = Value;
    // The mirror of SetMin: Max -5 on the range 0..100 gives -5..-5.
    FMin = std::min(FMin, FMax);
    FPosition = std::clamp(FPosition, FMin, FMax);
    Invalidate();
}

void TProgressBar::SetPosition(int32_t Value) {
    // Clamping before the comparison means that a value past the end costs no repaint when the bar
    // is already full.
    Value = std::clamp(Value, FMin, FMax);
    if (Value == FPosition) return;
    FPosition = Value;
    Invalidate();
}

void TProgressBar::SetSmooth(bool Value) {
    if (Value == FSmooth) return;
    FSmooth = Value;
    Invalidate();
}

void TProgressBar::SetOrientation(TProgressBarOrientation Value) {
    if (Value == FOrientation) return;
    FOrientation = Value;
    Invalidate();
}

int32_t TProgressBar::FilledLength() const {
    // The 2 is the frame, one pixel on each side, which Paint draws first.
    const int32_t Inside = (FOrientation == pbHorizontal ? Width() : Height()) - 2;
    if (FMax == FMin || Inside <= 0) return 0;
    // Multiplying before dividing keeps the fraction, and 64 bits hold the product and the
    // differences. A width of 150 at position 50 of 0..100 gives 148 * 50 / 100 = 74.
    return static_cast<int32_t>(static_cast<int64_t>(Inside) *
                                (static_cast<int64_t>(FPosition) - FMin) /
                                (static_cast<int64_t>(FMax) - FMin));
}

void TProgressBar::Paint() {
    TCanvas* C = Canvas();
    Win::TRect R = ClientRect();
    Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
    C->Brush()->SetColor(Color());
    C->FillRect(R);
    const bool Horizontal = FOrientation == pbHorizontal;
    const int32_t Filled = FilledLength();
    C->Brush()->SetColor(clHighlight);
    // Bar pieces along the inside: From..To pixels from the start (left, or bottom).
    auto Piece = [&](int32_t From, int32_t To) {
        if (Horizontal)
            C->FillRect(Win::Rect(R.Left + From, R.Top, R.Left + To, R.Bottom));
        else
            C->FillRect(Win::Rect(R.Left, R.Bottom - To, R.Right, R.Bottom - From));
    };
    if (FSmooth) {
        Piece(0, Filled);
        return;
    }
    const int32_t Thickness = Horizontal ? R.Bottom - R.Top : R.Right - R.Left;
    // A block is two thirds as long as the bar is thick, and at least one pixel so that the loop
    // below draws something on a very thin bar.
    const int32_t Block = std::max(Thickness * 2 / 3, 1);
    // Only whole blocks are drawn, two pixels apart. With thickness 14 a block is 9 long, and 74
    // filled pixels hold six, the last from 55 to 64; the next would end at 75.
    for (int32_t From = 0; From + Block <= Filled; From += Block + 2)
        Piece(From, From + Block);
}

} // namespace Vcl
