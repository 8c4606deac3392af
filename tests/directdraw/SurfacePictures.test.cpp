// Loading pictures into surfaces and copying surfaces out to bitmaps.
#include "SurfaceFixture.h"

#include <flipbook/bitmaps/DIB.h>
#include <flipbook/platform/windows/Gdi.h>

#include <memory>

namespace {

using namespace DXDraws;
using WrapperTests::ExpectPixels;
using WrapperTests::SurfaceTest;

// An 8-bit picture whose pixel (X, Y) has index (X + 2 * Y) % 4 with four distinct colours.
constexpr uint32_t PictureColors[4] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00808080};

// Builds the picture from indices and a colour table, so a copy to a 32-bit surface has to
// translate each index. Pixel (3, 1) has index 5 % 4 = 1 and must arrive as 0x0000FF00.
std::unique_ptr<DIB::TDIB> MakePicture(int32_t Width, int32_t Height) {
    auto Picture = std::make_unique<DIB::TDIB>();
    Picture->SetSize(Width, Height, 8);
    // The colours are written as 32-bit pixel values with red in the third byte, and are taken
    // apart here into red, green and blue.
    for (size_t I = 0; I < 4; I++)
        Picture->ColorTable()[I] =
            DIB::RGBQuad(uint8_t(PictureColors[I] >> 16), uint8_t(PictureColors[I] >> 8),
                         uint8_t(PictureColors[I]));
    Picture->UpdatePalette();
    for (int32_t Y = 0; Y < Height; Y++)
        for (int32_t X = 0; X < Width; X++)
            Picture->SetPixels(X, Y, static_cast<uint32_t>((X + 2 * Y) % 4));
    return Picture;
}

// The model for the expected pixels. One column further moves the index by 1 and one row further
// by 2, so neighbours differ in both directions.
uint32_t PicturePixel(int32_t X, int32_t Y) {
    return PictureColors[(X + 2 * Y) % 4];
}

// The same picture as a device-dependent bitmap (a graphic that is not a TDIB).
std::unique_ptr<Vcl::TBitmap> MakeBitmap(int32_t Width, int32_t Height) {
    Win::BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof(Info.bmiHeader);
    Info.bmiHeader.biWidth = Width;
    // A negative height stores the top row first, so Y * Width + X below addresses the picture
    // directly. At 32 bits rows need no padding.
    Info.bmiHeader.biHeight = -Height;
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    auto Bitmap = std::make_unique<Vcl::TBitmap>();
    // Creating the section also sets Bits, so the pixels can be written after the bitmap has been
    // given the handle.
    Bitmap->SetHandle(
        Win::CreateDIBSection(nullptr, &Info, Win::DIB_RGB_COLORS, &Bits, nullptr, 0));
    for (int32_t Y = 0; Y < Height; Y++)
        for (int32_t X = 0; X < Width; X++)
            static_cast<uint32_t*>(Bits)[Y * Width + X] = PicturePixel(X, Y);
    return Bitmap;
}

// Copies the part (4, 2)-(12, 9) of Graphic (20 x 10, drawn from PicturePixel) into Surface at
// its own size and then stretched to twice the size (nearest pixel); each sizes the surface.
void ExpectCopiesPartOf(Vcl::TGraphic* Graphic, TDirectDrawSurface* Surface) {
    // A width and height of 0 mean the size of the rectangle itself: 12 - 4 = 8 by 9 - 2 = 7.
    Surface->CopyGraphicRect(Graphic, 0, 0, Win::Rect(4, 2, 12, 9));
    // A wrong size ends this helper at once; the callers wrap it in ASSERT_NO_FATAL_FAILURE so
    // that they stop as well.
    ASSERT_EQ(Surface->ClientRect(), Win::Rect(0, 0, 8, 7));
    ExpectPixels(Surface, [](int32_t X, int32_t Y) { return PicturePixel(X + 4, Y + 2); });
    // Every source pixel becomes a 2 x 2 block: target columns 0 and 1 both show source column 4,
    // and (5, 3) shows source (6, 3).
    Surface->CopyGraphicRect(Graphic, 16, 14, Win::Rect(4, 2, 12, 9));
    ASSERT_EQ(Surface->ClientRect(), Win::Rect(0, 0, 16, 14));
    ExpectPixels(Surface, [](int32_t X, int32_t Y) { return PicturePixel(X / 2 + 4, Y / 2 + 2); });
}

