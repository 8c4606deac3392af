// Fonts and text: logical fonts drawn with outline faces (or the built-in bitmap font where a
// machine has no font files), text out, extents, metrics and formatted text in a rectangle.
//
// Usage:
//     Win::LOGFONTA Log;  Log.lfHeight = -16;  std::strcpy(Log.lfFaceName, "Arial");
//     Win::HFONT Font = Win::CreateFontIndirect(&Log);
//     Win::HGDIOBJ Old = Win::SelectObject(DC, Font);
//     Win::SetBkMode(DC, Win::TRANSPARENT);
//     Win::RECT Box = Win::Rect(0, 0, 200, 40);
//     Win::DrawText(DC, "Score: 120", -1, &Box, Win::DT_CENTER | Win::DT_VCENTER |
//     Win::DT_SINGLELINE);
//
// Text is Windows-1252. Heights follow Windows: a negative lfHeight is the em height in pixels,
// a positive one the whole cell (ascent plus descent), 0 a default cell of 16 pixels. A weight
// of 600 or more is bold. Styles a face has no file for are made from the regular face
// (emboldened, slanted). Glyphs are anti-aliased and blended with the pixels under them on
// truecolour targets; on palette targets a pixel takes the text colour where it is at least half
// covered, since there are no colours in between to blend to.
#pragma once

#include <flipbook/platform/types/GdiTypes.h>

namespace Win {

HFONT CreateFontIndirectA(const LOGFONTA* Font);
inline HFONT CreateFontIndirect(const LOGFONTA* Font) {
    return CreateFontIndirectA(Font);
}

// Where X, Y of TextOut lies on the text: TA_LEFT/TA_CENTER/TA_RIGHT with TA_TOP/TA_BASELINE/
// TA_BOTTOM; TA_UPDATECP draws at the current position and moves it past the text. The previous
// alignment, GDI_ERROR for no DC.
UINT SetTextAlign(HDC DC, UINT Align);
UINT GetTextAlign(HDC DC);

// Text at X, Y in the text colour; with the background mode OPAQUE the text's cells are filled
// with the background colour first.
BOOL TextOutA(HDC DC, int X, int Y, const char* Text, int Length);
inline BOOL TextOut(HDC DC, int X, int Y, const char* Text, int Length) {
    return TextOutA(DC, X, Y, Text, Length);
}
// ETO_OPAQUE fills Rect with the background colour first; ETO_CLIPPED keeps the text inside it.
// Character widths (Dx) are not supported and must be null.
BOOL ExtTextOutA(HDC DC, int X, int Y, UINT Options, const RECT* Rect, const char* Text,
                 UINT Length, const int* Dx);
inline BOOL ExtTextOut(HDC DC, int X, int Y, UINT Options, const RECT* Rect, const char* Text,
                       UINT Length, const int* Dx) {
    return ExtTextOutA(DC, X, Y, Options, Rect, Text, Length, Dx);
}
// Width (with kerning) and cell height of a text.
BOOL GetTextExtentPoint32A(HDC DC, const char* Text, int Length, SIZE* Size);
inline BOOL GetTextExtentPoint32(HDC DC, const char* Text, int Length, SIZE* Size) {
    return GetTextExtentPoint32A(DC, Text, Length, Size);
}
BOOL GetTextMetricsA(HDC DC, TEXTMETRICA* Metrics);
inline BOOL GetTextMetrics(HDC DC, TEXTMETRICA* Metrics) {
    return GetTextMetricsA(DC, Metrics);
}

// Formatted text in a rectangle (Length -1: up to the terminating NUL): DT_LEFT/DT_CENTER/
// DT_RIGHT; DT_TOP/DT_VCENTER/DT_BOTTOM (the latter two with DT_SINGLELINE only); lines end at
// CR, LF or CR LF unless DT_SINGLELINE; DT_WORDBREAK breaks lines between words to fit the width
// (a word wider than the rectangle keeps a line of its own); '&' underlines the next character
// and "&&" is one '&' unless DT_NOPREFIX; clipped to the rectangle unless DT_NOCLIP. DT_CALCRECT
// draws nothing and sets the rectangle's right and bottom to what the text needs. Answers the
// height of the text (from the rectangle's top with DT_VCENTER or DT_BOTTOM), 0 on failure.
int DrawTextA(HDC DC, const char* Text, int Length, RECT* Rect, UINT Format);
inline int DrawText(HDC DC, const char* Text, int Length, RECT* Rect, UINT Format) {
    return DrawTextA(DC, Text, Length, Rect, Format);
}

} // namespace Win
