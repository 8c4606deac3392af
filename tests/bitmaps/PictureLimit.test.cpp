// The pixel limit of picture files, alike for stored bitmaps (plain and run-length coded) and PNG
// files: a picture at the limit is read, one row or one column more is refused as too large; and
// a bitmap file is read straight into the bitmap's own pixels, with no second copy of them.
#include "tests/bitmaps/DIBFixtures.h"

#include <flipbook/bitmaps/PictureLimit.h>
#include <flipbook/bitmaps/PngImage.h>
#include <flipbook/platform/vcl/Bitmap.h>
#include <flipbook/platform/windows/Kernel.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace DIBTest;

namespace {

TBytes BitmapFile(int32_t Width, int32_t Height) {
    TBodySpec Spec;
    Spec.Width = Width;
    Spec.Height = Height;
    return WithFileHeader(MakeBody(Spec));
}

// Run-length codes that only end the picture: every pixel is index 0.
TBytes RleFile(int32_t Width, int32_t Height) {
    TBodySpec Spec;
    Spec.Width = Width;
    Spec.Height = Height;
    Spec.Compression = 1;
    Spec.Pixels = {0, 1};
    Spec.SizeImage = 2;
    return WithFileHeader(MakeBody(Spec));
}

TBytes PngFile(int32_t Width, int32_t Height) {
    DIB::TPngImage Png;
    Png.Bitmap().SetSize(Width, Height, 24);
    std::memset(Png.Bitmap().Bits(), 0x5A, size_t(Png.Bitmap().Size()));
    Vcl::TMemoryStream Stream;
    Png.SaveToStream(&Stream);
    return BytesOf(Stream);
}

void ReadBitmap(const TBytes& File) {
    Vcl::TBitmap Bitmap;
    TBytesStream In(File);
    Bitmap.LoadFromStream(&In);
}

void ReadPng(const TBytes& File) {
    DIB::TPngImage Png;
    TBytesStream In(File);
    Png.LoadFromStream(&In);
}

struct TLimitCase {
    const char* Name;
    std::function<TBytes(int32_t, int32_t)> Make;
    std::function<void(const TBytes&)> Read;
};

class PictureLimitTest : public ::testing::Test {
protected:
    ~PictureLimitTest() override { DIB::SetMaxPicturePixels(0); }
};

TEST_F(PictureLimitTest, EveryReaderTakesThePicturesWithinTheLimitAndRefusesTheOthers) {
    DIB::SetMaxPicturePixels(40 * 30);
    ASSERT_EQ(DIB::MaxPicturePixels(), 40 * 30);
    const TLimitCase Cases[] = {
        {"bmp", BitmapFile, ReadBitmap}, {"rle", RleFile, ReadBitmap}, {"png", PngFile, ReadPng}};
    for (const TLimitCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The files are made before the limit is lowered: the writers do not check it.
        DIB::SetMaxPicturePixels(0);
        const TBytes AtTheLimit = C.Make(40, 30), Wider = C.Make(41, 30), Taller = C.Make(40, 31),
                     Line = C.Make(1201, 1);
        DIB::SetMaxPicturePixels(40 * 30);
        EXPECT_NO_THROW(C.Read(AtTheLimit));
        for (const TBytes* Over : {&Wider, &Taller, &Line}) {
            try {
                C.Read(*Over);
                ADD_FAILURE() << "a picture over the limit was read";
            } catch (const Vcl::EInvalidGraphic& E) {
                EXPECT_NE(E.Message().find("the image is too large"), std::string::npos)
                    << E.Message();
            }
        }
    }
    DIB::SetMaxPicturePixels(-5);
    EXPECT_EQ(DIB::MaxPicturePixels(), DIB::DefaultMaxPicturePixels);
}

TEST_F(PictureLimitTest, ABitmapFileIsReadIntoTheBitmapWithoutASecondCopy) {
    // 1000 x 1000 at 8 bits: a megabyte of pixels, and no global block of more than 64 KiB.
    const TBytes Plain = BitmapFile(1000, 1000), Rle = RleFile(1000, 1000);
    Win::SetGlobalAllocLimit(64 * 1024);
    for (const TBytes* File : {&Plain, &Rle}) {
        Vcl::TBitmap Bitmap;
        TBytesStream In(*File);
        EXPECT_NO_THROW(Bitmap.LoadFromStream(&In));
        EXPECT_EQ(Bitmap.Width(), 1000);
        EXPECT_EQ(Bitmap.Height(), 1000);
    }
    Win::SetGlobalAllocLimit(Win::DefaultGlobalAllocLimit);
}

} // namespace