TEST_F(SurfaceTest, CopyGraphicRectCopiesPartOfAPictureAndSizesTheSurface) {
    auto Picture = MakePicture(20, 10);
    ASSERT_NO_FATAL_FAILURE(ExpectCopiesPartOf(Picture.get(), new TDirectDrawSurface(DDraw.get())));
}

TEST_F(SurfaceTest, CopyGraphicRectDrawsOtherGraphicsAsTheyAreOrStretched) {
    auto Bitmap = MakeBitmap(20, 10);
    auto* Surface = new TDirectDrawSurface(DDraw.get());
    ASSERT_NO_FATAL_FAILURE(ExpectCopiesPartOf(Bitmap.get(), Surface));
    // Without a graphic the surface is emptied, although it held the stretched copy until now.
    Surface->CopyGraphic(nullptr);
    EXPECT_EQ(Surface->SurfaceInterfaceOrNil(), nullptr);
}

TEST_F(SurfaceTest, AssignTakesPicturesSurfacesAndNil) {
    auto Picture = MakePicture(6, 5);
    auto* Surface = new TDirectDrawSurface(DDraw.get());
    Surface->Assign(Picture.get());
    ExpectPixels(Surface, PicturePixel);

    Vcl::TPicture Holder;
    Holder.SetGraphic(Picture.get());
    auto* FromPicture = new TDirectDrawSurface(DDraw.get());
    FromPicture->Assign(&Holder);
    ExpectPixels(FromPicture, PicturePixel);

    auto* Duplicate = new TDirectDrawSurface(DDraw.get());
    // Copies the pixels into a surface of its own. The different interface shows that the two do
    // not share one, as they would after SetSurfaceInterface.
    Duplicate->Assign(Surface);
    EXPECT_NE(Duplicate->SurfaceInterfaceOrNil(), Surface->SurfaceInterfaceOrNil());
    EXPECT_EQ(DDraw->ResultCode(), 0);
    ExpectPixels(Duplicate, PicturePixel);

    auto* Empty = new TDirectDrawSurface(DDraw.get());
    // Assigning an empty surface empties the target and is not an error.
    Duplicate->Assign(Empty);
    EXPECT_EQ(Duplicate->SurfaceInterfaceOrNil(), nullptr);
    Surface->Assign(nullptr);
    EXPECT_EQ(Surface->SurfaceInterfaceOrNil(), nullptr);
    // A picture without a graphic releases the surface too.
    Vcl::TPicture NoGraphic;
    FromPicture->Assign(&NoGraphic);
    EXPECT_EQ(FromPicture->SurfaceInterfaceOrNil(), nullptr);
}

TEST_F(SurfaceTest, AssignToABitmapCopiesThePixelsAt24Bits) {
    auto Picture = MakePicture(6, 5);
    auto* Surface = new TDirectDrawSurface(DDraw.get());
    Surface->Assign(Picture.get());
    DIB::TDIB Copy;
    // The surface is 32 bits deep here and the copy 24. Each colour keeps its 8 bits, so the way
    // back can be compared exactly.
    Copy.Assign(Surface);
    EXPECT_EQ(Copy.Width(), 6);
    EXPECT_EQ(Copy.Height(), 5);
    EXPECT_EQ(Copy.BitCount(), 24);
    // The copy drawn back onto a fresh surface gives the same pixels.
    auto* Back = new TDirectDrawSurface(DDraw.get());
    Back->Assign(&Copy);
    ExpectPixels(Back, PicturePixel);
}

// Tried in both directions: a surface cannot take a canvas, and a canvas cannot take a surface.
// Either way the caller gets an exception, not a silent no-op.
TEST_F(SurfaceTest, AssignBetweenUnrelatedClassesIsAConversionError) {
    auto* Surface = MakeSurface(2, 2);
    Vcl::TCanvas Canvas;
    EXPECT_THROW(Surface->Assign(&Canvas), Vcl::EConvertError);
    EXPECT_THROW(Canvas.Assign(Surface), Vcl::EConvertError);
}

} // namespace
