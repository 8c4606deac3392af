// Cutting pictures into patterns on a real display control: surfaces, tiles, rectangles, the
// cases without patterns, and drawing the patterns with and without the colour key.
#include "common/DemoPicture.h"
#include "common/CaseName.h"
#include "common/DisplayFixture.h"

#include <flipbook/directdraw/DXDraws.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CaseName::PrintTo;

using DisplayFixture::TDisplay;
using DXDraws::TPictureCollectionItem;

// Where a pattern is expected: its rectangle in the coordinates of its own surface, and that
// surface's index in the item.
struct TPatternSpot {
    Win::TRect Rect;
    int32_t Surface;
};

struct TCutCase {
    const char* Name;
    int32_t PictureWidth; // the demo picture, or a plain one of this width and 35 rows
    // A cell is the pattern plus the skip, so a negative skip makes cells overlap and may bring
    // their size to zero or below.
    int32_t PatternWidth, PatternHeight, SkipWidth, SkipHeight;
    bool SystemMemory;
    // Tiles run left to right, then top to bottom, as in PatternSurface's index.
    std::vector<Win::TPoint> SurfaceSizes;
    std::vector<TPatternSpot> Patterns;
};

// The demo picture is 167 x 35: five columns of 28 use 140 pixels and one row of 32 fits. The
// remaining 27 columns and 3 rows are too small for a pattern.
std::vector<TPatternSpot> DemoRow(int32_t Surface) {
    std::vector<TPatternSpot> Row;
    for (int32_t C = 0; C < 5; C++)
        Row.push_back({Win::Bounds(C * 28, 0, 28, 32), Surface});
    return Row;
}

class ImageListCutting : public ::testing::TestWithParam<TCutCase> {};

TEST_P(ImageListCutting, SurfacesAndPatterns) {
    const TCutCase& C = GetParam();
    TDisplay D(32);
    // The item comes with the demo picture; only a case of another width replaces it.
    if (C.PictureWidth != DemoPicture::Width) {
        DIB::TDIB Plain;
        Plain.SetSize(C.PictureWidth, DemoPicture::Height, 8);
        D.Item->Picture()->Assign(&Plain);
    }
    D.Item->SetPatternWidth(C.PatternWidth);
    D.Item->SetPatternHeight(C.PatternHeight);
    D.Item->SetSkipWidth(C.SkipWidth);
    D.Item->SetSkipHeight(C.SkipHeight);
    D.Item->SetSystemMemory(C.SystemMemory);
    // Sizes, skips and memory kind are set before the list is bound and the control initialised,
    // so the surfaces are cut with them.
    D.List->SetDXDraw(D.DXDraw);
    D.DXDraw->Initialize();
    // This holds even for the cases that expect no surface and no pattern: an item with nothing to
    // cut still counts as initialised.
    ASSERT_TRUE(D.Item->Initialized());

    std::vector<Win::TPoint> Sizes;
    for (int32_t I = 0; I < D.Item->SurfaceCount(); I++)
        Sizes.push_back(Win::Point(D.Item->Surfaces(I)->Width(), D.Item->Surfaces(I)->Height()));
    EXPECT_EQ(Sizes, C.SurfaceSizes);
    // The count has to match before the loop below indexes the expected patterns.
    ASSERT_EQ(D.Item->PatternCount(), static_cast<int32_t>(C.Patterns.size()));
    for (int32_t I = 0; I < D.Item->PatternCount(); I++) {
        const auto& Want = C.Patterns[static_cast<size_t>(I)];
        EXPECT_EQ(D.Item->PatternRect(I), Want.Rect) << "pattern " << I;
        // Compared as pointers: the pattern must name the very surface the item lists, not one of
        // equal size.
        EXPECT_EQ(D.Item->PatternSurface(I), D.Item->Surfaces(Want.Surface)) << "pattern " << I;
    }
    // One past the end and -1 give an empty rectangle and no surface instead of an exception.
    const int32_t Count = D.Item->PatternCount();
    EXPECT_EQ(D.Item->PatternRect(Count), Win::Rect(0, 0, 0, 0));
    EXPECT_EQ(D.Item->PatternRect(-1), Win::Rect(0, 0, 0, 0));
    EXPECT_EQ(D.Item->PatternSurface(Count), nullptr);
    EXPECT_EQ(D.Item->PatternSurface(-1), nullptr);
}

