// Pixel access for every supported depth and colour matching into palettes: the one place that
// knows how pixels are packed. Internal to the GDI stand-in.
#pragma once

#include <flipbook/platform/host/PixelBuffer.h>

#include <cstdint>

namespace Win::Gdi {

struct TRGB {
    uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const TRGB&, const TRGB&) = default;
};

// The index of the palette colour nearest to Color (squared distance in RGB; the lowest index
// wins a tie, so an exact match is always found).
uint32_t NearestColorIndex(const void* Palette, int32_t Count, Host::TPaletteLayout Layout,
                           TRGB Color);

// Reads and writes raw pixel values and converts them to and from colours, for one buffer.
// Coordinates are not checked: callers clip first.
class TPixelCodec {
public:
    explicit TPixelCodec(const Host::TPixelBuffer& Buffer);

    const Host::TPixelBuffer& Buffer() const { return FBuffer; }
    uint32_t Read(int32_t X, int32_t Y) const;
    void Write(int32_t X, int32_t Y, uint32_t Value) const;

    // Colour of a raw value. Fields narrower than 8 bits are widened by repeating their top bits,
    // so full intensity stays full.
    TRGB ToRGB(uint32_t Value) const;
    // Raw value of a colour: the nearest palette entry at 8 bits or less, the top bits of each
    // component otherwise.
    uint32_t FromRGB(TRGB Color) const;
    // All bits a pixel value can have.
    uint32_t ValueMask() const { return FValueMask; }
    int32_t PaletteSize() const { return FPaletteSize; }
    TRGB PaletteColor(uint32_t Index) const;

private:
    struct TField {
        uint32_t Mask = 0;
        int32_t Shift = 0; // of the lowest bit
        int32_t Bits = 0;
    };
    static TField MakeField(uint32_t Mask);
    static uint8_t Widen(uint32_t Value, int32_t Bits);
    static uint32_t Narrow(uint8_t Value, const TField& Field);

    Host::TPixelBuffer FBuffer;
    TField FRed, FGreen, FBlue;
    int32_t FPaletteSize = 0;
    uint32_t FValueMask = 0;
    // The last colour matched into the palette, as drawing often repeats one colour.
    mutable TRGB FLastColor;
    mutable uint32_t FLastIndex = UINT32_MAX;
};

} // namespace Win::Gdi
