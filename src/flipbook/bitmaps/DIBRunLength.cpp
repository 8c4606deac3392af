/*
 * Expands 8-bit and 4-bit run-length codes into pixel rows of RowBytes each; both depths go
 * through one GDI expander and differ only in the bit count passed.
 */
#include <flipbook/bitmaps/DIBRunLength.h>

#include <flipbook/platform/windows/GdiRle.h>

namespace DIB {

void DecodeRLE8(const uint8_t* Codes, size_t CodeSize, uint8_t* Pixels, int32_t RowBytes,
                int32_t Height) {
    Win::Gdi::ExpandRle(Codes, CodeSize, 8, Pixels, RowBytes, Height);
}

void DecodeRLE4(const uint8_t* Codes, size_t CodeSize, uint8_t* Pixels, int32_t RowBytes,
                int32_t Height) {
    Win::Gdi::ExpandRle(Codes, CodeSize, 4, Pixels, RowBytes, Height);
}

} // namespace DIB
