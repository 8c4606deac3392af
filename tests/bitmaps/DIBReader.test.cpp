/*
 * Feeds hand-built picture bodies to TDIB and checks what an accepted body becomes in memory, what
 * comes out when it is written back, and which exception a bad one raises. Spec and the helpers
 * near it describe a body, MakeBody turns that into bytes, ReadData takes them from a stream, and
 * WrittenBody collects what WriteData puts out. These bodies carry no file header; the tests at
 * the end add the 14 bytes that LoadFromStream and SaveToStream deal with. Whatever row order or
 * header came in, plain pixels are expected bottom row first behind a 40-byte header.
 */
#include <flipbook/bitmaps/DIB.h>
#include "tests/bitmaps/DIBFixtures.h"
#include "common/CaseName.h"

#include <flipbook/platform/vcl/Bitmap.h>
#include <flipbook/platform/windows/Gdi.h>
#include <flipbook/platform/windows/Kernel.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace DIB;
using namespace DIBTest;

namespace {

using CaseName::PrintTo;

// Copies the bytes instead of casting the pointer, because fields of a bitmap file need not be
// aligned: the file size sits at offset 2. There is no bounds check, so At + 4 must not pass the
// end of B; the value is taken in the host's byte order.
uint32_t U32(const TBytes& B, size_t At) {
    uint32_t V;
    std::memcpy(&V, B.data() + At, 4);
    return V;
}

// Uses a fresh stream for each call, so the result holds just the bytes of this one WriteData and
// is empty when nothing was written.
TBytes WrittenBody(TDIB& Dib) {
    Vcl::TMemoryStream Out;
    Dib.WriteData(&Out);
    return BytesOf(Out);
}

// ---- Reading every supported layout --------------------------------------------------------

struct TReadCase {
    const char* Name;
    TBodySpec Spec;
    // Follows from the bit count, not from the stored ClrUsed: 8 bits give 256 even when 16
    // entries are stored, and 24 bits give 0 even when a table is present.
    int32_t PaletteCount;
    uint32_t Compression; // of the image read
    // Palette pictures report 8-8-8 too, since that is the form of their table colours; only the
    // 16-bit cases differ.
    TDIBPixelFormat Format;
    int32_t TableEntriesRead; // entries that hold the builder's colours; the rest are black
};

// Leaves SizeImage and Pixels at the defaults of TBodySpec; tests that need them set them
// afterwards. A negative H stands for rows stored top first, and Compression 3 (BI_BITFIELDS) goes
// together with three Masks in the order red, green, blue.
TBodySpec Spec(uint32_t HeaderSize, int32_t W, int32_t H, uint16_t Bits, uint32_t Compression = 0,
               std::vector<uint32_t> Masks = {}, int32_t ClrUsed = 0) {
    TBodySpec S;
    S.HeaderSize = HeaderSize;
    S.Width = W;
    S.Height = H;
    S.BitCount = Bits;
    S.Compression = Compression;
    S.Masks = std::move(Masks);
    S.ClrUsed = ClrUsed;
    return S;
}

const TDIBPixelFormat F888 = PixelFormatFromBits(8, 8, 8);
const TDIBPixelFormat F555 = PixelFormatFromBits(5, 5, 5);
const TDIBPixelFormat F565 = PixelFormatFromBits(5, 6, 5);

class ReadLayoutTest : public ::testing::TestWithParam<TReadCase> {};

TEST_P(ReadLayoutTest, ReadsSizeFormatTableAndRowsBottomRowFirst) {
    const TReadCase& C = GetParam();
    TDIB Dib;
    TBytesStream In(MakeBody(C.Spec));
    Dib.ReadData(&In);
    // Also catches table entries that are skipped too late or not at all: with ClrUsed 300 at 8
    // bits, the 44 entries beyond 256 must still be consumed, or the pixels would be read from the
    // wrong place.
    EXPECT_EQ(In.Position(), In.Size()) << "the whole body is taken";

    // Height() is expected to be positive even for a top-down body, so the sign of the stored
    // height is dropped here and used again only to find the stored row.
    const int32_t Rows = std::abs(C.Spec.Height);
    EXPECT_EQ(Dib.Width(), C.Spec.Width);
    EXPECT_EQ(Dib.Height(), Rows);
    EXPECT_EQ(Dib.BitCount(), C.Spec.BitCount);
    EXPECT_EQ(Dib.PaletteCount(), C.PaletteCount);
    // This can differ from the stored value: plain 16 and 32-bit bodies come in with compression 0
    // and are held with 3, because the image keeps explicit masks.
    EXPECT_EQ(Dib.Image()->Compression(), C.Compression);
    EXPECT_TRUE(Dib.PixelFormat().SameMasks(C.Format));
    EXPECT_TRUE(Dib.Image()->InGlobalMemory()) << "stored pictures become memory images";

    // Goes through all 256 entries, not just PaletteCount of them. With ClrUsed 3 at 1 bit the
    // count is 2, yet the third stored colour is kept; after that everything must be zero.
    for (int I = 0; I < 256; ++I) {
        const Win::RGBQUAD Want = I < C.TableEntriesRead
                                      ? RGBQuad(TableRed(I), TableGreen(I), TableBlue(I))
                                      : Win::RGBQUAD{};
        ASSERT_EQ(Dib.ColorTable()[static_cast<size_t>(I)], Want) << "entry " << I;
    }

    // Rows are padded to a multiple of four bytes, so 13 pixels at 1 bit need 2 bytes but take 4.
    // The size is asserted before the loop, which would otherwise read outside the pixel memory.
    const int32_t RowBytes = RowBytesOf(C.Spec.Width, C.Spec.BitCount);
    ASSERT_EQ(Dib.Size(), RowBytes * Rows);
    for (int32_t Row = 0; Row < Rows; ++Row) {
        // Memory always runs from the bottom row up. With a height of -5 the body starts with the
        // top row, so memory row 0 must equal stored row 4 and memory row 4 stored row 0.
        const int32_t StoredRow = C.Spec.Height > 0 ? Row : Rows - 1 - Row;
        for (int32_t B = 0; B < RowBytes; ++B)
            ASSERT_EQ(Dib.Image()->Bits()[Row * RowBytes + B],
                      PatternByte(size_t(StoredRow * RowBytes + B)))
                << "memory row " << Row << " byte " << B;
    }
}

// The first field of each case becomes the suffix of the test name, so it has to be unique and
// made of letters, digits or underscores. The remaining fields are the body to build, then the
// expected palette count, compression, masks and number of stored colours that survive.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ReadLayoutTest,
    ::testing::Values(
        TReadCase{"Info1", Spec(40, 13, 3, 1), 2, 0, F888, 2},
        TReadCase{"Info4", Spec(40, 7, 3, 4), 16, 0, F888, 16},
        TReadCase{"Info8", Spec(40, 5, 4, 8), 256, 0, F888, 256},
        TReadCase{"Info16Rgb", Spec(40, 3, 2, 16), 0, 3, F555, 0},
        TReadCase{"Info16Fields555", Spec(40, 3, 2, 16, 3, {0x7C00, 0x3E0, 0x1F}), 0, 3, F555, 0},
        TReadCase{"Info16Fields565", Spec(40, 3, 2, 16, 3, {0xF800, 0x7E0, 0x1F}), 0, 3, F565, 0},
        TReadCase{"Info24", Spec(40, 5, 3, 24), 0, 0, F888, 0},
        TReadCase{"Info32Rgb", Spec(40, 3, 2, 32), 0, 3, F888, 0},
        TReadCase{"Info32Fields", Spec(40, 3, 2, 32, 3, {0xFF0000, 0xFF00, 0xFF}), 0, 3, F888, 0},
        TReadCase{"Core1", Spec(12, 9, 2, 1), 2, 0, F888, 2},
        TReadCase{"Core4", Spec(12, 3, 2, 4), 16, 0, F888, 16},
        TReadCase{"Core8", Spec(12, 6, 3, 8), 256, 0, F888, 256},
        TReadCase{"Core24", Spec(12, 6, 3, 24), 0, 0, F888, 0},
        TReadCase{"TopDown8", Spec(40, 4, -2, 8), 256, 0, F888, 256},
        TReadCase{"TopDown24", Spec(40, 3, -5, 24), 0, 0, F888, 0},
        TReadCase{"ClrUsed16At8Bits", Spec(40, 4, 2, 8, 0, {}, 16), 256, 0, F888, 16},
        TReadCase{"ClrUsed300At8Bits", Spec(40, 4, 2, 8, 0, {}, 300), 256, 0, F888, 256},
        TReadCase{"ClrUsed3At1Bit", Spec(40, 4, 2, 1, 0, {}, 3), 2, 0, F888, 3},
        TReadCase{"ClrUsed16At24BitsDropped", Spec(40, 4, 2, 24, 0, {}, 16), 0, 0, F888, 0}),
    [](const ::testing::TestParamInfo<TReadCase>& I) { return std::string(I.param.Name); });

