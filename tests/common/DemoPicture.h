// A picture laid out like the demo's sprite strip, for tests of picture items and sprites:
// 167 x 35 pixels at 8 bits, cut by 28 x 32 patterns into five cells along the top.
//
//     std::unique_ptr<DIB::TDIB> Dib = DemoPicture::Make();
//     Item->Picture()->Assign(Dib.get());
//     Item->SetTransparentColor(DemoPicture::TransparentColor);
//
// Inside every cell (local coordinates) the pixels are:
//     x 2..25, y 2..30   palette entry Pattern + 1 (a colour of its own per pattern)
//     x 2..25, y 31      palette entry 6 (the bottom row, to see it clipped or not)
//     everything else    palette entry 0, the transparent colour
// The strips that belong to no pattern (x >= 140 or y >= 32) are palette entry 7.
// Header-only: test programs that do not link the bitmap layer share tests/common too.
#pragma once

#include <flipbook/bitmaps/DIBGraphic.h>
#include <flipbook/platform/vcl/Colors.h>

#include <algorithm>
#include <memory>

namespace DemoPicture {

constexpr int32_t Width = 167;
constexpr int32_t Height = 35;
constexpr int32_t PatternWidth = 28;
constexpr int32_t PatternHeight = 32;
constexpr Vcl::TColor TransparentColor = 16746496; // $FF8800: red 0, green 136, blue 255

// Opaque area of a cell, in its own coordinates (Right and Bottom outside).
constexpr int32_t BodyLeft = 2, BodyTop = 2, BodyRight = 26, BodyBottom = 31;
constexpr int32_t BottomRow = 31;

// Colours of the palette entries 0..7 as TColor ($00BBGGRR).
constexpr Vcl::TColor EntryColors[8] = {
    TransparentColor,
    0x0000FF, // red: pattern 0
    0x00FF00, // green: pattern 1
    0x00FFFF, // yellow: pattern 2
    0xFF00FF, // magenta: pattern 3
    0x800000, // dark blue: pattern 4
    0xFFFFFF, // white: bottom rows
    0x808080, // grey: outside every pattern
};
constexpr Vcl::TColor PatternColor(int32_t Pattern) {
    return EntryColors[Pattern + 1];
}
constexpr Vcl::TColor BottomRowColor = EntryColors[6];
constexpr Vcl::TColor UnusedColor = EntryColors[7];

// The palette entry of picture pixel (X, Y).
constexpr uint8_t EntryAt(int32_t X, int32_t Y) {
    if (X >= 5 * PatternWidth || Y >= PatternHeight) return 7;
    const int32_t LocalX = X % PatternWidth;
    if (LocalX < BodyLeft || LocalX >= BodyRight || Y < BodyTop) return 0;
    if (Y == BottomRow) return 6;
    return static_cast<uint8_t>(X / PatternWidth + 1);
}

inline std::unique_ptr<DIB::TDIB> Make() {
    auto Dib = std::make_unique<DIB::TDIB>();
    Dib->SetSize(Width, Height, 8);
    for (size_t I = 0; I < 8; I++) {
        const auto C = static_cast<uint32_t>(EntryColors[I]);
        Dib->ColorTable()[I] = DIB::RGBQuad(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
    }
    Dib->UpdatePalette();
    std::fill_n(Dib->Bits(), Dib->Size(), uint8_t{0}); // the row padding too, for stable data
    for (int32_t Y = 0; Y < Height; Y++)
        for (int32_t X = 0; X < Width; X++)
            Dib->SetPixels(X, Y, EntryAt(X, Y));
    return Dib;
}

} // namespace DemoPicture
