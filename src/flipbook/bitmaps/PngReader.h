// Reading PNG files into pixels laid out as stored bitmaps hold them.
//
// Usage:
//     DIB::TDecodedPng Png;
//     std::string Error;
//     if (!DIB::DecodePng(Bytes.data(), Bytes.size(), Png, Error)) fail(Error);
//
// Palette files keep their colour table: 1-bit stays 1 bit, 2- and 4-bit become 4 bits, 8-bit
// stays 8 bits. Grey and truecolour files become 24-bit; with an alpha channel, or a tRNS colour
// key, they become 32-bit with the alpha in the byte above blue, green and red. 16-bit samples are
// scaled to 8 bits, rounded. The stored values are kept: gamma, chromaticities and colour
// profiles are read past, not applied. Any damage (a bad chunk CRC in any chunk, a truncated
// file, bad compressed data, a size the data cannot honestly hold) is an error.
#pragma once

#include <flipbook/platform/types/GdiTypes.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace DIB {

struct TDecodedPng {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t BitCount = 0; // 1, 4 or 8 with a palette; 24 or 32
    // Palette files: the stored colours, and the alpha of each (255 where tRNS gives none).
    std::vector<Win::RGBQUAD> Palette;
    std::vector<uint8_t> PaletteAlpha;
    // Bytes per row, a multiple of 4 as in a stored bitmap.
    int32_t RowBytes = 0;
    // Rows top row first: palette indexes packed leftmost pixel in the high bits, or blue, green,
    // red (and alpha) bytes.
    std::vector<uint8_t> Pixels;
    // Bytes of the file up to the end of its IEND chunk.
    size_t FileBytes = 0;

    uint8_t* Row(int32_t Y) { return Pixels.data() + size_t(Y) * size_t(RowBytes); }
    const uint8_t* Row(int32_t Y) const { return Pixels.data() + size_t(Y) * size_t(RowBytes); }
};

// Decodes one PNG file held in Data. False, with the reason in Error, for anything that is not a
// whole and sound PNG file.
bool DecodePng(const uint8_t* Data, size_t Size, TDecodedPng& Out, std::string& Error);

// Whether the bytes begin with the PNG signature.
bool IsPngSignature(const uint8_t* Data, size_t Size);

} // namespace DIB
