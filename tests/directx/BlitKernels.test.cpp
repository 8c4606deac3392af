// The blitter's loops at 1, 2, 3 and 4 bytes a pixel against plain per-pixel loops: keyed copies
// (compared with the key, through the key mask, through the runs), opaque copies, fills and the
// mirrored, clipped general blit, for rectangles of every width class (under a block, one to two
// blocks, many blocks) cut at every edge of the source and placed at every edge of the target.
#include "common/CaseName.h"

#include <flipbook/platform/directx/Blitter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace DirectX::Blit;
using CaseName::PrintTo;

constexpr int32_t SrcW = 150, SrcH = 9, DstW = 170, DstH = 12;

// Pixel memory with Pad bytes after each row (by default a pitch that is not a whole number of
// pixels), and a guard band around it.
struct TBlock {
    std::vector<uint8_t> Bytes;
    TPixels P;
    static constexpr size_t Guard = 64;
    TBlock(int32_t W, int32_t H, int32_t Bpp, int32_t Pad = 5) {
        const int32_t Pitch = W * Bpp + Pad;
        Bytes.assign(Guard * 2 + size_t(Pitch) * size_t(H), 0xEE);
        P = TPixels{Bytes.data() + Guard, Pitch, W, H, Bpp};
    }
    uint32_t Get(int32_t X, int32_t Y) const {
        uint32_t V = 0;
        std::memcpy(&V, P.At(X, Y), size_t(P.BytesPerPixel));
        return V;
    }
    void Set(int32_t X, int32_t Y, uint32_t V) {
        std::memcpy(P.At(X, Y), &V, size_t(P.BytesPerPixel));
    }
    // The bytes outside the pixels (guards, and row padding unless a fill may use it) as they
    // were made.
    bool OnlyPixelsWritten(bool PaddingToo = true) const {
        for (size_t I = 0; I < Bytes.size(); ++I) {
            const bool Before = I < Guard, After = I >= Bytes.size() - Guard;
            const size_t InRow = (I - Guard) % size_t(P.Pitch);
            const bool Padding =
                PaddingToo && !Before && !After && InRow >= size_t(P.Width * P.BytesPerPixel);
            if ((Before || After || Padding) && Bytes[I] != 0xEE) return false;
        }
        return true;
    }
};

constexpr uint32_t KeyLow = 0x000505;

// About half the source is the key (or, for key ranges, one of the three values from KeyLow);
// the rest are values that fill every byte of the pixel.
uint32_t SourcePixel(int32_t X, int32_t Y, int32_t Bpp) {
    const uint32_t Mask = PixelMask(Bpp);
    if ((X * 7 + Y * 3) % 11 < 5) return (KeyLow + uint32_t(X + Y) % 3) & Mask;
    return (0x9A3C71u * uint32_t(X + 1) + 0x5D21u * uint32_t(Y + 1)) & Mask;
}

uint32_t DestPixel(int32_t X, int32_t Y, int32_t Bpp) {
    return (0xC0C1C2C3u ^ uint32_t(X * 131 + Y * 17)) & PixelMask(Bpp);
}

struct TScene {
    int32_t Bpp;
    int32_t Pad;
    TBlock Src{SrcW, SrcH, Bpp};
    TBlock Dst{DstW, DstH, Bpp, Pad};
    TBlock Want{DstW, DstH, Bpp, Pad};
    explicit TScene(int32_t ABpp, int32_t APad = 5) : Bpp(ABpp), Pad(APad) {
        for (int32_t Y = 0; Y < SrcH; ++Y)
            for (int32_t X = 0; X < SrcW; ++X)
                Src.Set(X, Y, SourcePixel(X, Y, Bpp));
        for (int32_t Y = 0; Y < DstH; ++Y)
            for (int32_t X = 0; X < DstW; ++X) {
                Dst.Set(X, Y, DestPixel(X, Y, Bpp));
                Want.Set(X, Y, DestPixel(X, Y, Bpp));
            }
    }
    void ExpectSame(const std::string& What, bool PaddingToo = true) const {
        for (int32_t Y = 0; Y < DstH; ++Y)
            for (int32_t X = 0; X < DstW; ++X)
                ASSERT_EQ(Dst.Get(X, Y), Want.Get(X, Y)) << What << " at " << X << ", " << Y;
        ASSERT_TRUE(Dst.OnlyPixelsWritten(PaddingToo)) << What;
    }
};

