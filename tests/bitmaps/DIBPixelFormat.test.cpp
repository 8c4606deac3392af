
/*
 * Pins down the arithmetic of pixel formats and colour entries without making any bitmap. Formats
 * are built from channel widths or from masks, and the mask route is checked against the width
 * route, so the table of explicit cases underpins both. The colour tests cover the conversions
 * between quads, which store blue first, and palette entries, which store red first.
 */
#include <flipbook/bitmaps/DIB.h>

#include <gtest/gtest.h>

#include <ostream>

using namespace DIB;

namespace {

struct TFormatCase {
    int32_t R, G, B;
    int32_t RedMask, GreenMask, BlueMask;
    int32_t RedShift, GreenShift, BlueShift;
};

void PrintTo(const TFormatCase& Case, std::ostream* Out) {
    *Out << Case.R << "-" << Case.G << "-" << Case.B << " bits";
}

class PixelFormatFromBitsTest : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(PixelFormatFromBitsTest, FillsMasksShiftsAndLosses) {
    const TFormatCase& C = GetParam();
    const TDIBPixelFormat F = PixelFormatFromBits(C.R, C.G, C.B);
    EXPECT_EQ(F.RedMask, C.RedMask);
    EXPECT_EQ(F.GreenMask, C.GreenMask);
    EXPECT_EQ(F.BlueMask, C.BlueMask);
    EXPECT_EQ(F.RedBits, C.R);
    EXPECT_EQ(F.GreenBits, C.G);
    EXPECT_EQ(F.BlueBits, C.B);
    EXPECT_EQ(F.RedShift, C.RedShift);
    EXPECT_EQ(F.GreenShift, C.GreenShift);
    EXPECT_EQ(F.BlueShift, C.BlueShift);
    // The loss is the number of low bits a channel drops from an 8-bit value.
    EXPECT_EQ(F.RedLoss, 8 - C.R);
    EXPECT_EQ(F.GreenLoss, 8 - C.G);
    EXPECT_EQ(F.BlueLoss, 8 - C.B);
}

// Red and green shifts go right, the blue shift goes left, and each brings the channel to the top
// of a byte. For 5-6-5, 0xF800 >> 8 is 0xF8, 0x7E0 >> 3 is 0xFC and 0x1F << 3 is 0xF8.
INSTANTIATE_TEST_SUITE_P(Formats, PixelFormatFromBitsTest,
                         ::testing::Values(TFormatCase{8, 8, 8, 0xFF0000, 0xFF00, 0xFF, 16, 8, 0},
                                           TFormatCase{5, 5, 5, 0x7C00, 0x3E0, 0x1F, 7, 2, 3},
                                           TFormatCase{5, 6, 5, 0xF800, 0x7E0, 0x1F, 8, 3, 3}));

TEST(MaskBitCountTest, CountsTheRunFromTheLowestOneBit) {
    // Counting stops at the first gap, so 0xF0F0 gives 4. Bit 31 is not counted: 0x80000000 gives
    // 0 and a full mask gives 31.
    const struct {
        uint32_t Mask;
        int32_t Bits;
    } Cases[] = {{0x7E0, 6},    {0, 0},          {0xF0F0, 4},      {0x1F, 5},
                 {0xFF0000, 8}, {0x80000000, 0}, {0xFFFFFFFF, 31}, {0x40000000, 1}};
    for (const auto& C : Cases)
        EXPECT_EQ(MaskBitCount(C.Mask), C.Bits) << std::hex << C.Mask;
}

TEST(PixelFormatFromMasksTest, OnlyTheWidthsCountNotThePositions) {
    // Red and blue masks are swapped here, yet the result is the normal 5-6-5 layout with red on
    // top.
    EXPECT_EQ(PixelFormatFromMasks(0x1F, 0x7E0, 0xF800), PixelFormatFromBits(5, 6, 5));
    EXPECT_EQ(PixelFormatFromMasks(0xFF, 0xFF00, 0xFF0000), PixelFormatFromBits(8, 8, 8));
    EXPECT_EQ(PixelFormatFromMasks(0x3FF00000, 0xFFC00, 0x3FF), PixelFormatFromBits(10, 10, 10));
}

TEST(ColorRoutinesTest, QuadsAndPaletteEntriesSwapRedAndBlue) {
    EXPECT_EQ(RGBQuadValue(RGBQuad(1, 2, 3)), 0x00010203u);
    // The fourth byte is not carried over in either direction: flags 4 and reserved 9 both come
    // out as 0.
    const Win::RGBQUAD Q = PaletteEntryToRGBQuad(Win::PALETTEENTRY{10, 20, 30, 4});
    EXPECT_EQ(Q, (Win::RGBQUAD{30, 20, 10, 0}));
    EXPECT_EQ(RGBQuadToPaletteEntry(Win::RGBQUAD{30, 20, 10, 9}),
              (Win::PALETTEENTRY{10, 20, 30, 0}));

    TPaletteEntries Entries{};
    for (size_t I = 0; I < 256; ++I)
        Entries[I] = Win::PALETTEENTRY{uint8_t(I), 7, uint8_t(255 - I), 1};
    TRGBQuads Quads;
    PaletteEntriesToRGBQuads(Entries, Quads);
    EXPECT_EQ(Quads[0], (Win::RGBQUAD{255, 7, 0, 0}));
    EXPECT_EQ(Quads[255], (Win::RGBQUAD{0, 7, 255, 0}));
    TPaletteEntries Back;
    RGBQuadsToPaletteEntries(Quads, Back);
    EXPECT_EQ(Back[200], (Win::PALETTEENTRY{200, 7, 55, 0}));
}

TEST(ColorRoutinesTest, GrayRampMakesEntryIGreyI) {
    TRGBQuads Table;
    // Starts from a colour that is not grey and has a non-zero reserved byte, so all four bytes
    // must be overwritten.
    Table.fill(Win::RGBQUAD{1, 2, 3, 4});
    GrayRampColorTable(Table);
    for (size_t I = 0; I < 256; ++I)
        ASSERT_EQ(Table[I], RGBQuad(uint8_t(I), uint8_t(I), uint8_t(I)));
}

} // namespace
