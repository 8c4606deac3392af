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
