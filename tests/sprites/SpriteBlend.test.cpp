// Image sprites that fade, light up, turn and grow: Alpha, BlendMode, Angle and the scales blend
// the demo picture's patterns (a keyed palette picture: its key colour's pixels stay out) onto
// 32-bit surfaces, leave 8-bit ones keyed and unturned, and change nothing at their defaults.
#include "common/DemoPicture.h"
#include "common/DisplayFixture.h"

#include <flipbook/sprites/DXSprite.h>

#include <gtest/gtest.h>

namespace {

using DisplayFixture::TDisplay;
using DXDraws::TBlendMode;

struct TScene : TDisplay {
    explicit TScene(int32_t Depth) : TDisplay(Depth) {
        List->SetDXDraw(DXDraw);
        Sprites = new DXSprite::TDXSpriteEngine(Form);
        Sprites->SetDXDraw(DXDraw);
        Sprite = new DXSprite::TImageSprite(Sprites->Engine());
        Sprite->SetImage(Item);
        Sprite->SetFirstPattern(2); // yellow
        Sprite->SetX(100);
        Sprite->SetY(50);
        DXDraw->Initialize();
    }
    // Fills the back surface with Background and draws the tree.
    void Frame(uint32_t Background) {
        DXDraw->Surface()->Fill(Background);
        Sprites->Draw();
    }
    uint32_t Pixel(int32_t X, int32_t Y) { return DXDraw->Surface()->Pixels(X, Y); }
    DXSprite::TDXSpriteEngine* Sprites = nullptr;
    DXSprite::TImageSprite* Sprite = nullptr;
};

// The sprite's top-left corner: its point less half the pattern.
constexpr int32_t Left = 100 - 14, Top = 50 - 16;
// A body pixel of the pattern (yellow) and a key pixel (left of the body).
constexpr int32_t BodyX = Left + 10, BodyY = Top + 10;
constexpr int32_t KeyX = Left, KeyY = Top + 10;

TEST(SpriteBlend, AlphaAndBlendModeBlendOnto32Bits) {
    struct Case {
        const char* Name;
        uint8_t Alpha;
        TBlendMode Mode;
        uint32_t Background, Body; // raw 32-bit pixels: $00RRGGBB
    };
    const Case Cases[] = {
        {"default", 255, TBlendMode::Normal, 0x000000, 0xFFFF00},
        {"half", 128, TBlendMode::Normal, 0x000000, 0x808000},
        {"half over grey", 128, TBlendMode::Normal, 0x404040, 0xA0A020}, // 128 + 64 * 127/255
        {"almost gone", 1, TBlendMode::Normal, 0x000000, 0x010100},
        {"gone", 0, TBlendMode::Normal, 0x123456, 0x123456},
        {"added", 255, TBlendMode::Add, 0x404040, 0xFFFF40},
        {"half added", 128, TBlendMode::Add, 0x404040, 0xC0C040},
        {"multiplied", 255, TBlendMode::Multiply, 0x808080, 0x808000},
        {"subtracted", 255, TBlendMode::Subtract, 0x8090A0, 0x0000A0},
    };
    TScene Scene(32);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Scene.Sprite->SetAlpha(C.Alpha);
        Scene.Sprite->SetBlendMode(C.Mode);
        Scene.Frame(C.Background);
        EXPECT_EQ(Scene.Pixel(BodyX, BodyY) & 0xFFFFFF, C.Body);
        EXPECT_EQ(Scene.Pixel(KeyX, KeyY) & 0xFFFFFF, C.Background) << "the key colour shows";
    }
    // Blending made the item's alpha image; the item itself still draws keyed.
    EXPECT_FALSE(Scene.Item->AlphaImage().Empty());
    EXPECT_FALSE(Scene.Item->AlphaBlend());
}

TEST(SpriteBlend, ATintMultipliesThePatternsColours) {
    const std::pair<Vcl::TColor, uint32_t> Cases[] = {
        {Vcl::clWhite, 0xFFFF00}, // yellow as it is
        {Vcl::clRed, 0xFF0000},   // red kept
        {0x808080, 0x808000},     // halved
        {Vcl::clLime, 0x00FF00},  // green kept
        {Vcl::clBlack, 0x000000},
    };
    TScene Scene(32);
    for (const auto& [Tint, Body] : Cases) {
        SCOPED_TRACE(Tint);
        Scene.Sprite->SetTint(Tint);
        Scene.Frame(0x102030);
        EXPECT_EQ(Scene.Pixel(BodyX, BodyY) & 0xFFFFFF, Body);
        EXPECT_EQ(Scene.Pixel(KeyX, KeyY) & 0xFFFFFF, 0x102030u) << "the key colour shows";
    }
}