// ---- Writing back ------------------------------------------------------------------------

TEST(DIBWriteTest, TheSpritePictureIsWrittenBackByteForByte) {
    const TBytes Body = SpriteBody();
    // The sum is 40 for the header, 256 x 4 = 1024 for the table and 168 x 35 = 5880 for the
    // pixels, as 167 pixels at 8 bits are padded to 168 bytes.
    ASSERT_EQ(Body.size(), 6944u);
    TDIB Dib;
    TBytesStream In(Body);
    Dib.ReadData(&In);
    EXPECT_EQ(Dib.Width(), 167);
    EXPECT_EQ(Dib.Height(), 35);
    EXPECT_EQ(Dib.BitCount(), 8);
    EXPECT_EQ(Dib.PaletteCount(), 256);
    EXPECT_FALSE(Dib.Image()->Compressed());
    // The three channels of this entry differ, so a reader that swapped red and blue would be
    // noticed here.
    EXPECT_EQ(Dib.ColorTable()[34], RGBQuad(0, 0x88, 0xFF));
    EXPECT_EQ(WrittenBody(Dib), Body);
}

TEST(DIBWriteTest, CoreHeaderComesBackAsAnInfoHeaderWithFourByteEntries) {
    TDIB Dib;
    TBytesStream In(MakeBody(Spec(12, 6, 3, 8)));
    Dib.ReadData(&In);
    const TBytes Out = WrittenBody(Dib);
    TBodySpec Want = Spec(40, 6, 3, 8);
    // The writer fills in the pixel size, so the expected body must carry it as well: 6 pixels at
    // 8 bits take 8 bytes, times 3 rows. The 12-byte header has no such field to take it from.
    Want.SizeImage = 24;
    EXPECT_EQ(Out, MakeBody(Want));
}

