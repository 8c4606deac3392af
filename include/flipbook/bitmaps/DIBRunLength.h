// Expansion of the run-length codes of compressed bitmaps (RLE8 for 8 bits, RLE4 for 4 bits) into
// the pixel memory of an uncompressed image of the same size.
//
// Usage:
//     DIB::DecodeRLE8(Codes, CodeSize, Pixels, RowBytes, Height);
//
// Both go to the platform's one expansion of the codes (Win::Gdi::ExpandRle), which drawing uses
// too: runs are not wrapped at a row's end, pixels no code reaches keep what they held, and
// nothing is read past CodeSize bytes nor written outside the RowBytes x Height bytes of pixels
// (see platform/windows/GdiRle.h for how codes that reach past either end are cut).
#pragma once

#include <cstddef>
#include <cstdint>

namespace DIB {

void DecodeRLE8(const uint8_t* Codes, size_t CodeSize, uint8_t* Pixels, int32_t RowBytes,
                int32_t Height);
void DecodeRLE4(const uint8_t* Codes, size_t CodeSize, uint8_t* Pixels, int32_t RowBytes,
                int32_t Height);

} // namespace DIB
