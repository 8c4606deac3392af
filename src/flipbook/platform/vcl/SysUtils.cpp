/*
 * Builds text from percent patterns, changes and compares single-byte text without regard to case,
 * checks identifiers and looks up strings by number. Format walks its pattern once with a pointer
 * into the argument list, which ReadCount and the specifiers advance and an index resets; a bad
 * pattern or a mismatched argument ends in an EConvertError. The case functions share two byte
 * mappings, so comparison agrees with AnsiLowerCase. A TResStringTable sorts its entries when
 * built, and lookups rely on that order.
 */
#include <flipbook/platform/vcl/SysUtils.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Vcl {

namespace {

[[noreturn]] void FormatError(std::string_view Fmt) {
    throw EConvertError("Format '" + std::string(Fmt) + "' invalid or incompatible with argument");
}

// Reads the digits of a width or precision, or takes it from the arguments for "*".
int ReadCount(std::string_view Fmt, size_t& I, const TFormatArg*& Arg, const TFormatArg* End) {
    // A "*" uses up an argument, so with "%*d" and the arguments 5 and 42 the width is 5 and 42 is
    // printed. A negative count becomes 0 and a large one stops at 1048576.
    if (I < Fmt.size() && Fmt[I] == '*') {
        ++I;
        if (Arg == End || Arg->Kind() == TFormatArg::TKind::String) FormatError(Fmt);
        int64_t Value = (Arg++)->Int();
        return static_cast<int>(std::clamp<int64_t>(Value, 0, 1 << 20));
    }
    int Value = 0;
    while (I < Fmt.size() && Fmt[I] >= '0' && Fmt[I] <= '9') {
        // The cap is applied after each digit, so Value * 10 + 9 stays near ten million and a long
        // run of digits can't overflow the int.
        Value = std::min(Value * 10 + (Fmt[I] - '0'), 1 << 20);
        ++I;
    }
    // No digits at all gives 0, so "%.s" has precision 0 and prints an empty string, while a
    // pattern without a point keeps Format's -1.
    return Value;
}

// Returns the digits without a sign and reports the sign through Negative, because Format has to
// put the precision's zeros between the two: -5 with "%.3d" gives "5", then "005", then "-005".
std::string Digits(const TFormatArg& Arg, char Type, bool& Negative) {
    Negative = false;
    uint64_t Magnitude;
    int64_t Value = Arg.Int();
    bool Wide = Arg.Kind() == TFormatArg::TKind::Int64;
    if (Type == 'd') {
        // An unsigned 32-bit argument is cut to its low 32 bits and can't come out negative, so
        // 4294967295 is not shown as -1.
        if (Arg.Kind() == TFormatArg::TKind::UInt32) Value = static_cast<uint32_t>(Value);
        Negative = Value < 0;
        // Negating as unsigned also works for the lowest int64_t, whose magnitude
        // 9223372036854775808 has no signed counterpart.
        Magnitude = Negative ? 0 - static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value);
    } else {
        // u and x show the value's bits as unsigned, at the argument's own width.
        Magnitude = Wide ? static_cast<uint64_t>(Value)
                         : static_cast<uint64_t>(static_cast<uint32_t>(Value));
    }
    // The longest result is 20 decimal digits for a 64-bit value (16 in hexadecimal), so to_chars
    // has room and its error code needs no check.
    char Buffer[24];
    auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Magnitude, Type == 'x' ? 16 : 10);
    std::string Text(Buffer, Result.ptr);
    if (Type == 'x')
        for (char& C : Text)
            C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    return Text;
}

} // namespace

std::string Format(std::string_view Fmt, std::initializer_list<TFormatArg> Args) {
    std::string Out;
    const TFormatArg* Begin = Args.begin();
    const TFormatArg* End = Args.end();
    const TFormatArg* Arg = Begin;
    size_t I = 0;
    while (I < Fmt.size()) {
        char C = Fmt[I++];
        if (C != '%') {
            Out += C;
            continue;
        }
        if (I < Fmt.size() && Fmt[I] == '%') {
            Out += '%';
            ++I;
            continue;
        }
        // An index "n:" picks the argument that this and the following specifiers start from.
        size_t Mark = I;
        while (I < Fmt.size() && Fmt[I] >= '0' && Fmt[I] <= '9')
            ++I;
        if (I < Fmt.size() && Fmt[I] == ':' && I > Mark) {
            size_t Index = 0;
            std::from_chars(Fmt.data() + Mark, Fmt.data() + I, Index);
            if (Index >= Args.size()) FormatError(Fmt);
            Arg = Begin + Index;
            ++I;
        } else {
            I = Mark;
        }
        bool LeftJustify = false;
        if (I < Fmt.size() && Fmt[I] == '-') {
            LeftJustify = true;
            ++I;
        }
        int Width = ReadCount(Fmt, I, Arg, End);
        int Precision = -1;
        if (I < Fmt.size() && Fmt[I] == '.') {
            ++I;
            Precision = ReadCount(Fmt, I, Arg, End);
        }
        // Checked after width and precision, since a "*" in either may have used the last
        // argument.
        if (I >= Fmt.size() || Arg == End) FormatError(Fmt);
        char Type = static_cast<char>(std::tolower(static_cast<unsigned char>(Fmt[I++])));
        const TFormatArg& Value = *Arg++;
        std::string Text;
        if (Type == 's') {
            if (Value.Kind() != TFormatArg::TKind::String) FormatError(Fmt);
            std::string_view S = Value.String();
            // For strings the precision is a maximum length in bytes: "%.2s" with "abc" gives
            // "ab".
            if (Precision >= 0 && static_cast<size_t>(Precision) < S.size())
                S = S.substr(0, static_cast<size_t>(Precision));
            Text = S;
        } else if (Type == 'd' || Type == 'u' || Type == 'x') {
            if (Value.Kind() == TFormatArg::TKind::String) FormatError(Fmt);
            bool Negative;
            Text = Digits(Value, Type, Negative);
            // For numbers the precision is a minimum count of digits, not counting the sign. The
            // -1 of a missing precision never passes this test.
            if (Precision > static_cast<int>(Text.size()))
                Text.insert(0, static_cast<size_t>(Precision) - Text.size(), '0');
            if (Negative) Text.insert(0, 1, '-');
        } else {
            FormatError(Fmt);
        }
        // The width comes last and counts the sign and zeros: -7 with "%6.3d" becomes "-007" and
        // then "  -007". Longer text is left whole.
        if (Width > static_cast<int>(Text.size())) {
            size_t Pad = static_cast<size_t>(Width) - Text.size();
            if (LeftJustify)
                Text.append(Pad, ' ');
            else
                Text.insert(0, Pad, ' ');
        }
        Out += Text;
    }
    return Out;
}

