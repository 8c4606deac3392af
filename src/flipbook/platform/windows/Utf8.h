// Reading UTF-8 text one code point at a time, for the places where the system's text (bytes of
// Windows-1252) meets the outside world's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Win {

// The code point of the UTF-8 sequence at Pos, moving Pos past it; false for a broken sequence
// (a stray or missing continuation byte, an overlong form, a surrogate, a value past U+10FFFF),
// with Pos moved one byte on. Pos must lie inside Text.
inline bool NextUtf8CodePoint(std::string_view Text, size_t& Pos, uint32_t& CodePoint) {
    const auto Lead = static_cast<uint8_t>(Text[Pos++]);
    if (Lead < 0x80) {
        CodePoint = Lead;
        return true;
    }
    size_t Count = 0;
    uint32_t Min = 0;
    if ((Lead & 0xE0) == 0xC0) {
        Count = 1;
        Min = 0x80;
        CodePoint = Lead & 0x1Fu;
    } else if ((Lead & 0xF0) == 0xE0) {
        Count = 2;
        Min = 0x800;
        CodePoint = Lead & 0x0Fu;
    } else if ((Lead & 0xF8) == 0xF0) {
        Count = 3;
        Min = 0x10000;
        CodePoint = Lead & 0x07u;
    } else {
        return false;
    }
    if (Text.size() - Pos < Count) return false;
    for (size_t I = 0; I < Count; ++I) {
        const auto Next = static_cast<uint8_t>(Text[Pos + I]);
        if ((Next & 0xC0) != 0x80) return false;
        CodePoint = (CodePoint << 6) | (Next & 0x3Fu);
    }
    if (CodePoint < Min || CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF))
        return false;
    Pos += Count;
    return true;
}

} // namespace Win
