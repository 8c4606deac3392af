// The first cell of a glyph strip.
#include "GlyphCell.h"

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

void DrawGlyphCell(TCanvas* Canvas, TBitmap* Glyph, int32_t NumGlyphs, int32_t X, int32_t Y) {
    // The count divides the width below, so zero is refused; a 36 pixel strip of 2 cells copies
    // 18.
    if (Glyph->Empty() || NumGlyphs < 1) return;
    const Win::HDC Source = Win::CreateCompatibleDC(nullptr);
    const Win::HGDIOBJ Previous =
        Win::SelectObject(Source, reinterpret_cast<Win::HGDIOBJ>(Glyph->Handle()));
    Win::BitBlt(Canvas->Handle(), X, Y, Glyph->Width() / NumGlyphs, Glyph->Height(), Source, 0, 0,
                Win::SRCCOPY);
    // The bitmap must leave the memory DC before the DC is deleted.
    Win::SelectObject(Source, Previous);
    Win::DeleteDC(Source);
}

} // namespace Vcl
