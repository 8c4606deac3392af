// The parts of a classic scroll bar, for the scroll bar control and for the bars a memo shows:
// where its arrow buttons, track and thumb lie, which part a point is on, the value a thumb
// dragged to a point stands for, and the bar drawn in the classic look.
//
// Along the bar: an arrow button at each end, as long as the bar is thick (each at most half
// the bar); the track between them; the thumb in the track, as long as the bar is thick, or with
// a PageSize its share of the range (at least 8 pixels). No thumb when it does not fit the track
// or the range is empty. The thumb's start runs over the track's length less its own as the
// position runs from Min to the highest position (Max, less PageSize - 1 with a PageSize).
// Internal to the component layer.
#pragma once

#include <flipbook/platform/vcl/Canvas.h>

#include <cstdint>

namespace Vcl {

enum class TScrollPart : uint8_t { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct TScrollBarParts {
    Win::TRect Bar; // in the control's client coordinates
    bool Vertical = false;
    int32_t Arrow = 0;       // each arrow button's length
    int32_t ThumbStart = 0;  // from the bar's start
    int32_t ThumbLength = 0; // 0: no thumb
    int32_t Min = 0;
    int32_t MaxPosition = 0;

    static TScrollBarParts Make(const Win::TRect& Bar, bool Vertical, int32_t Min, int32_t Max,
                                int32_t PageSize, int32_t Position);
    // The highest position for a range and page.
    static int32_t HighestPosition(int32_t Min, int32_t Max, int32_t PageSize);

    int32_t Length() const;
    int32_t Thickness() const;
    // A point's distance from the bar's start.
    int32_t Along(int32_t X, int32_t Y) const;
    TScrollPart PartAt(int32_t X, int32_t Y) const;
    // The position whose thumb starts at ThumbAt pixels from the bar's start (nearest, clamped).
    int32_t PositionForThumbAt(int32_t ThumbAt) const;
};

// Draws the bar: the arrow buttons raised (the one in Pressed flat, its arrow a pixel down and
// right), the track in the checker of highlight and face, the thumb raised; disabled, the arrows
// engraved and no thumb.
void DrawScrollBar(TCanvas* Canvas, const TScrollBarParts& Parts, bool Enabled,
                   TScrollPart Pressed);

} // namespace Vcl