// Maps one byte of Windows-1252 without asking the system's locale. The accented capitals 0xC0 to
// 0xDE lie 0x20 below their small letters, except 0xD7, which is the multiplication sign; the
// letters in the switch don't follow that distance or lie outside the range.
static uint8_t AnsiLowerChar(uint8_t C) {
    if ((C >= 'A' && C <= 'Z') || (C >= 0xC0 && C <= 0xDE && C != 0xD7)) return C + 0x20;
    switch (C) {
    case 0x8A:
        return 0x9A; // S caron
    case 0x8C:
        return 0x9C; // OE
    case 0x8E:
        return 0x9E; // Z caron
    case 0x9F:
        return 0xFF; // Y diaeresis
    default:
        return C;
    }
}

// Reverses AnsiLowerChar. 0xF7 is the division sign and stays; 0xFF needs its own case because
// subtracting 0x20 would give 0xDF, the sharp s.
static uint8_t AnsiUpperChar(uint8_t C) {
    if ((C >= 'a' && C <= 'z') || (C >= 0xE0 && C <= 0xFE && C != 0xF7)) return C - 0x20;
    switch (C) {
    case 0x9A:
        return 0x8A;
    case 0x9C:
        return 0x8C;
    case 0x9E:
        return 0x8E;
    case 0xFF:
        return 0x9F;
    default:
        return C;
    }
}

std::string AnsiLowerCase(std::string_view S) {
    std::string Result(S);
    for (char& C : Result)
        C = static_cast<char>(AnsiLowerChar(static_cast<uint8_t>(C)));
    return Result;
}

std::string AnsiUpperCase(std::string_view S) {
    std::string Result(S);
    for (char& C : Result)
        C = static_cast<char>(AnsiUpperChar(static_cast<uint8_t>(C)));
    return Result;
}

// Compares lower-cased bytes as unsigned values, so accented letters sort after the ASCII ones.
// When one text begins the other, the shorter comes first: "ab" against "ABC" gives -1. Callers
// should use the sign of the result, since its size varies.
int AnsiCompareText(std::string_view S1, std::string_view S2) {
    size_t N = std::min(S1.size(), S2.size());
    for (size_t I = 0; I < N; ++I) {
        int A = AnsiLowerChar(static_cast<uint8_t>(S1[I]));
        int B = AnsiLowerChar(static_cast<uint8_t>(S2[I]));
        if (A != B) return A - B;
    }
    return S1.size() < S2.size() ? -1 : (S1.size() > S2.size() ? 1 : 0);
}

bool AnsiSameText(std::string_view S1, std::string_view S2) {
    return S1.size() == S2.size() && AnsiCompareText(S1, S2) == 0;
}

// Accepts ASCII letters, digits and underscores, with no digit in front. The empty check must come
// first because Ident[0] is read next.
bool IsValidIdent(std::string_view Ident) {
    auto IsAlpha = [](char C) {
        return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
    };
    if (Ident.empty() || !IsAlpha(Ident[0])) return false;
    return std::all_of(Ident.begin() + 1, Ident.end(),
                       [&](char C) { return IsAlpha(C) || (C >= '0' && C <= '9'); });
}

TResStringTable::TResStringTable(std::initializer_list<std::pair<int32_t, const char*>> Entries)
    : FEntries(Entries) {
    // Find's binary search needs this order. Ids should be unique, since std::sort doesn't keep
    // equal ones in the order given.
    std::sort(FEntries.begin(), FEntries.end(),
              [](const auto& A, const auto& B) { return A.first < B.first; });
}

const char* TResStringTable::Find(int32_t Id) const {
    auto It = std::lower_bound(FEntries.begin(), FEntries.end(), Id,
                               [](const auto& Entry, int32_t Key) { return Entry.first < Key; });
    // lower_bound stops at the first id not below the wanted one, which may be a larger id or the
    // end, so both are ruled out before the text is returned.
    return It != FEntries.end() && It->first == Id ? It->second : nullptr;
}

std::string LoadResString(const TResStringTable& Table, int32_t Id) {
    const char* Text = Table.Find(Id);
    // An unknown id gives an empty string, which the caller can't tell from an entry whose text is
    // empty.
    return Text ? Text : "";
}

} // namespace Vcl
