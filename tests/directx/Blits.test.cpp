// Blt and BltFast at every depth, checked pixel by pixel against the source they copy.
#include "DDrawFixture.h"

#include <flipbook/platform/windows/Gdi.h>

#include <climits>
#include <functional>

namespace DDrawTest {
namespace {

// A sheet of five 28 x 8 frames: rows of whole frames take the blockwise keyed copy, rows of the
// whole sheet at 3 and 4 bytes a pixel the runs of opaque pixels.
constexpr int32_t SrcW = 140, SrcH = 8, DstW = 160, DstH = 16;
constexpr uint32_t KeyValue = 0x05;

// About 60% of the source is the key; the rest are values that fit every depth and differ from
// the key and from the destination's own pixels.
uint32_t SourcePixel(int32_t X, int32_t Y) {
    return (X * 2 + Y * 3) % 5 < 3 ? KeyValue : 0x10u + uint32_t(X * 3 + Y * 7) % 0xA0u;
}
uint32_t DestPixel(int32_t X, int32_t Y) {
    return 0xC0u + uint32_t((X + Y) % 7);
}

class BlitTest : public TDDrawTest, public ::testing::WithParamInterface<TFormat> {
protected:
    void SetUp() override {
        TDDrawTest::SetUp();
        Src = MakeSurface(SrcW, SrcH, GetParam());
        Dst = MakeSurface(DstW, DstH, GetParam());
        Paint(Src.Get(), SourcePixel);
        Paint(Dst.Get(), DestPixel);
        const DDCOLORKEY K = Key(KeyValue);
        ASSERT_EQ(Src->SetColorKey(DDCKEY_SRCBLT, &K), DD_OK);
    }

    // Checks every destination pixel: Expected answers the source pixel a destination pixel
    // takes (false: the destination keeps its own pixel).
    void ExpectDest(const std::function<bool(int32_t, int32_t, uint32_t&)>& Expected) {
        const std::vector<uint32_t> All = ReadAll(Dst.Get());
        for (int32_t Y = 0; Y < DstH; ++Y)
            for (int32_t X = 0; X < DstW; ++X) {
                uint32_t From = 0;
                uint32_t Want = DestPixel(X, Y);
                if (Expected(X, Y, From)) Want = From;
                ASSERT_EQ(All[size_t(Y * DstW + X)], Want & Mask(GetParam()))
                    << "at " << X << ", " << Y;
            }
    }

