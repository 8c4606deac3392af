// Drawing the tree against an engine surface: the visibility test, the engine's bounds and
// counts, tiling and centring of image sprites.
#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/sprites/DXSprite.h>

#include "SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using DXSprite::TImageSprite;
using DXSprite::TSpriteEngine;
using SpriteTest::TRecordingSprite;

using SpriteDraw = SpriteTest::EngineTest;

// The fixture has already set the surface, so the size is taken in SetSurface, without a Draw.
// Detaching clears only the pointer; positions and tiling can still be worked out from the old
// bounds.
TEST_F(SpriteDraw, TheEngineTakesTheSurfaceSizeAndKeepsItWhenTheSurfaceGoes) {
    EXPECT_EQ(Engine->Surface(), Surface);
    EXPECT_EQ(Engine->SurfaceBounds(), Win::Rect(0, 0, 313, 265));
    EXPECT_EQ(Engine->Width(), 313);
    EXPECT_EQ(Engine->Height(), 265);
    Engine->SetSurface(nullptr);
    EXPECT_EQ(Engine->Surface(), nullptr);
    EXPECT_EQ(Engine->SurfaceBounds(), Win::Rect(0, 0, 313, 265));
    EXPECT_EQ(Engine->Width(), 313);
    EXPECT_EQ(Engine->Height(), 265);
}

// The test is Left < 313, Right > 0, Top < 265 and Bottom > 0. A sprite of size 0 passes it when
// its point lies strictly inside, as at (250, 250), but at X = 0 its right edge is 0 and it fails.
TEST_F(SpriteDraw, OnlySpritesStrictlyOverlappingTheSurfaceAreDrawnAndCounted) {
    const struct {
        const char* Name;
        double X, Y;
        int32_t Width, Height;
        bool Drawn;
    } Cases[] = {
        {"touches the right edge", 313, 10, 27, 30, false},
        {"one column inside", 312, 10, 28, 30, true},
        {"point inside", 250, 250, 0, 0, true},
        {"point on the left edge", 0, 10, 0, 0, false},
        {"touches the top edge from above", 10, -30, 20, 30, false},
        {"straddles the bottom", 10, 250, 20, 30, true},
    };
    std::vector<std::string> Expected;
    for (const auto& C : Cases) {
        auto* S = new TRecordingSprite(Engine, C.Name, Log);
        S->SetX(C.X);
        S->SetY(C.Y);
        S->SetWidth(C.Width);
        S->SetHeight(C.Height);
        if (C.Drawn) Expected.insert(Expected.begin(), C.Name); // equal Z: newest first
    }
    Engine->Draw();
    EXPECT_EQ(Log, Expected);
    // One for each case marked as drawn.
    EXPECT_EQ(Engine->DrawnCount(), 3);
}

// The child's position is relative: -100 + 150 = 50, which is on the surface. Failing the bounds
// test skips only the parent's own drawing, while the walk still goes on to its children.
TEST_F(SpriteDraw, AChildIsConsideredEvenWhenItsParentIsOffTheSurface) {
    auto* Parent = new TRecordingSprite(Engine, "parent", Log);
    Parent->SetX(-100);
    auto* Child = new TRecordingSprite(Parent, "child", Log);
    Child->SetX(150);
    Child->SetY(20);
    Engine->Draw();
    EXPECT_EQ(Log, (std::vector<std::string>{"child"}));
    EXPECT_EQ(Engine->DrawnCount(), 1);
}

