// The classic scroll bar's geometry and look.
#include "ScrollBarParts.h"

#include <flipbook/platform/vcl/ClassicLook.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

namespace {

// Computes where the arrows, track and thumb of a scroll bar lie, maps mouse points and thumb
// offsets back to parts and positions, and paints the result. Make fills a TScrollBarParts from
// range, page and position, and the other members read it. Distances run along the bar from its
// start, so both directions share the arithmetic. A ThumbLength of 0 means no thumb, which PartAt
// and DrawScrollBar both test for.
constexpr int32_t MinimumThumb = 8;

} // namespace

int32_t TScrollBarParts::HighestPosition(int32_t Min, int32_t Max, int32_t PageSize) {
    // The last page must end at Max: for 0..100 and a page of 10 the result is 91, as 91..100 are
    // ten values. A page of 0 or 1 leaves Max, and a page too large gives Min.
    return std::max(Min, Max - std::max(PageSize - 1, 0));
}

TScrollBarParts TScrollBarParts::Make(const Win::TRect& Bar, bool Vertical, int32_t Min,
                                      int32_t Max, int32_t PageSize, int32_t Position) {
    TScrollBarParts P;
    P.Bar = Bar;
    P.Vertical = Vertical;
    P.Min = Min;
    P.MaxPosition = HighestPosition(Min, Max, PageSize);
    const int32_t Length = P.Length();
    const int32_t Thickness = P.Thickness();
    // Arrow buttons are square unless the bar is too short for two. Length 20 and thickness 17
    // give 10 each and no track.
    P.Arrow = std::max(std::min(Thickness, Length / 2), 0);
    const int32_t Track = Length - 2 * P.Arrow;
    const int64_t Range = static_cast<int64_t>(Max) - Min + 1;
    int32_t Thumb = Thickness;
    // With a page, the thumb's share of the track is the page's share of the range. Length 121 and
    // thickness 17 leave a track of 87, and a page of 25 in 0..100 gives 87 * 25 / 101 = 21.
    // Without a page the thumb is square.
    if (PageSize > 0 && Range > 0)
        Thumb = std::max(static_cast<int32_t>(Track * std::min<int64_t>(PageSize, Range) / Range),
                         MinimumThumb);
    // No thumb if there is nothing to scroll or it does not fit. The arrows are already set and
    // remain.
    if (Max <= Min || Thumb > Track || (PageSize > 0 && PageSize >= Range)) return P;
    P.ThumbLength = Thumb;
    const int64_t Span = static_cast<int64_t>(P.MaxPosition) - Min;
    const int64_t Offset = std::clamp<int64_t>(static_cast<int64_t>(Position) - Min, 0, Span);
    // The thumb travels over what it leaves free of the track. In the example above that is 66
    // pixels for positions 0..76, so position 38 starts at 17 + 66 * 38 / 76 = 50.
    P.ThumbStart = P.Arrow + static_cast<int32_t>(Span > 0 ? (Track - Thumb) * Offset / Span : 0);
    return P;
}

int32_t TScrollBarParts::Length() const {
    return Vertical ? Bar.Bottom - Bar.Top : Bar.Right - Bar.Left;
}

int32_t TScrollBarParts::Thickness() const {
    return Vertical ? Bar.Right - Bar.Left : Bar.Bottom - Bar.Top;
}

int32_t TScrollBarParts::Along(int32_t X, int32_t Y) const {
    // During a drag the mouse may be outside the bar, so the result can be negative or past the
    // end; PositionForThumbAt clamps it.
    return Vertical ? Y - Bar.Top : X - Bar.Left;
}

TScrollPart TScrollBarParts::PartAt(int32_t X, int32_t Y) const {
    if (X < Bar.Left || X >= Bar.Right || Y < Bar.Top || Y >= Bar.Bottom) return TScrollPart::None;
    // The tests run from the ends inwards, and each relies on those before it. Far edges are
    // exclusive, so no pixel belongs to two parts.
    const int32_t A = Along(X, Y);
    if (A < Arrow) return TScrollPart::LineUp;
    if (A >= Length() - Arrow) return TScrollPart::LineDown;
    if (ThumbLength == 0) return TScrollPart::None;
    if (A < ThumbStart) return TScrollPart::PageUp;
    if (A >= ThumbStart + ThumbLength) return TScrollPart::PageDown;
    return TScrollPart::Thumb;
}

int32_t TScrollBarParts::PositionForThumbAt(int32_t ThumbAt) const {
    const int32_t Room = Length() - 2 * Arrow - ThumbLength;
    // A thumb without room to move would make the division below divide by zero.
    if (Room <= 0) return Min;
    const int64_t Span = static_cast<int64_t>(MaxPosition) - Min;
    const int64_t Offset = std::clamp(ThumbAt - Arrow, 0, Room);
    // The reverse of ThumbStart in Make; adding half of Room rounds to the nearest position. With
    // Room 66 and Span 76, a thumb at 50 behind an arrow of 17 gives (33 * 76 + 33) / 66 = 38.
    return Min + static_cast<int32_t>((Offset * Span + Room / 2) / Room);
}

