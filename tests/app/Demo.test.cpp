// The demo end to end on the headless backend: the form from its stored resource, the timer
// ticks from the idle loop, and what reaches the screen in the display control's area.
#include "app/DemoFixture.h"

#include <flipbook/bitmaps/DIB.h>
#include <flipbook/platform/backends/headless/HeadlessBackend.h>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using DemoFixture::TDemo;

constexpr int32_t PatternLeft = 236, PatternTop = 234; // (250, 250) less half of 28 x 32
constexpr int32_t SurfaceWidth = 313, SurfaceHeight = 265;
constexpr Win::COLORREF ClearColor32 = 0x0F0000; // raw 15: blue 15 of 255

// The pattern the first 61 ticks show; -1 where frame 5 shows nothing.
int32_t ExpectedPattern(int Tick) {
    if (Tick <= 10) return 0;
    if (Tick <= 19) return 1;
    if (Tick <= 29) return 2;
    if (Tick <= 39) return 3;
    if (Tick <= 50) return 4;
    if (Tick <= 60) return -1;
    return 0;
}

// The stored picture's pixels and colours, read from a private copy of the item's TDIB.
class TStoredPicture {
public:
    explicit TStoredPicture(Unit1::TForm1* Form) {
        auto* stored = dynamic_cast<DIB::TDIB*>(
            Form->DXImageList1->Items()->Find("sprite")->Picture()->Graphic());
        EXPECT_NE(stored, nullptr);
        FDib.Assign(stored);
    }
    // Palette index at (X, Y), Y from the top.
    uint8_t Index(int32_t X, int32_t Y) {
        const int32_t rowBytes = (FDib.Width() * 8 + 31) / 32 * 4;
        return FDib.Bits()[(FDib.Height() - 1 - Y) * rowBytes + X];
    }
    Win::COLORREF Color(uint8_t Index) const {
        const Win::RGBQUAD& q = FDib.ColorTable()[Index];
        return Win::COLORREF(q.rgbRed | q.rgbGreen << 8 | q.rgbBlue << 16);
    }

private:
    DIB::TDIB FDib;
};

// Compares the pattern's place on the screen with Pattern drawn over the clear colour (or with
// the clear colour alone for -1); the bottom row falls outside the 265-row surface.
::testing::AssertionResult ShowsPattern(TDemo& Demo, TStoredPicture& Picture, int32_t Pattern) {
    for (int32_t y = -1; y < 33; ++y) {
        for (int32_t x = -1; x < 29; ++x) {
            const int32_t sx = PatternLeft + x, sy = PatternTop + y;
            if (sy >= SurfaceHeight) continue;
            Win::COLORREF expected = ClearColor32;
            if (Pattern >= 0 && x >= 0 && x < 28 && y >= 0 && y < 32) {
                uint8_t index = Picture.Index(Pattern * 28 + x, y);
                if (index != 34) expected = Picture.Color(index);
            }
            if (Demo.Pixel(sx, sy) != expected)
                return ::testing::AssertionFailure()
                       << "pattern " << Pattern << " differs at (" << sx << ", " << sy
                       << "): " << std::hex << Demo.Pixel(sx, sy) << " instead of " << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Demo, TheFirstSixtyOneTicksShowTheCoinFramesAndThenNothing) {
    TDemo demo;
    TStoredPicture picture(demo.Form());
    ASSERT_TRUE(demo.Form()->DXDraw1->Initialized());
    for (int tick = 1; tick <= 61; ++tick) {
        demo.Tick();
        ASSERT_TRUE(ShowsPattern(demo, picture, ExpectedPattern(tick))) << "tick " << tick;
        const DemoFixture::TTick& t = demo.Ticks().back();
        EXPECT_EQ(t.LagCount, 1);
        // Frame 5 still runs the sprite's DrawSelf: the item simply has no pattern 5.
        EXPECT_EQ(t.Drawn, 1) << "tick " << tick;
        EXPECT_EQ(t.Pattern, tick >= 51 && tick <= 60 ? 5 : ExpectedPattern(tick));
    }
    EXPECT_EQ(demo.Ticks().size(), 61u);
}

TEST(Demo, ALagCountOfThreeStillAdvancesByOneStep) {
    TDemo demo;
    for (int tick = 1; tick <= 11; ++tick)
        demo.Tick(30);
    for (const DemoFixture::TTick& t : demo.Ticks())
        EXPECT_EQ(t.LagCount, 3);
    EXPECT_EQ(demo.Ticks()[9].Pattern, 0);
    EXPECT_EQ(demo.Ticks()[10].Pattern, 1);
}

TEST(Demo, NothingTicksOrChangesWhileTheApplicationIsInactive) {
    TDemo demo;
    TStoredPicture picture(demo.Form());
    for (int tick = 1; tick <= 5; ++tick)
        demo.Tick();
    const double framePos = Unit1::Sprite->FramePos();

    Host::Headless().Deactivate();
    demo.Idle(200);
    EXPECT_FALSE(Vcl::Application->Active());
    EXPECT_EQ(demo.Ticks().size(), 5u);
    EXPECT_EQ(Unit1::Sprite->FramePos(), framePos);
    EXPECT_TRUE(ShowsPattern(demo, picture, 0));

    // Reactivated, the animation goes on from where it stopped.
    Host::Headless().Activate(demo.Form()->Handle());
    for (int tick = 6; tick <= 11; ++tick)
        demo.Tick();
    EXPECT_EQ(demo.Ticks().size(), 11u);
    EXPECT_EQ(demo.Ticks()[9].Pattern, 0);
    EXPECT_EQ(demo.Ticks()[10].Pattern, 1);
    EXPECT_TRUE(ShowsPattern(demo, picture, 1));
}

// The clear value 15 is a raw pixel: its colour depends on the desktop's pixel format.
struct TClearCase {
    int32_t BitCount;
    Win::COLORREF Color; // 0 at 8 bits: there it is whatever palette entry 15 holds
};

void PrintTo(const TClearCase& Case, std::ostream* Out) {
    *Out << Case.BitCount << " bits";
}

class DemoClearColor : public ::testing::TestWithParam<TClearCase> {};

TEST_P(DemoClearColor, TheAreaIsClearedToRawValueFifteen) {
    TDemo demo(GetParam().BitCount);
    demo.Tick();
    for (auto [x, y] : {std::pair{0, 0}, {312, 264}, {100, 50}, {PatternLeft - 1, PatternTop}}) {
        EXPECT_EQ(demo.RawPixel(x, y), 15u) << x << ", " << y;
        if (GetParam().Color != 0) {
            EXPECT_EQ(demo.Pixel(x, y), GetParam().Color);
        }
    }
    // Just outside the control the form's own background shows.
    EXPECT_NE(demo.RawPixel(-1, 0), 15u);
    EXPECT_NE(demo.RawPixel(SurfaceWidth, 0), 15u);
}

INSTANTIATE_TEST_SUITE_P(EveryDepth, DemoClearColor,
                         ::testing::Values(TClearCase{32, ClearColor32},
                                           TClearCase{24, ClearColor32},
                                           // 15 of 31 blue, widened to eight bits
                                           TClearCase{16, Win::COLORREF(123) << 16},
                                           TClearCase{8, 0}),
                         [](const auto& Info) { return std::to_string(Info.param.BitCount); });

} // namespace