TEST(DIBWriteTest, TopDownRowsAreWrittenBottomRowFirstWithAPositiveHeight) {
    TBodySpec S = Spec(40, 4, -2, 8);
    S.Pixels = {1, 1, 1, 1, 2, 2, 2, 2}; // stored top row first
    TDIB Dib;
    TBytesStream In(MakeBody(S));
    Dib.ReadData(&In);
    // The row that came first in the stream is the top one, so it has to end up last in memory,
    // where TopRowBits points.
    EXPECT_EQ(Dib.TopRowBits()[0], 1);
    const TBytes Out = WrittenBody(Dib);
    // Offset 8 is the height field. It is compared as a signed number because a height copied
    // unchanged from the input would be -2.
    EXPECT_EQ(int32_t(U32(Out, 8)), 2);
    EXPECT_EQ(TBytes(Out.end() - 8, Out.end()), (TBytes{2, 2, 2, 2, 1, 1, 1, 1}));
}

TEST(DIBWriteTest, AShortTableIsWrittenWholeAndClrUsedBecomesZero) {
    TDIB Dib;
    TBytesStream In(MakeBody(Spec(40, 4, 2, 8, 0, {}, 16)));
    Dib.ReadData(&In);
    const TBytes Out = WrittenBody(Dib);
    ASSERT_EQ(Out.size(), 40u + 1024 + 8);
    // Offset 32 is ClrUsed. Zero means a full table for the bit count, which matches the 256
    // entries written; leaving 16 there would make a reader look for pixels 960 bytes too early.
    EXPECT_EQ(U32(Out, 32), 0u);
    for (size_t I = 16; I < 256; ++I)
        ASSERT_EQ(U32(Out, 40 + 4 * I), 0u) << I;
    // Entry 15 is the last stored one and starts at byte 100. Table entries keep blue first, so
    // that byte is its blue value.
    EXPECT_EQ(Out[40 + 4 * 15], TableBlue(15));
}

