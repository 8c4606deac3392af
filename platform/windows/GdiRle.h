// Expanding RLE8 and RLE4 codes for drawing. Internal to the GDI stand-in.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Win::Gdi {

// Expands Size bytes of codes into Pixels (RowBytes x Height bytes, zeroed by the caller, bottom
// row first) at 8 bits (RLE8) or 4 bits (RLE4) per pixel. As stored bitmaps are decoded, a run is
// not stopped at the end of its row: it goes on into the bytes that follow. Decoding stops at the
// end of the codes or at the first code that would write outside the pixels.
void ExpandRle(const uint8_t* Codes, size_t Size, int32_t BitCount, uint8_t* Pixels,
               int32_t RowBytes, int32_t Height);

} // namespace Win::Gdi
