// Decoding agrees with an independent decoder: ImageMagick writes bitmaps of each supported
// layout from one picture, decodes them itself, and our reading must give the same pixels.
#include <flipbook/bitmaps/DIB.h>
#include "tests/bitmaps/DIBFixtures.h"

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
namespace fs = std::filesystem;

namespace {

constexpr int32_t Width = 37;
constexpr int32_t Height = 13;

TBytes ReadFile(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return TBytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& Path, const TBytes& Bytes) {
    std::ofstream Out(Path, std::ios::binary);
    Out.write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
}

uint32_t U32(const TBytes& B, size_t At) {
    uint32_t V;
    std::memcpy(&V, B.data() + At, 4);
    return V;
}

void SetU32(TBytes& B, size_t At, uint32_t V) {
    std::memcpy(B.data() + At, &V, 4);
}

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
    Out.insert(Out.end(), File.begin() + U32(File, 10), File.end());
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

class ImageMagickTest : public ::testing::TestWithParam<TVariant> {
protected:
    static void SetUpTestSuite() {
        if (std::system("command -v convert > /dev/null 2>&1") != 0) return;
        Dir = fs::temp_directory_path() / ("flipbook-dib-" + std::to_string(getpid()));
        fs::create_directories(Dir);
        // The source picture: a smooth gradient with a few hard edges, many colours.
        TBytes Ppm;
        const std::string Head =
            "P6\n" + std::to_string(Width) + " " + std::to_string(Height) + "\n255\n";
        Ppm.assign(Head.begin(), Head.end());
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X) {
                Ppm.push_back(uint8_t(X * 7));
                Ppm.push_back(uint8_t(Y * 19 + (X > 20 ? 60 : 0)));
                Ppm.push_back(uint8_t((X * Y * 5) ^ 0x55));
            }
        WriteFile(Dir / "source.ppm", Ppm);
    }
    static void TearDownTestSuite() {
        if (!Dir.empty()) fs::remove_all(Dir);
    }
    static fs::path Dir;
};
fs::path ImageMagickTest::Dir;

bool RunCommand(const std::string& Command) {
    return std::system((Command + " 2>/dev/null").c_str()) == 0;
}

// Our colour of pixel X, Y (Y from the top), at the precision of the image's format.
std::array<int, 3> OurColor(TDIB& Dib, int32_t X, int32_t Y) {
    const uint8_t* Row = Dib.TopRowBits() + Y * Dib.RowStep();
    auto FromTable = [&](int Index) {
        const Win::RGBQUAD Q = Dib.ColorTable()[Index];
        return std::array<int, 3>{Q.rgbRed, Q.rgbGreen, Q.rgbBlue};
    };
    switch (Dib.BitCount()) {
    case 1:
        return FromTable((Row[X / 8] >> (7 - X % 8)) & 1);
    case 4:
        return FromTable(X % 2 == 0 ? Row[X / 2] >> 4 : Row[X / 2] & 0x0F);
    case 8:
        return FromTable(Row[X]);
    case 16: {
        uint16_t V;
        std::memcpy(&V, Row + 2 * X, 2);
        const TDIBPixelFormat& F = Dib.CurrentPixelFormat();
        const int BlueShift = 0, GreenShift = F.BlueBits, RedShift = F.BlueBits + F.GreenBits;
        return {(V & F.RedMask) >> RedShift, (V & F.GreenMask) >> GreenShift,
                (V & F.BlueMask) >> BlueShift};
    }
    case 24:
        return {Row[3 * X + 2], Row[3 * X + 1], Row[3 * X]};
    default:
        return {Row[4 * X + 2], Row[4 * X + 1], Row[4 * X]};
    }
}

TEST_P(ImageMagickTest, DecodesPixelForPixelAsTheToolDoes) {
    if (Dir.empty())
        GTEST_SKIP() << "ImageMagick's convert is not installed (scripts/deps.sh installs it); "
                        "the comparison with an independent decoder is skipped";
    const TVariant& V = GetParam();
    const fs::path Bmp = Dir / (std::string(V.Name) + ".bmp");
    const fs::path Rgb = Dir / (std::string(V.Name) + ".rgb");
    ASSERT_TRUE(
        RunCommand("convert " + (Dir / "source.ppm").string() + " " + V.Options + Bmp.string()));
    ASSERT_TRUE(RunCommand("convert " + Bmp.string() + " -depth 8 rgb:" + Rgb.string()));
    const TBytes Expected = ReadFile(Rgb);
    ASSERT_EQ(Expected.size(), size_t(Width * Height * 3));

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
            const uint8_t* E = &Expected[size_t(Y * Width + X) * 3];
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