    ComPtr<IDirectDrawSurface7> Src;
    ComPtr<IDirectDrawSurface7> Dst;
};

// The source pixel of an unscaled copy of Src at (DX, DY), possibly mirrored and keyed.
std::function<bool(int32_t, int32_t, uint32_t&)>
Unscaled(Win::TRect SrcRect, int32_t DX, int32_t DY, bool Keyed, bool MirrorX = false,
         bool MirrorY = false,
         const std::function<uint32_t(int32_t, int32_t)>& Source = SourcePixel,
         uint32_t KeyOf = KeyValue) {
    return [=](int32_t X, int32_t Y, uint32_t& From) {
        const int32_t I = X - DX, J = Y - DY;
        if (I < 0 || J < 0 || I >= SrcRect.Width() || J >= SrcRect.Height()) return false;
        const int32_t SX = MirrorX ? SrcRect.Right - 1 - I : SrcRect.Left + I;
        const int32_t SY = MirrorY ? SrcRect.Bottom - 1 - J : SrcRect.Top + J;
        From = Source(SX, SY);
        return !(Keyed && From == KeyOf);
    };
}

TEST_P(BlitTest, OpaqueAndKeyedCopies) {
    const Win::TRect Whole{0, 0, SrcW, SrcH};
    const Win::TRect Dest = Win::Bounds(3, 2, SrcW, SrcH);
    DDBLTFX FX = BltFX();
    ASSERT_EQ(Dst->Blt(&Dest, Src.Get(), &Whole, DDBLT_WAIT, &FX), DD_OK);
    ExpectDest(Unscaled(Whole, 3, 2, false));

    Paint(Dst.Get(), DestPixel);
    ASSERT_EQ(Dst->Blt(&Dest, Src.Get(), nullptr, DDBLT_KEYSRC | DDBLT_WAIT, &FX), DD_OK);
    ExpectDest(Unscaled(Whole, 3, 2, true));
}

TEST_P(BlitTest, KeyedCutsOfASheetStayRightOnEveryRepeat) {
    // The first keyed copy reads pixels, later ones go through runs made from the whole source:
    // every cut and position must give the same pixels.
    const Win::TRect Cuts[] = {{28, 0, 56, 8}, {0, 0, 5, 8}, {101, 2, 140, 6}, {28, 0, 56, 8}};
    for (const Win::TRect& Cut : Cuts) {
        Paint(Dst.Get(), DestPixel);
        for (const int32_t DX : {0, 60}) {
            ASSERT_EQ(
                Dst->BltFast(DWORD(DX), 3, Src.Get(), &Cut, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT),
                DD_OK);
        }
        const auto At0 = Unscaled(Cut, 0, 3, true), At60 = Unscaled(Cut, 60, 3, true);
        ExpectDest([&](int32_t X, int32_t Y, uint32_t& From) {
            return At60(X, Y, From) || At0(X, Y, From);
        });
    }
}

TEST_P(BlitTest, RepeatedKeyedCopiesLeaveOutOnlyRowsThatAreAllKey) {
    // Rows 0, 1, 4 and 7 hold only the key. Repeats go through the runs, which let the copy skip
    // such rows: cuts that start or end in them, or hold nothing else, must still place every
    // other row where it belongs, and a change that makes such a row opaque must show.
    const auto Banded = [](int32_t X, int32_t Y) {
        return Y < 2 || Y == 4 || Y == 7 ? KeyValue : SourcePixel(X, Y);
    };
    const auto Changed = [&](int32_t X, int32_t Y) { return Y == 0 ? 0x77u : Banded(X, Y); };
    struct TCase {
        const char* Name;
        std::function<uint32_t(int32_t, int32_t)> Source;
        Win::TRect Cut;
    } Cases[] = {
        {"whole frame", Banded, {0, 0, 28, 8}},          {"inner rows", Banded, {28, 1, 56, 6}},
        {"from row 2", Banded, {3, 2, 31, 7}},           {"key rows only", Banded, {0, 0, 28, 2}},
        {"top row made opaque", Changed, {0, 0, 28, 8}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Paint(Src.Get(), C.Source);
        Paint(Dst.Get(), DestPixel);
        for (int I = 0; I < 3; ++I)
            ASSERT_EQ(Dst->BltFast(5, 4, Src.Get(), &C.Cut, DDBLTFAST_SRCCOLORKEY), DD_OK);
        ExpectDest(Unscaled(C.Cut, 5, 4, true, false, false, C.Source));
    }
}

TEST_P(BlitTest, MirroredCopies) {
    const Win::TRect Whole{0, 0, SrcW, SrcH};
    const Win::TRect Dest = Win::Bounds(1, 4, SrcW, SrcH);
    struct TCase {
        DWORD DDFX;
        bool Keyed;
    } Cases[] = {{DDBLTFX_MIRRORLEFTRIGHT, false},
                 {DDBLTFX_MIRRORUPDOWN, false},
                 {DDBLTFX_MIRRORLEFTRIGHT | DDBLTFX_MIRRORUPDOWN, true}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.DDFX);
        Paint(Dst.Get(), DestPixel);
        DDBLTFX FX = BltFX();
        FX.dwDDFX = C.DDFX;
        const DWORD Flags = DDBLT_DDFX | DDBLT_WAIT | (C.Keyed ? DDBLT_KEYSRC : 0);
        ASSERT_EQ(Dst->Blt(&Dest, Src.Get(), &Whole, Flags, &FX), DD_OK);
        ExpectDest(Unscaled(Whole, 1, 4, C.Keyed, (C.DDFX & DDBLTFX_MIRRORLEFTRIGHT) != 0,
                            (C.DDFX & DDBLTFX_MIRRORUPDOWN) != 0));
    }
}

TEST_P(BlitTest, StretchTakesTheNearestPixel) {
    DDBLTFX FX = BltFX();
    // Twice the size: every source pixel becomes a 2 x 2 block.
    const Win::TRect Quarter{0, 0, 6, 4}, Double{2, 1, 14, 9};
    ASSERT_EQ(Dst->Blt(&Double, Src.Get(), &Quarter, DDBLT_WAIT, &FX), DD_OK);
    ExpectDest([](int32_t X, int32_t Y, uint32_t& From) {
        if (X < 2 || X >= 14 || Y < 1 || Y >= 9) return false;
        From = SourcePixel((X - 2) / 2, (Y - 1) / 2);
        return true;
    });
    // Half the size: every second pixel, from the middle of each 2 x 2 block.
    Paint(Dst.Get(), DestPixel);
    const Win::TRect Whole{0, 0, SrcW, SrcH}, Half{0, 0, SrcW / 2, SrcH / 2};
    ASSERT_EQ(Dst->Blt(&Half, Src.Get(), &Whole, DDBLT_WAIT, &FX), DD_OK);
    ExpectDest([](int32_t X, int32_t Y, uint32_t& From) {
        if (X >= SrcW / 2 || Y >= SrcH / 2) return false;
        From = SourcePixel(2 * X + 1, 2 * Y + 1);
        return true;
    });
}

TEST_P(BlitTest, FillsWriteTheRawValue) {
    ASSERT_EQ(ReadPixel(Dst.Get(), 0, 0), DestPixel(0, 0));
    DDBLTFX FX = BltFX();
    FX.dwFillColor = 15;
    ASSERT_EQ(Dst->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &FX), DD_OK);
    for (uint32_t V : ReadAll(Dst.Get()))
        ASSERT_EQ(V, 15u);

