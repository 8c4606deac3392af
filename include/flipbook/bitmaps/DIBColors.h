// Colour tables of device-independent bitmaps and their conversions to and from GDI palette
// entries.
//
// Usage:
//     DIB::TRGBQuads Table;
//     DIB::GrayRampColorTable(Table);
//     Table[34] = DIB::RGBQuad(0, 0x88, 0xFF);
//     DIB::RGBQuadsToPaletteEntries(Table, Entries);
#pragma once

#include <flipbook/platform/types/GdiTypes.h>

#include <array>
#include <cstdint>

namespace DIB {

// A full colour table: always 256 entries, copied whole; only the first PaletteCount belong to the
// bitmap.
using TRGBQuads = std::array<Win::RGBQUAD, 256>;
using TPaletteEntries = std::array<Win::PALETTEENTRY, 256>;
static_assert(sizeof(TRGBQuads) == 1024);

// Blue in the low byte, then green, red and a reserved byte of 0.
constexpr Win::RGBQUAD RGBQuad(uint8_t Red, uint8_t Green, uint8_t Blue) {
    return Win::RGBQUAD{Blue, Green, Red, 0};
}
// The 32-bit value of an entry: blue in the low byte.
constexpr uint32_t RGBQuadValue(const Win::RGBQUAD& Quad) {
    return uint32_t(Quad.rgbBlue) | uint32_t(Quad.rgbGreen) << 8 | uint32_t(Quad.rgbRed) << 16 |
           uint32_t(Quad.rgbReserved) << 24;
}

// Red and blue change places, green stays, the fourth byte becomes 0.
constexpr Win::RGBQUAD PaletteEntryToRGBQuad(const Win::PALETTEENTRY& Entry) {
    return Win::RGBQUAD{Entry.peBlue, Entry.peGreen, Entry.peRed, 0};
}
constexpr Win::PALETTEENTRY RGBQuadToPaletteEntry(const Win::RGBQUAD& Quad) {
    return Win::PALETTEENTRY{Quad.rgbRed, Quad.rgbGreen, Quad.rgbBlue, 0};
}
void PaletteEntriesToRGBQuads(const TPaletteEntries& Source, TRGBQuads& Dest);
void RGBQuadsToPaletteEntries(const TRGBQuads& Source, TPaletteEntries& Dest);

// Entry i becomes grey i.
void GrayRampColorTable(TRGBQuads& Table);

} // namespace DIB
