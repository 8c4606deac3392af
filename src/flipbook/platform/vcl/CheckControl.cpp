// TCheckControl: the box beside the caption, and the caption's focus rectangle.
#include <flipbook/platform/vcl/CheckControl.h>

#include <flipbook/platform/vcl/ClassicLook.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

namespace {

constexpr int32_t CaptionGap = 4; // between the box and the caption

} // namespace

const TClassInfo TCheckControl::ClassInfo =
    Publish<TCheckControl>("TCheckControl", &TButtonControl::ClassInfo, {});

TCheckControl::TCheckControl(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 97, 17);
}

void TCheckControl::SetAlignment(TLeftRight Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

void TCheckControl::Paint() {
    TCanvas* C = Canvas();
    const int32_t Size = BoxSize();
    // The alignment names the side of the caption: taRightJustify puts the box at the left edge
    // and the caption to its right.
    const bool BoxLeft = FAlignment == taRightJustify;
    PaintBox(BoxLeft ? 0 : Width() - Size, (Height() - Size) / 2);
    C->SetFont(Font());
    // With a width of 97 and a box of 13, the caption gets 17 to 97 when the box is on the left,
    // and 0 to 80 when it is on the right.
    const Win::TRect Text = BoxLeft ? Win::Rect(Size + CaptionGap, 0, Width(), Height())
                                    : Win::Rect(0, 0, Width() - Size - CaptionGap, Height());
    DrawCaption(C, Caption(), Text, Win::DT_LEFT | Win::DT_VCENTER | Win::DT_SINGLELINE, Enabled());
    if (!Focused()) return;
    // A single space stands in for an empty caption, so the focus rectangle keeps the height of a
    // line. Measuring from a zero rectangle makes Right the width and Bottom the height.
    const Win::TRect Needed = MeasureCaption(Font(), Caption().empty() ? " " : Caption(),
                                             Win::Rect(0, 0, 0, 0), Win::DT_SINGLELINE);
    const int32_t Top = (Height() - Needed.Bottom) / 2;
    DrawFocusDots(
        C, Win::Rect(Text.Left - 1, Top - 1, Text.Left + Needed.Right + 1, Top + Needed.Bottom + 1),
        clBtnText);
}

} // namespace Vcl
