/*
 * Checks the pixel copying of StretchDIBits, StretchBlt, BitBlt and PatBlt by drawing into tiny
 * bitmaps and comparing what is stored there. A source is either a TSection, a bitmap with its own
 * DC, or a header from InfoBlock together with a plain array of bytes. Raw reads a target pixel in
 * the target's own format, so an expected value may be a colour, a 16-bit word or a palette index.
 * Coordinates of the sections count from the top, also where the rows are stored bottom-up. Tables
 * drive the cases for formats, rectangles, raster operations and broken headers.
 */
#include "tests/windows/GdiTestSupport.h"
#include "common/CaseName.h"

#include <flipbook/platform/windows/Gdi.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

using namespace Win;
using GdiTest::Quad;
using GdiTest::TFormat;
using GdiTest::TSection;

namespace {

using CaseName::PrintTo;

// The 2 x 2 picture every copy starts from: red, green over blue and an odd orange.
void PaintSource(const TSection& S) {
    S.SetRaw24(0, 0, 255, 0, 0);
    S.SetRaw24(1, 0, 0, 255, 0);
    S.SetRaw24(0, 1, 0, 0, 255);
    // The first three colours are extremes; this one has to be rounded or matched in the narrower
    // formats.
    S.SetRaw24(1, 1, 200, 100, 50);
}

struct TDepthCase {
    std::string Name;
    // Bit count, then the three channel masks (zeros for none), then the colour table.
    TFormat Target;
    uint32_t Expected[4]; // top-left, top-right, bottom-left, bottom-right
};
// The orange 200, 100, 50 shows the conversions. In 555 it drops to 25, 12, 6, which packs to
// 0x6400 + 0x0180 + 0x0006 = 0x6586; in 565 green keeps six bits, 25, giving 0xCB26. With a
// palette the nearest entry wins: in Palette1 orange goes to red, and green, equally far from red
// and blue, takes the lower index 0.
const TDepthCase DepthCases[] = {
    {"Rgb32", {32, {0, 0, 0}, {}}, {0xFF0000, 0x00FF00, 0x0000FF, 0xC86432}},
    {"Bitfields32", {32, {0xFF0000, 0xFF00, 0xFF}, {}}, {0xFF0000, 0x00FF00, 0x0000FF, 0xC86432}},
    {"Rgb24", {24, {0, 0, 0}, {}}, {0xFF0000, 0x00FF00, 0x0000FF, 0xC86432}},
    {"Rgb555", {16, {0, 0, 0}, {}}, {0x7C00, 0x03E0, 0x001F, 0x6586}},
    {"Rgb565", {16, {0xF800, 0x07E0, 0x001F}, {}}, {0xF800, 0x07E0, 0x001F, 0xCB26}},
    {"Palette8",
     {8,
      {0, 0, 0},
      {Quad(0, 0, 0), Quad(255, 0, 0), Quad(0, 255, 0), Quad(0, 0, 255), Quad(192, 96, 48),
       Quad(255, 255, 255)}},
     {1, 2, 3, 4}},
    {"Palette8Reordered",
     {8, {0, 0, 0}, {Quad(190, 110, 40), Quad(0, 0, 250), Quad(10, 240, 0), Quad(250, 5, 5)}},
     {3, 2, 1, 0}},
    {"Palette4",
     {4,
      {0, 0, 0},
      {Quad(0, 0, 0), Quad(0, 0, 255), Quad(0, 255, 0), Quad(255, 0, 0), Quad(210, 90, 60)}},
     {3, 2, 1, 4}},
    {"Palette1", {1, {0, 0, 0}, {Quad(255, 0, 0), Quad(0, 0, 255)}}, {0, 0, 1, 0}},
};

// The two ways in: loose bits described by a header, or a bitmap selected into a DC. Both must
// give the same pixels.
enum class TMethod { StretchDIBits, StretchBlt };

// googletest finds this overload through the enum's namespace, so it has to stay beside TMethod to
// give readable failure messages.
void PrintTo(TMethod Method, std::ostream* Out) {
    *Out << (Method == TMethod::StretchDIBits ? "StretchDIBits" : "StretchBlt");
}

// The parameters are the target format, the call to use and whether the source is stored top-down.
// Nine formats, two calls and two row orders make 36 tests.
class DepthTest : public ::testing::TestWithParam<std::tuple<TDepthCase, TMethod, bool>> {};

TEST_P(DepthTest, CopiesEachPixelIntoTheTargetFormat) {
    const auto& [Case, Method, TopDownSource] = GetParam();
    // The row order changes only how the source is stored, not the picture, so the expected values
    // are the same for both.
    TSection Source(GdiTest::Rgb24(), 2, 2, TopDownSource);
    TSection Target(Case.Target, 2, 2);
    ASSERT_TRUE(Source.Bitmap && Target.Bitmap);
    PaintSource(Source);
    // StretchDIBits answers with a number of rows, here 2, while StretchBlt only tells success
    // from failure.
    if (Method == TMethod::StretchDIBits)
        EXPECT_EQ(StretchDIBits(Target.DC, 0, 0, 2, 2, 0, 0, 2, 2, Source.Bits,
                                GdiTest::AsInfo(Source.Info), DIB_RGB_COLORS, SRCCOPY),
                  2);
    else
        EXPECT_TRUE(StretchBlt(Target.DC, 0, 0, 2, 2, Source.DC, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(Target.Raw(0, 0), Case.Expected[0]);
    EXPECT_EQ(Target.Raw(1, 0), Case.Expected[1]);
    EXPECT_EQ(Target.Raw(0, 1), Case.Expected[2]);
    EXPECT_EQ(Target.Raw(1, 1), Case.Expected[3]);
}

INSTANTIATE_TEST_SUITE_P(EveryTargetDepth, DepthTest,
                         ::testing::Combine(::testing::ValuesIn(DepthCases),
                                            ::testing::Values(TMethod::StretchDIBits,
                                                              TMethod::StretchBlt),
                                            ::testing::Bool()),
                         [](const auto& Info) {
                             // Builds names such as "Rgb32_DIBits_TopDown". googletest needs them
                             // unique and without spaces, so each of the three parameters adds its
                             // part.
                             return std::get<0>(Info.param).Name +
                                    (std::get<1>(Info.param) == TMethod::StretchDIBits ? "_DIBits"
                                                                                       : "_Blt") +
                                    (std::get<2>(Info.param) ? "_TopDown" : "_BottomUp");
                         });

// Palettised sources go through their colour table into any target.
TEST(StretchDIBits, PalettisedSourcesAreLookedUpInTheirTable) {
    // The table has three of the sixteen possible entries, and the pixels use only indices 0 to 2.
    const TFormat Source4{4, {0, 0, 0}, {Quad(0, 0, 0), Quad(10, 20, 30), Quad(250, 128, 4)}};
    auto Info = GdiTest::InfoBlock(Source4, 4, 1, false);
    // The high nibble is the left pixel, so 0x12 is 1 then 2. Four pixels need two bytes; the two
    // zeros pad the row to the four-byte boundary DIB rows keep.
    const uint8_t Pixels[4] = {0x12, 0x01, 0, 0}; // 1, 2, 0, 1
    TSection Target(GdiTest::Rgb32(), 4, 1);
    ASSERT_EQ(StretchDIBits(Target.DC, 0, 0, 4, 1, 0, 0, 4, 1, Pixels, GdiTest::AsInfo(Info),
                            DIB_RGB_COLORS, SRCCOPY),
              1);
    // Index 1 is 10, 20, 30, which is 0x0A141E in the 32-bit target.
    EXPECT_EQ(Target.Raw(0, 0), 0x0A141Eu);
    EXPECT_EQ(Target.Raw(1, 0), 0xFA8004u);
    EXPECT_EQ(Target.Raw(2, 0), 0u);
    EXPECT_EQ(Target.Raw(3, 0), 0x0A141Eu);
}

// Between equal colour tables indices are copied as they are, so a colour that the table holds
// twice keeps the index it had; between different tables colours are matched.
TEST(StretchBlt, KeepsIndicesBetweenEqualColourTables) {
    const TFormat Twice{8, {0, 0, 0}, {Quad(0, 0, 0), Quad(9, 9, 9), Quad(9, 9, 9)}};
    TSection Source(Twice, 2, 1);
    TSection Same(Twice, 2, 1);
    TSection Other(TFormat{8, {0, 0, 0}, {Quad(9, 9, 9), Quad(0, 0, 0), Quad(9, 9, 9)}}, 2, 1);
    // Index 2 is the second copy of 9, 9, 9. Matching by colour would find index 1 first, so a 2
    // in the target proves that the index itself was copied.
    Source.Row(0)[0] = 2;
    Source.Row(0)[1] = 0;
    ASSERT_TRUE(BitBlt(Same.DC, 0, 0, 2, 1, Source.DC, 0, 0, SRCCOPY));
    EXPECT_EQ(Same.Row(0)[0], 2);
    ASSERT_TRUE(BitBlt(Other.DC, 0, 0, 2, 1, Source.DC, 0, 0, SRCCOPY));
    // Here the tables differ: 9, 9, 9 is found at its first place, 0, and black at 1.
    EXPECT_EQ(Other.Row(0)[0], 0);
    EXPECT_EQ(Other.Row(0)[1], 1);
}

// Widening narrow fields keeps full intensity full.
TEST(StretchDIBits, Rgb565SourceWidensToFullIntensity) {
    const TFormat Source{16, {0xF800, 0x07E0, 0x001F}, {}};
    auto Info = GdiTest::InfoBlock(Source, 2, 1, true);
    // 0x8410 has only the top bit of each field set. Widening repeats a field's high bits below
    // it: the five bits 10000 become 10000100 (0x84), the six bits 100000 become 10000010 (0x82).
    // The same rule turns full fields into 0xFF, where a plain shift would leave 0xF8 or 0xFC.
    const uint16_t Pixels[2] = {0xFFFF, 0x8410};
    TSection Target(GdiTest::Rgb32(), 2, 1);
    ASSERT_NE(StretchDIBits(Target.DC, 0, 0, 2, 1, 0, 0, 2, 1, Pixels, GdiTest::AsInfo(Info),
                            DIB_RGB_COLORS, SRCCOPY),
              0);
    EXPECT_EQ(Target.Raw(0, 0), 0xFFFFFFu);
    EXPECT_EQ(Target.Raw(1, 0), 0x848284u);
}

// A negative width runs leftwards from its starting pixel. X = 3 with W = -4 covers pixels 3, 2, 1
// and 0 in that order, so the strip comes out as 4321; mirroring source and destination together
// cancels out.
struct TStretchCase {
    std::string Name;
    int X, Y, W, H;       // destination
    int SX, SY, SW, SH;   // source (top-down rows of a 4 x 1 strip: 1 2 3 4)
    const char* Expected; // the 8 destination pixels of a 8 x 1 target, '.' untouched
};
// Clipping must not shift the mapping: at X = -2 the pixels 1 and 2 are lost and 34 remains.
// Halving takes source pixels 0 and 2. In the huge stretch, target pixel 0 lies 1073741824 pixels
// into the destination; times 4 and divided by 2147483647 that is just over 2, so it shows a 3.
// The product, 4294967296, does not fit in 32 bits.
const TStretchCase StretchCases[] = {
    {"Same size", 0, 0, 4, 1, 0, 0, 4, 1, "1234...."},
    {"Doubled", 0, 0, 8, 1, 0, 0, 4, 1, "11223344"},
    {"Halved", 0, 0, 2, 1, 0, 0, 4, 1, "13......"},
    {"Offset destination", 3, 0, 4, 1, 0, 0, 4, 1, "...1234."},
    {"Clipped on the left", -2, 0, 4, 1, 0, 0, 4, 1, "34......"},
    {"Clipped on the right", 6, 0, 4, 1, 0, 0, 4, 1, "......12"},
    {"Mirrored destination", 3, 0, -4, 1, 0, 0, 4, 1, "4321...."},
    {"Mirrored source", 0, 0, 4, 1, 3, 0, -4, 1, "4321...."},
    {"Mirrored twice", 3, 0, -4, 1, 3, 0, -4, 1, "1234...."},
    {"Source part", 0, 0, 2, 1, 1, 0, 2, 1, "23......"},
    {"Source partly outside", 0, 0, 4, 1, 2, 0, 4, 1, "34......"},
    {"Source wholly outside", 0, 0, 4, 1, 9, 0, 4, 1, "........"},
    {"Destination far outside", 100000, 0, 4, 1, 0, 0, 4, 1, "........"},
    {"Huge stretch", -1073741824, 0, 2147483647, 1, 0, 0, 4, 1, "33333333"},
    {"Zero width", 0, 0, 0, 1, 0, 0, 4, 1, "........"},
    {"Row below the target", 0, 1, 4, 1, 0, 0, 4, 1, "........"},
};

class StretchTest : public ::testing::TestWithParam<TStretchCase> {};

TEST_P(StretchTest, TakesTheNearestSourcePixelInsideTheClip) {
    const auto& C = GetParam();
    const TFormat Gray{8, {0, 0, 0}, {}};
    // Source and target share this table of 256 distinct greys, so the bytes arrive unchanged and
    // can be read as letters.
    TFormat Ramp = Gray;
    for (int I = 0; I < 256; ++I)
        Ramp.Colors.push_back(Quad(uint8_t(I), uint8_t(I), uint8_t(I)));
    TSection Source(Ramp, 4, 1);
    TSection Target(Ramp, 8, 1);
    for (int X = 0; X < 4; ++X)
        Source.Row(0)[X] = uint8_t('1' + X);
    Target.Fill('.');
    // The call succeeds in each case of the table, also where the width is zero or nothing falls
    // inside the target.
    EXPECT_TRUE(
        StretchBlt(Target.DC, C.X, C.Y, C.W, C.H, Source.DC, C.SX, C.SY, C.SW, C.SH, SRCCOPY));
    // The row has no terminating zero, so the length is given.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Target.Row(0)), 8), C.Expected);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, StretchTest, ::testing::ValuesIn(StretchCases),
                         [](const auto& Info) {
                             // Test names may hold no spaces, so only letters and digits are kept:
                             // "Same size" becomes "Samesize". Names in the table must still
                             // differ after that.
                             std::string Name;
                             for (char Ch : Info.param.Name)
                                 if (std::isalnum(static_cast<unsigned char>(Ch))) Name += Ch;
                             return Name;
                         });

// Rows of a bottom-up DIB are addressed from the bottom: source row 0 is the bottom row.
TEST(StretchDIBits, SourceRowsOfBottomUpDibsCountFromTheBottom) {
    TSection Source(GdiTest::Rgb24(), 1, 3);
    // SetRaw24 counts rows from the top, while the source y passed to StretchDIBits below counts
    // from the bottom.
    Source.SetRaw24(0, 0, 10, 0, 0); // top
    Source.SetRaw24(0, 1, 20, 0, 0);
    Source.SetRaw24(0, 2, 30, 0, 0); // bottom
    TSection Target(GdiTest::Rgb32(), 1, 1);
    const auto* Info = GdiTest::AsInfo(Source.Info);
    ASSERT_NE(StretchDIBits(Target.DC, 0, 0, 1, 1, 0, 0, 1, 1, Source.Bits, Info, DIB_RGB_COLORS,
                            SRCCOPY),
              0);
    EXPECT_EQ(Target.Raw(0, 0), 0x1E0000u); // the bottom row
    ASSERT_NE(StretchDIBits(Target.DC, 0, 0, 1, 1, 0, 2, 1, 1, Source.Bits, Info, DIB_RGB_COLORS,
                            SRCCOPY),
              0);
    EXPECT_EQ(Target.Raw(0, 0), 0x0A0000u); // the top row
    // Upside down: the whole picture with a negative source height.
    TSection Tall(GdiTest::Rgb32(), 1, 3);
    // Starting at source row 2 with height -3 walks rows 2, 1, 0, which turns the picture over:
    // the bottom row, 30 (0x1E), lands on top.
    ASSERT_NE(
        StretchDIBits(Tall.DC, 0, 0, 1, 3, 0, 2, 1, -3, Source.Bits, Info, DIB_RGB_COLORS, SRCCOPY),
        0);
    EXPECT_EQ(Tall.Raw(0, 0), 0x1E0000u);
    EXPECT_EQ(Tall.Raw(0, 2), 0x0A0000u);
}

// RLE codes draw as the pixels they stand for, runs carry on past the end of a row, and codes
// that would go outside the picture stop the drawing.
TEST(StretchDIBits, DrawsRunLengthCodes) {
    TFormat Ramp{8, {0, 0, 0}, {}};
    for (int I = 0; I < 256; ++I)
        Ramp.Colors.push_back(Quad(uint8_t(I), 0, 0));
    auto Info = GdiTest::InfoBlock(Ramp, 4, 3, false);
    // Read in pairs: 3, 7 draws three pixels of 7 in stored row 0 and stops at x = 3. Then 0, 2 is
    // a move, here by 0 across and 1 up, to x = 3 in stored row 1. Next 2, 9 draws one 9 there
    // and, the row being full, one at x = 0 of stored row 2. Last, 0, 1 ends the picture.
    const uint8_t Codes[] = {3, 7, 0, 2, 0, 1, 2, 9, 0, 1};
    auto* Header = reinterpret_cast<BITMAPINFOHEADER*>(Info.data());
    Header->biCompression = BI_RLE8;
    // The length of run-length data does not follow from width and height, so the header has to
    // carry it. It is set again for each new stream below.
    Header->biSizeImage = sizeof Codes;
    TSection Target(GdiTest::Rgb32(), 4, 3);
    // The result is the full height, although the codes leave some pixels undrawn.
    ASSERT_EQ(StretchDIBits(Target.DC, 0, 0, 4, 3, 0, 0, 4, 3, Codes, GdiTest::AsInfo(Info),
                            DIB_RGB_COLORS, SRCCOPY),
              3);
    // Stored row 0 is the bottom row (y = 2).
    EXPECT_EQ(Target.Raw(0, 2), 0x070000u);
    EXPECT_EQ(Target.Raw(2, 2), 0x070000u);
    EXPECT_EQ(Target.Raw(3, 1), 0x090000u); // after the delta, stored row 1
    EXPECT_EQ(Target.Raw(0, 0), 0x090000u); // the run went on into stored row 2
    EXPECT_EQ(Target.Raw(3, 2), 0u);        // no code reached it

    // An absolute run of odd length is padded to an even offset before the next code.
    const uint8_t Absolute[] = {0, 3, 4, 5, 6, 0xEE, 1, 8, 0, 1};
    // Here 0, 3 announces three literal pixels, 4, 5 and 6, and 0xEE is the padding. Taken as a
    // code, 0xEE, 1 would be a run of 238 pixels and the fourth pixel would be 1 instead of 8.
    Header->biSizeImage = sizeof Absolute;
    ASSERT_EQ(StretchDIBits(Target.DC, 0, 0, 4, 3, 0, 0, 4, 3, Absolute, GdiTest::AsInfo(Info),
                            DIB_RGB_COLORS, SRCCOPY),
              3);
    const uint32_t Values[4] = {4, 5, 6, 8};
    for (int X = 0; X < 4; ++X)
        EXPECT_EQ(Target.Raw(X, 2), Values[X] << 16) << X;

    // A run far past the end and a delta out of the picture are cut short, not followed.
    const uint8_t Wild[] = {255, 5, 255, 5, 0, 2, 255, 255, 4, 6};
    // The picture has 12 pixels, so the first run of 255 already fills it, and the codes after it
    // must not write beyond the bitmap.
    Header->biSizeImage = sizeof Wild;
    EXPECT_EQ(StretchDIBits(Target.DC, 0, 0, 4, 3, 0, 0, 4, 3, Wild, GdiTest::AsInfo(Info),
                            DIB_RGB_COLORS, SRCCOPY),
              3);
    // The top right pixel is the last one in stored order, so a 5 here shows that the run was
    // drawn up to the very end.
    EXPECT_EQ(Target.Raw(3, 0), 0x050000u);

    // RLE4 runs alternate the two nibbles.
    TFormat Ramp4{4, {0, 0, 0}, {}};
    for (int I = 0; I < 16; ++I)
        Ramp4.Colors.push_back(Quad(uint8_t(I), 0, 0));
    auto Info4 = GdiTest::InfoBlock(Ramp4, 5, 1, false);
    // Five pixels from 0xAB: A, B, A, B, A, so the even columns hold 0x0A and the odd ones 0x0B.
    const uint8_t Codes4[] = {5, 0xAB, 0, 1};
    auto* Header4 = reinterpret_cast<BITMAPINFOHEADER*>(Info4.data());
    Header4->biCompression = BI_RLE4;
    Header4->biSizeImage = sizeof Codes4;
    TSection Row(GdiTest::Rgb32(), 5, 1);
    ASSERT_EQ(StretchDIBits(Row.DC, 0, 0, 5, 1, 0, 0, 5, 1, Codes4, GdiTest::AsInfo(Info4),
                            DIB_RGB_COLORS, SRCCOPY),
              1);
    for (int X = 0; X < 5; ++X)
        EXPECT_EQ(Row.Raw(X, 0), X % 2 ? 0x0B0000u : 0x0A0000u) << X;
}

TEST(StretchDIBits, RefusesBrokenHeaders) {
    TSection Target(GdiTest::Rgb32(), 2, 2);
    // A 24-bit row of two pixels takes 6 bytes, padded to 8, so 64 bytes are plenty for a valid 2
    // x 2 picture. The call is not told this size, so a bad header has to be refused before pixels
    // are read.
    const uint8_t Pixels[64] = {};
    struct TBreak {
        const char* Name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*Apply)(BITMAPINFOHEADER&);
    };
    // Each entry spoils one property of a valid 24-bit header. INT32_MIN cannot be negated in 32
    // bits, so it has no usable height as a top-down picture. In the last entry 60000 x 60000 is
    // 3600000000 pixels, more than a signed 32-bit number holds.
    const TBreak Breaks[] = {
        {"header size", [](BITMAPINFOHEADER& H) { H.biSize = 20; }},
        {"zero width", [](BITMAPINFOHEADER& H) { H.biWidth = 0; }},
        {"negative width", [](BITMAPINFOHEADER& H) { H.biWidth = -2; }},
        {"zero height", [](BITMAPINFOHEADER& H) { H.biHeight = 0; }},
        {"huge height", [](BITMAPINFOHEADER& H) { H.biHeight = INT32_MIN; }},
        {"planes", [](BITMAPINFOHEADER& H) { H.biPlanes = 2; }},
        {"bit count", [](BITMAPINFOHEADER& H) { H.biBitCount = 15; }},
        // Refused before a colour table is looked for: the block holds none.
        {"bit count below 8", [](BITMAPINFOHEADER& H) { H.biBitCount = 2; }},
        {"compression", [](BITMAPINFOHEADER& H) { H.biCompression = 9; }},
        {"RLE8 at 24 bits", [](BITMAPINFOHEADER& H) { H.biCompression = BI_RLE8; }},
        {"bitfields at 24 bits", [](BITMAPINFOHEADER& H) { H.biCompression = BI_BITFIELDS; }},
        {"too large", [](BITMAPINFOHEADER& H) { H.biWidth = 60000, H.biHeight = 60000; }},
    };
    for (const TBreak& B : Breaks) {
        // A fresh header for each entry keeps the breaks from adding up, so a refusal belongs to
        // the one named in the message.
        auto Info = GdiTest::InfoBlock(GdiTest::Rgb24(), 2, 2, false);
        B.Apply(*reinterpret_cast<BITMAPINFOHEADER*>(Info.data()));
        EXPECT_EQ(StretchDIBits(Target.DC, 0, 0, 2, 2, 0, 0, 2, 2, Pixels, GdiTest::AsInfo(Info),
                                DIB_RGB_COLORS, SRCCOPY),
                  0)
            << B.Name;
    }
    // From here the header is valid and one argument at a time is wrong: no bits, no header, a
    // colour mode that is refused, no DC.
    auto Good = GdiTest::InfoBlock(GdiTest::Rgb24(), 2, 2, false);
    EXPECT_EQ(StretchDIBits(Target.DC, 0, 0, 2, 2, 0, 0, 2, 2, nullptr, GdiTest::AsInfo(Good),
                            DIB_RGB_COLORS, SRCCOPY),
              0);
    EXPECT_EQ(
        StretchDIBits(Target.DC, 0, 0, 2, 2, 0, 0, 2, 2, Pixels, nullptr, DIB_RGB_COLORS, SRCCOPY),
        0);
    EXPECT_EQ(StretchDIBits(Target.DC, 0, 0, 2, 2, 0, 0, 2, 2, Pixels, GdiTest::AsInfo(Good),
                            DIB_PAL_COLORS, SRCCOPY),
              0);
    EXPECT_EQ(StretchDIBits(nullptr, 0, 0, 2, 2, 0, 0, 2, 2, Pixels, GdiTest::AsInfo(Good),
                            DIB_RGB_COLORS, SRCCOPY),
              0);
    // Bitfields with overlapping or broken masks.
    const TFormat Overlap{16, {0xFC00, 0x07E0, 0x001F}, {}};
    // The two formats break different rules: in Overlap the first two masks share bit 0x0400, and
    // the first mask here has a hole at bits 16 to 19.
    const TFormat Gappy{32, {0xF0F000, 0xFF00, 0xFF}, {}};
    for (const TFormat& F : {Overlap, Gappy})
        EXPECT_EQ(StretchDIBits(Target.DC, 0, 0, 2, 2, 0, 0, 2, 2, Pixels,
                                GdiTest::AsInfo(GdiTest::InfoBlock(F, 2, 2, false)), DIB_RGB_COLORS,
                                SRCCOPY),
                  0);
    // Masks sit after a 40-byte header or inside a header of 52 bytes or more; a header in
    // between has no room for them (and nothing is read past it).
    auto Fields = GdiTest::InfoBlock(TFormat{16, {0xF800, 0x07E0, 0x001F}, {}}, 2, 2, false);
    // Only the size field changes. Masks inside a 52-byte header sit at offset 40, exactly where
    // they follow a 40-byte one, so the same block is valid at 52 and gives 2 rows. The pixels are
    // passed separately and do not move with the header size.
    for (const auto& [HeaderSize, Rows] : {std::pair{44u, 0}, std::pair{52u, 2}}) {
        reinterpret_cast<BITMAPINFOHEADER*>(Fields.data())->biSize = HeaderSize;
        EXPECT_EQ(StretchDIBits(Target.DC, 0, 0, 2, 2, 0, 0, 2, 2, Pixels, GdiTest::AsInfo(Fields),
                                DIB_RGB_COLORS, SRCCOPY),
                  Rows)
            << HeaderSize;
    }
}

// Raster operations work on the destination's pixel values.
TEST(StretchBlt, AppliesRasterOperations) {
    // The results are bitwise on the stored values. SRCERASE is source and not destination: 0x0F &
    // 0xCC = 0x0C. PATINVERT is brush xor destination: 0x55 ^ 0x33 = 0x66 for red and blue, 0x00 ^
    // 0x33 = 0x33 for green.
    struct TRopCase {
        DWORD Rop;
        uint32_t Expected;
    };
    // Source 0x0F0F0F, destination 0x333333, brush 0x550055 (R 0x55, B 0x55).
    const TRopCase Cases[] = {
        {SRCCOPY, 0x0F0F0F},    {SRCPAINT, 0x3F3F3F},  {SRCAND, 0x030303},   {SRCINVERT, 0x3C3C3C},
        {NOTSRCCOPY, 0xF0F0F0}, {DSTINVERT, 0xCCCCCC}, {BLACKNESS, 0},       {WHITENESS, 0xFFFFFF},
        {PATCOPY, 0x550055},    {MERGECOPY, 0x050005}, {SRCERASE, 0x0C0C0C}, {PATINVERT, 0x663366},
    };
    TSection Source(GdiTest::Rgb32(), 1, 1);
    TSection Target(GdiTest::Rgb32(), 1, 1);
    const HBRUSH Brush = CreateSolidBrush(RGB(0x55, 0, 0x55));
    // The old brush is kept so that it can be put back: a brush must not be deleted while a DC has
    // it selected.
    const HGDIOBJ Old = SelectObject(Target.DC, HGDIOBJ(Brush));
    *static_cast<uint32_t*>(Source.Bits) = 0x0F0F0F;
    // The destination is set again for each operation, since the one before has overwritten it and
    // several results depend on it.
    for (const TRopCase& C : Cases) {
        *static_cast<uint32_t*>(Target.Bits) = 0x333333;
        EXPECT_TRUE(BitBlt(Target.DC, 0, 0, 1, 1, Source.DC, 0, 0, C.Rop)) << std::hex << C.Rop;
        // The top byte of a 32-bit pixel is no colour, and inverting operations may set it, so it
        // is left out of the comparison.
        EXPECT_EQ(Target.Raw(0, 0) & 0xFFFFFF, C.Expected) << std::hex << C.Rop;
    }
    // Rops without a source need none.
    *static_cast<uint32_t*>(Target.Bits) = 0;
    EXPECT_TRUE(PatBlt(Target.DC, 0, 0, 1, 1, PATCOPY));
    EXPECT_EQ(Target.Raw(0, 0), 0x550055u);
    // SRCCOPY needs a source. PatBlt has none to offer, and BitBlt with a null source DC fails in
    // the same way.
    EXPECT_FALSE(PatBlt(Target.DC, 0, 0, 1, 1, SRCCOPY));
    EXPECT_FALSE(BitBlt(Target.DC, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
    SelectObject(Target.DC, Old);
    DeleteObject(HGDIOBJ(Brush));
}

// A copy inside one bitmap reads every pixel before it overwrites it, in every direction.
TEST(BitBlt, OverlappingCopiesInOneBitmap) {
    TFormat Ramp{8, {0, 0, 0}, {}};
    for (int I = 0; I < 256; ++I)
        Ramp.Colors.push_back(Quad(uint8_t(I), uint8_t(I), 0));
    struct TMove {
        int DX, DY;
    };
    // No single copying order suits these moves. Going right by one, a plain left-to-right copy
    // would write 5 over the 6 at (2, 1) and then carry that 5 on to (3, 1).
    for (const TMove M : {TMove{1, 0}, TMove{-1, 0}, TMove{0, 1}, TMove{0, -1}, TMove{1, 1}}) {
        // A new bitmap for each move, with a different value in each of its 16 pixels, so a pixel
        // taken from the wrong place shows.
        TSection S(Ramp, 4, 4);
        for (int Y = 0; Y < 4; ++Y)
            for (int X = 0; X < 4; ++X)
                S.Row(Y)[X] = uint8_t(Y * 4 + X);
        // The 2 x 2 block starts at 1, 1 in a 4 x 4 bitmap. That leaves one pixel around it, so
        // none of the moves is clipped.
        ASSERT_TRUE(BitBlt(S.DC, 1 + M.DX, 1 + M.DY, 2, 2, S.DC, 1, 1, SRCCOPY));
        // The expected value is computed from the source position and not read back, because the
        // source itself may be partly overwritten by now.
        for (int Y = 0; Y < 2; ++Y)
            for (int X = 0; X < 2; ++X)
                EXPECT_EQ(S.Row(1 + M.DY + Y)[1 + M.DX + X], (1 + Y) * 4 + 1 + X)
                    << M.DX << "," << M.DY;
    }
}

// Stale handles and wrong kinds fail.
TEST(StretchBlt, FailsForHandlesThatAreNotDCs) {
    TSection Target(GdiTest::Rgb32(), 1, 1);
    // The variable keeps its value after DeleteDC, so the calls below get a handle that once was a
    // DC. It has to fail both as destination and as source.
    const HDC Gone = CreateCompatibleDC(nullptr);
    DeleteDC(Gone);
    EXPECT_FALSE(BitBlt(Gone, 0, 0, 1, 1, Target.DC, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(Target.DC, 0, 0, 1, 1, Gone, 0, 0, SRCCOPY));
    // This handle is alive but names a bitmap, so being a live handle is not enough; its kind
    // counts too.
    EXPECT_FALSE(BitBlt(HDC(Target.Bitmap), 0, 0, 1, 1, Target.DC, 0, 0, SRCCOPY));
    EXPECT_EQ(SetPixel(Gone, 0, 0, 0), CLR_INVALID);
    // The bitmap is one pixel wide, so x = 1 is outside it, and CLR_INVALID tells that apart from
    // a real colour.
    EXPECT_EQ(GetPixel(Target.DC, 1, 0), CLR_INVALID);
    // SetPixel returns the colour it really stored; a 32-bit target holds this one exactly, so it
    // comes back unchanged.
    EXPECT_EQ(SetPixel(Target.DC, 0, 0, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(Target.DC, 0, 0), RGB(1, 2, 3));
}

} // namespace