    // A part, with a value wider than the pixel: only its low bits are stored.
    Paint(Dst.Get(), DestPixel);
    FX.dwFillColor = 0xA5A5A5A5u;
    const Win::TRect Part{3, 5, 117, 7};
    ASSERT_EQ(Dst->Blt(&Part, nullptr, nullptr, DDBLT_COLORFILL, &FX), DD_OK);
    ExpectDest([](int32_t X, int32_t Y, uint32_t& From) {
        From = 0xA5A5A5A5u;
        return X >= 3 && X < 117 && Y >= 5 && Y < 7;
    });
}

TEST_P(BlitTest, CopiesWithinOneSurfaceOverlap) {
    const Win::TRect From{0, 0, 8, 8};
    const Win::TRect To = Win::Bounds(2, 1, 8, 8);
    const std::vector<uint32_t> Before = ReadAll(Dst.Get());
    const auto Old = [&](int32_t X, int32_t Y) { return Before[size_t(Y * DstW + X)]; };
    const DDCOLORKEY K = Key(DestPixel(0, 0));
    ASSERT_EQ(Dst->SetColorKey(DDCKEY_SRCBLT, &K), DD_OK);
    for (const DWORD Flags : {DWORD(DDBLT_WAIT), DWORD(DDBLT_KEYSRC)}) {
        Paint(Dst.Get(), DestPixel);
        DDBLTFX FX = BltFX();
        ASSERT_EQ(Dst->Blt(&To, Dst.Get(), &From, Flags, &FX), DD_OK);
        ExpectDest(
            Unscaled(From, 2, 1, Flags == DDBLT_KEYSRC, false, false, Old, K.dwColorSpaceLowValue));
    }
}

// Whatever changes the source or its key, the next keyed copy shows the change.
TEST_P(BlitTest, KeyedCopiesFollowChangesOfTheSource) {
    const Win::TRect Whole{0, 0, SrcW, SrcH};
    // Each change turns keyed pixels opaque or opaque ones into the key.
    struct TCase {
        const char* Name;
        std::function<void(IDirectDrawSurface7*)> Change;
        uint32_t Key;
    } Cases[] = {
        {"Lock",
         [](IDirectDrawSurface7* S) {
             Paint(S, [](int32_t X, int32_t Y) {
                 return X == 0 && Y == 0 ? 0x77u : X == 2 && Y == 0 ? KeyValue : SourcePixel(X, Y);
             });
         },
         KeyValue},
        {"Blt",
         [](IDirectDrawSurface7* S) {
             DDBLTFX FX = BltFX();
             FX.dwFillColor = 0x77;
             const Win::TRect Opaque{0, 0, 1, 1}, Keyed{2, 0, 3, 1};
             ASSERT_EQ(S->Blt(&Opaque, nullptr, nullptr, DDBLT_COLORFILL, &FX), DD_OK);
             FX.dwFillColor = KeyValue;
             ASSERT_EQ(S->Blt(&Keyed, nullptr, nullptr, DDBLT_COLORFILL, &FX), DD_OK);
         },
         KeyValue},
        {"GetDC",
         [](IDirectDrawSurface7* S) {
             HDC DC = nullptr;
             ASSERT_EQ(S->GetDC(&DC), DD_OK);
             Win::HBRUSH Black = Win::CreateSolidBrush(Win::RGB(0, 0, 0));
             const Win::RECT Box{0, 0, 3, 2};
             Win::FillRect(DC, &Box, Black);
             Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(Black));
             ASSERT_EQ(S->ReleaseDC(DC), DD_OK);
         },
         KeyValue},
        {"SetColorKey",
         [](IDirectDrawSurface7* S) {
             const DDCOLORKEY K = Key(SourcePixel(2, 0));
             ASSERT_EQ(S->SetColorKey(DDCKEY_SRCBLT, &K), DD_OK);
         },
         SourcePixel(2, 0)},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Paint(Src.Get(), SourcePixel);
        const DDCOLORKEY K = Key(KeyValue);
        ASSERT_EQ(Src->SetColorKey(DDCKEY_SRCBLT, &K), DD_OK);
        for (int I = 0; I < 3; ++I) // enough repeats to have runs made
            ASSERT_EQ(Dst->BltFast(0, 0, Src.Get(), &Whole, DDBLTFAST_SRCCOLORKEY), DD_OK);
        C.Change(Src.Get());
        const std::vector<uint32_t> Now = ReadAll(Src.Get());
        const auto Source = [&](int32_t X, int32_t Y) { return Now[size_t(Y * SrcW + X)]; };
        Paint(Dst.Get(), DestPixel);
        for (int I = 0; I < 3; ++I)
            ASSERT_EQ(Dst->BltFast(0, 0, Src.Get(), &Whole, DDBLTFAST_SRCCOLORKEY), DD_OK);
        ExpectDest(Unscaled(Whole, 0, 0, true, false, false, Source, C.Key));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, BlitTest, ::testing::ValuesIn(Formats),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ---- Failures -------------------------------------------------------------------------------

class BlitFailureTest : public TDDrawTest {};

TEST_F(BlitFailureTest, RectanglesOffTheSurfaceAreRefused) {
    auto Src = MakeSurface(8, 8, Formats[4]);
    auto Dst = MakeSurface(16, 16, Formats[4]);
    DDBLTFX FX = BltFX();
    const Win::TRect Whole{0, 0, 8, 8};
    const Win::TRect Bad[] = {{-1, 0, 7, 8}, {9, 9, 17, 17}, {4, 4, 4, 8}, {5, 5, 3, 8}};
    for (const Win::TRect& R : Bad) {
        EXPECT_EQ(Dst->Blt(&R, Src.Get(), &Whole, DDBLT_WAIT, &FX), DDERR_INVALIDRECT);
        EXPECT_EQ(Dst->Blt(&Whole, Src.Get(), &R, DDBLT_WAIT, &FX), DDERR_INVALIDRECT);
    }
    EXPECT_EQ(Dst->BltFast(9, 0, Src.Get(), &Whole, 0), DDERR_INVALIDRECT);
    EXPECT_EQ(Dst->BltFast(0x80000000u, 0, Src.Get(), &Whole, 0), DDERR_INVALIDRECT);
    EXPECT_EQ(Dst->BltFast(0x7FFFFFFFu, 0x7FFFFFFFu, Src.Get(), &Whole, 0), DDERR_INVALIDRECT);
    const Win::TRect Outside{0, 0, 9, 8};
    EXPECT_EQ(Dst->BltFast(0, 0, Src.Get(), &Outside, 0), DDERR_INVALIDRECT);
}

TEST_F(BlitFailureTest, MissingPartsAndOtherFormatsAreRefused) {
    auto Src = MakeSurface(8, 8, Formats[1]);
    auto Dst = MakeSurface(16, 16, Formats[2]);
    auto Same = MakeSurface(8, 8, Formats[2]);
    DDBLTFX FX = BltFX();
    const Win::TRect Corner{0, 0, 8, 8};
    EXPECT_EQ(Dst->Blt(&Corner, Src.Get(), nullptr, DDBLT_WAIT, &FX), DDERR_INVALIDPIXELFORMAT);
    EXPECT_EQ(Dst->Blt(&Corner, nullptr, nullptr, DDBLT_WAIT, &FX), DDERR_INVALIDPARAMS);
    EXPECT_EQ(Dst->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, nullptr), DDERR_INVALIDPARAMS);
    DDBLTFX Short = BltFX();
    Short.dwSize = 96;
    EXPECT_EQ(Dst->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &Short), DDERR_INVALIDPARAMS);
    EXPECT_EQ(Dst->Blt(&Corner, Same.Get(), nullptr, DDBLT_KEYSRC, &FX), DDERR_COLORKEYNOTSET);
    EXPECT_EQ(Dst->Blt(&Corner, Same.Get(), nullptr, DDBLT_ROP, &FX), DDERR_UNSUPPORTED);
    FX.dwDDFX = DDBLTFX_ROTATE90;
    EXPECT_EQ(Dst->Blt(&Corner, Same.Get(), nullptr, DDBLT_DDFX, &FX), DDERR_UNSUPPORTED);
}

