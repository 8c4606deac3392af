// A binary property's value as form text writes it: "{", then rows of 32 bytes in hex, each on a
// line of its own after Indent, then "}" and the line end. Header only: a folder under tools/
// with sources of its own is built as a tool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Tool {

inline std::string HexBlock(const uint8_t* Bytes, size_t Size, const char* Indent) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string Text = "{";
    Text.reserve(Size * 2 + Size / 32 * (std::char_traits<char>::length(Indent) + 1) + 3);
    for (size_t I = 0; I < Size; ++I) {
        if (I % 32 == 0) Text += std::string("\n") + Indent;
        Text += Digits[Bytes[I] >> 4];
        Text += Digits[Bytes[I] & 15];
    }
    return Text + "}\n";
}

} // namespace Tool
