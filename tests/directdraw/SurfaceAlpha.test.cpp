// Blending alpha images onto surfaces: every blend mode onto every target layout against a model
// of the arithmetic written in its own terms, and the placing (clipping at each edge, mirroring,
// the source rectangle) against the rule Draw follows.
#include "SurfaceFixture.h"

#include <flipbook/directdraw/AlphaBlend.h>
#include <flipbook/platform/directx/Blitter.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using namespace DXDraws;
using WrapperTests::ExpectPixels;
using WrapperTests::SurfaceTest;

// x / 255 to nearest, halves up, by another road than the kernels'.
uint32_t Over255(uint32_t X) {
    return (2 * X + 255) / 510;
}

struct TRgb {
    uint32_t R, G, B;
};

// The model: a straight-alpha source pixel, premultiplied, its alpha scaled by the opacity and
// its colour by the tint ($00BBGGRR) and the opacity, put onto D.
TRgb ModelBlend(TBlendMode Mode, TRgb D, uint32_t Straight, uint32_t Opacity, uint32_t Tint) {
    const uint32_t A0 = Straight >> 24;
    const uint32_t Channels[3] = {(Straight >> 16) & 0xFF, (Straight >> 8) & 0xFF, Straight & 0xFF};
    const uint32_t Tints[3] = {Tint & 0xFF, (Tint >> 8) & 0xFF, (Tint >> 16) & 0xFF};
    const uint32_t A = Over255(A0 * Opacity);
    uint32_t C[3];
    for (int I = 0; I < 3; I++)
        C[I] = Over255(Over255(Channels[I] * A0) * Over255(Tints[I] * Opacity));
    uint32_t Out[3];
    const uint32_t In[3] = {D.R, D.G, D.B};
    for (int I = 0; I < 3; I++) {
        switch (Mode) {
        case TBlendMode::Normal:
            Out[I] = C[I] + Over255(In[I] * (255 - A));
            break;
        case TBlendMode::Add:
            Out[I] = std::min(255u, In[I] + C[I]);
            break;
        case TBlendMode::Multiply:
            Out[I] = Over255(In[I] * (255 - A + C[I]));
            break;
        case TBlendMode::Subtract:
            Out[I] = In[I] >= C[I] ? In[I] - C[I] : 0;
            break;
        }
    }
    return {Out[0], Out[1], Out[2]};
}

// Raw target pixels of each layout, and the 8-bit channels they stand for.
struct TLayoutModel {
    const char* Name;
    TPixelLayout Layout;
    int32_t Bytes;
    TRgb (*Decode)(uint32_t);
    uint32_t (*Encode)(TRgb, uint32_t Old);
};

// 16-bit channels widen by repeating their top bits below them.
uint32_t Rep5(uint32_t V) {
    return V * 8 + V / 4;
}
uint32_t Rep6(uint32_t V) {
    return V * 4 + V / 16;
}

const TLayoutModel Layouts[] = {
    {"565", TPixelLayout::Rgb565, 2,
     [](uint32_t V) {
         return TRgb{Rep5(V >> 11 & 31), Rep6(V >> 5 & 63), Rep5(V & 31)};
     },
     [](TRgb C, uint32_t) { return (C.R / 8) << 11 | (C.G / 4) << 5 | C.B / 8; }},
    {"555", TPixelLayout::Rgb555, 2,
     [](uint32_t V) {
         return TRgb{Rep5(V >> 10 & 31), Rep5(V >> 5 & 31), Rep5(V & 31)};
     },
     [](TRgb C, uint32_t Old) {
         return (Old & 0x8000) | (C.R / 8) << 10 | (C.G / 8) << 5 | C.B / 8;
     }},
    {"888", TPixelLayout::Rgb888, 3,
     [](uint32_t V) {
         return TRgb{V >> 16 & 255, V >> 8 & 255, V & 255};
     },
     [](TRgb C, uint32_t) { return C.R << 16 | C.G << 8 | C.B; }},
    {"x888", TPixelLayout::Xrgb8888, 4,
     [](uint32_t V) {
         return TRgb{V >> 16 & 255, V >> 8 & 255, V & 255};
     },
     [](TRgb C, uint32_t Old) { return (Old & 0xFF000000) | C.R << 16 | C.G << 8 | C.B; }},
};

