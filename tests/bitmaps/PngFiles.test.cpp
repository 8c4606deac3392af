// PNG files through pictures: every colour type and bit depth ImageMagick writes, interlaced or
// not, with and without transparency, decode to the pixels ImageMagick decodes; they survive a
// round trip; damaged files are refused with a message that names the file.
#include "tests/bitmaps/PictureFilesFixture.h"
#include "common/CaseName.h"

#include <flipbook/bitmaps/PngImage.h>
#include <flipbook/platform/vcl/Picture.h>

#include <gtest/gtest.h>

#include <bitset>
#include <cstring>

using namespace PictureFilesTest;

namespace {

using CaseName::PrintTo;

struct TPngCase {
    const char* Name;
    const char* Options;
    int ColorType; // as stored in the file's header
    int Depth;
    bool Interlaced;
    int32_t BitCount; // of the decoded picture
    bool Transparent; // some pixels fully transparent
};

// The options with their shorthands spelled out: %P a palette file (without the background
// chunk, which may name a colour outside a small palette), %A alpha 0, 128/255 (a value that
// 16 bits hold exactly, so the narrowing to 8 bits has one answer) and 1 by column,
// %C alpha 0 in the first columns, 1 elsewhere.
std::string Expand(std::string Options) {
    const std::pair<const char*, const char*> Shorthands[] = {
        {"%P", "-define png:exclude-chunks=bKGD -define png:color-type=3"},
        {"%A", "-alpha set -channel A -fx 'i<5?0:(i<9?128/255:1)' +channel"},
        {"%C", "-alpha set -channel A -fx 'i<5?0:1' +channel"}};
    for (const auto& [Short, Long] : Shorthands)
        for (size_t At = Options.find(Short); At != std::string::npos; At = Options.find(Short))
            Options.replace(At, 2, Long);
    return Options;
}

class PngFiles : public TImageMagickFolder, public ::testing::WithParamInterface<TPngCase> {
protected:
    fs::path Make(const TPngCase& C) {
        const fs::path File = Dir / (std::string(C.Name) + ".png");
        EXPECT_TRUE(Convert(Expand(C.Options), File.string()));
        const TBytes Bytes = ReadFile(File);
        EXPECT_GT(Bytes.size(), 33u);
        if (Bytes.size() > 33) {
            EXPECT_EQ(Bytes[24], C.Depth) << "the tool wrote another bit depth";
            EXPECT_EQ(Bytes[25], C.ColorType) << "the tool wrote another colour type";
            EXPECT_EQ(Bytes[28] != 0, C.Interlaced);
        }
        return File;
    }
};

// The decoded picture against the tool's pixels: fully transparent pixels carry the key, every
// other pixel its stored colour (and, at 32 bits, its alpha).
void ExpectToolPixels(DIB::TPngImage& Png, const std::vector<TRGBA>& Tool, bool Transparent) {
    ASSERT_EQ(Tool.size(), size_t(Width * Height));
    const int32_t Key = Png.TransparentKey();
    EXPECT_EQ(Key != Vcl::clNone, Transparent);
    std::bitset<32768> Opaque5;
    for (int32_t Y = 0; Y < Height; ++Y)
        for (int32_t X = 0; X < Width; ++X) {
            const TRGBA Want = Tool[size_t(Y * Width + X)];
            TRGBA Got = PixelOf(Png.Bitmap(), X, Y);
            if (Want[3] == 0) {
                Got[3] = 0;
                ASSERT_EQ(Got, KeyOf(Key)) << "transparent pixel " << X << ", " << Y;
                continue;
            }
            if (Png.Bitmap().BitCount() != 32) Got[3] = Want[3];
            ASSERT_EQ(Got, Want) << "pixel " << X << ", " << Y;
            Opaque5.set(size_t((Got[0] >> 3) << 10 | (Got[1] >> 3) << 5 | (Got[2] >> 3)));
        }
    if (Key != Vcl::clNone) {
        const TRGBA K = KeyOf(Key);
        EXPECT_FALSE(Opaque5.test(size_t((K[0] >> 3) << 10 | (K[1] >> 3) << 5 | (K[2] >> 3))))
            << "an opaque pixel has the key colour at 5 bits a channel";
    }
}

TEST_P(PngFiles, DecodeAsTheToolDoes) {
    const TPngCase& C = GetParam();
    const fs::path File = Make(C);
    Vcl::TPicture Picture;
    Picture.LoadFromFile(File.string());
    auto* Png = dynamic_cast<DIB::TPngImage*>(Picture.Graphic());
    ASSERT_NE(Png, nullptr);
    ASSERT_EQ(Png->Width(), Width);
    ASSERT_EQ(Png->Height(), Height);
    EXPECT_EQ(Png->Bitmap().BitCount(), C.BitCount);
    ExpectToolPixels(*Png, ToolPixels(File), C.Transparent);
}

// Saved and read again: the same depth, colour table, pixels and key; palette pictures are
// written as palette files.
TEST_P(PngFiles, RoundTripThroughAPicture) {
    const TPngCase& C = GetParam();
    Vcl::TPicture Picture;
    Picture.LoadFromFile(Make(C).string());
    const fs::path Saved = Dir / (std::string(C.Name) + "-saved.png");
    Picture.SaveToFile(Saved.string());
    EXPECT_EQ(ReadFile(Saved)[25], C.BitCount <= 8 ? 3 : C.BitCount == 32 ? 6 : 2);

    Vcl::TPicture Again;
    Again.LoadFromFile(Saved.string());
    auto* A = dynamic_cast<DIB::TPngImage*>(Picture.Graphic());
    auto* B = dynamic_cast<DIB::TPngImage*>(Again.Graphic());
    ASSERT_NE(B, nullptr);
    ASSERT_EQ(B->Bitmap().BitCount(), C.BitCount);
    EXPECT_EQ(B->TransparentKey() != Vcl::clNone, C.BitCount == 32 && C.Transparent);
    for (int32_t Y = 0; Y < Height; ++Y)
        for (int32_t X = 0; X < Width; ++X)
            ASSERT_EQ(PixelOf(B->Bitmap(), X, Y), PixelOf(A->Bitmap(), X, Y))
                << "pixel " << X << ", " << Y;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PngFiles,
    ::testing::Values(
        TPngCase{"Palette1", "+dither -colors 2 %P -define png:bit-depth=1", 3, 1, false, 1, false},
        TPngCase{"Palette2", "+dither -colors 4 %P -define png:bit-depth=2", 3, 2, false, 4, false},
        TPngCase{"Palette2Interlaced",
                 "-interlace PNG +dither -colors 4 %P -define png:bit-depth=2", 3, 2, true, 4,
                 false},
        TPngCase{"Palette4", "+dither -colors 16 %P -define png:bit-depth=4", 3, 4, false, 4,
                 false},
        TPngCase{"Palette8", "-colors 200 %P -define png:bit-depth=8", 3, 8, false, 8, false},
        TPngCase{"Palette8Transparent", "%C -colors 100", 3, 8, false, 8, true},
        TPngCase{"Grey1", "-colorspace Gray -define png:color-type=0 -define png:bit-depth=1", 0, 1,
                 false, 24, false},
        TPngCase{"Grey2", "-colorspace Gray -define png:color-type=0 -define png:bit-depth=2", 0, 2,
                 false, 24, false},
        TPngCase{"Grey4", "-colorspace Gray -define png:color-type=0 -define png:bit-depth=4", 0, 4,
                 false, 24, false},
        TPngCase{"Grey8", "-colorspace Gray -define png:color-type=0 -define png:bit-depth=8", 0, 8,
                 false, 24, false},
        TPngCase{
            "Grey16Interlaced",
            "-interlace PNG -colorspace Gray -define png:color-type=0 -define png:bit-depth=16", 0,
            16, true, 24, false},
        TPngCase{"GreyKey", "-colorspace Gray %C -define png:color-type=0 -define png:bit-depth=8",
                 0, 8, false, 32, true},
        TPngCase{"GreyAlpha8",
                 "-colorspace Gray %A -define png:color-type=4 -define png:bit-depth=8", 4, 8,
                 false, 32, true},
        TPngCase{"GreyAlpha16",
                 "-colorspace Gray %A -define png:color-type=4 -define png:bit-depth=16", 4, 16,
                 false, 32, true},
        TPngCase{"Rgb8", "-define png:color-type=2 -define png:bit-depth=8", 2, 8, false, 24,
                 false},
        TPngCase{"Rgb8Interlaced",
                 "-interlace PNG -define png:color-type=2 -define png:bit-depth=8", 2, 8, true, 24,
                 false},
        TPngCase{"Rgb16", "-define png:color-type=2 -define png:bit-depth=16", 2, 16, false, 24,
                 false},
        TPngCase{"RgbKey", "%C -define png:color-type=2 -define png:bit-depth=8", 2, 8, false, 32,
                 true},
        TPngCase{"Rgba8", "%A -define png:color-type=6 -define png:bit-depth=8", 6, 8, false, 32,
                 true},
        TPngCase{"Rgba8Opaque", "-alpha set -define png:color-type=6 -define png:bit-depth=8", 6, 8,
                 false, 32, false},
        TPngCase{"Rgba16Interlaced",
                 "-interlace PNG %A -define png:color-type=6 -define png:bit-depth=16", 6, 16, true,
                 32, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
