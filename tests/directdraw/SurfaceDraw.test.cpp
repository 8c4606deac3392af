// Drawing one surface onto another: clipping on both surfaces, mirroring, the colour key, and the
// switch from BltFast to Blt once the target turns out to have a clipper.
#include "SurfaceFixture.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using namespace DXDraws;
using WrapperTests::ExpectPixels;
using WrapperTests::SurfaceTest;

// Differs from every SourcePixel value the tests draw, also when cut down to the low 8 bits (0xEE
// against at most 40 for the 40-pixel-wide source), so an untouched pixel can't pass for a drawn
// one.
constexpr uint32_t Background = 0x00C0FFEE;

// The column goes into the low byte as X + 1 and the row into the next one, so (10, 2) gives
// 0x01020B and a wrong pixel tells where it came from. The + 1 keeps column 0 from becoming 0, the
// colour key, once a shallow depth cuts the upper bytes off.
uint32_t SourcePixel(int32_t X, int32_t Y) {
    return 0x010000u + uint32_t(Y) * 256 + uint32_t(X) + 1;
}

// Every third pixel carries the source colour key 0.
uint32_t HoledSourcePixel(int32_t X, int32_t Y) {
    // The holes run diagonally because they depend on X + Y. At 8 bits SourcePixel keeps only its
    // column, so the holes are then all that tells one row from another.
    return (X + Y) % 3 == 0 ? 0 : SourcePixel(X, Y);
}

TEST_F(SurfaceTest, ClippedOnBothSurfacesByTheSameAmount) {
    TDirectDrawSurface* Target = MakeSurface(313, 265, [](int32_t, int32_t) { return Background; });
    // Much wider than the 28 columns drawn: a clip that moved the source start by 10 but kept the
    // width at 28 would put sheet column 28 on target column 18, where the background is expected.
    TDirectDrawSurface* Sheet = MakeSurface(140, 32, SourcePixel);
    Target->Draw(-10, 5, Win::Rect(0, 0, 28, 32), Sheet, false);
    EXPECT_EQ(Target->ResultCode(), 0);
    // Source columns 10 to 27 land on target columns 0 to 17, rows 0 to 31 on rows 5 to 36.
    ExpectPixels(Target, [](int32_t X, int32_t Y) {
        return X <= 17 && Y >= 5 && Y <= 36 ? SourcePixel(X + 10, Y - 5) : Background;
    });
}

// What Draw must leave at (DX, DY): the source rectangle addresses the source surface, or its
// mirror image when it is reversed; pixels whose source lies outside the source stay as they were.
std::optional<uint32_t> DrawnPixel(int64_t DX, int64_t DY, int64_t X, int64_t Y,
                                   const Win::TRect& R, int64_t SourceWidth, int64_t SourceHeight,
                                   const std::function<uint32_t(int32_t, int32_t)>& Source,
                                   bool Transparent) {
    // Equal edges don't count as reversed; they give an empty rectangle, which the range check
    // below turns into nothing drawn.
    const bool MirrorLeftRight = R.Right < R.Left;
    const bool MirrorUpDown = R.Bottom < R.Top;
    // Widened to 64 bits before any subtraction: the huge rectangle runs from -2000000000 to
    // 2000000000, and its width of 4000000000 doesn't fit in 32 bits.
    const int64_t Left = std::min(R.Left, R.Right), Right = std::max(R.Left, R.Right);
    const int64_t Top = std::min(R.Top, R.Bottom), Bottom = std::max(R.Top, R.Bottom);
    // The far edges are exclusive. The target's own size isn't needed here, because the model is
    // only asked about pixels that exist on the target.
    if (DX < X || DY < Y || DX >= X + (Right - Left) || DY >= Y + (Bottom - Top))
        return std::nullopt;
    // Offset into the sorted rectangle, not yet mirrored. With X = -4 and Left = 0, target column
    // 0 gives MX = 4, so the first four source columns fall off the target.
    const int64_t MX = Left + DX - X;
    const int64_t MY = Top + DY - Y;
    // A source rectangle that starts at -3 and is drawn at 10 leaves target columns 10 to 12 alone
    // and shows source column 0 at 13; the picture isn't shifted to close the gap.
    if (MX < 0 || MY < 0 || MX >= SourceWidth || MY >= SourceHeight) return std::nullopt;
    // Mirroring flips about the whole source, not about the rectangle. For the rectangle (12, 3,
    // 2, 13) drawn at 5 from a source 40 wide, target column 5 has MX = 2 and shows source column
    // 37, and the last column, 14, shows column 28.
    const uint32_t Value = Source(static_cast<int32_t>(MirrorLeftRight ? SourceWidth - 1 - MX : MX),
                                  static_cast<int32_t>(MirrorUpDown ? SourceHeight - 1 - MY : MY));
    // Compares the value Source returns, so a caller testing a shallow depth must pass a source
    // already masked to that depth.
    if (Transparent && Value == 0) return std::nullopt;
    return Value;
}

