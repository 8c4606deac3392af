// How the red, green and blue fields of a 16- or 32-bit pixel value are packed. Red is always the
// highest field and blue the lowest; only the widths of the fields vary.
//
// Usage:
//     DIB::TDIBPixelFormat F = DIB::PixelFormatFromBits(5, 6, 5);   // masks $F800, $7E0, $1F
//     DIB::PixelFormatFromMasks(0x1F, 0x7E0, 0xF800) == F            // only the widths count
#pragma once

#include <cstdint>

namespace DIB {

struct TDIBPixelFormat {
    int32_t RedMask = 0;
    int32_t GreenMask = 0;
    int32_t BlueMask = 0;
    int32_t RedBits = 0;
    int32_t GreenBits = 0;
    int32_t BlueBits = 0;
    int32_t RedShift = 0;   // shift left of an 8-bit red value into RedMask (after dropping loss)
    int32_t GreenShift = 0; // the same for green
    int32_t BlueShift = 0;  // shift right of an 8-bit blue value into BlueMask
    int32_t RedLoss = 0;    // low bits of an 8-bit red value that the format drops
    int32_t GreenLoss = 0;
    int32_t BlueLoss = 0;
    friend bool operator==(const TDIBPixelFormat&, const TDIBPixelFormat&) = default;

    bool SameMasks(const TDIBPixelFormat& Other) const {
        return RedMask == Other.RedMask && GreenMask == Other.GreenMask &&
               BlueMask == Other.BlueMask;
    }
};

TDIBPixelFormat PixelFormatFromBits(int32_t RedBits, int32_t GreenBits, int32_t BlueBits);
TDIBPixelFormat PixelFormatFromMasks(uint32_t RedMask, uint32_t GreenMask, uint32_t BlueMask);
// The length of the run of one bits that starts at the lowest one bit, searched among bits 0 to
// 30; 0 for a mask of 0.
int32_t MaskBitCount(uint32_t Mask);

} // namespace DIB
