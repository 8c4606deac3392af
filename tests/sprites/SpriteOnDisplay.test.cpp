// Image sprites drawn through a real display control and image list: the demo sprite's place
// and clipping, the frames it shows, and collisions checked down to pixels.
#include "common/DemoPicture.h"
#include "common/DisplayFixture.h"

#include <flipbook/sprites/DXSprite.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using DisplayFixture::TDisplay;
using DXSprite::TImageSprite;

// The demo's form with its sprite engine and its one sprite, set up as the form's OnCreate does.
struct TDemoScene : TDisplay {
    TDemoScene() : TDisplay(32) {
        List->SetDXDraw(DXDraw);
        Sprites = new DXSprite::TDXSpriteEngine(Form);
        Sprites->SetDXDraw(DXDraw);
        Sprite = new TImageSprite(Sprites->Engine());
        Sprite->SetImage(List->Items()->Find("sprite"));
        Sprite->SetFirstPattern(0);
        Sprite->SetLoopFrames(true);
        Sprite->SetFrameCount(6);
        Sprite->SetFrameStep(0.1);
        Sprite->SetX(250.0);
        Sprite->SetY(250.0);
        Sprite->SetZ(0);
        DXDraw->Initialize();
    }
    // One tick of the demo: move, clear, draw.
    void Frame() {
        Sprites->Move(1);
        DXDraw->Surface()->Fill(15);
        Sprites->Draw();
    }
    DXSprite::TDXSpriteEngine* Sprites = nullptr;
    TImageSprite* Sprite = nullptr;
};

// The picture's pattern Pattern drawn with its top-left corner at (Left, Top), over a fill of 15;
// Entries holds the pixel values of the picture's palette entries.
uint32_t ExpectedPixel(const std::array<uint32_t, 8>& Entries, int32_t Pattern, int32_t Left,
                       int32_t Top, int32_t X, int32_t Y) {
    if (Pattern < 0 || Pattern > 4 || X < Left || X >= Left + 28 || Y < Top || Y >= Top + 32)
        return 15;
    const uint8_t Entry = DemoPicture::EntryAt(Pattern * 28 + X - Left, Y - Top);
    return Entry == 0 ? 15 : Entries[Entry];
}

TEST(SpriteOnDisplay, TheDemoSpriteIsCentredOnItsPointWithItsBottomRowClipped) {
    TDemoScene Scene;
    Scene.Frame();
    DXDraws::TDirectDrawSurface* Target = Scene.DXDraw->Surface();
    const auto Entries = DisplayFixture::EntryPixels(Target);
    ASSERT_EQ(Target->ClientRect(), Win::Rect(0, 0, 313, 265));
    EXPECT_EQ(Scene.Sprites->Engine()->DrawnCount(), 1);
    // Corner (236, 234): surface row 264 shows pattern row 30, and pattern row 31 (white) is cut.
    EXPECT_EQ(DisplayFixture::CountWrongPixels(
                  Target,
                  [&](int32_t X, int32_t Y) { return ExpectedPixel(Entries, 0, 236, 234, X, Y); }),
              0);
    EXPECT_EQ(Target->Pixels(238, 264), Entries[1]);
}

TEST(SpriteOnDisplay, TheFramesRunThroughTheFivePatternsAndOneEmptyFrame) {
    TDemoScene Scene;
    DXDraws::TDirectDrawSurface* Target = Scene.DXDraw->Surface();
    const auto Entries = DisplayFixture::EntryPixels(Target);
    const struct {
        int FirstTick, LastTick, Pattern;
    } Runs[] = {{1, 10, 0},  {11, 19, 1}, {20, 29, 2}, {30, 39, 3},
                {40, 50, 4}, {51, 60, 5}, {61, 61, 0}};
    int Tick = 0;
    for (const auto& Run : Runs) {
        while (Tick < Run.LastTick) {
            ++Tick;
            Scene.Frame();
            EXPECT_EQ(Scene.Sprite->CurrentPattern(), Run.Pattern) << "tick " << Tick;
            EXPECT_EQ(Scene.Sprites->Engine()->DrawnCount(), 1) << "tick " << Tick;
        }
        EXPECT_EQ(DisplayFixture::CountWrongPixels(Target,
                                                   [&](int32_t X, int32_t Y) {
                                                       return ExpectedPixel(Entries, Run.Pattern,
                                                                            236, 234, X, Y);
                                                   }),
                  0)
            << "tick " << Tick;
    }
}

// Two sprites of the demo item, each 0 x 0 and so centred on its point: their patterns' opaque
// bodies span columns 2..25 and rows 2..31 of their 28 x 32 cells.
class SpriteCollision : public ::testing::Test {
protected:
    SpriteCollision() {
        Scene.Sprite->SetFrameStep(0);
        Other = new TImageSprite(Scene.Sprites->Engine());
        Other->SetImage(Scene.Sprite->Image());
        Other->SetY(250);
        Scene.Sprite->SetPatternCheck(true);
    }
    TDemoScene Scene;
    TImageSprite* Other = nullptr;
};