// Straight-alpha source pixels: sixteen opaque ones and sixteen transparent ones (whole vector
// blocks, which the kernels take short cuts through), then fully transparent, fully opaque, and
// partly, with channels above, at and below the alpha. The last one, walked backwards, meets a
// white target pixel: taking 1 or 2 off a widened channel shows whether its low bits were filled
// in right. 43 pixels: every block width leaves a tail.
std::vector<uint32_t> MakeSourcePixels() {
    std::vector<uint32_t> Pixels;
    for (uint32_t I = 0; I < 16; I++)
        Pixels.push_back(0xFF000000u | I * 0x0F0D0B);
    for (uint32_t I = 0; I < 16; I++)
        Pixels.push_back(I * 0x0F0D0B);
    for (uint32_t P : {0x00000000u, 0x00FFFFFFu, 0xFF123456u, 0xFFFFFFFFu, 0x80FF8001u, 0x01FFFFFFu,
                       0xFE7F80FFu, 0x40C0C0C0u, 0xC0102030u, 0x7F00FF00u, 0xFF010201u})
        Pixels.push_back(P);
    return Pixels;
}

// Target pixels: white first, then raw values of every bit pattern's flavour (with the bits
// outside the channels set).
uint32_t TargetPixel(const TLayoutModel& L, size_t I) {
    const uint32_t Raw =
        I == 0 ? 0xFFFFFFFFu : 0xA5000000u | static_cast<uint32_t>(I * 0x9E3779B1u >> 8);
    return L.Bytes == 2 ? Raw & 0xFFFF : L.Bytes == 3 ? Raw & 0xFFFFFF : Raw;
}

// Every row kernel of the blitter's kernel sets that this machine runs: the chosen one of each
// set and the portable one.
class AlphaBlendRows : public ::testing::TestWithParam<DirectX::Blit::TKernels> {
protected:
    void SetUp() override {
        if (!DirectX::Blit::UseKernels(GetParam())) GTEST_SKIP() << "the processor lacks this set";
    }
    void TearDown() override { DirectX::Blit::UseKernels(Before); }
    const DirectX::Blit::TKernels Before = DirectX::Blit::ActiveKernels();
};

INSTANTIATE_TEST_SUITE_P(KernelSets, AlphaBlendRows,
                         ::testing::Values(DirectX::Blit::TKernels::Baseline,
                                           DirectX::Blit::TKernels::Avx2),
                         [](const auto& Info) {
                             return Info.param == DirectX::Blit::TKernels::Avx2 ? "Avx2"
                                                                                : "Baseline";
                         });