TEST(DIBWriteTest, SixteenAndThirtyTwoBitsAlwaysGetMasks) {
    const struct {
        TBodySpec In;
        uint32_t R, G, B;
    } Cases[] = {
        {Spec(40, 3, 2, 16), 0x7C00, 0x3E0, 0x1F},
        {Spec(40, 3, 2, 16, 3, {0xF800, 0x7E0, 0x1F}), 0xF800, 0x7E0, 0x1F},
        {Spec(40, 3, 2, 32), 0xFF0000, 0xFF00, 0xFF},
    };
    for (const auto& C : Cases) {
        TDIB Dib;
        TBytesStream In(MakeBody(C.In));
        Dib.ReadData(&In);
        const TBytes Out = WrittenBody(Dib);
        // Offset 16 is the compression field, and the masks follow the 40-byte header at 40, 44
        // and 48. The pixels therefore start at 52, even for inputs that had no masks.
        EXPECT_EQ(U32(Out, 16), 3u);
        EXPECT_EQ(U32(Out, 40), C.R);
        EXPECT_EQ(U32(Out, 44), C.G);
        EXPECT_EQ(U32(Out, 48), C.B);
        EXPECT_EQ(Out.size(), 52u + uint32_t(Dib.Size()));
    }
}

TEST(DIBWriteTest, CompressedBodiesStayCompressedAndComeBackUnchanged) {
    const struct {
        uint16_t Bits;
        uint32_t Compression;
    } Cases[] = {{8, 1}, {4, 2}};
    for (const auto& C : Cases) {
        TBodySpec S = Spec(40, 4, 3, C.Bits, C.Compression);
        // Ends with 00 01, the end-of-bitmap code. The bytes are valid codes at both depths, and
        // as they are neither expanded nor packed again, the size stays 10 instead of the 12 bytes
        // that 4 x 3 pixels would take at 8 bits.
        S.Pixels = {0x03, 0x07, 0x00, 0x02, 0x00, 0x01, 0x02, 0x09, 0x00, 0x01};
        S.SizeImage = uint32_t(S.Pixels.size());
        const TBytes Body = MakeBody(S);
        TDIB Dib;
        TBytesStream In(Body);
        Dib.ReadData(&In);
        EXPECT_TRUE(Dib.Image()->Compressed());
        EXPECT_TRUE(Dib.Image()->InGlobalMemory());
        EXPECT_EQ(Dib.Size(), 10);
        EXPECT_EQ(WrittenBody(Dib), Body);
    }
}

TEST(DIBWriteTest, AnEmptyStreamGivesAnEmptyImageAndNothingIsWritten) {
    TDIB Dib;
    // Starts from a real picture, so the test shows that ReadData replaces it when the stream is
    // empty. LoadFromStream behaves differently and keeps the old image in that case.
    Dib.SetSize(3, 3, 8);
    // The braces matter: with TBytes() this line would declare a function instead of a stream.
    TBytesStream In(TBytes{});
    Dib.ReadData(&In);
    EXPECT_TRUE(Dib.Empty());
    EXPECT_EQ(Dib.Width(), 0);
    EXPECT_TRUE(WrittenBody(Dib).empty());
}