TEST_F(SpriteCollision, OpaquePixelsMustMeetNotJustTheBounds) {
    const struct {
        const char* Name;
        double OtherX, OtherY;
        int32_t OtherPattern;
        bool Collide;
    } Cases[] = {
        {"same place", 250, 250, 0, true},
        {"bounds overlap by 4 columns, margins only", 250 + 24, 250, 0, false},
        {"bounds overlap by 5 columns, bodies meet", 250 + 23, 250, 0, true},
        {"bodies meet at one corner pixel", 250 + 23, 250 + 29, 3, true},
        {"first body row on the bottom row", 250, 250 + 29, 1, true},
        {"transparent top rows over the bottom row", 250, 250 + 30, 1, false},
        {"bounds apart", 300, 250, 0, false},
        {"the other frame has no pattern", 250, 250, 5, false},
    };
    for (const auto& C : Cases) {
        Other->SetX(C.OtherX);
        Other->SetY(C.OtherY);
        Other->SetFirstPattern(C.OtherPattern);
        EXPECT_EQ(Scene.Sprite->ConfirmCollision(Other), C.Collide) << C.Name;
    }
}

// The same pair with the first sprite turned or scaled about its point (250, 250), the middle of
// its pattern. Its body (pattern columns 2..25, rows 2..31) lands, turned by 90 degrees, on
// columns 234..263 and rows 238..261; by 180 on columns 238..261 and rows 234..263; by 270 on
// columns 236..265; scaled by 2 across on columns 226..273, by 0.5 on 244..255. Turned by 45 it
// is a diamond inside the bounds (228, 228)-(272, 272), no pixel centre near its edges. The
// other sprite's body spans columns OtherX - 12 .. OtherX + 11 and rows OtherY - 14 ..
// OtherY + 15. Untransformed, the answers change at OtherX 227 / 273 and OtherY 221 / 279.
TEST_F(SpriteCollision, TurnedAndScaledPatternsMeetWhereTheirPixelsDo) {
    struct Case {
        const char* Name;
        double Angle, ScaleX;
        double OtherX, OtherY;
        bool Collide;
    };
    const Case Cases[] = {
        {"plain: last column shared", 0, 1, 273, 250, true},
        {"plain: side by side", 0, 1, 274, 250, false},
        {"90: left column shared", 90, 1, 223, 250, true},
        {"90: side by side on the left", 90, 1, 222, 250, false},
        {"90: right column shared", 90, 1, 275, 250, true},
        {"90: side by side on the right", 90, 1, 276, 250, false},
        {"90: top row shared", 90, 1, 250, 223, true},
        {"90: one above", 90, 1, 250, 222, false},
        {"180: bottom row shared", 180, 1, 250, 277, true},
        {"180: one below", 180, 1, 250, 278, false},
        {"180: top row shared", 180, 1, 250, 219, true},
        {"180: one above", 180, 1, 250, 218, false},
        {"270: left column shared", 270, 1, 225, 250, true},
        {"270: side by side on the left", 270, 1, 224, 250, false},
        {"-90 is 270", -90, 1, 224, 250, false},
        {"45: left corner shared", 45, 1, 220, 250, true},
        {"45: past the left corner", 45, 1, 219, 250, false},
        {"45: right corner shared", 45, 1, 279, 250, true},
        {"45: past the right corner", 45, 1, 280, 250, false},
        {"45: top corner shared", 45, 1, 250, 217, true},
        {"45: past the top corner", 45, 1, 250, 216, false},
        {"45: up-left, the edge reached", 45, 1, 229, 229, true},
        {"45: up-left, bounds overlap, pixels miss", 45, 1, 228, 228, false},
        {"45: down-right, bounds overlap, pixels miss", 45, 1, 271, 271, false},
        {"scaled 2: last column shared", 0, 2, 285, 250, true},
        {"scaled 2: side by side", 0, 2, 286, 250, false},
        {"scaled 2: one pixel apart", 0, 2, 287, 250, false},
        {"scaled 2: first column shared", 0, 2, 215, 250, true},
        {"scaled 2: side by side on the left", 0, 2, 214, 250, false},
        {"scaled 0.5: last column shared", 0, 0.5, 267, 250, true},
        {"scaled 0.5: side by side", 0, 0.5, 268, 250, false},
        {"scaled 0.5: first column shared", 0, 0.5, 233, 250, true},
        {"scaled 0.5: side by side on the left", 0, 0.5, 232, 250, false},
        {"scaled to nothing", 0, 0, 250, 250, false},
    };
    for (const Case& C : Cases) {
        Scene.Sprite->SetAngle(C.Angle);
        Scene.Sprite->SetScaleX(C.ScaleX);
        Other->SetX(C.OtherX);
        Other->SetY(C.OtherY);
        EXPECT_EQ(Scene.Sprite->ConfirmCollision(Other), C.Collide) << C.Name;
        // Either side may be the transformed one.
        Other->SetPatternCheck(true);
        EXPECT_EQ(Other->ConfirmCollision(Scene.Sprite), C.Collide) << C.Name << ", asked back";
        Other->SetPatternCheck(false);
    }
}