namespace {

void Fill(TCanvas* C, const Win::TRect& R, TColor Color) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color);
    C->FillRect(R);
}

// The arrow of a button: a triangle of rows 7, 5, 3 and 1 pixels wide (fewer in a small button)
// pointing away from the track, centred; Offset moves it down and right.
void DrawArrow(TCanvas* C, const Win::TRect& Button, bool Vertical, bool TowardsStart,
               int32_t Offset, TColor Color) {
    const int32_t Side = std::min(Button.Right - Button.Left, Button.Bottom - Button.Top);
    // A side of 17 gives 5, cut to 4 rows; a side of 10 gives 2, and a tiny button still gets the
    // tip.
    const int32_t Rows = std::clamp((Side - 6) / 2, 1, 4);
    // Right is exclusive, hence the -1: a button from 0 to 17 has its centre at pixel 8.
    const int32_t CentreX = (Button.Left + Button.Right - 1) / 2 + Offset;
    const int32_t CentreY = (Button.Top + Button.Bottom - 1) / 2 + Offset;
    for (int32_t Row = 0; Row < Rows; ++Row) {
        // Row 0 is the tip, one pixel wide, away from the track; each row on is two wider.
        const int32_t Half = Row;
        // Spreads the rows about the centre. With 4 rows towards the start, the tip is at -2 and
        // the widest row at +1; the other way the signs turn round.
        const int32_t Step = TowardsStart ? Row - Rows / 2 : Rows / 2 - Row;
        if (Vertical)
            Fill(C,
                 Win::Rect(CentreX - Half, CentreY + Step, CentreX + Half + 1, CentreY + Step + 1),
                 Color);
        else
            Fill(C,
                 Win::Rect(CentreX + Step, CentreY - Half, CentreX + Step + 1, CentreY + Half + 1),
                 Color);
    }
}

} // namespace

void DrawScrollBar(TCanvas* Canvas, const TScrollBarParts& Parts, bool Enabled,
                   TScrollPart Pressed) {
    const Win::TRect& B = Parts.Bar;
    auto Span = [&](int32_t From, int32_t To) {
        return Parts.Vertical ? Win::Rect(B.Left, B.Top + From, B.Right, B.Top + To)
                              : Win::Rect(B.Left + From, B.Top, B.Left + To, B.Bottom);
    };
    // The track: the checker, highlight where x + y is even.
    const Win::TRect Track = Span(Parts.Arrow, Parts.Length() - Parts.Arrow);
    Fill(Canvas, Track, clBtnFace);
    Win::HDC DC = Canvas->Handle();
    const Win::COLORREF Light = ColorToRGB(clBtnHighlight);
    for (int32_t Y = Track.Top; Y < Track.Bottom; ++Y)
        for (int32_t X = Track.Left + ((Track.Left + Y) & 1); X < Track.Right; X += 2)
            Win::SetPixel(DC, X, Y, Light);
    auto Button = [&](const Win::TRect& Rect, bool TowardsStart, bool Down) {
        // Frame and fill work on a copy, because the arrow is centred in the full button.
        Win::TRect R = Rect;
        if (Down) {
            Frame3D(Canvas, R, clBtnShadow, clBtnShadow, 1);
            Fill(Canvas, R, clBtnFace);
        } else {
            DrawEdge(Canvas, R, TEdgeKind::Raised);
            Fill(Canvas, R, clBtnFace);
        }
        if (Enabled) {
            DrawArrow(Canvas, Rect, Parts.Vertical, TowardsStart, Down ? 1 : 0, clBtnText);
        } else {
            // The etched look needs this order: the highlight lies one pixel down and right, and
            // the shadow drawn after it covers the overlap.
            DrawArrow(Canvas, Rect, Parts.Vertical, TowardsStart, 1, clBtnHighlight);
            DrawArrow(Canvas, Rect, Parts.Vertical, TowardsStart, 0, clBtnShadow);
        }
    };
    Button(Span(0, Parts.Arrow), true, Enabled && Pressed == TScrollPart::LineUp);
    Button(Span(Parts.Length() - Parts.Arrow, Parts.Length()), false,
           Enabled && Pressed == TScrollPart::LineDown);
    // A disabled bar shows only track and arrows, even where Parts has a thumb.
    if (!Enabled || Parts.ThumbLength == 0) return;
    Win::TRect Thumb = Span(Parts.ThumbStart, Parts.ThumbStart + Parts.ThumbLength);
    DrawEdge(Canvas, Thumb, TEdgeKind::Raised);
    Fill(Canvas, Thumb, clBtnFace);
}

} // namespace Vcl
