// The C-library path of the float text (what web pages use) against the standard library's
// shortest conversions, which the desktop build uses.
#include <flipbook/platform/vcl/FloatText.h>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using namespace Vcl::FloatText;

// Compares hand-made conversions between double and text with to_chars and from_chars, used as the
// reference. Writing is checked on chosen values, on the powers of two and on random bit patterns,
// and the texts must be identical. Reading is checked on well-formed, out-of-range and malformed
// texts, where the error code must agree and, on success, every bit of the value.
std::string StandardShortest(double Value) {
    char Buffer[32];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    // to_chars writes no terminating zero, so the length comes from the returned pointer. The
    // longest result has 24 characters, such as -2.2250738585072014e-308, and fits the buffer.
    return std::string(Buffer, Result.ptr);
}

TEST(FloatText, FromCWritesWhatTheStandardLibraryWrites) {
    const double Cases[] = {0.0,
                            -0.0,
                            1e5,
                            1e15,
                            1e16,
                            123456789012345678.0,
                            1e20,
                            1e21,
                            1e22,
                            0.1,
                            1e-5,
                            1.5e-7,
                            0.0001,
                            100,
                            1234.5,
                            5e-324,
                            12345678,
                            1.2e-4,
                            120000,
                            9.96,
                            0.3,
                            2.0 / 3,
                            1e300,
                            -2.5e-310,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min()};
    // EXPECT here, so that every failing value of the list is reported; the long loops below use
    // ASSERT and stop at the first.
    for (double Value : Cases)
        EXPECT_EQ(ShortestFromC(Value), StandardShortest(Value)) << Value;
    // Powers of two, where the gap below a value is half the gap above it.
    for (int Exponent = -1074; Exponent <= 1023; ++Exponent) {
        // From 2^-1074, the smallest subnormal, to 2^1023, the largest power of two a double can
        // hold.
        const double Value = std::ldexp(1.0, Exponent);
        ASSERT_EQ(ShortestFromC(Value), StandardShortest(Value)) << Exponent;
    }
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 Random(7);
    for (int I = 0; I < 20000; ++I) {
        // Random bits rather than random numbers spread the values over the whole range of
        // exponents. About one in 2048 is an infinity or NaN and is skipped.
        const double Value = std::bit_cast<double>(Random());
        if (!std::isfinite(Value)) continue;
        ASSERT_EQ(ShortestFromC(Value), StandardShortest(Value)) << Value;
    }
}

TEST(FloatText, FromCReadsWhatTheStandardLibraryReads) {
    // The two texts near 2.47e-324 lie on either side of half the smallest subnormal: the one
    // ending in 28 rounds up to it, the one ending in 27 rounds to zero and is out of range. A
    // zero with a huge exponent, 0e999, is still zero and no overflow.
    const char* Cases[] = {"0",
                           "-0",
                           "12.5",
                           "-12.5",
                           "3e-7",
                           "3E+7",
                           ".5",
                           "5.",
                           "1e-400",
                           "4e-320",
                           "1e400",
                           "0e999",
                           "-1e-400",
                           "1.7976931348623159e308",
                           "2.4703282292062328e-324",
                           "2.4703282292062327e-324",
                           "0.1000000000000000055511151231257827",
                           "",
                           "-",
                           "1e",
                           "1e+",
                           "+1",
                           " 1",
                           "0x10",
                           "1.2.3",
                           "1e5x"};
    for (const char* Text : Cases) {
        const char* Last = Text + std::strlen(Text);
        // No text in the list reads as -7, so a reader that reports success without storing a
        // value is caught.
        double Expected = -7, Got = -7;
        const auto Standard = std::from_chars(Text, Last, Expected);
        std::errc Want = Standard.ec;
        // from_chars is content with a valid beginning: for 1.2.3 it reads 1.2 and stops.
        // ParseFromC has to use the whole text, so a rest left over is turned into the error
        // expected of it.
        if (Want == std::errc() && Standard.ptr != Last) Want = std::errc::invalid_argument;
        EXPECT_EQ(ParseFromC(Text, Last, Got), Want) << Text;
        if (Want == std::errc()) {
            // Compared as bits because 0 and -0 are equal as doubles, and the sign must survive.
            EXPECT_EQ(std::bit_cast<uint64_t>(Got), std::bit_cast<uint64_t>(Expected)) << Text;
        }
    }
    // The standard library also reads these; a form's number never is one.
    for (const char* Text : {"inf", "nan", "-infinity"}) {
        double Got = 0;
        EXPECT_EQ(ParseFromC(Text, Text + std::strlen(Text), Got), std::errc::invalid_argument);
    }
}

} // namespace
