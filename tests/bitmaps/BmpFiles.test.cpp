// Bitmap files through pictures: the 108- and 124-byte headers that drawing programs write are
// read by TBitmap (a 32-bit file's alpha mask included) and refused by TDIB; the pixels start
// where the file header says; a round trip keeps them.
#include "tests/bitmaps/DIBFixtures.h"
#include "common/CaseName.h"
#include "tests/bitmaps/PictureFilesFixture.h"

#include <flipbook/bitmaps/PictureFiles.h>
#include <flipbook/platform/vcl/Bitmap.h>
#include <flipbook/platform/vcl/Picture.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace PictureFilesTest;

namespace {

using CaseName::PrintTo;

// The 124-byte header cut to the 108 bytes of the version before it (no colour profile fields).
TBytes V4FromV5(const TBytes& File) {
    TBytes Out(File.begin(), File.begin() + 14 + 108);
    SetU32(Out, 14, 108);
    Out.insert(Out.end(), File.begin() + 14 + 124, File.end());
    SetU32(Out, 10, U32(File, 10) - 16);
    return Out;
}

struct TBmpCase {
    const char* Name;
    const char* Options;
    bool V4;
    int32_t BitCount;
    bool Transparent;
};

class BmpFiles : public TImageMagickFolder, public ::testing::WithParamInterface<TBmpCase> {
protected:
    // The file the test reads; the tool's own file (the one it decodes) is ToolFile.
    fs::path Make(const TBmpCase& C) {
        const fs::path File = Dir / (std::string(C.Name) + ".bmp");
        EXPECT_TRUE(Convert(C.Options, "BMP:" + ToolFile(C).string()));
        if (C.V4) WriteFile(File, V4FromV5(ReadFile(ToolFile(C))));
        EXPECT_EQ(U32(ReadFile(File), 14), C.V4 ? 108u : 124u) << "the tool wrote another header";
        return File;
    }
    static fs::path ToolFile(const TBmpCase& C) {
        return Dir / (std::string(C.Name) + (C.V4 ? "-v5.bmp" : ".bmp"));
    }
};

TEST_P(BmpFiles, ReadThroughAPictureAsTheToolDoes) {
    const TBmpCase& C = GetParam();
    const fs::path File = Make(C);
    Vcl::TPicture Picture;
    Picture.LoadFromFile(File.string());
    auto* Bitmap = dynamic_cast<Vcl::TBitmap*>(Picture.Graphic());
    ASSERT_NE(Bitmap, nullptr);
    EXPECT_EQ(Bitmap->TransparentKey() != Vcl::clNone, C.Transparent);
    DIB::TDIB Pixels;
    Pixels.Assign(Bitmap);
    ASSERT_EQ(Pixels.Width(), Width);
    ASSERT_EQ(Pixels.Height(), Height);
    EXPECT_EQ(Pixels.BitCount(), C.BitCount);
    const std::vector<TRGBA> Tool = ToolPixels(ToolFile(C));
    ASSERT_EQ(Tool.size(), size_t(Width * Height));
    for (int32_t Y = 0; Y < Height; ++Y)
        for (int32_t X = 0; X < Width; ++X) {
            TRGBA Want = Tool[size_t(Y * Width + X)];
            TRGBA Got = PixelOf(Pixels, X, Y);
            if (Want[3] == 0) Want = KeyOf(Bitmap->TransparentKey());
            Got[3] = Want[3];
            ASSERT_EQ(Got, Want) << "pixel " << X << ", " << Y;
        }
}

TEST_P(BmpFiles, RefusedByTheDIBClass) {
    DIB::TDIB Dib;
    try {
        Dib.LoadFromFile(Make(GetParam()).string());
        ADD_FAILURE() << "read";
    } catch (const Vcl::EInvalidGraphic& E) {
        EXPECT_EQ(E.Message(), "v4/v5 headers are not supported by TDIB");
    }
    EXPECT_TRUE(Dib.Empty());
}

// Saved by the picture and read again: the same pixels, and a 32-bit picture with alpha keeps it
// (the 124-byte header with its alpha mask).
TEST_P(BmpFiles, RoundTripThroughAPicture) {
    const TBmpCase& C = GetParam();
    Vcl::TPicture Picture;
    Picture.LoadFromFile(Make(C).string());
    const fs::path Saved = Dir / (std::string(C.Name) + "-saved.bmp");
    Picture.SaveToFile(Saved.string());
    Vcl::TPicture Again;
    Again.LoadFromFile(Saved.string());
    EXPECT_EQ(Again.Graphic()->TransparentKey(), Picture.Graphic()->TransparentKey());
    DIB::TDIB A, B;
    A.Assign(Picture.Graphic());
    B.Assign(Again.Graphic());
    ASSERT_EQ(B.BitCount(), A.BitCount());
    for (int32_t Y = 0; Y < Height; ++Y)
        for (int32_t X = 0; X < Width; ++X)
            ASSERT_EQ(PixelOf(B, X, Y), PixelOf(A, X, Y)) << "pixel " << X << ", " << Y;
}

INSTANTIATE_TEST_SUITE_P(
    Headers, BmpFiles,
    ::testing::Values(
        TBmpCase{"V5Bits32Alpha", "-alpha set -channel A -fx 'i<5?0:1' +channel", false, 32, true},
        TBmpCase{"V4Bits32Alpha", "-alpha set -channel A -fx 'i<5?0:1' +channel", true, 32, true},
        TBmpCase{"V5Bits24", "-type TrueColor", false, 24, false},
        TBmpCase{"V4Bits24", "-type TrueColor", true, 24, false},
        TBmpCase{"V5Bits8Rle", "-colors 200 -type Palette", false, 8, false},
        TBmpCase{"V5Bits4", "-colors 16 -type Palette -compress None", false, 4, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Writers may leave bytes between the colour table and the pixels; the file header's offset
// says where the pixels are. Offsets before the end of the table or past the end of the file
// read as if there were no gap.
TEST(BmpPixelOffset, PixelsAreReadFromWhereTheFileHeaderPointsInsideTheFile) {
    using namespace DIBTest;
    TBodySpec Spec;
    Spec.Width = 5;
    Spec.Height = 3;
    Spec.ClrUsed = 4;
    const TBytes Body = MakeBody(Spec);
    const TBytes Plain = WithFileHeader(Body);
    const size_t PixelsAt = 14 + 40 + 4 * 4; // file header, info header, four entries
    DIB::TDIB Expected;
    TBytesStream PlainStream(Plain);
    Expected.LoadFromStream(&PlainStream);

    struct TCase {
        const char* Name;
        size_t Gap;
        int64_t Offset; // stored bfOffBits less the true one
    };
    for (const TCase& C :
         {TCase{"gap", 6, 6}, TCase{"no gap", 0, 0}, TCase{"offset into the table", 0, -8},
          TCase{"zero offset", 0, -1000}, TCase{"offset past the end", 0, 100000}}) {
        TBytes File = Plain;
        File.insert(File.begin() + long(PixelsAt), C.Gap, 0xEE);
        SetU32(File, 10, uint32_t(std::max<int64_t>(int64_t(PixelsAt) + C.Offset, 0)));
        for (bool AsBitmap : {false, true}) {
            DIB::TDIB Got;
            TBytesStream In(File);
            if (AsBitmap) {
                Vcl::TBitmap Bitmap;
                Bitmap.LoadFromStream(&In);
                Got.Assign(&Bitmap);
            } else {
                Got.LoadFromStream(&In);
            }
            ASSERT_EQ(Got.Width(), 5) << C.Name;
            for (int32_t Y = 0; Y < 3; ++Y)
                for (int32_t X = 0; X < 5; ++X)
                    EXPECT_EQ(PixelOf(Got, X, Y), PixelOf(Expected, X, Y))
                        << C.Name << (AsBitmap ? " (bitmap)" : " (DIB)") << " pixel " << X << ", "
                        << Y;
        }
    }
}

// The conversions a tool needs: any picture file to any other format by the target's extension.
TEST_F(TImageMagickFolder, PictureFilesConvertByExtension) {
    const fs::path Png = Dir / "convert-source.png";
    ASSERT_TRUE(Convert("-colors 200 -define png:exclude-chunks=bKGD -define png:color-type=3",
                        Png.string()));
    const auto Source = DIB::LoadPictureFile(Png.string());
    for (const char* Extension : {".bmp", ".dib", ".png"}) {
        const fs::path Out = Dir / (std::string("converted") + Extension);
        DIB::SavePictureFile(Source.get(), Out.string());
        const auto Back = DIB::LoadPictureFile(Out.string());
        EXPECT_EQ(Back->GraphicClassType(), Vcl::TPicture::FileFormatOf(Out.string()));
        DIB::TDIB A, B;
        A.Assign(Source.get());
        B.Assign(Back.get());
        ASSERT_EQ(B.Width(), Width) << Extension;
        for (int32_t Y = 0; Y < Height; ++Y)
            for (int32_t X = 0; X < Width; ++X)
                ASSERT_EQ(PixelOf(B, X, Y), PixelOf(A, X, Y))
                    << Extension << " pixel " << X << ", " << Y;
    }
}

} // namespace
