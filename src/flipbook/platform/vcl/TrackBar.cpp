// TTrackBar: its range and position, and its look.
#include <flipbook/platform/vcl/TrackBar.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

namespace P = Published;

namespace {

constexpr int32_t ChannelInset = 8; // from the ends and the top
constexpr int32_t ChannelThickness = 4;
// The width is odd so that the thumb reaches 5 pixels to either side of its centre.
constexpr int32_t ThumbWidth = 11;
constexpr int32_t ThumbHeight = 21;
constexpr int32_t ThumbTop = 2;
constexpr int32_t TickLength = 3;

} // namespace

const TClassInfo TTrackBar::ClassInfo = Publish<TTrackBar>(
    "TTrackBar", &TCustomControl::ClassInfo,
    {
        P::Align(),
        P::Anchors(),
        P::DragCursor(),
        P::DragMode(),
        P::Enabled(),
        // The designer writes Orientation, Frequency, Position, the selection and the ticks
        // always (they have no default).
        Prop::Integer("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize, 1),
        Prop::Integer("Max", &TTrackBar::Max, &TTrackBar::SetMax, 10),
        Prop::Integer("Min", &TTrackBar::Min, &TTrackBar::SetMin, 0),
        Prop::Enum("Orientation", {"trHorizontal", "trVertical"}, &TTrackBar::Orientation,
                   &TTrackBar::SetOrientation),
        P::ParentShowHint(),
        Prop::Integer("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize, 2),
        P::PopupMenu(),
        Prop::Integer("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency),
        Prop::Integer("Position", &TTrackBar::Position, &TTrackBar::SetPosition),
        Prop::Integer("SelEnd", &TTrackBar::SelEnd, &TTrackBar::SetSelEnd),
        Prop::Integer("SelStart", &TTrackBar::SelStart, &TTrackBar::SetSelStart),
        P::ShowHint(),
        P::TabOrder(),
        P::TabStop(true),
        Prop::Integer("ThumbLength", &TTrackBar::ThumbLength, &TTrackBar::SetThumbLength, 20),
        Prop::Enum("TickMarks", {"tmBottomRight", "tmTopLeft", "tmBoth"}, &TTrackBar::TickMarks,
                   &TTrackBar::SetTickMarks),
        Prop::Enum("TickStyle", {"tsNone", "tsAuto", "tsManual"}, &TTrackBar::TickStyle,
                   &TTrackBar::SetTickStyle),
        P::Visible(true),
        Prop::Event("OnChange", &TTrackBar::OnChange, &TTrackBar::SetOnChange),
        P::OnDragDrop(),
        P::OnDragOver(),
        P::OnEndDrag(),
        P::OnEnter(),
        P::OnExit(),
        P::OnKeyDown(),
        P::OnKeyPress(),
        P::OnKeyUp(),
        P::OnStartDrag(),
    });

TTrackBar::TTrackBar(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
}

// A form sets Min and Max one after the other: the position follows, the other bound stays.
void TTrackBar::SetMin(int32_t Value) {
    if (Value == FMin) return;
    FMin = Value;
    // Max moves if the new Min passes it: with 0 to 10, SetMin(20) makes both 20. FMin must never
    // exceed FMax, because std::clamp in SetPosition requires it.
    FMax = std::max(FMax, FMin);
    Invalidate();
    SetPosition(FPosition);
}

void TTrackBar::SetMax(int32_t Value) {
    if (Value == FMax) return;
    FMax = Value;
    FMin = std::min(FMin, FMax);
    Invalidate();
    // Setting the position to itself brings it back inside the new bounds, and OnChange is raised
    // if that moved it.
    SetPosition(FPosition);
}

void TTrackBar::SetPosition(int32_t Value) {
    // Clamping before the comparison means that a step beyond an end already reached changes
    // nothing and raises no OnChange. Keys, clicks and drags pass their values here unchecked and
    // rely on it.
    Value = std::clamp(Value, FMin, FMax);
    if (Value == FPosition) return;
    FPosition = Value;
    Invalidate();
    Changed();
}

void TTrackBar::SetFrequency(int32_t Value) {
    if (Value == FFrequency) return;
    FFrequency = Value;
    Invalidate();
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value) {
    if (Value == FOrientation) return;
    FOrientation = Value;
    Invalidate();
}

void TTrackBar::SetTickMarks(TTickMark Value) {
    if (Value == FTickMarks) return;
    FTickMarks = Value;
    Invalidate();
}

void TTrackBar::SetTickStyle(TTickStyle Value) {
    if (Value == FTickStyle) return;
    FTickStyle = Value;
    Invalidate();
}

void TTrackBar::Changed() {
    FOnChange(this);
}

// Gives the distance from the channel's first pixel to its last, hence the extra 1. A side of 150
// gives 133, so the pixels run from 8 to 141 and 8 are left at either end. A bar too small for the
// insets gets 0.
int32_t TTrackBar::ChannelLength() const {
    const int32_t Side = FOrientation == trHorizontal ? Width() : Height();
    return std::max(Side - 2 * ChannelInset - 1, 0);
}

int32_t TTrackBar::ValueToPixel(int32_t Value) const {
    // An empty range would divide by zero below, so the thumb rests at the start.
    if (FMax == FMin) return ChannelInset;
    // The product is formed in 64 bits because length times range can exceed 32. With a length of
    // 133 and a range of 0 to 10, value 5 gives 8 + 665 / 10 = 74.
    return ChannelInset + static_cast<int32_t>(static_cast<int64_t>(ChannelLength()) *
                                               (static_cast<int64_t>(Value) - FMin) /
                                               (static_cast<int64_t>(FMax) - FMin));
}

// Turns a pointer position into the nearest value, the reverse of ValueToPixel. With a length of
// 133 and a range of 0 to 10, pixel 74 is offset 66, and (660 + 66) / 133 gives 5 again. Adding
// half the length rounds instead of cutting off.
int32_t TTrackBar::PixelToValue(int32_t Along) const {
    const int32_t Length = ChannelLength();
    if (Length == 0) return FMin;
    const int64_t Range = static_cast<int64_t>(FMax) - FMin;
    // A pointer dragged past either end counts as being at that end.
    const int64_t Offset = std::clamp(Along - ChannelInset, 0, Length);
    return FMin + static_cast<int32_t>((Offset * Range + Length / 2) / Length);
}

// Both the drawing and the hit test in MouseDown use this rectangle, so what is seen is what can
// be grabbed. A centre at 74 gives 69 up to, but not including, 80.
Win::TRect TTrackBar::ThumbRect() const {
    const int32_t Centre = ValueToPixel(FPosition);
    if (FOrientation == trHorizontal)
        return Win::Bounds(Centre - ThumbWidth / 2, ThumbTop, ThumbWidth, ThumbHeight);
    return Win::Bounds(ThumbTop, Centre - ThumbWidth / 2, ThumbHeight, ThumbWidth);
}

void TTrackBar::WndProc(TMessage& Message) {
    if (Message.Msg == Win::WM_GETDLGCODE) {
        // Asks the dialog handling to leave the arrow keys to the control; otherwise they would
        // move the focus and not reach KeyDown.
        Message.Result = Win::DLGC_WANTARROWS;
        return;
    }
    // The dotted focus frame is drawn in Paint, so gaining or losing the focus needs a repaint.
    if (Message.Msg == Win::WM_SETFOCUS || Message.Msg == Win::WM_KILLFOCUS) Invalidate();
    // Ends a drag whose button release may never arrive here; otherwise later mouse moves would
    // still shift the thumb.
    if (Message.Msg == Win::WM_KILLFOCUS) FDragging = false;
    TCustomControl::WndProc(Message);
}

void TTrackBar::KeyDown(uint16_t& Key, TShiftState Shift) {
    // Key is passed by reference and the base goes first, so the switch acts on whatever value the
    // base leaves in it.
    TCustomControl::KeyDown(Key, Shift);
    switch (Key) {
    case Win::VK_LEFT:
    case Win::VK_UP:
        SetPosition(FPosition - FLineSize);
        break;
    case Win::VK_RIGHT:
    case Win::VK_DOWN:
        SetPosition(FPosition + FLineSize);
        break;
    case Win::VK_PRIOR:
        SetPosition(FPosition - FPageSize);
        break;
    case Win::VK_NEXT:
        SetPosition(FPosition + FPageSize);
        break;
    case Win::VK_HOME:
        SetPosition(FMin);
        break;
    case Win::VK_END:
        SetPosition(FMax);
        break;
    default:
        break;
    }
}

void TTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (Button == mbLeft) {
        const Win::TRect Thumb = ThumbRect();
        const int32_t Along = FOrientation == trHorizontal ? X : Y;
        // A press on the thumb starts a drag without moving it. Elsewhere the position goes one
        // page towards the pointer: with a page of 2 and the thumb at 5, centre 74, a press at 100
        // gives 7.
        if (X >= Thumb.Left && X < Thumb.Right && Y >= Thumb.Top && Y < Thumb.Bottom)
            FDragging = true;
        else
            SetPosition(FPosition + (Along < ValueToPixel(FPosition) ? -FPageSize : FPageSize));
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TTrackBar::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
    // The distance between the pointer and the thumb's centre isn't kept, so the thumb centres on
    // the pointer at the first move that gives another value. The base is called afterwards and
    // finds the new position in place.
    if (FDragging) SetPosition(PixelToValue(FOrientation == trHorizontal ? X : Y));
    TCustomControl::MouseMove(Shift, X, Y);
}

void TTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (Button == mbLeft) FDragging = false;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TTrackBar::Paint() {
    TCanvas* C = Canvas();
    const bool Horizontal = FOrientation == trHorizontal;
    // Rectangles given along and across the bar, turned for a vertical one.
    auto Turned = [Horizontal](int32_t AlongFrom, int32_t AcrossFrom, int32_t AlongTo,
                               int32_t AcrossTo) {
        return Horizontal ? Win::Rect(AlongFrom, AcrossFrom, AlongTo, AcrossTo)
                          : Win::Rect(AcrossFrom, AlongFrom, AcrossTo, AlongTo);
    };
    // The 1 is added because ChannelLength is a distance and the rectangle's far edge is
    // exclusive.
    Win::TRect Channel = Turned(ChannelInset, ChannelInset, ChannelInset + ChannelLength() + 1,
                                ChannelInset + ChannelThickness);
    DrawEdge(C, Channel, TEdgeKind::Sunken);
    if (FTickStyle == tsAuto && FTickMarks != tmTopLeft) {
        C->Brush()->SetColor(clWindowText);
        const int32_t Across = ThumbTop + ThumbHeight + 2;
        // No more ticks than the channel has pixels, whatever the range.
        const int64_t Range = static_cast<int64_t>(FMax) - FMin;
        // The third entry widens the step for large ranges: a range of 1000 on a length of 133
        // gives 1133 / 133 = 8. The 1 keeps the loop below moving when Frequency is zero or
        // negative.
        const int64_t Step = std::max<int64_t>(
            {FFrequency, 1, (Range + ChannelLength()) / std::max(ChannelLength(), 1)});
        auto Tick = [&](int32_t Value) {
            const int32_t At = ValueToPixel(Value);
            C->FillRect(Turned(At, Across, At + 1, Across + TickLength));
        };
        // The counter has 64 bits so that adding Step near the top of the 32-bit range can't
        // overflow. Max gets its own tick because the steps may miss it: 0 to 10 by 3 draws 0, 3,
        // 6, 9 and then 10.
        for (int64_t Value = FMin; Value < FMax; Value += Step)
            Tick(static_cast<int32_t>(Value));
        Tick(FMax);
    }
    // Drawn after the channel, which it partly covers.
    Win::TRect Thumb = ThumbRect();
    DrawEdge(C, Thumb, TEdgeKind::Raised);
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(Thumb);
    if (Focused()) DrawFocusDots(C, ClientRect(), clBtnText);
}

} // namespace Vcl