TEST_F(SurfaceTest, DrawCopiesClipsAndMirrors) {
    struct Case {
        const char* Name;
        int32_t X, Y;
        Win::TRect SrcRect;
        bool Transparent = false;
        bool NilSource = false;
    };
    // The numbers are chosen for a 64 by 48 target and a 40 by 30 source: 20 columns drawn at 55
    // leave 9 visible, and X = 64 is the first column past the right edge.
    const Case Cases[] = {
        {"inside", 5, 6, Win::Rect(2, 3, 12, 13)},
        {"cut at the target's left", -4, 6, Win::Rect(0, 0, 20, 10)},
        {"cut at the target's top", 5, -7, Win::Rect(0, 0, 20, 10)},
        {"cut at the target's right", 55, 6, Win::Rect(0, 0, 20, 10)},
        {"cut at the target's bottom", 5, 40, Win::Rect(0, 0, 20, 10)},
        {"source rectangle before the source", 10, 10, Win::Rect(-3, -2, 20, 10)},
        {"source rectangle beyond the source", 10, 10, Win::Rect(30, 25, 45, 35)},
        {"cut on every side", -3, -3, Win::Rect(-2, -2, 100, 100)},
        {"far outside, negative", -1000000, -2000000000, Win::Rect(0, 0, 20, 10)},
        {"X equal to the width", 64, 0, Win::Rect(0, 0, 10, 10)},
        {"X beyond the width", 65, 0, Win::Rect(0, 0, 10, 10)},
        {"Y beyond the height", 0, 49, Win::Rect(0, 0, 10, 10)},
        {"nil source", 0, 0, Win::Rect(0, 0, 10, 10), false, true},
        {"empty rectangle", 3, 3, Win::Rect(5, 0, 5, 10)},
        {"huge rectangle", 0, 0, Win::Rect(-2000000000, -2000000000, 2000000000, 2000000000)},
        {"mirrored left-right", 5, 6, Win::Rect(12, 3, 2, 13)},
        {"mirrored up-down", 5, 6, Win::Rect(2, 13, 12, 3)},
        {"mirrored both ways", 5, 6, Win::Rect(12, 13, 2, 3)},
        {"mirrored, cut at the target's left", -4, 6, Win::Rect(20, 0, 0, 10)},
        {"mirrored, cut at the target's bottom", 5, 40, Win::Rect(0, 10, 20, 0)},
        {"mirrored, beyond the source", 10, 10, Win::Rect(45, 0, 30, 10)},
        {"mirrored, entirely left of the target", -20, 0, Win::Rect(20, 0, 0, 10)},
        {"mirrored up-down, empty width", 5, 5, Win::Rect(5, 10, 5, 0)},
        {"keyed", 5, 6, Win::Rect(0, 0, 30, 20), true},
        {"keyed and mirrored", 5, 6, Win::Rect(30, 20, 0, 0), true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A new target for each case, so that pixels left by an earlier draw can't hide a missing
        // one.
        TDirectDrawSurface* Target =
            MakeSurface(64, 48, [](int32_t, int32_t) { return Background; });
        TDirectDrawSurface* Source = MakeSurface(40, 30, HoledSourcePixel);
        Target->Draw(C.X, C.Y, C.SrcRect, C.NilSource ? nullptr : Source, C.Transparent);
        // Also holds for the cases that draw nothing, such as the nil source, the empty rectangle
        // and positions off the target: they count as success, not as an error.
        EXPECT_EQ(Target->ResultCode(), 0);
        ExpectPixels(Target, [&](int32_t DX, int32_t DY) {
            if (C.NilSource) return Background;
            return DrawnPixel(DX, DY, C.X, C.Y, C.SrcRect, 40, 30, HoledSourcePixel, C.Transparent)
                .value_or(Background);
        });
        delete Target;
        delete Source;
    }
}

// Keyed and opaque, straight and mirrored, cut at each edge of the target, at every depth, with
// and without a clipper on the target (which takes Draw through Blt instead of BltFast): one table
// of every combination, against the same model of the result.
TEST_F(SurfaceTest, KeyedClippedAndMirroredDrawsAtEveryDepthWithAndWithoutAClipper) {
    struct TPlacement {
        const char* Name;
        int32_t X, Y;
    };
    // Sized for the 30 by 20 rectangles below: 34 + 30 = 64 and 28 + 20 = 48 end exactly on the
    // target's edges, while 50 leaves 14 of 30 columns visible.
    const TPlacement Placements[] = {
        {"inside", 5, 6},
        {"cut at the left", -7, 6},
        {"cut at the top", 5, -9},
        {"cut at the right", 50, 6},
        {"cut at the bottom", 5, 40},
        {"cut on every side", -8, -6},
        {"touching the right and bottom edges", 34, 28},
    };
    struct TMirror {
        const char* Name;
        Win::TRect SrcRect;
    };
    // The reversed rectangle (45, -3, 5, 25) spans columns 5 to 44 and rows -3 to 24, so its last
    // five columns and first three rows have no source pixel and must leave the background.
    const TMirror Mirrors[] = {{"straight", Win::Rect(0, 0, 30, 20)},
                               {"mirrored left-right", Win::Rect(30, 0, 0, 20)},
                               {"mirrored up-down", Win::Rect(0, 20, 30, 0)},
                               {"source cut and mirrored", Win::Rect(45, -3, 5, 25)},
                               // Straight rectangles that reach past the source's right or
                               // bottom edge, or end exactly on them.
                               {"past the source's right", Win::Rect(20, 0, 50, 20)},
                               {"past the source's bottom", Win::Rect(0, 15, 30, 35)},
                               {"past both", Win::Rect(25, 22, 55, 42)},
                               {"ending on both", Win::Rect(10, 10, 40, 30)}};
    for (int32_t Depth : {8, 16, 24, 32}) {
        // Replaces the device and frees its surfaces, so surfaces and clippers have to be made
        // after this call and from the current DDraw.
        UseDepth(Depth);
        // 32 bits is handled apart because shifting a 32-bit value by 32 is undefined.
        const uint32_t Mask = Depth == 32 ? 0xFFFFFFFFu : (1u << Depth) - 1u;
        // The model gets the same masked pattern that fills the surface. Masking makes no new
        // holes: the low byte of a non-hole pixel is X + 1, between 1 and 40.
        auto Source = [Mask](int32_t X, int32_t Y) { return HoledSourcePixel(X, Y) & Mask; };
        for (bool WithClipper : {false, true})
            for (bool Transparent : {false, true})
                for (const TMirror& M : Mirrors)
                    for (const TPlacement& P : Placements) {
                        // Names the failing combination among the 896 (4 depths, 2 clipper states,
                        // 2 key states, 8 rectangles, 7 placements).
                        SCOPED_TRACE(::testing::Message()
                                     << Depth << " bits, " << (WithClipper ? "clipper, " : "")
                                     << (Transparent ? "keyed, " : "opaque, ") << M.Name << ", "
                                     << P.Name);
                        TDirectDrawSurface* Target = MakeSurface(
                            64, 48, [&](int32_t, int32_t) { return Background & Mask; });
                        TDirectDrawSurface* From = MakeSurface(40, 30, Source);
                        if (WithClipper) Target->SetClipper(new TDirectDrawClipper(DDraw.get()));
                        Target->Draw(P.X, P.Y, M.SrcRect, From, Transparent);
                        EXPECT_EQ(Target->ResultCode(), 0);
                        ExpectPixels(Target, [&](int32_t DX, int32_t DY) {
                            return DrawnPixel(DX, DY, P.X, P.Y, M.SrcRect, 40, 30, Source,
                                              Transparent)
                                .value_or(Background & Mask);
                        });
                        delete Target;
                        delete From;
                    }
    }
}

TEST_F(SurfaceTest, FreshSurfaceKeysPixelValueZero) {
    TDirectDrawSurface* Target = MakeSurface(8, 1, [](int32_t, int32_t) { return Background; });
    TDirectDrawSurface* Source =
        MakeSurface(8, 1, [](int32_t X, int32_t) { return static_cast<uint32_t>(X % 2) * 7; });
    DirectX::DDCOLORKEY Key{};
    // Read before any draw and without setting a key in this test, so it shows what a new surface
    // starts with.
    ASSERT_EQ(Source->SurfaceInterface()->GetColorKey(DirectX::DDCKEY_SRCBLT, &Key), 0);
    EXPECT_EQ(Key.dwColorSpaceLowValue, 0u);
    EXPECT_EQ(Key.dwColorSpaceHighValue, 0u);
    Target->Draw(0, 0, Source->ClientRect(), Source, true);
    ExpectPixels(Target, [](int32_t X, int32_t) { return X % 2 == 1 ? 7u : Background; });
    // Must follow the keyed draw: the even columns still hold the background, and an opaque draw
    // has to overwrite them with 0.
    Target->Draw(0, 0, Source->ClientRect(), Source, false);
    ExpectPixels(Target, [](int32_t X, int32_t) { return static_cast<uint32_t>(X % 2) * 7; });
}

TEST_F(SurfaceTest, ClipperFoundByBltFastSwitchesDrawToBlt) {
    TDirectDrawSurface* Target = MakeSurface(32, 32, [](int32_t, int32_t) { return Background; });
    TDirectDrawSurface* Source = MakeSurface(8, 8, SourcePixel);
    auto* Clipper = new TDirectDrawClipper(DDraw.get());
    // Attached behind the wrapper's back: it still believes it has no clipper.
    ASSERT_EQ(Target->SurfaceInterface()->SetClipper(Clipper->ClipperInterface()), 0);
    DirectX::DDBLTFX BltFX{};
    BltFX.dwSize = sizeof(BltFX);
    const Win::TRect Whole = Source->ClientRect();
    // Called directly, BltFast reports the failure and doesn't fall back to Blt; the fallback
    // belongs to Draw.
    EXPECT_FALSE(Target->BltFast(0, 0, &Whole, DirectX::DDBLTFAST_WAIT, Source));
    EXPECT_EQ(Target->ResultCode(), DirectX::DDERR_BLTFASTCANTCLIP);

    // BltFast fails on the attached clipper here as well, but Draw then blits with Blt, and the
    // result code left behind is that of the successful retry.
    Target->Draw(4, 4, Whole, Source, false);
    EXPECT_EQ(Target->ResultCode(), 0); // the Blt retry
    // Drawn at a different place from the first, so the pixel check below proves both draws
    // separately.
    Target->Draw(20, 20, Whole, Source, false);
    EXPECT_EQ(Target->ResultCode(), 0); // Blt straight away now
    ExpectPixels(Target, [](int32_t X, int32_t Y) {
        if (X >= 4 && X < 12 && Y >= 4 && Y < 12) return SourcePixel(X - 4, Y - 4);
        if (X >= 20 && X < 28 && Y >= 20 && Y < 28) return SourcePixel(X - 20, Y - 20);
        return Background;
    });
}

TEST_F(SurfaceTest, SetClipperMakesDrawUseBlt) {
    TDirectDrawSurface* Target = MakeSurface(16, 16, [](int32_t, int32_t) { return Background; });
    TDirectDrawSurface* Source = MakeSurface(4, 4, SourcePixel);
    auto* Clipper = new TDirectDrawClipper(DDraw.get());
    // Set through the wrapper this time, so Draw knows of the clipper beforehand and needs no
    // failed BltFast to find it.
    Target->SetClipper(Clipper);
    EXPECT_EQ(Target->ResultCode(), 0);
    Target->Draw(2, 2, Source->ClientRect(), Source, false);
    EXPECT_EQ(Target->ResultCode(), 0);
    ExpectPixels(Target, [](int32_t X, int32_t Y) {
        return X >= 2 && X < 6 && Y >= 2 && Y < 6 ? SourcePixel(X - 2, Y - 2) : Background;
    });
    // Detached again: BltFast works.
    Target->SetClipper(nullptr);
    const Win::TRect Whole = Source->ClientRect();
    // BltFast is called directly because Draw would succeed either way. Its success shows the
    // clipper is gone from the driver's surface too, and 10 + 4 stays within 16, so no clipping is
    // needed.
    EXPECT_TRUE(Target->BltFast(10, 10, &Whole, DirectX::DDBLTFAST_WAIT, Source));
}

} // namespace
