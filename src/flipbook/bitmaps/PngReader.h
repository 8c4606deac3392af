// Reading PNG files into pixels laid out as stored bitmaps hold them.
//
// Usage:
//     DIB::TDecodedPng Png;
//     std::string Error;
//     auto Target = [&](const DIB::TDecodedPng& Size) { ...; return DIB::TRowsAt{Top, Step}; };
//     if (!DIB::DecodePng(Bytes.data(), Bytes.size(), Png, Error, Target)) fail(Error);
//
// The rows are decoded straight into the caller's memory: the pixels are held once. A picture
// over the pixel limit (PictureLimit.h) is refused before any pixel memory is taken.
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
#include <functional>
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
    // Bytes of the file up to the end of its IEND chunk.
    size_t FileBytes = 0;
};

// Where the rows go: the top row's first byte and the step from a row to the one below it
// (negative for memory that holds the bottom row first); RowBytes bytes each. A row holds
// palette indexes packed leftmost pixel in the high bits, or blue, green, red (and alpha) bytes.
struct TRowsAt {
    uint8_t* Top = nullptr;
    std::ptrdiff_t Step = 0;
};
// Called once the size, bit count and palette are known; may throw when the memory cannot be
// had (the decoding fails with the exception's message).
using TPixelTarget = std::function<TRowsAt(const TDecodedPng& Header)>;

// Decodes one PNG file held in Data. False, with the reason in Error, for anything that is not a
// whole and sound PNG file.
bool DecodePng(const uint8_t* Data, size_t Size, TDecodedPng& Out, std::string& Error,
               TPixelTarget Target);

// Whether the bytes begin with the PNG signature.
bool IsPngSignature(const uint8_t* Data, size_t Size);

} // namespace DIB
