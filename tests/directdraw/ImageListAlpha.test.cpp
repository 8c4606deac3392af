// A picture item with AlphaBlend: the patterns of a picture read with an alpha channel blend
// onto 16-, 24- and 32-bit targets and stay keyed on 8-bit ones; without AlphaBlend (the default,
// also of every form written before it) they are keyed as ever; and AlphaBlend is written to
// forms only when set.
#include "common/CaseName.h"
#include "common/DisplayFixture.h"

#include <flipbook/bitmaps/PngImage.h>
#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/vcl/FormStreaming.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using DisplayFixture::TDisplay;

// A sheet of two 3 x 1 patterns: pattern 0 white, pattern 1 red at alpha 0, 128 and 255.
fs::path WriteSheet() {
    DIB::TDIB Pixels;
    Pixels.SetSize(6, 1, 32);
    const uint32_t Row[6] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                             0x00FF0000, 0x80FF0000, 0xFFFF0000};
    for (int32_t X = 0; X < 6; ++X)
        Pixels.SetPixels(X, 0, Row[X]);
    const fs::path Path =
        fs::temp_directory_path() / ("flipbook-alpha-sheet-" + std::to_string(getpid()) + ".png");
    DIB::TPngImage Png;
    Png.Bitmap().Assign(&Pixels);
    Png.SetHasAlpha(true);
    Png.SaveToFile(Path.string());
    return Path;
}

using CaseName::PrintTo;

struct Case {
    const char* Name;
    int32_t Depth;
    bool AlphaBlend;
    // The colours drawn over a black background by pattern 1's three pixels.
    Vcl::TColor Want[3];
};

class ImageListAlpha : public ::testing::TestWithParam<Case> {};

TEST_P(ImageListAlpha, PatternsBlendOnlyWhenAskedAndWhereTheTargetHasColours) {
    const Case& C = GetParam();
    const fs::path Sheet = WriteSheet();
    TDisplay D(C.Depth);
    D.Item->SetPatternWidth(3);
    D.Item->SetPatternHeight(1);
    D.Item->SetAlphaBlend(C.AlphaBlend);
    D.Item->Picture()->LoadFromFile(Sheet.string());
    fs::remove(Sheet);
    D.List->SetDXDraw(D.DXDraw);
    D.DXDraw->Initialize();
    ASSERT_EQ(D.Item->PatternCount(), 2);
    EXPECT_EQ(D.Item->AlphaImage().Empty(), !C.AlphaBlend);

    DXDraws::TDirectDrawSurface* Target = D.DXDraw->Surface();
    const uint32_t Black = Target->ColorToPixel(0);
    Target->Fill(Black);
    D.Item->Draw(Target, 5, 7, 1);
    const uint32_t ColorBits = C.Depth == 32 ? 0xFFFFFFu : 0xFFFFFFFFu;
    for (int32_t I = 0; I < 3; I++)
        EXPECT_EQ(Target->Pixels(5 + I, 7) & ColorBits, Target->ColorToPixel(C.Want[I]) & ColorBits)
            << "pixel " << I;
    EXPECT_EQ(Target->Pixels(8, 7) & ColorBits, Black & ColorBits) << "pattern 0 was not drawn";
}

// TColor is $00BBGGRR: half red is $000080.
INSTANTIATE_TEST_SUITE_P(
    Items, ImageListAlpha,
    ::testing::Values(Case{"Keyed32", 32, false, {0x000000, 0x0000FF, 0x0000FF}},
                      Case{"Blended32", 32, true, {0x000000, 0x000080, 0x0000FF}},
                      Case{"Blended24", 24, true, {0x000000, 0x000080, 0x0000FF}},
                      Case{"Blended16", 16, true, {0x000000, 0x000080, 0x0000FF}},
                      Case{"KeyedOn8Bits", 8, true, {0x000000, 0x0000FF, 0x0000FF}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ImageListAlphaStreaming, AlphaBlendIsWrittenOnlyWhenSet) {
    TDisplay D(32);
    std::string Text = Vcl::WriteComponentText(D.List);
    EXPECT_EQ(Text.find("AlphaBlend"), std::string::npos) << Text;
    D.Item->SetAlphaBlend(true);
    Text = Vcl::WriteComponentText(D.List);
    EXPECT_NE(Text.find("AlphaBlend = True"), std::string::npos) << Text;
}

} // namespace
