// The description of a block of pixels that the screen, GDI and the software DirectDraw share.
#pragma once

#include <flipbook/platform/types/GdiTypes.h>

#include <cstdint>

namespace Host {

// How the colours of a palettised buffer are laid out.
enum class TPaletteLayout : uint8_t {
    RGBQuad,     // Win::RGBQUAD: blue, green, red, reserved
    PaletteEntry // Win::PALETTEENTRY: red, green, blue, flags
};

// Pixels described, not owned. Rows run top to bottom: row y starts at Bits + y * Pitch, so a
// buffer stored bottom row first has Bits at its top row and a negative Pitch.
struct TPixelBuffer {
    void* Bits = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Pitch = 0;    // byte step from a row to the row below it
    int32_t BitCount = 0; // 1, 4, 8, 16, 24 or 32
    // Masks of the colour fields at 16 and 32 bits (5-5-5, 5-6-5 or 8-8-8 at 32); unused otherwise.
    uint32_t RedMask = 0;
    uint32_t GreenMask = 0;
    uint32_t BlueMask = 0;
    // At 8 bits or less: the colours, 2^BitCount of them in the given layout (extra ones ignored).
    const void* Palette = nullptr;
    int32_t PaletteCount = 0;
    TPaletteLayout PaletteLayout = TPaletteLayout::RGBQuad;

    bool Empty() const { return Bits == nullptr || Width <= 0 || Height <= 0; }
    uint8_t* Row(int32_t y) const { return static_cast<uint8_t*>(Bits) + intptr_t(y) * Pitch; }
    Win::TRect BoundsRect() const { return Win::TRect{0, 0, Width, Height}; }
};

// Bytes per row of a packed row of Width pixels, rounded up to whole 32-bit words as stored
// bitmaps are; 0 when the result would not fit 32 bits.
int32_t AlignedRowBytes(int32_t Width, int32_t BitCount);

// The masks that a 16- or 32-bit buffer of the usual formats carries.
constexpr uint32_t Mask555Red = 0x7C00, Mask555Green = 0x03E0, Mask555Blue = 0x001F;
constexpr uint32_t Mask565Red = 0xF800, Mask565Green = 0x07E0, Mask565Blue = 0x001F;
constexpr uint32_t Mask888Red = 0xFF0000, Mask888Green = 0x00FF00, Mask888Blue = 0x0000FF;

// True for the bit counts a pixel buffer (and a stored bitmap) may have: 1, 4, 8, 16, 24, 32.
bool IsSupportedBitCount(int32_t BitCount);

// True when the description is usable: a supported bit count, a plausible pitch, masks at 16 and
// 32 bits, a palette at 8 bits or less.
bool IsValidPixelBuffer(const TPixelBuffer& Buffer);

} // namespace Host
