/*
 * Computes padded row sizes and checks that a pixel buffer's description is consistent: depth,
 * size, pitch, and the masks or palette its depth needs.
 */
#include <flipbook/platform/host/PixelBuffer.h>

#include <cstdlib>

namespace Host {

int32_t AlignedRowBytes(int32_t Width, int32_t BitCount) {
    if (Width < 0 || BitCount <= 0) return 0;
    // Rounds up to whole 32-bit units: 10 pixels of 24 bits are 240 bits, 8 units, 32 bytes. The
    // 64-bit product cannot overflow.
    const int64_t Bytes = (int64_t(Width) * BitCount + 31) / 32 * 4;
    return Bytes > INT32_MAX ? 0 : static_cast<int32_t>(Bytes);
}

namespace {
bool ValidMasks(const TPixelBuffer& B) {
    if (B.RedMask == 0 || B.GreenMask == 0 || B.BlueMask == 0) return false;
    if ((B.RedMask & B.GreenMask) || (B.RedMask & B.BlueMask) || (B.GreenMask & B.BlueMask))
        return false;
    const uint32_t Limit = B.BitCount == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    return ((B.RedMask | B.GreenMask | B.BlueMask) & ~Limit) == 0;
}
} // namespace

bool IsSupportedBitCount(int32_t BitCount) {
    switch (BitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

bool IsValidPixelBuffer(const TPixelBuffer& B) {
    if (!IsSupportedBitCount(B.BitCount)) return false;
    if (B.Bits == nullptr || B.Width <= 0 || B.Height <= 0) return false;
    // Rows need only whole bytes here, not 32-bit alignment. The pitch may be negative, so its
    // size is compared, widened first because INT32_MIN has no positive 32-bit counterpart.
    const int64_t MinPitch = (int64_t(B.Width) * B.BitCount + 7) / 8;
    if (std::abs(int64_t(B.Pitch)) < MinPitch) return false;
    if (B.BitCount == 16 || B.BitCount == 32) return ValidMasks(B);
    if (B.BitCount <= 8) return B.Palette != nullptr && B.PaletteCount > 0;
    return true;
}

} // namespace Host
