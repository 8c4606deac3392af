// A picture item loaded from a PNG file with an alpha channel: its fully transparent pixels are
// left out when it is drawn with Transparent, at every depth, whatever TransparentColor says.
#include "common/DisplayFixture.h"

#include <flipbook/bitmaps/PngImage.h>
#include <flipbook/directdraw/DXDraws.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using DisplayFixture::TDisplay;

constexpr int32_t ShipWidth = 20;
constexpr int32_t ShipHeight = 12;

// A 20 x 12 RGBA picture: a blue body at (4, 3)-(15, 8) with one black pixel at (6, 5), the rest
// fully transparent. Written by our own encoder, so that the test needs no other program.
fs::path WriteShip() {
    DIB::TDIB Pixels;
    Pixels.SetSize(ShipWidth, ShipHeight, 32);
    for (int32_t Y = 0; Y < ShipHeight; ++Y)
        for (int32_t X = 0; X < ShipWidth; ++X) {
            const bool Body = X >= 4 && X < 16 && Y >= 3 && Y < 9;
            const uint32_t Blue = 0xFF3060C0, Black = 0xFF000000;
            Pixels.SetPixels(X, Y, !Body ? 0x00000000 : X == 6 && Y == 5 ? Black : Blue);
        }
    const fs::path Path =
        fs::temp_directory_path() / ("flipbook-ship-" + std::to_string(getpid()) + ".png");
    DIB::TPngImage Png;
    Png.Bitmap().Assign(&Pixels);
    Png.SetHasAlpha(true);
    Png.SaveToFile(Path.string());
    return Path;
}

class ImageListPictureFiles : public ::testing::TestWithParam<int32_t> {};

TEST_P(ImageListPictureFiles, TransparentPixelsOfAnAlphaPictureAreLeftOut) {
    const fs::path Ship = WriteShip();
    TDisplay D(GetParam());
    D.Item->SetPatternWidth(0);
    D.Item->SetPatternHeight(0);
    D.Item->SetTransparentColor(0); // black: the picture's own key must win
    D.Item->Picture()->LoadFromFile(Ship.string());
    fs::remove(Ship);
    ASSERT_NE(D.Item->Picture()->Graphic()->TransparentKey(), Vcl::clNone);
    D.List->SetDXDraw(D.DXDraw);
    D.DXDraw->Initialize();
    ASSERT_EQ(D.Item->PatternCount(), 1);

    DXDraws::TDirectDrawSurface* Target = D.DXDraw->Surface();
    const uint32_t Blue = Target->ColorToPixel(0xC06030);
    const uint32_t Black = Target->ColorToPixel(0);
    ASSERT_NE(Blue, 15u);
    ASSERT_NE(Black, 15u);
    Target->Fill(15);
    D.Item->Draw(Target, 10, 20, 0);
    // At 32 bits the byte above the colour masks holds the picture's alpha; it is not colour.
    const uint32_t ColorBits = GetParam() == 32 ? 0xFFFFFFu : 0xFFFFFFFFu;
    int Wrong = 0;
    DisplayFixture::ForEachPixel(Target, [&](int32_t X, int32_t Y, uint32_t Pixel) {
        const int32_t PX = X - 10, PY = Y - 20;
        const bool Body = PX >= 4 && PX < 16 && PY >= 3 && PY < 9;
        const uint32_t Want = !Body ? 15 : PX == 6 && PY == 5 ? Black : Blue;
        if ((Pixel & ColorBits) != Want && ++Wrong <= 5)
            ADD_FAILURE() << "pixel (" << X << ", " << Y << ") is " << Pixel << ", expected "
                          << Want;
    });
    EXPECT_EQ(Wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, ImageListPictureFiles, ::testing::Values(8, 16, 24, 32),
                         [](const auto& Info) { return std::to_string(Info.param) + "Bits"; });

} // namespace