TEST_F(BlitFailureTest, BltFastCannotClip) {
    auto Src = MakeSurface(8, 8, Formats[4]);
    auto Dst = MakeSurface(16, 16, Formats[4]);
    ComPtr<IDirectDrawClipper> Clipper;
    ASSERT_EQ(DD->CreateClipper(0, Clipper.ReleaseAndGetAddressOf(), nullptr), DD_OK);
    ASSERT_EQ(Dst->SetClipper(Clipper.Get()), DD_OK);
    EXPECT_EQ(Dst->BltFast(0, 0, Src.Get(), nullptr, DDBLTFAST_WAIT), DDERR_BLTFASTCANTCLIP);
    // Blt does clip: off the surface is simply cut away.
    Paint(Src.Get(), [](int32_t, int32_t) { return 9u; });
    DDBLTFX FX = BltFX();
    const Win::TRect Over = Win::Bounds(12, -4, 8, 8);
    ASSERT_EQ(Dst->Blt(&Over, Src.Get(), nullptr, DDBLT_WAIT, &FX), DD_OK);
    EXPECT_EQ(ReadPixel(Dst.Get(), 12, 0), 9u);
    EXPECT_EQ(ReadPixel(Dst.Get(), 15, 3), 9u);
    EXPECT_EQ(ReadPixel(Dst.Get(), 11, 0), 0u);
    EXPECT_EQ(ReadPixel(Dst.Get(), 12, 4), 0u);
    // Huge rectangles are cut too; one wider than 32 bits can count is refused.
    const Win::TRect Huge{-1000000000, -1000000000, 1000000000, 1000000000};
    EXPECT_EQ(Dst->Blt(&Huge, Src.Get(), nullptr, DDBLT_WAIT, &FX), DD_OK);
    const Win::TRect TooWide{INT32_MIN, 0, INT32_MAX, 8};
    EXPECT_EQ(Dst->Blt(&TooWide, Src.Get(), nullptr, DDBLT_WAIT, &FX), DDERR_INVALIDRECT);
    // Detached again, BltFast works.
    ASSERT_EQ(Dst->SetClipper(nullptr), DD_OK);
    EXPECT_EQ(Dst->BltFast(0, 0, Src.Get(), nullptr, DDBLTFAST_WAIT), DD_OK);
}

