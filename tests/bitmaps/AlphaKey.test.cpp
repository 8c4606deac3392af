// The key colour of fully transparent pixels and palette entries: the first colour, searched
// from magenta on in the order of the 15-bit colours (red in the high bits), whose 5-bit class
// no opaque colour falls in. Expected keys are worked out by hand from that order.
#include "common/CaseName.h"

#include <flipbook/bitmaps/AlphaKey.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CaseName::PrintTo;

struct TRgb {
    uint8_t R, G, B;
};

// Every colour of the 5-bit classes First..Last (15-bit numbers), each at the low edge of its
// class (c << 3), not at the widened value a key takes.
std::vector<TRgb> Classes(uint32_t First, uint32_t Last) {
    std::vector<TRgb> Colors;
    for (uint32_t C = First; C <= Last; ++C)
        Colors.push_back(
            {uint8_t((C >> 10 & 31) << 3), uint8_t((C >> 5 & 31) << 3), uint8_t((C & 31) << 3)});
    return Colors;
}

struct TKeyCase {
    const char* Name;
    std::vector<TRgb> Opaque;
    Vcl::TColor Expected; // $BBGGRR
};

std::vector<TKeyCase> Cases() {
    return {
        {"NothingOpaqueKeepsMagenta", {}, 0xFF00FF},
        {"MagentaUsedTakesTheNextClass", {{255, 0, 255}}, 0x0008FF}, // 31, 1, 0
        // Red 31, green 1 is used, blue 0 and 31 swapped would not be: a key that mixed up
        // red and blue would pick the used (255, 8, 0).
        {"NotSymmetricInRedAndBlue", {{255, 0, 255}, {255, 8, 0}}, 0x0808FF},
        // The same classes at other 8-bit values inside them.
        {"OtherValuesOfTheSameClasses", {{250, 3, 252}, {253, 15, 6}}, 0x0808FF},
        {"AColourInTheClassOfAKeyThatIsNotTheKey", {{255, 8, 8}}, 0xFF00FF},
        {"TheLastClassIsWhite", Classes(0x7C1F, 0x7FFE), 0xFFFFFF},
        // Magenta up to the last class (31, 31, 31) all used: the search goes round to black.
        {"TheSearchWrapsToBlack", Classes(0x7C1F, 0x7FFF), 0x000000},
        {"AndOnPastIt",
         [] {
             auto C = Classes(0x7C1F, 0x7FFF);
             C.push_back({0, 0, 0});
             C.push_back({0, 0, 8});
             return C;
         }(),
         0x100000}, // 0, 0, 2
        {"EveryColourUsedKeepsMagenta", Classes(0, 0x7FFF), 0xFF00FF},
    };
}

class AlphaKey : public ::testing::TestWithParam<TKeyCase> {};

uint32_t ColorOf(uint8_t R, uint8_t G, uint8_t B) {
    return uint32_t(R) | uint32_t(G) << 8 | uint32_t(B) << 16;
}

TEST_P(AlphaKey, PixelsGetAColourNoOpaquePixelHas) {
    const TKeyCase& C = GetParam();
    std::vector<uint8_t> Pixels;
    for (const TRgb& P : C.Opaque)
        Pixels.insert(Pixels.end(), {P.B, P.G, P.R, 1}); // nearly transparent counts as opaque
    Pixels.insert(Pixels.end(), {1, 2, 3, 0});
    const Vcl::TColor Key = DIB::KeyTransparentPixels(Pixels.data(), Pixels.size() / 4);
    EXPECT_EQ(uint32_t(Key), uint32_t(C.Expected));
    const size_t Last = Pixels.size() - 4;
    EXPECT_EQ(ColorOf(Pixels[Last + 2], Pixels[Last + 1], Pixels[Last]), uint32_t(Key));
    EXPECT_EQ(Pixels[Last + 3], 0);
    for (size_t I = 0; I < Last; I += 4)
        ASSERT_NE(ColorOf(Pixels[I + 2], Pixels[I + 1], Pixels[I]), uint32_t(Key)) << I / 4;
}

INSTANTIATE_TEST_SUITE_P(Pictures, AlphaKey, ::testing::ValuesIn(Cases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The same rule for palette entries, for the pictures a palette can hold.
TEST(AlphaKeyOfEntries, IsTheKeyOfThePixels) {
    for (const TKeyCase& C : Cases()) {
        if (C.Opaque.size() > 255) continue;
        SCOPED_TRACE(C.Name);
        DIB::TRGBQuads Table{};
        std::vector<uint8_t> Alpha;
        for (const TRgb& P : C.Opaque) {
            Table[Alpha.size()] = DIB::RGBQuad(P.R, P.G, P.B);
            Alpha.push_back(255);
        }
        const size_t Transparent = Alpha.size();
        Table[Transparent] = DIB::RGBQuad(1, 2, 3);
        Alpha.push_back(0);
        const Vcl::TColor Key =
            DIB::KeyTransparentEntries(Table, Alpha.data(), int32_t(Alpha.size()));
        EXPECT_EQ(uint32_t(Key), uint32_t(C.Expected));
        const Win::RGBQUAD& E = Table[Transparent];
        EXPECT_EQ(ColorOf(E.rgbRed, E.rgbGreen, E.rgbBlue), uint32_t(Key));
    }
}

TEST(AlphaKeyNone, WithoutTransparentPixelsNothingChanges) {
    std::vector<uint8_t> Pixels = {1, 2, 3, 4, 5, 6, 7, 255};
    EXPECT_EQ(DIB::KeyTransparentPixels(Pixels.data(), 2), Vcl::clNone);
    EXPECT_EQ(Pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 255}));
}

} // namespace