TEST_F(SpriteCollision, TwoTurnedPatternsAndUnkeyedOnesGoByTheTurnedPixels) {
    // Both turned by 90: the other's body spans columns OtherX - 16 .. OtherX + 13.
    Scene.Sprite->SetAngle(90);
    Other->SetAngle(90);
    for (auto [OtherX, Collide] : {std::pair{279.0, true}, std::pair{280.0, false},
                                   std::pair{221.0, true}, std::pair{220.0, false}}) {
        Other->SetX(OtherX);
        EXPECT_EQ(Scene.Sprite->ConfirmCollision(Other), Collide) << OtherX;
    }
    // Without the key every pixel of the turned cells counts, and the turned cell's corners
    // still miss what lies past them at 45 degrees: the whole 28 x 32 cell turned to a diamond.
    Scene.Item->SetTransparent(false);
    Other->SetAngle(0);
    Scene.Sprite->SetAngle(45);
    for (auto [OtherXY, Collide] : {std::pair{226.0, true}, std::pair{225.0, false}}) {
        Other->SetX(OtherXY);
        Other->SetY(OtherXY);
        EXPECT_EQ(Scene.Sprite->ConfirmCollision(Other), Collide) << OtherXY;
    }
}

TEST_F(SpriteCollision, AnOpacityOrTintAloneChangesNothing) {
    Scene.Sprite->SetAlpha(128);
    Scene.Sprite->SetTint(Vcl::clRed);
    for (auto [OtherX, Collide] : {std::pair{273.0, true}, std::pair{274.0, false}}) {
        Other->SetX(OtherX);
        EXPECT_EQ(Scene.Sprite->ConfirmCollision(Other), Collide) << OtherX;
    }
    EXPECT_EQ(Scene.Sprite->GetSpriteRect(), Win::Rect(250, 250, 250, 250));
    EXPECT_EQ(Scene.Sprite->GetCenteredRect(), Win::Rect(236, 234, 236, 234));
}

TEST_F(SpriteCollision, TheBoundsOfATransformedSpriteAreThoseOfItsTurnedPattern) {
    const struct {
        double Angle, ScaleX, ScaleY;
        Win::TRect Bounds;
    } Cases[] = {
        {90, 1, 1, Win::Rect(234, 236, 266, 264)},
        {180, 1, 1, Win::Rect(236, 234, 264, 266)},
        {45, 1, 1, Win::Rect(228, 228, 272, 272)},
        {0, 2, 1, Win::Rect(222, 234, 278, 266)},
        {0, 1, -0.5, Win::Rect(236, 242, 264, 258)},
        {0, 0, 1, Win::Rect(0, 0, 0, 0)}, // draws nothing
    };
    for (const auto& C : Cases) {
        Scene.Sprite->SetAngle(C.Angle);
        Scene.Sprite->SetScaleX(C.ScaleX);
        Scene.Sprite->SetScaleY(C.ScaleY);
        EXPECT_EQ(Scene.Sprite->GetSpriteRect(), C.Bounds) << C.Angle << " " << C.ScaleX;
        // The pattern is still placed by the sprite's own bounds.
        EXPECT_EQ(Scene.Sprite->GetCenteredRect(), Win::Rect(236, 234, 236, 234));
    }
}

TEST_F(SpriteCollision, PatternsOnTwoSurfacesAreReadAsWellAsOnOne) {
    auto* Copy = static_cast<DXDraws::TPictureCollectionItem*>(Scene.List->Items()->Add());
    Copy->SetName("copy");
    Copy->Assign(Scene.Item);
    Copy->Restore(); // the collection is initialised: the copy gets surfaces of its own
    ASSERT_NE(Copy->PatternSurface(0), Scene.Item->PatternSurface(0));
    Other->SetImage(Copy);
    for (auto [OtherX, Collide] : {std::pair{250.0 + 24, false}, std::pair{250.0 + 23, true}}) {
        Other->SetX(OtherX);
        EXPECT_EQ(Scene.Sprite->ConfirmCollision(Other), Collide) << OtherX;
        EXPECT_TRUE(Other->ConfirmCollision(Scene.Sprite)) << "without PatternCheck";
    }
}

TEST_F(SpriteCollision, WithoutTheColourKeyTheBoundsOfThePatternsDecide) {
    Other->SetX(250 + 24);
    EXPECT_FALSE(Scene.Sprite->ConfirmCollision(Other));
    Scene.Item->SetTransparent(false);
    EXPECT_TRUE(Scene.Sprite->ConfirmCollision(Other));
}

TEST_F(SpriteCollision, WithoutPatternCheckOrAgainstAPlainSpriteTheAnswerIsTrue) {
    Other->SetX(300);
    DXSprite::TSprite Plain(nullptr);
    EXPECT_TRUE(Scene.Sprite->ConfirmCollision(&Plain));
    Scene.Sprite->SetPatternCheck(false);
    EXPECT_TRUE(Scene.Sprite->ConfirmCollision(Other));
}

TEST_F(SpriteCollision, PatternsOfAnUnreadyItemTouchNothing) {
    Scene.DXDraw->Finalize();
    EXPECT_FALSE(Scene.Sprite->ConfirmCollision(Other));
}

} // namespace
