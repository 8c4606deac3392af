#include <flipbook/platform/vcl/FloatText.h>

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Vcl::FloatText {

namespace {

// Significant digits and the exponent of the first one, as in d.ddd x 10^Exponent.
struct TDecimal {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;

    std::string Text() const {
        std::string Out = Negative ? "-" : "";
        Out += Digits[0];
        if (Digits.size() > 1) Out += "." + Digits.substr(1);
        return Out + "e" + std::to_string(Exponent);
    }
    bool ReadsBack(double Value) const { return std::strtod(Text().c_str(), nullptr) == Value; }

    // One unit more or less in the last digit, keeping the count of digits.
    TDecimal Step(bool Up) const {
        TDecimal Next = *this;
        std::string& D = Next.Digits;
        size_t I = D.size();
        while (I-- > 0) {
            if (Up ? D[I] != '9' : D[I] != '0') {
                D[I] = static_cast<char>(D[I] + (Up ? 1 : -1));
                break;
            }
            D[I] = Up ? '0' : '9';
        }
        if (Up && I == static_cast<size_t>(-1)) { // 9.99 -> 10.0
            D.insert(D.begin(), '1');
            D.pop_back();
            ++Next.Exponent;
        } else if (!Up && D[0] == '0') { // 1.00 -> 0.999
            D.erase(D.begin());
            D.push_back('9');
            --Next.Exponent;
        }
        return Next;
    }
};

// Value correctly rounded to Count significant digits by the C library.
TDecimal Rounded(double Value, int Count) {
    char Buffer[40];
    std::snprintf(Buffer, sizeof Buffer, "%.*e", Count - 1, Value);
    TDecimal Decimal;
    const char* P = Buffer;
    if (*P == '-') {
        Decimal.Negative = true;
        ++P;
    }
    for (; *P != 'e'; ++P)
        if (*P != '.') Decimal.Digits += *P;
    Decimal.Exponent = std::atoi(P + 1);
    return Decimal;
}

// The fewest significant digits that read back as Value: the correctly rounded ones, or, where
// the gaps to the neighbouring doubles differ (at powers of two), the next decimal up or down.
TDecimal ShortestDecimal(double Value) {
    for (int Count = 1; Count < 17; ++Count) {
        const TDecimal Near = Rounded(Value, Count);
        if (Near.ReadsBack(Value)) return Near;
        for (bool Up : {true, false})
            if (const TDecimal Next = Near.Step(Up); Next.ReadsBack(Value)) return Next;
    }
    return Rounded(Value, 17); // 17 digits always read back
}

} // namespace

std::string ShortestFromC(double Value) {
    if (Value == 0) return std::signbit(Value) ? "-0" : "0";
    TDecimal Decimal = ShortestDecimal(Value);
    std::string& Mantissa = Decimal.Digits;
    while (Mantissa.size() > 1 && Mantissa.back() == '0')
        Mantissa.pop_back();
    const int Exponent = Decimal.Exponent;
    const int Count = static_cast<int>(Mantissa.size());
    const std::string Sign = Decimal.Negative ? "-" : "";

    std::string WithExponent = Sign + Mantissa[0];
    if (Count > 1) WithExponent += "." + Mantissa.substr(1);
    char ExponentText[16];
    std::snprintf(ExponentText, sizeof ExponentText, "e%c%02d", Exponent < 0 ? '-' : '+',
                  std::abs(Exponent));
    WithExponent += ExponentText;

    std::string Fixed = Sign;
    if (Exponent < 0) {
        Fixed += "0." + std::string(static_cast<size_t>(-Exponent - 1), '0') + Mantissa;
    } else if (Count <= Exponent + 1) {
        // A whole number: of the texts of this length, the one nearest the value is the value's
        // own digits (2^55 is "36028797018963968", not "36028797018963970").
        char Whole[320];
        std::snprintf(Whole, sizeof Whole, "%.0f", std::fabs(Value));
        Fixed += Whole;
    } else {
        const auto Whole = static_cast<size_t>(Exponent + 1);
        Fixed += Mantissa.substr(0, Whole) + "." + Mantissa.substr(Whole);
    }
    return Fixed.size() <= WithExponent.size() ? Fixed : WithExponent;
}

std::string Shortest(double Value) {
#if defined(__cpp_lib_to_chars)
    char Buffer[32];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    return std::string(Buffer, Result.ptr);
#else
    return ShortestFromC(Value);
#endif
}

std::errc ParseFromC(const char* First, const char* Last, double& Value) {
    // Only the plain decimal form is taken; strtod alone would also read hexadecimal, "inf",
    // "nan", spaces and '+'.
    const char* P = First;
    if (P != Last && *P == '-') ++P;
    bool Digits = false;
    for (; P != Last && *P >= '0' && *P <= '9'; ++P)
        Digits = true;
    if (P != Last && *P == '.')
        for (++P; P != Last && *P >= '0' && *P <= '9'; ++P)
            Digits = true;
    if (!Digits) return std::errc::invalid_argument;
    if (P != Last && (*P == 'e' || *P == 'E')) {
        const char* Exponent = P + 1;
        if (Exponent != Last && (*Exponent == '+' || *Exponent == '-')) ++Exponent;
        if (Exponent != Last && *Exponent >= '0' && *Exponent <= '9') {
            for (P = Exponent; P != Last && *P >= '0' && *P <= '9'; ++P) {
            }
        }
    }
    if (P != Last) return std::errc::invalid_argument;
    const std::string Text(First, Last);
    errno = 0;
    const double Read = std::strtod(Text.c_str(), nullptr);
    // Overflow gives HUGE_VAL; underflow to zero or a subnormal is a value, as from_chars has it
    // only for results that round to a nonzero number.
    if (errno == ERANGE && (std::isinf(Read) || Read == 0)) return std::errc::result_out_of_range;
    Value = Read;
    return std::errc();
}

std::errc Parse(const char* First, const char* Last, double& Value) {
#if defined(__cpp_lib_to_chars)
    const auto Result = std::from_chars(First, Last, Value);
    if (Result.ec == std::errc() && Result.ptr != Last) return std::errc::invalid_argument;
    return Result.ec;
#else
    return ParseFromC(First, Last, Value);
#endif
}

} // namespace Vcl::FloatText