TEST(SpriteBlend, TurnedAndScaledAboutThePatternsMiddle) {
    TScene Scene(32);
    // The pattern's white bottom row (y = 31, x = 2..25) and yellow body at its top (y = 2).
    Scene.Sprite->SetAngle(180);
    Scene.Frame(0);
    EXPECT_EQ(Scene.Pixel(Left + 27 - 10, Top), 0xFFFFFFu) << "the bottom row on top";
    EXPECT_EQ(Scene.Pixel(Left + 27 - 10, Top + 31 - 2) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(Scene.Pixel(Left + 27 - 1, Top + 10) & 0xFFFFFF, 0u) << "a key pixel shows";
    // Tinted while turned: the turned draw takes the tint too.
    Scene.Sprite->SetTint(Vcl::clRed);
    Scene.Frame(0);
    EXPECT_EQ(Scene.Pixel(Left + 27 - 10, Top + 31 - 2) & 0xFFFFFF, 0xFF0000u);
    Scene.Sprite->SetTint(Vcl::clWhite);
    Scene.Sprite->SetAngle(0);
    Scene.Sprite->SetScaleX(2); // 56 wide about x = 100: from 72 on
    Scene.Frame(0);
    EXPECT_EQ(Scene.Pixel(72 + 2 * 2, Top + 31), 0xFFFFFFu);
    EXPECT_EQ(Scene.Pixel(72 + 2 * 2 - 1, Top + 31) & 0xFFFFFF, 0u);
    EXPECT_EQ(Scene.Pixel(72 + 2 * 26 - 1, Top + 31), 0xFFFFFFu);
    EXPECT_EQ(Scene.Pixel(72 + 2 * 26, Top + 31) & 0xFFFFFF, 0u);
    Scene.Sprite->SetScaleX(1);
    Scene.Sprite->SetCenter(0, 0); // turned about the pattern's top-left corner
    Scene.Sprite->SetAngle(90);
    Scene.Frame(0);
    // (x, y) of the pattern lands on (Left - 1 - y, Top + x): the bottom row at column Left - 32.
    EXPECT_EQ(Scene.Pixel(Left - 32, Top + 10), 0xFFFFFFu);
}

TEST(SpriteBlend, TheVisibilityTestGoesByTheTransformedBounds) {
    TScene Scene(32);
    const struct {
        const char* Name;
        double X, Angle, ScaleX;
        int32_t Drawn;
    } Cases[] = {
        {"its point off the surface", 330, 0, 1, 0},
        {"scaled 2: reaches 28 back, onto the surface", 330, 0, 2, 1},
        {"scaled 2: reaches exactly to the edge", 341, 0, 2, 0},
        {"turned 90: bounds reach 16 back, to column 312", 328, 90, 1, 1},
        {"turned 90: bounds touch the edge", 329, 90, 1, 0},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Scene.Sprite->SetX(C.X);
        Scene.Sprite->SetAngle(C.Angle);
        Scene.Sprite->SetScaleX(C.ScaleX);
        Scene.Frame(0);
        EXPECT_EQ(Scene.Sprites->Engine()->DrawnCount(), C.Drawn);
    }
    // Scaled by 2 from point 330: body columns 2..25 land on 306..353, rows 36..65 as ever.
    Scene.Sprite->SetX(330);
    Scene.Sprite->SetAngle(0);
    Scene.Sprite->SetScaleX(2);
    Scene.Frame(0);
    EXPECT_EQ(Scene.Pixel(306, 60) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(Scene.Pixel(305, 60) & 0xFFFFFF, 0u);
}

TEST(SpriteBlend, PaletteSurfacesDrawTheSpriteKeyed) {
    TScene Scene(8);
    Scene.Sprite->SetAlpha(128);
    Scene.Sprite->SetAngle(180);
    Scene.Frame(0);
    const auto Entries = DisplayFixture::EntryPixels(Scene.DXDraw->Surface());
    EXPECT_EQ(Scene.Pixel(BodyX, BodyY), Entries[3]);
    EXPECT_EQ(Scene.Pixel(KeyX, KeyY), 0u);
}

} // namespace