TEST_F(BlitFailureTest, BusyAndLostSurfacesAreNotDrawn) {
    auto Src = MakeSurface(8, 8, Formats[4]);
    auto Dst = MakeSurface(16, 16, Formats[4]);
    DDSURFACEDESC2 D;
    D.dwSize = DDSURFACEDESC2_SIZE;
    ASSERT_EQ(Src->Lock(nullptr, &D, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(Dst->BltFast(0, 0, Src.Get(), nullptr, 0), DDERR_SURFACEBUSY);
    ASSERT_EQ(Src->Unlock(nullptr), DD_OK);
    HDC DC = nullptr;
    ASSERT_EQ(Dst->GetDC(&DC), DD_OK);
    EXPECT_EQ(Dst->BltFast(0, 0, Src.Get(), nullptr, 0), DDERR_SURFACEBUSY);
    ASSERT_EQ(Dst->ReleaseDC(DC), DD_OK);
    EXPECT_EQ(Dst->BltFast(0, 0, Src.Get(), nullptr, 0), DD_OK);
    TestHooks::LoseAllSurfaces();
    EXPECT_EQ(Dst->BltFast(0, 0, Src.Get(), nullptr, 0), DDERR_SURFACELOST);
    ASSERT_EQ(Dst->Restore(), DD_OK);
    EXPECT_EQ(Dst->BltFast(0, 0, Src.Get(), nullptr, 0), DDERR_SURFACELOST); // the source
}

} // namespace
} // namespace DDrawTest
