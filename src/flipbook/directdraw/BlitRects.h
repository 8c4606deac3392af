// Clipping of a blit's destination and source rectangles against both surfaces.
#pragma once

#include <flipbook/platform/types/WinTypes.h>

#include <cstdint>

namespace DXDraws {

// A blit rectangle worked out in 64 bits, so that no coordinate a caller passes can overflow while
// it is shifted and cut. After a successful clip it lies inside 32-bit bounds.
struct TBlitRect {
    int64_t Left = 0;
    int64_t Top = 0;
    int64_t Right = 0;
    int64_t Bottom = 0;

    static TBlitRect Of(const Win::TRect& R) { return {R.Left, R.Top, R.Right, R.Bottom}; }
    Win::TRect ToRect() const {
        return Win::Rect(static_cast<int32_t>(Left), static_cast<int32_t>(Top),
                         static_cast<int32_t>(Right), static_cast<int32_t>(Bottom));
    }
};

// Clips D (destination) and S (source, same size) against the destination bounds DC and the
// source bounds SC, moving the matching edge of the other rectangle by the same amount. True when
// both rectangles are left non-empty; they then lie inside DC and SC.
bool IntersectBlitRects(TBlitRect& D, TBlitRect& S, const Win::TRect& DC, const Win::TRect& SC);

} // namespace DXDraws
