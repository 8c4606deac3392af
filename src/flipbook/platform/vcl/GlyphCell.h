// The first picture of a button's glyph strip (NumGlyphs pictures side by side), drawn opaque.
#pragma once

#include <flipbook/platform/vcl/Bitmap.h>
#include <flipbook/platform/vcl/Canvas.h>

namespace Vcl {

// Draws the first of the strip's NumGlyphs cells with its top-left at X, Y.
void DrawGlyphCell(TCanvas* Canvas, TBitmap* Glyph, int32_t NumGlyphs, int32_t X, int32_t Y);

} // namespace Vcl
