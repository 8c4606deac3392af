// The animation step of image sprites, the pattern it selects and the two remainder routines.
#include "common/CaseName.h"

#include <flipbook/sprites/ImageSprite.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using CaseName::PrintTo;

using DXSprite::FloatMod;
using DXSprite::TImageSprite;
using DXSprite::TSpriteEngine;
using DXSprite::WrapMod;

// Engine is declared first because members are initialised in declaration order and the sprite is
// built on the engine's address.
struct ImageSpriteAnimation : ::testing::Test {
    TSpriteEngine Engine{nullptr};
    TImageSprite* Sprite = new TImageSprite(&Engine);
};

// Lengths of the runs of equal frame indexes over Steps moves of 1.
std::vector<int> FrameRuns(TImageSprite& S, int Steps) {
    std::vector<int> Runs;
    // No looping position truncates to -1, so the first step opens a run and Runs.back() is not
    // reached while Runs is empty.
    int Last = -1;
    for (int I = 0; I < Steps; I++) {
        // The position is read after the move, so the starting position is not counted. With steps
        // of 0.1, ten additions give just under 1, so frame 0 lasts 10 steps; twenty give just
        // over 2, so frame 1 gets only steps 11 to 19.
        S.Move(1);
        const int Frame = static_cast<int>(std::trunc(S.FramePos()));
        if (Frame == Last)
            Runs.back()++;
        else
            Runs.push_back(1);
        Last = Frame;
    }
    return Runs;
}

TEST_F(ImageSpriteAnimation, TenthsOfAFrameGiveTheRoundedRunsThenTenStepsPerFrame) {
    Sprite->SetFrameCount(6);
    Sprite->SetLoopFrames(true);
    Sprite->SetFrameStep(0.1);
    // The sums of 0.1 are rounded to Double: the first cycle's frames last 10, 9, 10, 10, 11
    // and 10 steps, every later frame ten.
    EXPECT_EQ(FrameRuns(*Sprite, 60), (std::vector<int>{10, 9, 10, 10, 11, 10}));
    // Goes on from the position the first 60 steps left: 120 steps are two cycles of six frames,
    // ten steps each.
    EXPECT_EQ(FrameRuns(*Sprite, 120), (std::vector<int>(12, 10)));
}

// One move: the state set before it, then the position and step expected after it. An expected
// step of 0 from a nonzero one means the move stopped the animation.
struct TStepCase {
    const char* Name;
    int32_t FrameCount;
    bool Loop;
    double FramePos;
    double FrameStep;
    int32_t MoveCount;
    double ExpectedPos;
    double ExpectedStep;
};

class ImageSpriteStep : public ImageSpriteAnimation,
                        public ::testing::WithParamInterface<TStepCase> {};

