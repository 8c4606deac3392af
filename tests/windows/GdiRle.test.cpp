#include <flipbook/platform/windows/GdiRle.h>

#include <gtest/gtest.h>

#include <vector>

using Win::Gdi::ExpandRle;

namespace {

using TBytes = std::vector<uint8_t>;

constexpr uint8_t Untouched = 0xEE;

// Decodes into pixel memory of exactly RowBytes x Height bytes (so that the address sanitizer
// catches any write outside it), prefilled with Untouched.
TBytes Decode8(const TBytes& Codes, int32_t RowBytes, int32_t Height) {
    TBytes Pixels(size_t(RowBytes * Height), Untouched);
    ExpandRle(Codes.data(), Codes.size(), 8, Pixels.data(), RowBytes, Height);
    return Pixels;
}

TBytes Decode4(const TBytes& Codes, int32_t RowBytes, int32_t Height) {
    TBytes Pixels(size_t(RowBytes * Height), Untouched);
    ExpandRle(Codes.data(), Codes.size(), 4, Pixels.data(), RowBytes, Height);
    return Pixels;
}

TBytes Expected(size_t Size, std::initializer_list<std::pair<size_t, uint8_t>> Written) {
    TBytes B(Size, Untouched);
    for (auto [Offset, Value] : Written)
        B[Offset] = Value;
    return B;
}

TEST(RLE8Test, RunsAndDeltasGoOnPastTheRowEnd) {
    // 4 x 3 image: three 7s; a delta down one row to (3, 1); two 9s, the second of which lands on
    // byte 8, the first pixel of the third stored row; end of bitmap.
    const TBytes Codes{0x03, 0x07, 0x00, 0x02, 0x00, 0x01, 0x02, 0x09, 0x00, 0x01};
    EXPECT_EQ(Decode8(Codes, 4, 3), Expected(12, {{0, 7}, {1, 7}, {2, 7}, {7, 9}, {8, 9}}));
    // An end of line goes back to column 0 of the next row.
    const TBytes LineEnd{0x01, 0x03, 0x00, 0x00, 0x02, 0x04, 0x00, 0x01};
    EXPECT_EQ(Decode8(LineEnd, 4, 3), Expected(12, {{0, 3}, {4, 4}, {5, 4}}));
}

TEST(RLE8Test, AbsoluteRunOfOddLengthSkipsOnePadByte) {
    const TBytes Codes{0x00, 0x03, 1, 2, 3, 0xFF, 0x01, 0x05, 0x00, 0x01};
    EXPECT_EQ(Decode8(Codes, 8, 1), Expected(8, {{0, 1}, {1, 2}, {2, 3}, {3, 5}}));
}

TEST(RLE8Test, EndOfBitmapStopsAndUnreachedPixelsStay) {
    const TBytes Codes{0x02, 0x04, 0x00, 0x01, 0x02, 0x06};
    EXPECT_EQ(Decode8(Codes, 4, 1), Expected(4, {{0, 4}, {1, 4}}));
}

// Hostile codes: whatever they say, nothing outside the codes is read and nothing outside the
// pixel memory is written.
TEST(RLE8Test, CodesThatReachPastTheirEndOrThePixelMemoryAreCut) {
    const struct {
        const char* Name;
        TBytes Codes;
        TBytes Pixels; // of a 4 x 2 image
    } Cases[] = {
        {"run past the last byte",
         {0x00, 0x02, 0x02, 0x01, 0xFF, 0x03},
         Expected(8, {{6, 3}, {7, 3}})},
        {"absolute run past the last byte",
         {0x00, 0x02, 0x02, 0x01, 0x00, 0x08, 1, 2, 3, 4, 5, 6, 7, 8},
         Expected(8, {{6, 1}, {7, 2}})},
        {"absolute run cut by the end of the codes",
         {0x00, 0x05, 9, 8},
         Expected(8, {{0, 9}, {1, 8}})},
        {"delta cut by the end of the codes",
         {0x01, 0x01, 0x00, 0x02, 0x01},
         Expected(8, {{0, 1}})},
        {"delta past the last row", {0x00, 0x02, 0x00, 0x05, 0x04, 0x01}, Expected(8, {})},
        {"line ends past the last row",
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x01},
         Expected(8, {})},
        {"no end-of-bitmap code", {0x01, 0x02}, Expected(8, {{0, 2}})},
        {"odd trailing byte", {0x01, 0x02, 0x05}, Expected(8, {{0, 2}})},
        {"empty codes", {}, Expected(8, {})},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Decode8(C.Codes, 4, 2), C.Pixels) << C.Name;
}

TEST(RLE8Test, LongRunsOfCodesStayBounded) {
    // Many runs that march far past the memory, then line ends back into it.
    TBytes Codes;
    for (int I = 0; I < 2000; ++I)
        Codes.insert(Codes.end(), {0xFF, 0x11});
    Codes.insert(Codes.end(), {0x00, 0x00, 0x01, 0x22, 0x00, 0x01});
    EXPECT_EQ(Decode8(Codes, 4, 2), Expected(8, {{0, 0x11},
                                                 {1, 0x11},
                                                 {2, 0x11},
                                                 {3, 0x11},
                                                 {4, 0x22},
                                                 {5, 0x11},
                                                 {6, 0x11},
                                                 {7, 0x11}}));
}

TEST(RLE4Test, EncodedRunAlternatesTheNibblesOfItsValue) {
    const TBytes Codes{0x05, 0xAB, 0x00, 0x01};
    const TBytes Pixels = Decode4(Codes, 4, 1);
    EXPECT_EQ(Pixels, (TBytes{0xAB, 0xAB, 0xAE, Untouched}));
}

TEST(RLE4Test, AbsoluteRunTakesNibblesHighFirstAndPadsToEvenOffsets) {
    // Three pixels from two bytes; the code is 4 bytes long, so no pad byte; then five pixels from
    // three bytes (5 bytes: one pad byte).
    const TBytes Codes{0x00, 0x03, 0x12, 0x30, 0x00, 0x05, 0x45, 0x67, 0x80, 0xFF, 0x00, 0x01};
    EXPECT_EQ(Decode4(Codes, 4, 1), (TBytes{0x12, 0x34, 0x56, 0x78}));
}

TEST(RLE4Test, WritingOnePixelKeepsTheOtherNibble) {
    const TBytes Codes{0x00, 0x02, 0x01, 0x00, 0x01, 0x50, 0x00, 0x01};
    EXPECT_EQ(Decode4(Codes, 4, 1), (TBytes{0xE5, Untouched, Untouched, Untouched}));
}

TEST(RLE4Test, HostileCodesStayInsideTheirBounds) {
    const struct {
        const char* Name;
        TBytes Codes;
        TBytes Pixels; // of a 4-byte-wide, 1-row image (8 pixels)
    } Cases[] = {
        {"run past the last byte", {0x00, 0x02, 0x06, 0x00, 0xFF, 0x12}, {0xEE, 0xEE, 0xEE, 0x12}},
        {"absolute run cut by the end of the codes", {0x00, 0x07, 0x12}, {0x12, 0xEE, 0xEE, 0xEE}},
        {"delta past the last row", {0x00, 0x02, 0x00, 0x01, 0x01, 0x12}, {0xEE, 0xEE, 0xEE, 0xEE}},
        {"absolute run past the last byte",
         {0x00, 0x02, 0x07, 0x00, 0x00, 0x04, 0x12, 0x34},
         {0xEE, 0xEE, 0xEE, 0xE1}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Decode4(C.Codes, 4, 1), C.Pixels) << C.Name;
}

} // namespace
