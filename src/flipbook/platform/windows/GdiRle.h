// Expansion of run-length codes (RLE8 at 8 bits per pixel, RLE4 at 4) into uncompressed pixel
// memory. Drawing a compressed bitmap uses it, and so does the bitmap unit when it expands a
// compressed image for good.
//
// The position (x, y) starts at the first byte of the bottom row; x is not wrapped at the end of a
// row, so a run that passes the row's end goes on into the bytes that follow. Pixels that no code
// reaches keep what they held. Every code starts at an even offset of the codes.
//
// Bounds: nothing is read past Size bytes of codes and nothing is written outside the RowBytes x
// Height bytes of pixel memory. A code that reaches past the end of the codes is used as far as
// its bytes go and ends the expansion; pixels that fall outside the pixel memory are dropped; the
// expansion ends at the end-of-bitmap code, at the end of the codes, or once a line end or delta
// has moved the position past the last row (nothing more could be written then).
#pragma once

#include <cstddef>
#include <cstdint>

namespace Win::Gdi {

// BitCount is 4 for RLE4 codes; any other value expands RLE8 codes.
void ExpandRle(const uint8_t* Codes, size_t Size, int32_t BitCount, uint8_t* Pixels,
               int32_t RowBytes, int32_t Height);

} // namespace Win::Gdi