// ---- Refused data ------------------------------------------------------------------------

struct TErrorCase {
    const char* Name;
    TBytes Body;
    const char* Class;
    const char* Message;
};

// Meant for shortening only; a Size beyond the end would append zero bytes instead.
TBytes Cut(TBytes B, size_t Size) {
    B.resize(Size);
    return B;
}

// Overwrites four bytes in a private copy, which lets a case spoil one header field that the
// builder would fill in properly. At + 4 must lie within B.
TBytes Patched(TBytes B, size_t At, uint32_t Value) {
    std::memcpy(B.data() + At, &Value, 4);
    return B;
}

// SizeImage is passed apart from the codes so that a case can make the header lie, for example
// claim 400000000 bytes when two follow.
TBodySpec Rle(uint16_t Bits, uint32_t Compression, uint32_t SizeImage, TBytes Codes) {
    TBodySpec S = Spec(40, 4, 2, Bits, Compression);
    S.SizeImage = SizeImage;
    S.Pixels = std::move(Codes);
    return S;
}

TBodySpec WithSize(TBodySpec S, int32_t Width, int32_t Height) {
    S.Width = Width;
    S.Height = Height;
    return S;
}

TBodySpec RleOfSize(int32_t Width, int32_t Height, TBytes Codes) {
    // Taken before the call, because Codes is moved from in the same argument list and could
    // already be empty when its size is asked for.
    const uint32_t Size = uint32_t(Codes.size());
    return WithSize(Rle(8, 1, Size, std::move(Codes)), Width, Height);
}

// Gives a body a few explicit bytes, for sizes such as 65536 x 65536 for which no matching pixels
// could sensibly be built.
TBodySpec WithPixels(TBodySpec S, TBytes Pixels) {
    S.Pixels = std::move(Pixels);
    return S;
}

constexpr const char* Invalid = "DIB is invalid";
constexpr const char* ReadError = "Stream read error";
constexpr const char* TooLarge = "the image is too large";