// The reference: SrcRect to (X, Y), pixel by pixel, skipping the key range.
void ReferenceCopy(TScene& S, int32_t X, int32_t Y, const Win::TRect& R, const TKey* Key) {
    for (int32_t SY = R.Top; SY < R.Bottom; ++SY)
        for (int32_t SX = R.Left; SX < R.Right; ++SX) {
            const uint32_t V = S.Src.Get(SX, SY);
            if (Key == nullptr || !Key->Matches(V)) S.Want.Set(X + SX - R.Left, Y + SY - R.Top, V);
        }
}

struct TCut {
    Win::TRect Src;
    int32_t X, Y;
};

// Source rectangles of every width class, cut at each edge of the source, placed at each edge
// of the target.
std::vector<TCut> Cuts() {
    std::vector<TCut> Result;
    for (int32_t W : {1, 3, 5, 6, 7, 8, 11, 15, 16, 17, 28, 31, 32, 33, 64, 129, 150})
        for (int32_t Left : {0, 1, SrcW - W})
            for (const auto& [Top, Bottom] : {std::pair{0, SrcH}, std::pair{2, 7}, {8, 9}}) {
                if (Left < 0 || Left + W > SrcW) continue;
                const Win::TRect R{Left, Top, Left + W, Bottom};
                for (int32_t X : {0, 3, DstW - W})
                    Result.push_back({R, X, (X + W) % (DstH - (Bottom - Top) + 1)});
            }
    return Result;
}

std::string Describe(const TCut& C) {
    return "cut (" + std::to_string(C.Src.Left) + ", " + std::to_string(C.Src.Top) + ", " +
           std::to_string(C.Src.Right) + ", " + std::to_string(C.Src.Bottom) + ") at " +
           std::to_string(C.X) + ", " + std::to_string(C.Y);
}

// Every pixel size under every kernel set of the build; a set the processor lacks is skipped.
struct TKernelCase {
    std::string Name;
    int32_t Bpp;
    TKernels Kernels;
};

std::vector<TKernelCase> KernelCases() {
    std::vector<TKernelCase> Cases;
    for (const auto& [Kernels, Name] :
         {std::pair{TKernels::Baseline, "Baseline"}, std::pair{TKernels::Avx2, "Avx2"}})
        for (int32_t Bpp : {1, 2, 3, 4})
            Cases.push_back({std::to_string(Bpp * 8) + "bit" + Name, Bpp, Kernels});
    return Cases;
}

class BlitKernels : public ::testing::TestWithParam<TKernelCase> {
protected:
    void SetUp() override {
        if (!UseKernels(GetParam().Kernels)) GTEST_SKIP() << "the processor lacks this set";
    }
    void TearDown() override { UseKernels(Before); }
    static int32_t Bpp() { return GetParam().Bpp; }

private:
    const TKernels Before = ActiveKernels();
};

TEST_P(BlitKernels, KeyedCopiesMatchThePlainLoopForEveryCut) {
    const int32_t Bpp = this->Bpp();
    const TKey Single{KeyLow & PixelMask(Bpp), 0};
    const TKey Range{KeyLow & PixelMask(Bpp), 2};
    for (const TKey& Key : {Single, Range}) {
        TScene Forms(Bpp);
        std::vector<uint32_t> RowStart(SrcH + 1);
        std::vector<TRun> Runs(size_t(SrcH) * (SrcW + 1) / 2);
        BuildRuns(Forms.Src.P, Key, RowStart.data(), Runs.data());
        std::vector<uint8_t> MaskBytes(size_t(Forms.Src.P.Pitch) * SrcH);
        BuildMask(Forms.Src.P, Key, MaskBytes.data());
        for (const TCut& C : Cuts()) {
            const std::string Where = Describe(C) + (Key.Span != 0 ? " (key range)" : "");
            TScene Keyed(Bpp), Masked(Bpp), ByRuns(Bpp);
            for (TScene* S : {&Keyed, &Masked, &ByRuns})
                ReferenceCopy(*S, C.X, C.Y, C.Src, &Key);
            CopyKeyed(Keyed.Dst.P, C.X, C.Y, Keyed.Src.P, C.Src, Key);
            Keyed.ExpectSame("CopyKeyed " + Where);
            CopyMasked(Masked.Dst.P, C.X, C.Y, Masked.Src.P, C.Src, MaskBytes.data());
            Masked.ExpectSame("CopyMasked " + Where);
            CopyRuns(ByRuns.Dst.P, C.X, C.Y, ByRuns.Src.P, C.Src, RowStart.data(), Runs.data());
            ByRuns.ExpectSame("CopyRuns " + Where);
            if (HasFatalFailure()) return;
        }
    }
}

