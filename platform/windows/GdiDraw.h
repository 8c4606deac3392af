// Pens, brushes, lines, rectangles and text with the built-in bitmap font.
#pragma once

#include <flipbook/platform/windows/GdiTypes.h>

namespace Win {

HPEN CreatePen(int Style, int Width, COLORREF Color);
HPEN CreatePenIndirect(const LOGPEN* Pen);
HBRUSH CreateSolidBrush(COLORREF Color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* Brush); // BS_SOLID and BS_NULL
// Every font draws with the built-in font (cells of 6 x 8 pixels): at that size for heights of
// either sign below 16, doubled from 16, tripled from 24, and so on.
HFONT CreateFontIndirectA(const LOGFONTA* Font);
inline HFONT CreateFontIndirect(const LOGFONTA* Font) {
    return CreateFontIndirectA(Font);
}

BOOL MoveToEx(HDC DC, int X, int Y, POINT* Previous);
// A line from the current position up to, not including, X, Y, which becomes the position.
BOOL LineTo(HDC DC, int X, int Y);
// Outline with the pen, inside with the brush; Right and Bottom lie outside.
BOOL Rectangle(HDC DC, int Left, int Top, int Right, int Bottom);
// Fills with the brush; Right and Bottom lie outside. Returns 0 on failure.
int FillRect(HDC DC, const RECT* Rect, HBRUSH Brush);

// Text with its top-left corner at X, Y, in the text colour, on the background colour when the
// background mode is OPAQUE.
BOOL TextOutA(HDC DC, int X, int Y, const char* Text, int Length);
inline BOOL TextOut(HDC DC, int X, int Y, const char* Text, int Length) {
    return TextOutA(DC, X, Y, Text, Length);
}
// ETO_OPAQUE fills Rect with the background colour first; ETO_CLIPPED keeps the text inside it.
// Character widths (Dx) are not supported and must be null.
BOOL ExtTextOutA(HDC DC, int X, int Y, UINT Options, const RECT* Rect, const char* Text,
                 UINT Length, const int* Dx);
BOOL GetTextExtentPoint32A(HDC DC, const char* Text, int Length, SIZE* Size);
inline BOOL GetTextExtentPoint32(HDC DC, const char* Text, int Length, SIZE* Size) {
    return GetTextExtentPoint32A(DC, Text, Length, Size);
}

} // namespace Win
