// The float texts every build must write and read, whichever conversions its standard library
// has: these run where FloatText.test.cpp cannot (no floating to_chars to compare with).
#include <flipbook/platform/vcl/FloatText.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace {

using namespace Vcl::FloatText;

uint64_t Bits(double Value) {
    uint64_t B;
    std::memcpy(&B, &Value, sizeof B);
    return B;
}

std::optional<double> Read(const std::string& Text) {
    double Value = 0;
    if (Parse(Text.data(), Text.data() + Text.size(), Value) != std::errc()) return std::nullopt;
    return Value;
}

TEST(FloatTextExpected, ShortestTextPicksTheShorterNotation) {
    struct Case {
        double Value;
        const char* Text;
    };
    const Case Cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {0.1, "0.1"},
        {-2.25, "-2.25"},
        {100, "100"},
        {1e-4, "1e-04"}, // one character shorter than 0.0001
        {0.001, "0.001"},
        {1e16, "1e+16"},
        {1e21, "1e+21"},
        {123456789, "123456789"},
        // large whole numbers in fixed notation show the double's exact digits
        {0x1p60, "1152921504606846976"},
        {0x1p70, "1180591620717411303424"}, // as long as 1.1805916207174113e+21: fixed wins
        {1234567890123456789.0, "1234567890123456768"},
        {1e23, "1e+23"},
        {1.5e300, "1.5e+300"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        // at these powers of two the nearest 16-digit decimal does not read back; the one on
        // the far side, where the gap to the next double is twice as wide, does
        {0x1p-1017, "7.120236347223045e-307"},
        {0x1p-808, "5.858190679279809e-244"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Shortest(C.Value), C.Text) << C.Text;
}

TEST(FloatTextExpected, EveryDoubleReadsBackExactly) {
    auto Check = [](double Value) {
        if (!std::isfinite(Value)) return;
        const std::string Text = Shortest(Value);
        const std::optional<double> Back = Read(Text);
        ASSERT_TRUE(Back.has_value()) << Text;
        ASSERT_EQ(Bits(*Back), Bits(Value)) << Text;
    };
    // Powers of two and their neighbours, where the gaps between doubles change.
    for (int E = -1074; E <= 1023; ++E) {
        const double Power = std::ldexp(1.0, E);
        Check(Power);
        Check(std::nextafter(Power, 0.0));
        Check(std::nextafter(Power, 1e308));
    }
    // A spread of bit patterns.
    uint64_t State = 0x9E3779B97F4A7C15u;
    for (int I = 0; I < 20000; ++I) {
        State = State * 6364136223846793005u + 1442695040888963407u;
        double Value;
        std::memcpy(&Value, &State, sizeof Value);
        Check(Value);
    }
}

TEST(FloatTextExpected, ReadsPlainDecimalNumbersOnly) {
    struct Case {
        const char* Text;
        std::optional<double> Value;
    };
    const Case Cases[] = {
        {"1.5", 1.5},
        {"1.", 1.0},
        {".5", 0.5},
        {"-.25", -0.25},
        {"00012.50e+3", 12500.0},
        {"1.5E-3", 0.0015},
        {"9007199254740993", 9007199254740992.0}, // halfway: to the even neighbour
        {"0e999", 0.0},
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},
        {"2e-320", 2e-320},         // a subnormal is a value
        {"1.8e308", std::nullopt},  // too large
        {"1e-400", std::nullopt},   // would read as 0 without being 0
        {"2.4e-324", std::nullopt}, // below half the smallest subnormal
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1x", std::nullopt},
        {"0x1p3", std::nullopt},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Text);
        const std::optional<double> Value = Read(C.Text);
        ASSERT_EQ(Value.has_value(), C.Value.has_value());
        if (Value) {
            EXPECT_EQ(Bits(*Value), Bits(*C.Value));
        }
    }
    EXPECT_TRUE(std::signbit(*Read("-0")));
}

} // namespace
