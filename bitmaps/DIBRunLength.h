// Expansion of the run-length codes of compressed bitmaps (RLE8 for 8 bits, RLE4 for 4 bits) into
// the pixel memory of an uncompressed image of the same size.
//
// Usage:
//     DIB::DecodeRLE8(Codes, CodeSize, Pixels, RowBytes, Height);
//
// The position (x, y) starts at the first byte of the bottom row; x is not wrapped at the end of a
// row, so a run that passes the row's end goes on into the bytes that follow. Pixels that no code
// reaches keep what they held.
//
// Bounds: the decoders never read past CodeSize bytes and never write outside the RowBytes x
// Height bytes of pixel memory. A code that reaches past the end of the codes is used as far as its
// bytes go and ends decoding; pixels that fall outside the pixel memory are dropped; decoding ends
// at the end-of-bitmap code, at the end of the codes, or once a line end or delta has moved the
// position past the last row (nothing more could be written then).
#pragma once

#include <cstddef>
#include <cstdint>

namespace DIB {

void DecodeRLE8(const uint8_t* Codes, size_t CodeSize, uint8_t* Pixels, int32_t RowBytes,
                int32_t Height);
void DecodeRLE4(const uint8_t* Codes, size_t CodeSize, uint8_t* Pixels, int32_t RowBytes,
                int32_t Height);

} // namespace DIB