TEST_P(BlitKernels, RowsThatAreAllKeyAreTheOnesWithoutRuns) {
    const int32_t Bpp = this->Bpp();
    TScene S(Bpp);
    for (int32_t X = 0; X < SrcW; ++X)
        for (int32_t Y : {0, 1, 4, 8})
            S.Src.Set(X, Y, KeyLow & PixelMask(Bpp));
    // Row 2 is keyed only inside columns 10..19, row 3 everywhere right of column 30.
    for (int32_t X = 10; X < 20; ++X)
        S.Src.Set(X, 2, KeyLow & PixelMask(Bpp));
    for (int32_t X = 30; X < SrcW; ++X)
        S.Src.Set(X, 3, KeyLow & PixelMask(Bpp));
    std::vector<uint32_t> RowStart(SrcH + 1);
    std::vector<TRun> Runs(size_t(SrcH) * (SrcW + 1) / 2);
    std::vector<int32_t> Below(SrcH + 1), Above(SrcH + 1);
    BuildRuns(S.Src.P, TKey{KeyLow & PixelMask(Bpp), 0}, RowStart.data(), Runs.data());
    FindRunRows(RowStart.data(), SrcH, Below.data(), Above.data());
    const TRunIndex Index{RowStart.data(), Runs.data(), Below.data(), Above.data()};
    const struct {
        Win::TRect Cut, Want;
    } Cases[] = {
        {{3, 0, 40, SrcH}, {3, 2, 40, 8}},  {{10, 0, 20, SrcH}, {10, 3, 20, 8}},
        {{9, 0, 20, SrcH}, {9, 2, 20, 8}},  {{30, 0, 150, SrcH}, {30, 2, 150, 8}},
        {{35, 2, 150, 5}, {35, 2, 150, 3}}, {{35, 3, 150, 5}, {35, 5, 150, 5}},
        {{3, 0, 40, 2}, {3, 2, 40, 2}},     {{3, 4, 40, 5}, {3, 5, 40, 5}},
        {{3, 5, 40, 9}, {3, 5, 40, 8}},
    };
    for (const auto& C : Cases) {
        const Win::TRect Got = WithoutKeyRows(C.Cut, Index);
        if (C.Want.Height() == 0)
            EXPECT_EQ(Got.Height(), 0) << C.Cut.Left << ", " << C.Cut.Top;
        else
            EXPECT_EQ(Got, C.Want) << C.Cut.Left << ", " << C.Cut.Top;
    }
}

TEST_P(BlitKernels, OpaqueCopiesMatchThePlainLoopForEveryCut) {
    for (const TCut& C : Cuts()) {
        TScene S(Bpp());
        ReferenceCopy(S, C.X, C.Y, C.Src, nullptr);
        Copy(S.Dst.P, C.X, C.Y, S.Src.P, C.Src);
        S.ExpectSame("Copy " + Describe(C));
        if (HasFatalFailure()) return;
    }
}