// In video memory the picture is cut into tiles of whole cells plus leftovers: 167 = 140 + 27 and
// 35 = 32 + 3. System memory keeps one surface of the whole picture, even when no pattern fits.
// With skip 2, 94 columns hold three patterns because the last needs no gap after it: 64 + 30 =
// 94. With skips -10 and -20, eight cells of 18 plus the overlap of 10 make 154, the next tile
// starts at 144 and has 23 columns left, and the rows start at 0, 12 and 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageListCutting,
    ::testing::Values(
        TCutCase{"DemoItemInVideoMemoryTiles",
                 167,
                 28,
                 32,
                 0,
                 0,
                 false,
                 {{140, 32}, {27, 32}, {140, 3}, {27, 3}},
                 DemoRow(0)},
        TCutCase{"DemoItemInSystemMemory", 167, 28, 32, 0, 0, true, {{167, 35}}, DemoRow(0)},
        TCutCase{"ZeroSizeIsOneWholePattern",
                 167,
                 0,
                 0,
                 0,
                 0,
                 false,
                 {{167, 35}},
                 {{Win::Rect(0, 0, 167, 35), 0}}},
        TCutCase{"SkipWidthSpacesTheColumns",
                 94,
                 30,
                 32,
                 2,
                 0,
                 false,
                 {{94, 32}, {94, 3}},
                 {{Win::Bounds(0, 0, 30, 32), 0},
                  {Win::Bounds(32, 0, 30, 32), 0},
                  {Win::Bounds(64, 0, 30, 32), 0}}},
        // Cells of 18 x 12 hold patterns of 28 x 32: every tile reaches 10 columns and 20 rows
        // further than its cells, so that no pattern crosses its edge.
        TCutCase{"NegativeSkipsOverlapTheTiles",
                 167,
                 28,
                 32,
                 -10,
                 -20,
                 false,
                 {{154, 32}, {23, 32}, {154, 23}, {23, 23}, {154, 11}, {23, 11}},
                 {{Win::Bounds(0, 0, 28, 32), 0},
                  {Win::Bounds(18, 0, 28, 32), 0},
                  {Win::Bounds(36, 0, 28, 32), 0},
                  {Win::Bounds(54, 0, 28, 32), 0},
                  {Win::Bounds(72, 0, 28, 32), 0},
                  {Win::Bounds(90, 0, 28, 32), 0},
                  {Win::Bounds(108, 0, 28, 32), 0},
                  {Win::Bounds(126, 0, 28, 32), 0}}},
        TCutCase{"TooWideInVideoMemory", 167, 200, 32, 0, 0, false, {}, {}},
        TCutCase{"TooWideInSystemMemory", 167, 200, 32, 0, 0, true, {{167, 35}}, {}},
        TCutCase{"ZeroCellWidthInVideoMemory", 167, 28, 32, -28, 0, false, {}, {}},
        TCutCase{"NegativeCellHeightInSystemMemory", 167, 28, 32, 0, -40, true, {{167, 35}}, {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Each tile holds the part of the picture it was cut from.
TEST(ImageListTiles, EveryTileHoldsItsPartOfThePicture) {
    TDisplay D(32);
    D.List->SetDXDraw(D.DXDraw);
    D.DXDraw->Initialize();
    ASSERT_EQ(D.Item->SurfaceCount(), 4);
    // The corners follow from the tile sizes 140 x 32, 27 x 32, 140 x 3 and 27 x 3.
    const Win::TPoint Origins[] = {{0, 0}, {140, 0}, {0, 32}, {140, 32}};
    for (int32_t I = 0; I < 4; I++) {
        DXDraws::TDirectDrawSurface* Tile = D.Item->Surfaces(I);
        const Win::TPoint O = Origins[I];
        const auto Entries = DisplayFixture::EntryPixels(Tile);
        // Adding the tile's corner turns tile coordinates into picture coordinates: pixel (0, 0)
        // of tile 3 must show picture pixel (140, 32).
        EXPECT_EQ(
            DisplayFixture::CountWrongPixels(
                Tile, [&](int32_t X,
                          int32_t Y) { return Entries[DemoPicture::EntryAt(O.X + X, O.Y + Y)]; }),
            0)
            << "tile " << I;
    }
}

// The parameter is the colour depth of the display.
class ImageListDrawing : public ::testing::TestWithParam<int32_t> {};

// Patterns 0 to 4 drawn at (10, 20) onto a surface filled with 15: with Transparent the fill
// stays wherever the picture has its transparent colour; without it that colour is copied too.
TEST_P(ImageListDrawing, PatternsWithAndWithoutTheColourKey) {
    TDisplay D(GetParam());
    D.List->SetDXDraw(D.DXDraw);
    D.DXDraw->Initialize();
    DXDraws::TDirectDrawSurface* Target = D.DXDraw->Surface();
    const auto Entries = DisplayFixture::EntryPixels(Target);
    // If an entry had the raw value 15, a pixel left undrawn could not be told from a drawn one.
    for (size_t I = 0; I < Entries.size(); I++)
        ASSERT_NE(Entries[I], 15u) << "palette entry " << I << " looks like the fill";
    for (bool Transparent : {true, false}) {
        // Switched on an item that is already initialised, so the change has to take effect
        // without another Initialize.
        D.Item->SetTransparent(Transparent);
        for (int32_t Pattern = 0; Pattern < 5; Pattern++) {
            // Filled again for each pattern, or pixels of the previous one would show through the
            // keyed places.
            Target->Fill(15);
            D.Item->Draw(Target, 10, 20, Pattern);
            EXPECT_EQ(DisplayFixture::CountWrongPixels(
                          Target,
                          [&](int32_t X, int32_t Y) -> uint32_t {
                              // The pattern covers columns 10 to 37 and rows 20 to 51. The rest of
                              // the target must keep the fill, which also catches drawing outside
                              // the rectangle.
                              if (X < 10 || X >= 38 || Y < 20 || Y >= 52) return 15;
                              // For pattern 2 the target column 12 shows picture column 2 * 28 +
                              // 12 - 10 = 58.
                              const uint8_t Entry =
                                  DemoPicture::EntryAt(Pattern * 28 + X - 10, Y - 20);
                              // Entry 0 is the picture's transparent colour.
                              return Entry == 0 && Transparent ? 15 : Entries[Entry];
                          }),
                      0)
                << "pattern " << Pattern << (Transparent ? " keyed" : " opaque");
        }
    }
    // Numbers just outside the five patterns draw nothing.
    for (int32_t Missing : {5, -1}) {
        Target->Fill(15);
        D.Item->Draw(Target, 10, 20, Missing);
        EXPECT_EQ(DisplayFixture::CountWrongPixels(Target, [](int32_t, int32_t) { return 15u; }), 0)
            << "pattern " << Missing;
    }
}

// With cells narrower than the patterns (SkipWidth -10) each pattern still draws whole: pattern P
// shows picture columns 18 P to 18 P + 27, in video and in system memory.
TEST(ImageListDrawing, PatternsWiderThanTheirCellsDrawWhole) {
    for (bool SystemMemory : {false, true}) {
        SCOPED_TRACE(SystemMemory ? "system memory" : "video memory");
        TDisplay D(32);
        D.Item->SetSkipWidth(-10);
        D.Item->SetSystemMemory(SystemMemory);
        // Without the key every pixel of the pattern is copied, so entry 0 is compared like the
        // others.
        D.Item->SetTransparent(false);
        D.List->SetDXDraw(D.DXDraw);
        D.DXDraw->Initialize();
        DXDraws::TDirectDrawSurface* Target = D.DXDraw->Surface();
        const auto Entries = DisplayFixture::EntryPixels(Target);
        // Pattern 7 covers columns 126 to 153; a ninth would start at 144 and need 172 columns of
        // the 167.
        ASSERT_EQ(D.Item->PatternCount(), 8);
        for (int32_t Pattern = 0; Pattern < 8; Pattern++) {
            Target->Fill(15);
            D.Item->Draw(Target, 10, 20, Pattern);
            EXPECT_EQ(DisplayFixture::CountWrongPixels(
                          Target,
                          [&](int32_t X, int32_t Y) -> uint32_t {
                              if (X < 10 || X >= 38 || Y < 20 || Y >= 52) return 15;
                              return Entries[DemoPicture::EntryAt(Pattern * 18 + X - 10, Y - 20)];
                          }),
                      0)
                << "pattern " << Pattern;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, ImageListDrawing, ::testing::Values(8, 16, 32),
                         [](const auto& Info) { return std::to_string(Info.param) + "Bits"; });

TEST(ImageListKeys, ChangingTheTransparentColourReKeysEverySurface) {
    TDisplay D(16);
    D.List->SetDXDraw(D.DXDraw);
    D.DXDraw->Initialize();
    // The surfaces exist by now, so the new colour has to reach all four, not just the first.
    D.Item->SetTransparentColor(DemoPicture::UnusedColor);
    ASSERT_EQ(D.Item->SurfaceCount(), 4);
    for (int32_t I = 0; I < D.Item->SurfaceCount(); I++) {
        DXDraws::TDirectDrawSurface* S = D.Item->Surfaces(I);
        DirectX::DDCOLORKEY Key;
        // The key is read only after the call succeeded, as it is not initialised before.
        ASSERT_EQ(S->SurfaceInterface()->GetColorKey(DirectX::DDCKEY_SRCBLT, &Key), 0);
        // Each channel is 128: 5 bits give 16 and 6 bits give 32, so the pixel is 0x8000 + 0x0400
        // + 0x0010.
        EXPECT_EQ(Key.dwColorSpaceLowValue, 0x8410u) << "grey $808080 at 5-6-5";
        // Low and high are equal: the key is a single colour, not a range.
        EXPECT_EQ(Key.dwColorSpaceHighValue, Key.dwColorSpaceLowValue);
    }
}

TEST(ImageListDrawing, NothingIsDrawnBeforeTheItemIsReadyOrWithoutATarget) {
    TDisplay D(32);
    D.DXDraw->Initialize();
    DXDraws::TDirectDrawSurface* Target = D.DXDraw->Surface();
    Target->Fill(15);
    D.Item->Draw(Target, 10, 20, 0); // the list is not bound: the item is not initialised
    EXPECT_EQ(DisplayFixture::CountWrongPixels(Target, [](int32_t, int32_t) { return 15u; }), 0);
    D.List->SetDXDraw(D.DXDraw);
    // There is nothing to compare here; the call only has to return without touching the missing
    // target.
    D.Item->Draw(nullptr, 10, 20, 0);
}

} // namespace
