// The line every outline of the GDI is drawn with, and the pen styles' dash patterns.
#pragma once

#include <flipbook/platform/windows/GdiObjects.h>
#include <flipbook/platform/windows/GdiPainter.h>

namespace Win::Gdi {

// On and off lengths, in pixels, of a styled pen's pattern, starting with a dash.
struct TDashPattern {
    int32_t Lengths[6];
    int32_t Count;
};
// The pattern a pen draws with, nullptr for a solid line. Only pens one pixel wide are styled:
// as the GDI does for pens wider than a pixel (geometric pens made by CreatePen), wide PS_DASH,
// PS_DOT, PS_DASHDOT and PS_DASHDOTDOT pens draw solid lines. PS_INSIDEFRAME draws solid too
// (the frames of closed shapes always lie inside their box here).
const TDashPattern* DashPattern(const TPenObject& Pen);
// Whether pixel I of a styled outline, counted from where its pattern starts, is a dash.
bool DashOn(const TDashPattern& Pattern, int64_t I);

// A line with the DC's pen (its style, width and colour) from From up to, not including, To. A
// styled pen's pattern starts at pixel Phase and Phase comes back advanced by the line's length,
// so that the pattern runs on round the corners of an outline made of several lines. The gaps
// are painted in the background colour unless the background mode is TRANSPARENT.
void DrawLine(TDCObject& DC, TPainter& Painter, TPoint From, TPoint To, int64_t& Phase);

} // namespace Win::Gdi
