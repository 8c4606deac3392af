// Pens, brushes, lines and rectangles.
#pragma once

#include <flipbook/platform/types/GdiTypes.h>

namespace Win {

// PS_DASH, PS_DOT, PS_DASHDOT and PS_DASHDOTDOT pens one pixel wide draw their pattern (dashes
// of 18 on and 6 off, dots of 3 and 3, 9-6-3-6 and 9-3-3-3-3-3), running on along the sides of
// an outline and painting the gaps in the background colour unless the background mode is
// TRANSPARENT; wider ones draw solid lines. Widths below 1 give 1.
HPEN CreatePen(int Style, int Width, COLORREF Color);
HPEN CreatePenIndirect(const LOGPEN* Pen);
HBRUSH CreateSolidBrush(COLORREF Color);
// A brush that paints lines of style Hatch (HS_HORIZONTAL ... HS_DIAGCROSS) 8 pixels apart in
// Color and the pixels between them in the DC's background colour (none in TRANSPARENT mode).
// The pattern is aligned to the DC's brush origin (SetBrushOrgEx) wherever the shape lies.
HBRUSH CreateHatchBrush(int Hatch, COLORREF Color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* Brush); // BS_SOLID, BS_NULL and BS_HATCHED
BOOL MoveToEx(HDC DC, int X, int Y, POINT* Previous);
// A line from the current position up to, not including, X, Y, which becomes the position.
BOOL LineTo(HDC DC, int X, int Y);
// Outline with the pen, inside with the brush; Right and Bottom lie outside.
BOOL Rectangle(HDC DC, int Left, int Top, int Right, int Bottom);
// Fills with the brush; Right and Bottom lie outside. Returns 0 on failure.
int FillRect(HDC DC, const RECT* Rect, HBRUSH Brush);
// Where the DC's hatch patterns start: the pixel X, Y of the DC takes the pattern's pixel 0, 0,
// and the pattern repeats every 8 pixels from there (0, 0 for a new DC). Any values are taken, and
// only their remainders by 8 count; the change shows in the next shape drawn, with the brush
// already selected too. Previous, when given, receives the origin before. FALSE for an unknown DC.
BOOL SetBrushOrgEx(HDC DC, int X, int Y, POINT* Previous);
BOOL GetBrushOrgEx(HDC DC, POINT* Origin);

} // namespace Win