// Each case pairs a body with the exact class and message expected. In outline, EInvalidGraphic
// stands for headers that make no sense or sizes that are too large, EInvalidGraphicOperation for
// bit counts and masks an image cannot hold, and EReadError for streams that stop early.
std::vector<TErrorCase> ErrorCases() {
    // A valid body of 40 + 1024 + 8 = 1072 bytes. Cutting it at 20, 1040 and 1071 ends it in the
    // header, the table and the pixels.
    const TBytes Good8 = MakeBody(Spec(40, 4, 2, 8));
    // Some cases fix the order of the checks. A body with both bit count 2 and compression 5 must
    // complain about the bit count, and a stream too short for the header size field is invalid,
    // while one that ends later in the header is a read error. The pixel limit counts pixels, not
    // bytes: 8193 x 8192 at 1 bit is refused although it needs less memory than 8192 x 8192 at 8
    // bits.
    return {
        {"TwoBytes", {40, 0}, "EInvalidGraphic", Invalid},
        {"HeaderSize108", MakeBody(Spec(108, 4, 2, 24)), "EInvalidGraphic",
         "v4/v5 headers are not supported by TDIB"},
        {"HeaderSize124", MakeBody(Spec(124, 4, 2, 24)), "EInvalidGraphic",
         "v4/v5 headers are not supported by TDIB"},
        {"HeaderSize64", MakeBody(Spec(64, 4, 2, 24)), "EInvalidGraphic", Invalid},
        {"HeaderSize0", Patched(Good8, 0, 0), "EInvalidGraphic", Invalid},
        {"Compression5", MakeBody(Spec(40, 4, 2, 8, 5)), "EInvalidGraphic", Invalid},
        {"BitCount2", MakeBody(Spec(40, 4, 2, 2)), "EInvalidGraphicOperation",
         "Bitcount in invalid (2)"},
        {"BitCount2BeforeCompression", MakeBody(Spec(40, 4, 2, 2, 5)), "EInvalidGraphicOperation",
         "Bitcount in invalid (2)"},
        {"BitCount0", MakeBody(Spec(40, 4, 2, 0)), "EInvalidGraphicOperation",
         "Bitcount in invalid (0)"},
        {"Masks10_10_10", MakeBody(Spec(40, 4, 2, 32, 3, {0x3FF00000, 0xFFC00, 0x3FF})),
         "EInvalidGraphicOperation", "PixelFormat in invalid"},
        {"Masks888At16Bits", MakeBody(Spec(40, 4, 2, 16, 3, {0xFF0000, 0xFF00, 0xFF})),
         "EInvalidGraphicOperation", "PixelFormat in invalid"},
        {"Masks565At24Bits", MakeBody(Spec(40, 4, 2, 24, 3, {0xF800, 0x7E0, 0x1F})),
         "EInvalidGraphicOperation", "PixelFormat in invalid"},
        // Masks that images cannot hold as they are: red and blue swapped, all three alike, a
        // gap between two fields; the widths alone would read them with other colours.
        {"Masks565BlueHighest", MakeBody(Spec(40, 4, 2, 16, 3, {0x1F, 0x7E0, 0xF800})),
         "EInvalidGraphicOperation", "PixelFormat in invalid"},
        {"Masks555BlueHighest", MakeBody(Spec(40, 4, 2, 16, 3, {0x1F, 0x3E0, 0x7C00})),
         "EInvalidGraphicOperation", "PixelFormat in invalid"},
        {"Masks888RedLowest", MakeBody(Spec(40, 4, 2, 32, 3, {0xFF, 0xFF00, 0xFF0000})),
         "EInvalidGraphicOperation", "PixelFormat in invalid"},
        {"Masks888AllAlike", MakeBody(Spec(40, 4, 2, 32, 3, {0xFF0000, 0xFF0000, 0xFF0000})),
         "EInvalidGraphicOperation", "PixelFormat in invalid"},
        {"Masks888GreenOneBitUp", MakeBody(Spec(40, 4, 2, 32, 3, {0xFF0000, 0x1FE00, 0xFF})),
         "EInvalidGraphicOperation", "PixelFormat in invalid"},

        {"EndsInHeader", Cut(Good8, 20), "EReadError", ReadError},
        {"EndsInCoreHeader", Cut(MakeBody(Spec(12, 4, 2, 8)), 9), "EReadError", ReadError},
        {"EndsInMasks", Cut(MakeBody(Spec(40, 4, 2, 16, 3, {0xF800, 0x7E0, 0x1F})), 46),
         "EReadError", ReadError},
        {"EndsInTable", Cut(Good8, 40 + 1000), "EReadError", ReadError},
        {"EndsInPixels", Cut(Good8, Good8.size() - 1), "EReadError", ReadError},
        {"EndsInTopDownPixels", Cut(MakeBody(Spec(40, 4, -3, 8)), 40 + 1024 + 9), "EReadError",
         ReadError},
        {"EndsInCodes", Cut(MakeBody(Rle(8, 1, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})), 40 + 1024 + 9),
         "EReadError", ReadError},
        {"NegativeClrUsed", MakeBody(Spec(40, 4, 2, 8, 0, {}, -1)), "EReadError", ReadError},
        {"Rle8At4Bits", MakeBody(Rle(4, 1, 2, {0, 1})), "EInvalidGraphic", Invalid},
        {"Rle4At8Bits", MakeBody(Rle(8, 2, 2, {0, 1})), "EInvalidGraphic", Invalid},
        {"Rle8At24Bits", MakeBody(Rle(24, 1, 2, {0, 1})), "EInvalidGraphic", Invalid},
        {"RleWithoutCodes", MakeBody(Rle(8, 1, 0, {0, 1})), "EInvalidGraphic", Invalid},
        {"Rle8TopDown", MakeBody(RleOfSize(4, -2, {0, 1})), "EInvalidGraphic", Invalid},
        {"Rle4TopDown", MakeBody(WithSize(Rle(4, 2, 2, {0, 1}), 4, -2)), "EInvalidGraphic",
         Invalid},
        {"Width0", MakeBody(WithPixels(Spec(40, 0, 2, 8), {0})), "EInvalidGraphic", Invalid},
        {"WidthNegative", MakeBody(WithPixels(Spec(40, -3, 2, 8), {0})), "EInvalidGraphic",
         Invalid},
        {"Height0", MakeBody(WithPixels(Spec(40, 4, 0, 8), {0})), "EInvalidGraphic", Invalid},
        {"HeightMostNegative", MakeBody(WithPixels(Spec(40, 4, INT32_MIN, 8), {0})),
         "EInvalidGraphic", Invalid},
        {"CoreWidth0", MakeBody(WithPixels(Spec(12, 0, 2, 8), {0})), "EInvalidGraphic", Invalid},
        {"Overflow65536Squared32", MakeBody(WithPixels(Spec(40, 65536, 65536, 32), {0})),
         "EInvalidGraphic", Invalid},
        {"OverflowWideRow", MakeBody(WithPixels(Spec(40, INT32_MAX, 1, 24), {0})),
         "EInvalidGraphic", Invalid},
        {"OverflowBothHuge", MakeBody(WithPixels(Spec(40, 0x5EB00005, 0x7FFC9977, 24), {0})),
         "EInvalidGraphic", Invalid},
        // The pixel limit (8192 x 8192 by default): at it the stream is too short; one row or
        // one column more is too large, plain or run-length coded, before anything is read.
        {"LargerThanTheStream", MakeBody(WithPixels(Spec(40, 8192, 8192, 8), {1, 2, 3})),
         "EReadError", ReadError},
        {"OneRowOverThePixelLimit", MakeBody(WithPixels(Spec(40, 8192, 8193, 8), {1, 2, 3})),
         "EInvalidGraphic", TooLarge},
        {"OneColumnOverThePixelLimit", MakeBody(WithPixels(Spec(40, 8193, -8192, 1), {1, 2, 3})),
         "EInvalidGraphic", TooLarge},
        {"RleOverThePixelLimit", MakeBody(RleOfSize(65536, 8191, {0, 1})), "EInvalidGraphic",
         TooLarge},
        {"CodesLargerThanTheStream", MakeBody(Rle(8, 1, 400000000, {0, 1})), "EReadError",
         ReadError},
        {"CodeCountAbove31Bits", MakeBody(Rle(8, 1, 0x80000000u, {0, 1})), "EInvalidGraphic",
         Invalid},
    };
}

