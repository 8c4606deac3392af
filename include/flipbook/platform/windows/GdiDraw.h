// Pens, brushes, lines and rectangles.
#pragma once

#include <flipbook/platform/types/GdiTypes.h>

namespace Win {

HPEN CreatePen(int Style, int Width, COLORREF Color);
HPEN CreatePenIndirect(const LOGPEN* Pen);
HBRUSH CreateSolidBrush(COLORREF Color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* Brush); // BS_SOLID and BS_NULL
BOOL MoveToEx(HDC DC, int X, int Y, POINT* Previous);
// A line from the current position up to, not including, X, Y, which becomes the position.
BOOL LineTo(HDC DC, int X, int Y);
// Outline with the pen, inside with the brush; Right and Bottom lie outside.
BOOL Rectangle(HDC DC, int Left, int Top, int Right, int Bottom);
// Fills with the brush; Right and Bottom lie outside. Returns 0 on failure.
int FillRect(HDC DC, const RECT* Rect, HBRUSH Brush);

} // namespace Win
