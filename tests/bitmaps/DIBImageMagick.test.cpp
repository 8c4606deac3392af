// Decoding agrees with an independent decoder: ImageMagick writes bitmaps of each supported
// layout from one picture, decodes them itself, and our reading must give the same pixels.
#include <flipbook/bitmaps/DIB.h>
#include "tests/bitmaps/DIBFixtures.h"
#include "common/CaseName.h"
#include "tests/bitmaps/PictureFilesFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace DIB;
using namespace DIBTest;
using namespace PictureFilesTest;

namespace {

using CaseName::PrintTo;

// How the test reshapes the tool's file into a layout the tool does not write itself.
enum class TReshape { None, TopDown, InfoHeaderFromV5 };

// The same picture stored top row first: height negated, rows reversed.
TBytes TopDown(const TBytes& File) {
    TBytes Out = File;
    const int32_t H = int32_t(U32(File, 22));
    const int32_t Bits = int32_t(U32(File, 28) & 0xFFFF);
    const size_t RowBytes = size_t(RowBytesOf(int32_t(U32(File, 18)), Bits));
    const size_t Offset = U32(File, 10);
    SetU32(Out, 22, uint32_t(-H));
    for (int32_t Row = 0; Row < H; ++Row)
        std::memcpy(Out.data() + Offset + size_t(Row) * RowBytes,
                    File.data() + Offset + size_t(H - 1 - Row) * RowBytes, RowBytes);
    return Out;
}

// A larger header version cut down to the 40-byte header and its three masks.
TBytes InfoHeaderFromV5(const TBytes& File) {
    TBytes Out(File.begin(), File.begin() + 14 + 40);
    SetU32(Out, 14, 40);
    Out.insert(Out.end(), File.begin() + 14 + 40, File.begin() + 14 + 52);
    Out.insert(Out.end(), File.begin() + std::ptrdiff_t(U32(File, 10)), File.end());
    SetU32(Out, 10, 14 + 52);
    return Out;
}

struct TVariant {
    const char* Name;
    const char* Options; // what the tool is asked to write
    TReshape Reshape;
    int32_t BitCount;
    uint32_t Compression;
    int32_t HeaderSize;
};

class ImageMagickTest : public PictureFilesTest::TImageMagickFolder,
                        public ::testing::WithParamInterface<TVariant> {};

// Our colour of pixel X, Y (Y from the top), at the precision of the image's format.
std::array<int, 3> OurColor(TDIB& Dib, int32_t X, int32_t Y) {
    if (Dib.BitCount() != 16) {
        const TRGBA C = PixelOf(Dib, X, Y);
        return {C[0], C[1], C[2]};
    }
    const uint8_t* Row = Dib.TopRowBits() + Y * Dib.RowStep();
    uint16_t V;
    std::memcpy(&V, Row + 2 * X, 2);
    const TDIBPixelFormat& F = Dib.CurrentPixelFormat();
    const int BlueShift = 0, GreenShift = F.BlueBits, RedShift = F.BlueBits + F.GreenBits;
    return {(V & F.RedMask) >> RedShift, (V & F.GreenMask) >> GreenShift,
            (V & F.BlueMask) >> BlueShift};
}

TEST_P(ImageMagickTest, DecodesPixelForPixelAsTheToolDoes) {
    const TVariant& V = GetParam();
    const fs::path Bmp = Dir / (std::string(V.Name) + ".bmp");
    // The options end with the output format ("BMP3:"), which goes in front of the file name.
    const std::string Options = V.Options;
    const size_t Format = Options.find_last_of(' ') + 1;
    ASSERT_TRUE(Convert(Options.substr(0, Format), Options.substr(Format) + Bmp.string()));
    const std::vector<TRGBA> Expected = ToolPixels(Bmp);
    ASSERT_EQ(Expected.size(), size_t(Width * Height));

    TBytes File = ReadFile(Bmp);
    if (V.Reshape == TReshape::TopDown) File = TopDown(File);
    if (V.Reshape == TReshape::InfoHeaderFromV5) File = InfoHeaderFromV5(File);
    ASSERT_EQ(U32(File, 14), uint32_t(V.HeaderSize)) << "the tool wrote another header";

    TDIB Dib;
    TBytesStream In(File);
    Dib.LoadFromStream(&In);
    ASSERT_EQ(Dib.Width(), Width);
    ASSERT_EQ(Dib.Height(), Height);
    ASSERT_EQ(Dib.BitCount(), V.BitCount);
    ASSERT_EQ(Dib.Image()->Compression(), V.Compression) << "the tool wrote another layout";
    Dib.Bits(); // expands compressed codes through our own decoder

    for (int32_t Y = 0; Y < Height; ++Y)
        for (int32_t X = 0; X < Width; ++X) {
            const TRGBA& E = Expected[size_t(Y * Width + X)];
            std::array<int, 3> Want{E[0], E[1], E[2]};
            if (V.BitCount == 16) {
                const TDIBPixelFormat& F = Dib.CurrentPixelFormat();
                Want = {E[0] >> (8 - F.RedBits), E[1] >> (8 - F.GreenBits),
                        E[2] >> (8 - F.BlueBits)};
            }
            ASSERT_EQ(OurColor(Dib, X, Y), Want) << "pixel " << X << ", " << Y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ImageMagickTest,
    ::testing::Values(
        TVariant{"Bits1", "-monochrome -compress None BMP3:", TReshape::None, 1, 0, 40},
        TVariant{"Bits4", "-colors 16 -type Palette -compress None BMP3:", TReshape::None, 4, 0,
                 40},
        TVariant{"Bits8", "-colors 200 -type Palette -compress None BMP3:", TReshape::None, 8, 0,
                 40},
        TVariant{"Bits8Rle", "-colors 200 -type Palette -compress RLE BMP3:", TReshape::None, 8, 1,
                 40},
        TVariant{"Bits8TopDown",
                 "-colors 200 -type Palette -compress None BMP3:", TReshape::TopDown, 8, 0, 40},
        TVariant{"Bits16_565", "-define bmp:subtype=RGB565 BMP:", TReshape::InfoHeaderFromV5, 16, 3,
                 40},
        TVariant{"Bits16_555", "-define bmp:subtype=RGB555 BMP:", TReshape::InfoHeaderFromV5, 16, 3,
                 40},
        TVariant{"Bits24", "-type TrueColor BMP3:", TReshape::None, 24, 0, 40},
        TVariant{"Bits24TopDown", "-type TrueColor BMP3:", TReshape::TopDown, 24, 0, 40},
        TVariant{"Bits32", "-alpha set BMP:", TReshape::InfoHeaderFromV5, 32, 3, 40},
        TVariant{"Core8", "-colors 200 -type Palette BMP2:", TReshape::None, 8, 0, 12},
        TVariant{"Core24", "-type TrueColor BMP2:", TReshape::None, 24, 0, 12}),
    [](const ::testing::TestParamInfo<TVariant>& I) { return std::string(I.param.Name); });

} // namespace
