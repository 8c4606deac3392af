// Windows-1252, the code page the system's text is in. Bytes below 0x80 and from 0xA0 on are the
// code points of the same number; bytes 0x80..0x9F hold the characters of this table, and the
// five bytes the code page leaves out (0x81, 0x8D, 0x8F, 0x90, 0x9D) hold none (0).
#pragma once

#include <cstdint>

namespace Win {

inline constexpr uint16_t Ansi1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code point of a byte; 0 for the bytes the code page leaves out (and for byte 0).
constexpr uint32_t CodePointOfAnsi(uint8_t Byte) {
    return Byte >= 0x80 && Byte < 0xA0 ? Ansi1252High[Byte - 0x80] : Byte;
}

// The byte of a code point, or -1 when the code page has none (the C1 controls have none).
constexpr int AnsiOfCodePoint(uint32_t CodePoint) {
    if (CodePoint < 0x80 || (CodePoint >= 0xA0 && CodePoint <= 0xFF))
        return static_cast<int>(CodePoint);
    if (CodePoint < 0x100) return -1;
    for (int I = 0; I < 32; ++I)
        if (Ansi1252High[I] == CodePoint) return 0x80 + I;
    return -1;
}

} // namespace Win