TEST_P(BlitKernels, FillsMatchThePlainLoop) {
    const int32_t Bpp = this->Bpp();
    // Whole rows (one span where the pitch allows), parts of rows, a single pixel, short rows.
    const Win::TRect Rects[] = {{0, 0, DstW, DstH},     {0, 3, DstW, 7}, {1, 0, DstW, DstH},
                                {5, 2, 6, 3},           {0, 0, 5, DstH}, {17, 4, 150, 11},
                                {DstW - 16, 0, DstW, 1}};
    // Rows padded by whole pixels (a fill of whole rows may then write the padding too), by
    // none, and by a part of a pixel.
    for (int32_t Pad : {0, 2 * Bpp, 5})
        for (const Win::TRect& R : Rects)
            for (uint32_t Value : {0x00u, 0x123456u, 0xFEDCBA98u}) {
                TScene S(Bpp, Pad);
                for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
                    for (int32_t X = R.Left; X < R.Right; ++X)
                        S.Want.Set(X, Y, Value & PixelMask(Bpp));
                Fill(S.Dst.P, R, Value);
                S.ExpectSame("Fill " + std::to_string(Value) + " of (" + std::to_string(R.Left) +
                                 ", " + std::to_string(R.Top) + ", " + std::to_string(R.Right) +
                                 ", " + std::to_string(R.Bottom) + "), pad " + std::to_string(Pad),
                             false);
                if (HasFatalFailure()) return;
            }
}

TEST_P(BlitKernels, MirroredClippedBlitsMatchThePlainLoop) {
    const int32_t Bpp = this->Bpp();
    const TKey Key{KeyLow & PixelMask(Bpp), 0};
    struct TCase {
        Win::TRect DestRect, Clip, SrcRect;
    } Cases[] = {
        {{-5, -2, 23, 7}, {0, 0, DstW, DstH}, {10, 0, 38, 9}},  // cut on the left and top
        {{150, 5, 178, 14}, {0, 0, DstW, DstH}, {0, 0, 28, 9}}, // cut on the right and bottom
        {{20, 1, 60, 11}, {25, 3, 50, 9}, {3, 0, 43, 9}},       // clipped inside
        {{0, 0, 56, 12}, {0, 0, DstW, DstH}, {0, 0, 28, 6}},    // stretched twice
        {{2, 2, 9, 5}, {0, 0, DstW, DstH}, {1, 1, 148, 8}},     // shrunk
    };
    for (const TCase& C : Cases)
        for (int Flags = 0; Flags < 8; ++Flags) {
            TStretch B;
            B.DestRect = C.DestRect;
            B.Clip = C.Clip;
            B.SrcRect = C.SrcRect;
            B.MirrorLeftRight = (Flags & 1) != 0;
            B.MirrorUpDown = (Flags & 2) != 0;
            B.Keyed = (Flags & 4) != 0;
            B.Key = Key;
            TScene S(Bpp);
            const int32_t DW = C.DestRect.Width(), DH = C.DestRect.Height();
            const int32_t SW = C.SrcRect.Width(), SH = C.SrcRect.Height();
            for (int32_t Y = std::max({C.DestRect.Top, C.Clip.Top, 0});
                 Y < std::min({C.DestRect.Bottom, C.Clip.Bottom, DstH}); ++Y)
                for (int32_t X = std::max({C.DestRect.Left, C.Clip.Left, 0});
                     X < std::min({C.DestRect.Right, C.Clip.Right, DstW}); ++X) {
                    // The nearest source pixel of the destination pixel's centre.
                    int32_t SX = int32_t((int64_t(X - C.DestRect.Left) * 2 + 1) * SW / (2 * DW));
                    int32_t SY = int32_t((int64_t(Y - C.DestRect.Top) * 2 + 1) * SH / (2 * DH));
                    if (B.MirrorLeftRight) SX = SW - 1 - SX;
                    if (B.MirrorUpDown) SY = SH - 1 - SY;
                    const uint32_t V = S.Src.Get(C.SrcRect.Left + SX, C.SrcRect.Top + SY);
                    if (!B.Keyed || !Key.Matches(V)) S.Want.Set(X, Y, V);
                }
            Stretch(S.Dst.P, S.Src.P, B);
            S.ExpectSame("Stretch flags " + std::to_string(Flags) + " to (" +
                         std::to_string(C.DestRect.Left) + ", " + std::to_string(C.DestRect.Top) +
                         ")");
            if (HasFatalFailure()) return;
        }
}

INSTANTIATE_TEST_SUITE_P(EveryPixelSizeAndKernelSet, BlitKernels,
                         ::testing::ValuesIn(KernelCases()),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace
