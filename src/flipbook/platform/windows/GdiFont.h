// The built-in bitmap font that all text is drawn with. Internal to the GDI stand-in.
#pragma once

#include <cstdint>

namespace Win::Gdi {

// Each character takes a cell of 6 x 8 pixels: a glyph of 5 x 7 pixels at its top left, then a
// column and a row of spacing.
constexpr int32_t GlyphWidth = 5;
constexpr int32_t GlyphHeight = 7;
constexpr int32_t CellWidth = 6;
constexpr int32_t CellHeight = 8;

// The seven rows of a character's glyph, top first; bit 4 is the leftmost pixel. Characters
// outside the printable ASCII range look like '?'.
const uint8_t* GlyphRows(char C);

} // namespace Win::Gdi