TEST(DIBReadErrorTest, EachRefusalHasItsClassAndMessageAndAllocatesNothing) {
    for (const TErrorCase& C : ErrorCases()) {
        SCOPED_TRACE(C.Name);
        TDIB Dib;
        Dib.SetSize(2, 2, 8);
        TDIBSharedImage* Before = Dib.Image();
        // Counted after SetSize, so the memory of the earlier image is part of the baseline and
        // any difference comes from the failed read.
        const size_t Blocks = Win::GlobalBlockCount();
        const size_t Objects = Win::GdiObjectCount();
        try {
            TBytesStream In(C.Body);
            Dib.ReadData(&In);
            ADD_FAILURE() << "accepted";
        } catch (const Vcl::Exception& E) {
            // The handler catches the common base class, so the name is compared to make sure of
            // the exact class.
            EXPECT_STREQ(E.ClassName(), C.Class);
            EXPECT_EQ(E.Message(), C.Message);
        }
        EXPECT_EQ(Dib.Image(), Before) << "a failed read keeps the previous image";
        EXPECT_EQ(Dib.Width(), 2);
        EXPECT_EQ(Win::GlobalBlockCount(), Blocks);
        EXPECT_EQ(Win::GdiObjectCount(), Objects);
    }
}

// The newer headers carry the masks inside them: the same rule, through the bitmap files that
// TBitmap reads.
TEST(DIBReadErrorTest, MasksInsideA124ByteHeaderFollowTheSameRule) {
    // Goes through TBitmap because TDIB refuses 124-byte headers outright. In these headers the
    // masks are at offsets 40, 44 and 48, the same places as behind a 40-byte header.
    const auto Read = [](uint32_t Red, uint32_t Green, uint32_t Blue) {
        TBytes Body = MakeBody(Spec(124, 4, 2, 32, 3));
        Body = Patched(Patched(Patched(std::move(Body), 40, Red), 44, Green), 48, Blue);
        TBytesStream In(WithFileHeader(Body));
        Vcl::TBitmap Bitmap;
        Bitmap.LoadFromStream(&In);
        return Bitmap.Width();
    };
    // The accepted call shows that the rest of the body is good, so the exception below can only
    // come from the order of the masks.
    EXPECT_EQ(Read(0xFF0000, 0xFF00, 0xFF), 4);
    EXPECT_THROW(Read(0xFF, 0xFF00, 0xFF0000), Vcl::EInvalidGraphicOperation);
}

