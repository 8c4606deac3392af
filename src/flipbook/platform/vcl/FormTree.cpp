/*
 * Gives the form code its basic operations on tree values: comparing them, building simple ones,
 * checking names and converting text. Strings are held in the tree as UTF-16, and the conversions
 * go between that and either single code page bytes or UTF-8. No conversion reports an error: what
 * cannot be represented becomes '?' in code page bytes and U+FFFD in the Unicode forms, so a
 * caller that must not lose characters has to test the text first. The functions share no state
 * and can be called in any order.
 */
#include <flipbook/platform/vcl/FormTree.h>

#include <flipbook/platform/vcl/SysUtils.h>
#include <flipbook/platform/windows/CodePage.h>

#include <algorithm>

namespace Vcl::FormTree {

bool TValue::operator==(const TValue& Other) const {
    // Line counts as well, so values with the same content but different Line are unequal. Floats
    // are compared exactly, and Items and Elements bring their whole contents into the comparison.
    // The writer relies on this to leave out a collection equal to the ancestor's.
    return Kind == Other.Kind && FloatType == Other.FloatType && Line == Other.Line &&
           Int == Other.Int && Float == Other.Float && Text == Other.Text && Chars == Other.Chars &&
           Idents == Other.Idents && Bytes == Other.Bytes && Items == Other.Items &&
           Elements == Other.Elements;
}

bool IsName(std::string_view Name, bool Dotted) {
    if (Name.size() > MaxNameLength) return false;
    // The reserved words are compared with the whole name, not with the parts between dots.
    for (const char* Word : {"end", "object", "inherited", "inline"})
        if (AnsiSameText(Name, Word)) return false;
    size_t Start = 0;
    while (true) {
        const size_t Dot = Dotted ? Name.find('.', Start) : std::string_view::npos;
        // Without a further dot the count is far past the end, and substr cuts it to the rest of
        // the name. "A.B" is tested as "A" and then "B"; "A." ends with a test of the empty
        // string.
        if (!IsValidIdent(Name.substr(Start, Dot - Start))) return false;
        if (Dot == std::string_view::npos) return true;
        Start = Dot + 1;
    }
}

std::string InvalidName(std::string_view What, std::string_view Name) {
    if (Name.size() > MaxNameLength)
        return Format("The %s is longer than %d characters", {What, MaxNameLength});
    // Bytes that do not show as text are left out of the message.
    if (Name.size() <= 64 &&
        std::all_of(Name.begin(), Name.end(), [](char C) { return C >= ' ' && C <= '~'; }))
        return Format("Invalid %s '%s'", {What, Name});
    // A printable name of more than 64 bytes gets here too, which keeps the message short.
    return Format("Invalid %s", {What});
}

namespace {

// The byte of a character, or -1 when the code page has none. The five bytes the code page leaves
// out stand for the C1 controls of the same number, as the system's own table has them.
int AnsiByteOf(char16_t C) {
    const int Byte = Win::AnsiOfCodePoint(C);
    if (Byte < 0 && C >= 0x80 && C < 0xA0 && Win::Ansi1252High[C - 0x80] == 0) return C;
    return Byte;
}

} // namespace

char16_t WideFromAnsiByte(uint8_t Byte) {
    const uint32_t CodePoint = Win::CodePointOfAnsi(Byte);
    // A zero from the table means no character is assigned, so the byte keeps its number: 0x81
    // becomes U+0081.
    return static_cast<char16_t>(CodePoint != 0 ? CodePoint : Byte);
}

std::string AnsiFromWide(std::u16string_view Chars) {
    std::string Bytes;
    Bytes.reserve(Chars.size());
    for (size_t I = 0; I < Chars.size(); ++I) {
        char16_t C = Chars[I];
        int Byte = AnsiByteOf(C);
        // A C1 control whose byte belongs to another character still keeps its number here, while
        // FitsAnsi refuses it because the byte would read back as that other character.
        if (Byte < 0 && C >= 0x80 && C < 0xA0) Byte = C;
        // A surrogate pair is one character, and one '?'.
        if (C >= 0xD800 && C < 0xDC00 && I + 1 < Chars.size() && Chars[I + 1] >= 0xDC00 &&
            Chars[I + 1] < 0xE000)
            ++I;
        Bytes += static_cast<char>(Byte < 0 ? '?' : Byte);
    }
    return Bytes;
}

std::u16string WideFromAnsi(std::string_view Bytes) {
    std::u16string Chars(Bytes.size(), u'\0');
    for (size_t I = 0; I < Bytes.size(); ++I)
        Chars[I] = WideFromAnsiByte(static_cast<uint8_t>(Bytes[I]));
    return Chars;
}

bool FitsAnsi(std::u16string_view Chars) {
    // Both halves of a surrogate pair are looked up separately and have no byte, so such text does
    // not fit. Empty text does.
    for (char16_t C : Chars)
        if (AnsiByteOf(C) < 0) return false;
    return true;
}

std::u16string WideFromUtf8(std::string_view Bytes) {
    std::u16string Chars;
    Chars.reserve(Bytes.size());
    size_t I = 0;
    while (I < Bytes.size()) {
        auto B = static_cast<uint8_t>(Bytes[I]);
        int Length = B < 0x80                ? 1
                     : B >= 0xC2 && B < 0xE0 ? 2
                     : B >= 0xE0 && B < 0xF0 ? 3
                     : B >= 0xF0 && B < 0xF5 ? 4
                                             : 0;
        char32_t Code = Length == 1   ? B
                        : Length == 2 ? B & 0x1Fu
                        : Length == 3 ? B & 0x0Fu
                                      : B & 7u;
        // The length is tested before the loop, so a sequence cut off at the end is malformed and
        // nothing past the end is read.
        bool Valid = Length > 0 && I + static_cast<size_t>(Length) <= Bytes.size();
        for (int K = 1; Valid && K < Length; ++K) {
            auto Next = static_cast<uint8_t>(Bytes[I + static_cast<size_t>(K)]);
            Valid = (Next & 0xC0) == 0x80;
            Code = (Code << 6) | (Next & 0x3Fu);
        }
        // Overlong forms, surrogates and codes past U+10FFFF are malformed too.
        if (Valid && ((Length == 3 && Code < 0x800) || (Length == 4 && Code < 0x10000) ||
                      (Code >= 0xD800 && Code < 0xE000) || Code > 0x10FFFF))
            Valid = false;
        if (!Valid) {
            Chars += u'\xFFFD';
            // Only one byte is skipped, so decoding resumes at the earliest possible place: E2 82
            // 41 gives U+FFFD twice and then 'A'.
            ++I;
            continue;
        }
        if (Code >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper ten bits 0x3D and lower ten bits 0x200 give D83D
            // DE00.
            Code -= 0x10000;
            Chars += static_cast<char16_t>(0xD800 + (Code >> 10));
            Chars += static_cast<char16_t>(0xDC00 + (Code & 0x3FF));
        } else {
            Chars += static_cast<char16_t>(Code);
        }
        I += static_cast<size_t>(Length);
    }
    return Chars;
}

std::string Utf8FromWide(std::u16string_view Chars) {
    std::string Bytes;
    Bytes.reserve(Chars.size());
    for (size_t I = 0; I < Chars.size(); ++I) {
        char32_t Code = Chars[I];
        if (Code >= 0xD800 && Code < 0xDC00 && I + 1 < Chars.size() && Chars[I + 1] >= 0xDC00 &&
            Chars[I + 1] < 0xE000) {
            // The increment consumes the low surrogate, so the loop does not see it again as a
            // lone one.
            Code = 0x10000 + ((Code - 0xD800) << 10) + (Chars[++I] - 0xDC00u);
        } else if (Code >= 0xD800 && Code < 0xE000) {
            Code = 0xFFFD; // a lone surrogate has no UTF-8 form
        }
        auto Put = [&](char32_t Unit) { Bytes += static_cast<char>(Unit); };
        if (Code < 0x80) {
            Put(Code);
        } else if (Code < 0x800) {
            Put(0xC0 | (Code >> 6));
            Put(0x80 | (Code & 0x3F));
        } else if (Code < 0x10000) {
            // U+20AC is split into 2, 2 and 0x2C, giving E2 82 AC.
            Put(0xE0 | (Code >> 12));
            Put(0x80 | ((Code >> 6) & 0x3F));
            Put(0x80 | (Code & 0x3F));
        } else {
            Put(0xF0 | (Code >> 18));
            Put(0x80 | ((Code >> 12) & 0x3F));
            Put(0x80 | ((Code >> 6) & 0x3F));
            Put(0x80 | (Code & 0x3F));
        }
    }
    return Bytes;
}

TValue IntegerValue(int64_t Value) {
    TValue V;
    V.Kind = TValueKind::Integer;
    V.Int = Value;
    return V;
}

TValue StringValue(std::u16string Chars) {
    TValue V;
    V.Kind = TValueKind::String;
    V.Chars = std::move(Chars);
    return V;
}

TValue IdentValue(std::string Ident) {
    TValue V;
    V.Kind = TValueKind::Ident;
    V.Text = std::move(Ident);
    // These words get one fixed spelling, so "TRUE" and "True" compare equal later; other
    // identifiers keep their case.
    for (const char* Word : {"True", "False", "nil", "Null"})
        if (AnsiSameText(V.Text, Word)) V.Text = Word;
    return V;
}

} // namespace Vcl::FormTree