TEST_P(ImageSpriteStep, OneMove) {
    const TStepCase& C = GetParam();
    Sprite->SetFrameCount(C.FrameCount);
    Sprite->SetLoopFrames(C.Loop);
    Sprite->SetFramePos(C.FramePos);
    Sprite->SetFrameStep(C.FrameStep);
    Sprite->Move(C.MoveCount);
    // The position is a rounded sum and needs a tolerance; the step is either left alone or set to
    // 0, so it must match exactly.
    EXPECT_NEAR(Sprite->FramePos(), C.ExpectedPos, 1e-9);
    EXPECT_EQ(Sprite->FrameStep(), C.ExpectedStep);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageSpriteStep,
    ::testing::Values(TStepCase{"LoopPastTheEnd", 6, true, 5.95, 0.1, 1, 0.05, 0.1},
                      TStepCase{"LoopBackwardsPastZero", 6, true, 0.05, -0.1, 1, 5.95, -0.1},
                      TStepCase{"LoopWithoutFrames", 0, true, 3.3, 0.1, 1, 0, 0.1},
                      TStepCase{"StopOnTheLastFrame", 4, false, 3.9, 0.2, 1, 3, 0},
                      // Landing exactly on the frame count is past the end; landing exactly on
                      // the last frame (or on frame 0 backwards) is not, and the step stays.
                      TStepCase{"StopLandingExactlyOnTheEnd", 4, false, 3, 1, 1, 3, 0},
                      TStepCase{"GoOnLandingExactlyOnTheLastFrame", 4, false, 2, 1, 1, 3, 1},
                      TStepCase{"GoOnLandingExactlyOnFrameZero", 4, false, 1, -1, 1, 0, -1},
                      TStepCase{"StopOnFrameZeroBackwards", 4, false, 0.1, -0.3, 1, 0, 0},
                      TStepCase{"NoLoopWithoutFrames", 0, false, 0, 0.1, 1, 0, 0},
                      TStepCase{"MoveCountMultipliesTheStep", 6, true, 0, 0.1, 3, 0.3, 0.1},
                      TStepCase{"HugePositionStaysInRange", 6, true, 1e30, 0, 1,
                                std::fmod(1e30, 6.0), 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Looping is left at its default, which must be off here. The first move reaches 4.1, past the 4
// frames, so the position becomes 3 and the step 0; the other four moves then add nothing.
TEST_F(ImageSpriteAnimation, AStoppedAnimationKeepsItsLastFrame) {
    Sprite->SetFrameCount(4);
    Sprite->SetFramePos(3.9);
    Sprite->SetFrameStep(0.2);
    for (int I = 0; I < 5; I++)
        Sprite->Move(1);
    EXPECT_EQ(Sprite->FramePos(), 3);
    EXPECT_EQ(Sprite->CurrentPattern(), 3);
}

TEST_F(ImageSpriteAnimation, CurrentPatternTruncatesTowardZeroAndAddsTheFirstPattern) {
    // No move runs, so positions outside the frames reach the pattern unwrapped: -1.5 gives -1,
    // and 1e30 + 1 ends at INT32_MAX instead of overflowing.
    const struct {
        double FramePos;
        int32_t FirstPattern;
        int32_t Expected;
    } Cases[] = {{1.5, 2, 3}, {-0.5, 2, 2}, {-1.5, 0, -1}, {5.99, 0, 5}, {1e30, 1, INT32_MAX}};
    for (const auto& C : Cases) {
        Sprite->SetFramePos(C.FramePos);
        Sprite->SetFirstPattern(C.FirstPattern);
        EXPECT_EQ(Sprite->CurrentPattern(), C.Expected) << C.FramePos << " + " << C.FirstPattern;
    }
}

// A zero divisor returns A unchanged. A negative remainder gets the divisor added, even a negative
// one: -7 by -3 leaves -1, then -4. INT32_MIN by -1 must give 0, although the plain % operator
// overflows there.
TEST(SpriteRemainders, WrapMod) {
    const struct {
        int32_t A, B, Expected;
    } Cases[] = {{320, 341, 320}, {700, 341, 18},     {-10, 341, 331}, {-341, 341, 0},
                 {7, 0, 7},       {INT32_MIN, -1, 0}, {-7, -3, -4}};
    for (const auto& C : Cases)
        EXPECT_EQ(WrapMod(C.A, C.B), C.Expected) << C.A << " mod " << C.B;
}

// Negative values wrap upwards, so -0.5 gives 5.5, but an exact multiple such as -6 gives 0, not
// 6.
TEST(SpriteRemainders, FloatMod) {
    const struct {
        double X;
        int32_t N;
        double Expected;
    } Cases[] = {{5.5, 0, 5.5}, {7.25, 6, 1.25}, {-0.5, 6, 5.5}, {-6, 6, 0}, {12.5, 6, 0.5}};
    for (const auto& C : Cases)
        EXPECT_NEAR(FloatMod(C.X, C.N), C.Expected, 1e-12) << C.X << " mod " << C.N;
    // NaN compares false with every number, so it cannot go in the table above.
    EXPECT_TRUE(std::isnan(FloatMod(std::numeric_limits<double>::quiet_NaN(), 6)));
    // Only the range is checked for this size: 0 is allowed, 6 is not.
    const double Huge = FloatMod(-1e300, 6);
    EXPECT_GE(Huge, 0);
    EXPECT_LT(Huge, 6);
}

} // namespace