TEST_P(AlphaBlendRows, EveryModeOntoEveryLayoutAtEveryOpacityMatchesTheModel) {
    const TBlendMode Modes[] = {TBlendMode::Normal, TBlendMode::Add, TBlendMode::Multiply,
                                TBlendMode::Subtract};
    const uint32_t Opacities[] = {0, 1, 127, 128, 254, 255};
    // White changes nothing; the others take channels apart ($00BBGGRR).
    const uint32_t Tints[] = {0xFFFFFF, 0x0000FF, 0x80FF01, 0x000000};
    const std::vector<uint32_t> SourcePixels = MakeSourcePixels();
    std::vector<uint32_t> Source;
    for (uint32_t P : SourcePixels)
        Source.push_back(TAlphaImage::Premultiply(P));
    const size_t N = Source.size();
    for (bool Portable : {false, true})
        for (const TLayoutModel& L : Layouts)
            for (TBlendMode Mode : Modes) {
                const TBlendRowKernel Kernel = Portable ? PortableBlendRowKernel(L.Layout, Mode)
                                                        : BlendRowKernel(L.Layout, Mode);
                for (uint32_t Opacity : Opacities)
                    for (uint32_t Tint : Tints)
                        for (ptrdiff_t Step : {ptrdiff_t{1}, ptrdiff_t{-1}}) {
                            std::vector<uint8_t> Row(N * static_cast<size_t>(L.Bytes));
                            for (size_t I = 0; I < N; I++) {
                                const uint32_t V = TargetPixel(L, I);
                                std::memcpy(&Row[I * static_cast<size_t>(L.Bytes)], &V,
                                            static_cast<size_t>(L.Bytes));
                            }
                            const uint32_t* First =
                                Step > 0 ? Source.data() : Source.data() + N - 1;
                            Kernel(Row.data(), First, Step, static_cast<int32_t>(N),
                                   ModulateOf(static_cast<uint8_t>(Opacity), Tint));
                            for (size_t I = 0; I < N; I++) {
                                const uint32_t Old = TargetPixel(L, I);
                                const uint32_t Straight = SourcePixels[Step > 0 ? I : N - 1 - I];
                                const uint32_t Want = L.Encode(
                                    ModelBlend(Mode, L.Decode(Old), Straight, Opacity, Tint), Old);
                                uint32_t Got = 0;
                                std::memcpy(&Got, &Row[I * static_cast<size_t>(L.Bytes)],
                                            static_cast<size_t>(L.Bytes));
                                ASSERT_EQ(Got, Want)
                                    << (Portable ? "portable " : "chosen ") << L.Name << " mode "
                                    << int(Mode) << " opacity " << Opacity << " tint " << Tint
                                    << " step " << Step << " pixel " << I << " source " << std::hex
                                    << Straight << " target " << Old;
                            }
                        }
            }
}

// Rows of every length up to 20 onto 32 bits, so that each kernel's blocks of eight and four
// pixels and its last few pixels all run, with clear pixels alone, in the first or the second
// half of a block of eight, and filling whole blocks.
TEST_P(AlphaBlendRows, RowsOfEveryLengthOnto32BitsMatchTheModel) {
    const uint32_t Straight[] = {0, 0, 0, 0, 0x80FF8001u, 0,           0, 0,
                                 0, 0, 0, 0, 0,           0,           0, 0xC0102030u,
                                 0, 0, 0, 0, 0xFF123456u, 0x01FFFFFFu, 0, 0x40C0C0C0u};
    const TLayoutModel& L = Layouts[3];
    ASSERT_EQ(L.Layout, TPixelLayout::Xrgb8888);
    std::vector<uint32_t> Source;
    for (uint32_t P : Straight)
        Source.push_back(TAlphaImage::Premultiply(P));
    for (TBlendMode Mode : {TBlendMode::Normal, TBlendMode::Add})
        for (uint32_t Opacity : {255u, 200u})
            for (size_t Offset : {size_t{0}, size_t{4}})
                for (int32_t Count = 0; Count <= 20; Count++) {
                    std::vector<uint32_t> Row(size_t(Count) + 1);
                    for (size_t I = 0; I < Row.size(); I++)
                        Row[I] = TargetPixel(L, I);
                    BlendRowKernel(L.Layout, Mode)(reinterpret_cast<uint8_t*>(Row.data()),
                                                   Source.data() + Offset, 1, Count,
                                                   ModulateOf(uint8_t(Opacity), 0xFFFFFF));
                    for (size_t I = 0; I < Row.size(); I++) {
                        const uint32_t Old = TargetPixel(L, I);
                        const uint32_t Want =
                            int32_t(I) < Count
                                ? L.Encode(ModelBlend(Mode, L.Decode(Old), Straight[Offset + I],
                                                      Opacity, 0xFFFFFF),
                                           Old)
                                : Old;
                        ASSERT_EQ(Row[I], Want)
                            << "mode " << int(Mode) << " opacity " << Opacity << " from " << Offset
                            << " count " << Count << " pixel " << I;
                    }
                }
}