// ---- The file wrapping ---------------------------------------------------------------------

TEST(DIBFileTest, SaveWritesTheFileHeaderThenTheBody) {
    TDIB Dib;
    TBytesStream In(SpriteBody());
    Dib.ReadData(&In);
    Vcl::TMemoryStream Out;
    Dib.SaveToStream(&Out);
    const TBytes File = BytesOf(Out);
    ASSERT_EQ(File.size(), 14u + 6944);
    EXPECT_EQ(File[0], 'B');
    EXPECT_EQ(File[1], 'M');
    // The fields after the two type letters are the file size at 2, the reserved words at 6 and
    // the start of the pixels at 10. That start is 14 + 40 + 1024 = 1078.
    EXPECT_EQ(U32(File, 2), 14u + 6944);
    EXPECT_EQ(U32(File, 6), 0u);
    EXPECT_EQ(U32(File, 10), 14u + 1064);
    EXPECT_EQ(TBytes(File.begin() + 14, File.end()), SpriteBody());

    TDIB Back;
    TBytesStream Again(File);
    Back.LoadFromStream(&Again);
    EXPECT_EQ(WrittenBody(Back), SpriteBody());
}

TEST(DIBFileTest, EmptyAndBrokenFileHeaders) {
    TDIB Dib;
    Dib.SetSize(3, 2, 8);
    TDIBSharedImage* Before = Dib.Image();
    TBytesStream Empty(TBytes{});
    Dib.LoadFromStream(&Empty);
    EXPECT_EQ(Dib.Image(), Before) << "an empty stream changes nothing";

    const TBytes Body = MakeBody(Spec(40, 4, 2, 8));
    TBytes WrongType = WithFileHeader(Body);
    WrongType[1] = 'X';
    // Three ways to spoil the file header: five bytes, 13 of the 14 bytes, and a full header with
    // the type BX. A short file header counts as an invalid picture, not as a read error.
    for (const TBytes& Bad :
         {TBytes{'B', 'M', 0, 0, 0}, Cut(WithFileHeader(Body), 13), WrongType}) {
        TBytesStream In(Bad);
        try {
            Dib.LoadFromStream(&In);
            ADD_FAILURE() << "accepted";
        } catch (const Vcl::EInvalidGraphic& E) {
            EXPECT_EQ(E.Message(), Invalid);
        }
        EXPECT_EQ(Dib.Image(), Before);
    }

    TDIB Unsaved;
    Vcl::TMemoryStream Out;
    Unsaved.SaveToStream(&Out);
    EXPECT_EQ(Out.Size(), 0) << "an empty TDIB writes nothing";
}

} // namespace
