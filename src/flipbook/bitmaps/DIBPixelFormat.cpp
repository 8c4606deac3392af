/*
 * Describes how red, green and blue are packed in a pixel, starting from the number of bits of
 * each. Blue is placed lowest, then green, then red. Masks are first reduced to their bit counts,
 * so only the widths of their fields count, not their positions.
 */
#include <flipbook/bitmaps/DIBPixelFormat.h>

namespace DIB {

namespace {

// 2^Bits - 1 shifted left by Shift, computed without overflowing for any widths a mask can give.
int32_t FieldMask(int32_t Bits, int32_t Shift) {
    const uint64_t Mask = ((uint64_t(1) << Bits) - 1) << Shift;
    return static_cast<int32_t>(static_cast<uint32_t>(Mask));
}

} // namespace

TDIBPixelFormat PixelFormatFromBits(int32_t RedBits, int32_t GreenBits, int32_t BlueBits) {
    TDIBPixelFormat F;
    F.RedMask = FieldMask(RedBits, GreenBits + BlueBits);
    F.GreenMask = FieldMask(GreenBits, BlueBits);
    F.BlueMask = FieldMask(BlueBits, 0);
    F.RedBits = RedBits;
    F.GreenBits = GreenBits;
    F.BlueBits = BlueBits;
    // For 5-6-5 this gives red 16 - 8 = 8, green 11 - 8 = 3 and blue 8 - 5 = 3.
    F.RedShift = RedBits + GreenBits + BlueBits - 8;
    F.GreenShift = GreenBits + BlueBits - 8;
    F.BlueShift = 8 - BlueBits;
    F.RedLoss = 8 - RedBits;
    F.GreenLoss = 8 - GreenBits;
    F.BlueLoss = 8 - BlueBits;
    return F;
}

TDIBPixelFormat PixelFormatFromMasks(uint32_t RedMask, uint32_t GreenMask, uint32_t BlueMask) {
    return PixelFormatFromBits(MaskBitCount(RedMask), MaskBitCount(GreenMask),
                               MaskBitCount(BlueMask));
}

// Skips the low zeros, then counts the first run of ones: 0x07E0 skips 5 and gives 6. An empty
// mask gives 0.
int32_t MaskBitCount(uint32_t Mask) {
    int32_t Bit = 0;
    while (Bit <= 30 && (Mask & (1u << Bit)) == 0)
        ++Bit;
    int32_t Count = 0;
    while (Bit <= 30 && (Mask & (1u << Bit)) != 0) {
        ++Count;
        ++Bit;
    }
    return Count;
}

} // namespace DIB