// The modulus is the surface size plus the sprite size, here 313 + 28 = 341 across. 700 becomes
// 700 - 2 * 341 = 18. A remainder beyond the surface width moves back by one modulus, so 320
// becomes -21 and the sprite enters from the left; 313 is not beyond it and stays.
TEST_F(SpriteDraw, TilingWrapsAroundTheSurfaceWithoutDrawingTwice) {
    const struct {
        double World;
        int32_t Left;
    } Cases[] = {{320, -21}, {313, 313}, {-10, -10}, {700, 18}, {-27, -27}, {-28, 313}, {0, 0}};
    auto* S = new TImageSprite(Engine);
    S->SetWrapAround(true);
    S->SetWidth(28);
    S->SetHeight(32);
    for (const auto& C : Cases) {
        S->SetX(C.World);
        S->SetY(C.World);
        const Win::TRect R = S->GetSpriteRect();
        EXPECT_EQ(R.Left, C.Left) << C.World;
        EXPECT_EQ(R.Right, C.Left + 28) << C.World;
    }
    // The last case already left Y at 0; setting it here keeps the row visible whatever the table
    // ends with, so that X alone decides.
    S->SetY(0);
    // At 313 the sprite only touches the right edge and is not drawn. At 320 it covers columns -21
    // to 6 and counts once, not once for each side.
    for (double X : {313.0, 320.0}) {
        S->SetX(X);
        Engine->Draw();
        EXPECT_EQ(Engine->DrawnCount(), X == 313 ? 0 : 1) << X;
    }
}

// The bounds and the sprite's size are both 0, so the modulus is 0 and there is nothing to wrap
// by.
TEST_F(SpriteDraw, TilingWithoutAPositiveModulusLeavesThePositionAlone) {
    auto* Lonely = new TSpriteEngine(nullptr); // never had a surface: bounds (0, 0, 0, 0)
    auto* S = new TImageSprite(Lonely);
    S->SetWrapAround(true);
    S->SetX(-50);
    S->SetY(70);
    EXPECT_EQ(S->GetSpriteRect(), Win::Rect(-50, 70, -50, 70));
    // Frees S as well, since it is a child of this engine.
    delete Lonely;
}

// Each corner is the position plus (size - pattern size) / 2 in integer division. Width 5 gives (5
// - 28) / 2 = -11 and so 250 - 11 = 239; rounding down would give 238. Height 35 gives (35 - 32) /
// 2 = 1 and so 251.
TEST_F(SpriteDraw, CentringMovesTheCornerByHalfTheSizeDifferenceTowardZero) {
    DXDraws::TPictureCollection Items(nullptr);
    auto* Item = static_cast<DXDraws::TPictureCollectionItem*>(Items.Add());
    Item->SetPatternWidth(28);
    Item->SetPatternHeight(32);
    auto* S = new TImageSprite(Engine);
    S->SetImage(Item);
    S->SetX(250);
    S->SetY(250);
    const struct {
        int32_t Width, Height;
        Win::TPoint Corner;
    } Cases[] = {
        {0, 0, {236, 234}}, {5, 0, {239, 234}}, {28, 32, {250, 250}}, {40, 35, {256, 251}}};
    for (const auto& C : Cases) {
        S->SetWidth(C.Width);
        S->SetHeight(C.Height);
        const Win::TRect R = S->GetCenteredRect();
        EXPECT_EQ(Win::Point(R.Left, R.Top), C.Corner) << C.Width << " x " << C.Height;
        // The rectangle keeps the sprite's own size; the pattern's size moves only the corner.
        EXPECT_EQ(R.Right - R.Left, C.Width);
        EXPECT_EQ(R.Bottom - R.Top, C.Height);
    }
}

TEST_F(SpriteDraw, ASpriteWithoutAnImageOrWithAnUnreadyImageDrawsNothing) {
    DXDraws::TPictureCollection Items(nullptr);
    auto* Item = static_cast<DXDraws::TPictureCollectionItem*>(Items.Add());
    // A known fill, so that anything drawn at the sprite's corner would change the pixel read at
    // the end.
    Surface->Fill(15);
    auto* S = new TImageSprite(Engine);
    S->SetX(100);
    S->SetY(100);
    Engine->Draw();
    S->SetImage(Item);
    Engine->Draw();
    // The count starts again with each Draw, so the earlier one without an image adds nothing
    // here.
    EXPECT_EQ(Engine->DrawnCount(), 1); // DrawSelf ran; the item had nothing to draw
    EXPECT_EQ(Surface->Pixels(100, 100), 15u);
}

} // namespace