TEST(AlphaImage, PremultipliesOnceRoundingToNearest) {
    EXPECT_EQ(TAlphaImage::Premultiply(0x80FF8001), 0x80804001u); // 128, 64.25 and 0.502
    EXPECT_EQ(TAlphaImage::Premultiply(0x00FFFFFF), 0u);
    EXPECT_EQ(TAlphaImage::Premultiply(0xFF123456), 0xFF123456u);
    EXPECT_EQ(TAlphaImage::Premultiply(0x01FFFFFF), 0x01010101u);
    EXPECT_EQ(TAlphaImage::Premultiply(0x7F030303), 0x7F010101u); // 381 / 255 = 1.49
    EXPECT_EQ(TAlphaImage::Premultiply(0x80030303), 0x80020202u); // 384 / 255 = 1.51
    TAlphaImage Image;
    const uint32_t Pixels[] = {0x80FF0000, 0xFFFFFFFF, 0, 0x12345678, 0x80FF0000, 0};
    Image.Assign(Pixels, 2, 2, 3);
    ASSERT_EQ(Image.Width(), 2);
    ASSERT_EQ(Image.Height(), 2);
    EXPECT_EQ(Image.Row(0)[0], 0x80800000u);
    EXPECT_EQ(Image.Row(0)[1], 0xFFFFFFFFu);
    EXPECT_EQ(Image.Row(1)[0], TAlphaImage::Premultiply(0x12345678));
    EXPECT_EQ(Image.Row(1)[1], 0x80800000u);
    for (auto [W, H, Pitch] : {std::tuple{0, 2, 3}, {2, 0, 3}, {-1, 2, 3}, {2, 2, 1}}) {
        Image.Assign(Pixels, W, H, Pitch);
        EXPECT_TRUE(Image.Empty()) << W << "x" << H << " pitch " << Pitch;
        EXPECT_EQ(Image.Width(), 0);
    }
}

// Opaque white on the left half, half-transparent red on the right: a source whose every pixel
// says where it came from once drawn in Normal mode onto black.
constexpr int32_t SourceWidth = 6, SourceHeight = 4;
uint32_t StraightSource(int32_t X, int32_t Y) {
    return 0xFF000000u | static_cast<uint32_t>(X * 40 + 1) << 16 |
           static_cast<uint32_t>(Y * 60 + 2) << 8 | 7;
}

// Where Draw's rule puts source pixels: the value DrawAlpha must leave at target (DX, DY), or
// the background.
uint32_t PlacedPixel(int32_t DX, int32_t DY, int32_t X, int32_t Y, const Win::TRect& R,
                     uint32_t Background) {
    const int32_t Left = std::min(R.Left, R.Right), Right = std::max(R.Left, R.Right);
    const int32_t Top = std::min(R.Top, R.Bottom), Bottom = std::max(R.Top, R.Bottom);
    if (DX < X || DY < Y || DX >= X + Right - Left || DY >= Y + Bottom - Top) return Background;
    int32_t MX = Left + DX - X, MY = Top + DY - Y;
    if (MX < 0 || MY < 0 || MX >= SourceWidth || MY >= SourceHeight) return Background;
    if (R.Right < R.Left) MX = SourceWidth - 1 - MX;
    if (R.Bottom < R.Top) MY = SourceHeight - 1 - MY;
    return StraightSource(MX, MY) & 0xFFFFFF;
}

TEST_F(SurfaceTest, DrawAlphaClipsAtEveryEdgeAndMirrorsAsDrawDoes) {
    struct Case {
        const char* Name;
        int32_t X, Y;
        Win::TRect Rect;
    };
    const Case Cases[] = {
        {"inside", 3, 2, Win::Rect(0, 0, 6, 4)},
        {"part of the source", 3, 2, Win::Rect(1, 1, 5, 3)},
        {"cut at the left", -2, 2, Win::Rect(0, 0, 6, 4)},
        {"cut at the top", 3, -3, Win::Rect(0, 0, 6, 4)},
        {"cut at the right", 8, 2, Win::Rect(0, 0, 6, 4)},
        {"cut at the bottom", 3, 7, Win::Rect(0, 0, 6, 4)},
        {"right edge exactly", 4, 2, Win::Rect(0, 0, 6, 4)},
        {"bottom edge exactly", 3, 4, Win::Rect(0, 0, 6, 4)},
        {"just off the right", 10, 2, Win::Rect(0, 0, 6, 4)},
        {"just off the left", -6, 2, Win::Rect(0, 0, 6, 4)},
        {"source past its edges", 3, 2, Win::Rect(-2, -1, 8, 5)},
        {"mirrored left-right", 3, 2, Win::Rect(6, 0, 0, 4)},
        {"mirrored up-down", 3, 2, Win::Rect(0, 4, 6, 0)},
        {"mirrored both, cut left", -3, 1, Win::Rect(6, 4, 0, 0)},
        {"mirrored part", 2, 2, Win::Rect(5, 1, 1, 3)},
        {"empty", 3, 2, Win::Rect(2, 2, 2, 3)},
    };
    TAlphaImage Image;
    std::vector<uint32_t> Pixels;
    for (int32_t Y = 0; Y < SourceHeight; Y++)
        for (int32_t X = 0; X < SourceWidth; X++)
            Pixels.push_back(StraightSource(X, Y));
    Image.Assign(Pixels.data(), SourceWidth, SourceHeight, SourceWidth);
    constexpr uint32_t Background = 0x00203040;
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TDirectDrawSurface* Target =
            MakeSurface(10, 8, [](int32_t, int32_t) { return Background; });
        EXPECT_TRUE(Target->DrawAlpha(C.X, C.Y, C.Rect, Image));
        EXPECT_EQ(Target->ResultCode(), 0);
        ExpectPixels(Target, [&](int32_t X, int32_t Y) {
            return PlacedPixel(X, Y, C.X, C.Y, C.Rect, Background);
        });
    }
}

TEST_F(SurfaceTest, DrawAlphaBlendsOntoEachDepthAndRefusesPaletteSurfaces) {
    TAlphaImage Image;
    const uint32_t Half = 0x80FF0000; // half-transparent red
    Image.Assign(&Half, 1, 1, 1);
    struct Case {
        int32_t Depth;
        uint32_t Background, Want;
    };
    // Black under half-transparent red: red 128 (5 bits: 16; 8 bits: $80).
    const Case Cases[] = {
        {16, 0x0000, 0x8000}, {24, 0x000000, 0x800000}, {32, 0x11000000, 0x11800000}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Depth);
        UseDepth(C.Depth);
        TDirectDrawSurface* Target =
            MakeSurface(2, 1, [&](int32_t, int32_t) { return C.Background; });
        EXPECT_TRUE(Target->DrawAlpha(1, 0, Image.ClientRect(), Image));
        ExpectPixels(Target, [&](int32_t X, int32_t) { return X == 1 ? C.Want : C.Background; });
    }
    UseDepth(8);
    TDirectDrawSurface* Palette = MakeSurface(2, 1, [](int32_t, int32_t) { return 5; });
    EXPECT_FALSE(Palette->DrawAlpha(0, 0, Image.ClientRect(), Image));
    EXPECT_EQ(Palette->ResultCode(), DirectX::DDERR_INVALIDPIXELFORMAT);
    ExpectPixels(Palette, [](int32_t, int32_t) { return 5u; });
}

TEST_F(SurfaceTest, DrawAlphaOfNothingLeavesTheTargetAsItWas) {
    TDirectDrawSurface* Target =
        MakeSurface(4, 4, [](int32_t X, int32_t) { return 0x10u * static_cast<uint32_t>(X); });
    TAlphaImage Empty;
    EXPECT_TRUE(Target->DrawAlpha(0, 0, Win::Rect(0, 0, 4, 4), Empty));
    TAlphaImage Opaque;
    const uint32_t White = 0xFFFFFFFF;
    Opaque.Assign(&White, 1, 1, 1);
    EXPECT_TRUE(Target->DrawAlpha(0, 0, Opaque.ClientRect(), Opaque, TBlendMode::Normal, 0));
    ExpectPixels(Target, [](int32_t X, int32_t) { return 0x10u * static_cast<uint32_t>(X); });
    TDirectDrawSurface Unmade(DDraw.get());
    EXPECT_FALSE(Unmade.DrawAlpha(0, 0, Opaque.ClientRect(), Opaque));
}

} // namespace
