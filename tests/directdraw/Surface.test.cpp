// Surfaces: making and sizing them (with the system-memory fallback), fills and colour matching
// at every depth, locking and single pixels, and the behaviour of an empty surface.
#include "SurfaceFixture.h"

#include <flipbook/platform/directx/TestHooks.h>
#include "common/AllocationCounter.h"

namespace {

using namespace DXDraws;
using WrapperTests::ExpectPixels;
using WrapperTests::SurfaceTest;

// A surface description asking for an off-screen surface of an explicit RGB format.
DirectX::DDSURFACEDESC RgbSurfaceDesc(int32_t Width, int32_t Height, DirectX::DWORD BitCount,
                                      DirectX::DWORD Red, DirectX::DWORD Green,
                                      DirectX::DWORD Blue) {
    DirectX::DDSURFACEDESC Desc{};
    // DirectDraw structures carry their own size so that a call can tell which layout it was
    // given; the nested pixel format needs its own size for the same reason.
    Desc.dwSize = sizeof(Desc);
    // These flags say which fields count. Without DDSD_PIXELFORMAT the bit count and masks set
    // below would be ignored.
    Desc.dwFlags =
        DirectX::DDSD_CAPS | DirectX::DDSD_WIDTH | DirectX::DDSD_HEIGHT | DirectX::DDSD_PIXELFORMAT;
    Desc.dwWidth = static_cast<DirectX::DWORD>(Width);
    Desc.dwHeight = static_cast<DirectX::DWORD>(Height);
    Desc.ddsCaps.dwCaps = DirectX::DDSCAPS_OFFSCREENPLAIN;
    Desc.ddpfPixelFormat.dwSize = sizeof(Desc.ddpfPixelFormat);
    Desc.ddpfPixelFormat.dwFlags = DirectX::DDPF_RGB;
    Desc.ddpfPixelFormat.dwRGBBitCount = BitCount;
    Desc.ddpfPixelFormat.dwRBitMask = Red;
    Desc.ddpfPixelFormat.dwGBitMask = Green;
    Desc.ddpfPixelFormat.dwBBitMask = Blue;
    return Desc;
}

// The pixel formats under test: the screen's at each depth, and 5-5-5 asked for explicitly.
struct TFormat {
    const char* Name;
    int32_t ScreenBitCount;
    bool Rgb555;
    uint32_t Orange; // what GDI writes for $FF8800 (red 0, green $88, blue $FF)
};
// Worked out for $88 green and $FF blue: 5-6-5 keeps six bits of green, 34 << 5 | 31 = 0x45F, and
// 5-5-5 keeps five, 17 << 5 | 31 = 0x23F. Red is 0, so it adds nothing in either.
const TFormat Formats[] = {
    {"8 bits", 8, false, 0}, // Orange: the palette entry, set up by the test
    {"16 bits 5-6-5", 16, false, (0x88u >> 2) << 5 | 0xFFu >> 3},
    {"16 bits 5-5-5", 16, true, (0x88u >> 3) << 5 | 0xFFu >> 3},
    {"24 bits", 24, false, 0x0088FF},
    {"32 bits", 32, false, 0x0088FF},
};

// Runs one test body over the whole format table. Each call of MakeFormatSurface starts a new
// device, so the surface of the previous round is freed with the old one and its pointer must not
// be used again.
class SurfaceFormatTest : public SurfaceTest {
protected:
    TDirectDrawSurface* MakeFormatSurface(const TFormat& Format, int32_t Width, int32_t Height) {
        UseDepth(Format.ScreenBitCount);
        auto* Surface = new TDirectDrawSurface(DDraw.get());
        // SetSize is given no format, so the 5-5-5 layout has to be asked for with explicit masks
        // on a 16-bit screen. The bit count checked below is 16 for both 16-bit formats and cannot
        // tell them apart.
        if (Format.Rgb555)
            EXPECT_TRUE(
                Surface->CreateSurface(RgbSurfaceDesc(Width, Height, 16, 0x7C00, 0x03E0, 0x001F)));
        else
            Surface->SetSize(Width, Height);
        EXPECT_EQ(Surface->BitCount(), Format.ScreenBitCount);
        return Surface;
    }
};

// Fill takes a raw pixel value, not a colour: 15 is a palette index at 8 bits and a dark blue at
// 32. It fits in the smallest pixel, so no mask is needed. The width of 13 makes rows of 39 bytes
// at 24 bits, where the pitch may well be longer than the row.
TEST_F(SurfaceFormatTest, FillWritesTheRawValueAtEveryDepth) {
    for (const TFormat& Format : Formats) {
        SCOPED_TRACE(Format.Name);
        TDirectDrawSurface* Surface = MakeFormatSurface(Format, 13, 7);
        EXPECT_TRUE(Surface->Fill(15));
        ExpectPixels(Surface, [](int32_t, int32_t) { return 15u; });
    }
}

TEST_F(SurfaceFormatTest, PixelsRoundTripAtEveryDepth) {
    for (const TFormat& Format : Formats) {
        SCOPED_TRACE(Format.Name);
        TDirectDrawSurface* Surface = MakeFormatSurface(Format, 5, 3);
        // The 32-bit case is separate because shifting a 32-bit value by 32 is undefined. At 16
        // bits the mask is 0xFFFF, so writing 0x89ABCDEF must read back as 0xCDEF.
        const uint32_t Mask =
            Format.ScreenBitCount == 32 ? 0xFFFFFFFFu : (1u << Format.ScreenBitCount) - 1;
        Surface->Fill(0);
        // The last pixel of the surface and the first of a row: at 24 bits a write of four bytes
        // instead of three would run past the end or into the neighbour.
        Surface->SetPixels(4, 2, 0x89ABCDEF);
        Surface->SetPixels(0, 1, 0x12345678);
        EXPECT_EQ(Surface->Pixels(4, 2), 0x89ABCDEFu & Mask);
        EXPECT_EQ(Surface->Pixels(0, 1), 0x12345678u & Mask);
        EXPECT_EQ(Surface->Pixels(3, 2), 0u);
        // Outside the surface: reads give 0, writes change nothing.
        for (Win::TPoint P : {Win::Point(-1, 0), Win::Point(0, -1), Win::Point(5, 0),
                              Win::Point(0, 3), Win::Point(5, 3)}) {
            // Each point is just past one edge or the far corner. A write at (5, 0) that was not
            // refused could land in row padding or in the next row, which the full comparison
            // below looks for.
            Surface->SetPixels(P.X, P.Y, 0xFFFFFFFF);
            EXPECT_EQ(Surface->Pixels(P.X, P.Y), 0u);
        }
        ExpectPixels(Surface, [&](int32_t X, int32_t Y) {
            if (X == 4 && Y == 2) return 0x89ABCDEFu & Mask;
            if (X == 0 && Y == 1) return 0x12345678u & Mask;
            return 0u;
        });
    }
}

TEST_F(SurfaceFormatTest, ColorToPixelGivesTheKeyOfTheTransparentColourAtEveryDepth) {
    for (const TFormat& Format : Formats) {
        SCOPED_TRACE(Format.Name);
        TDirectDrawSurface* Surface = MakeFormatSurface(Format, 4, 4);
        uint32_t Expected = Format.Orange;
        // At 8 bits a pixel is a palette index, so the answer depends on the palette attached, not
        // on fixed masks.
        if (Format.ScreenBitCount == 8) {
            // A palette with the colour at entry 77 only.
            Win::PALETTEENTRY Entries[256] = {};
            // Every other entry is a pure shade of red with no green or blue, so entry 77 is the
            // one exact match for the colour.
            for (int I = 0; I < 256; I++)
                Entries[I] = Win::PALETTEENTRY{uint8_t(I), 0, 0, 0};
            Entries[77] = Win::PALETTEENTRY{0x00, 0x88, 0xFF, 0};
            auto* Palette = new TDirectDrawPalette(DDraw.get());
            ASSERT_TRUE(
                Palette->CreatePalette(DirectX::DDPCAPS_8BIT | DirectX::DDPCAPS_ALLOW256, Entries));
            Surface->SetPalette(Palette);
            Expected = 77;
        }
        // Markers in the first two pixels show that matching a colour leaves the picture
        // untouched, even if it has to draw with GDI to find the value. Both fit in 8 bits.
        Surface->SetPixels(0, 0, 0x2A);
        Surface->SetPixels(1, 0, 0x2B);
        EXPECT_EQ(Surface->ColorToPixel(0xFF8800), Expected);
        EXPECT_EQ(Surface->Pixels(0, 0), 0x2Au); // left as it was
        EXPECT_EQ(Surface->Pixels(1, 0), 0x2Bu);
        // The canvas gave its DC back: the surface can be locked and blitted.
        DirectX::DDSURFACEDESC Desc{};
        // A DC still held would make this lock fail, as the canvas test further down shows.
        EXPECT_TRUE(Surface->Lock(nullptr, Desc));
        Surface->Unlock();
        EXPECT_TRUE(Surface->Fill(1));
    }
}

// The same TColor is the same colour at every depth, where the same raw value is not.
TEST_F(SurfaceFormatTest, FillColorFillsWithThePixelValueOfTheColourAtEveryDepth) {
    for (const TFormat& Format : Formats) {
        SCOPED_TRACE(Format.Name);
        TDirectDrawSurface* Surface = MakeFormatSurface(Format, 6, 5);
        uint32_t Expected = Format.Orange;
        Win::PALETTEENTRY Entries[256] = {};
        TDirectDrawPalette* Palette = nullptr;
        if (Format.ScreenBitCount == 8) {
            for (int I = 0; I < 256; I++)
                Entries[I] = Win::PALETTEENTRY{uint8_t(I), 0, 0, 0};
            Entries[77] = Win::PALETTEENTRY{0x00, 0x88, 0xFF, 0};
            Palette = new TDirectDrawPalette(DDraw.get());
            ASSERT_TRUE(
                Palette->CreatePalette(DirectX::DDPCAPS_8BIT | DirectX::DDPCAPS_ALLOW256, Entries));
            Surface->SetPalette(Palette);
            Expected = 77;
        }
        EXPECT_TRUE(Surface->FillColor(0xFF8800));
        ExpectPixels(Surface, [&](int32_t, int32_t) { return Expected; });
        // The second fill of the frame loop reuses the value: no colour matching, no memory.
        Surface->Fill(0);
        const size_t Before = AllocationCounter::Count();
        EXPECT_TRUE(Surface->FillColor(0xFF8800));
        EXPECT_EQ(AllocationCounter::Count(), Before);
        ExpectPixels(Surface, [&](int32_t, int32_t) { return Expected; });
        if (Palette != nullptr) {
            // A changed palette moves the colour: the kept value is not used any more.
            Entries[77] = Win::PALETTEENTRY{1, 1, 1, 0};
            Entries[99] = Win::PALETTEENTRY{0x00, 0x88, 0xFF, 0};
            ASSERT_TRUE(Palette->SetEntries(0, 256, Entries));
            EXPECT_TRUE(Surface->FillColor(0xFF8800));
            ExpectPixels(Surface, [](int32_t, int32_t) { return 99u; });
        }
        // Another colour is matched afresh.
        EXPECT_TRUE(Surface->FillColor(0x000000));
        ExpectPixels(Surface, [](int32_t, int32_t) { return 0u; });
    }
}

TEST_F(SurfaceTest, FillColorOfAnEmptySurfaceDoesNothing) {
    auto* Empty = new TDirectDrawSurface(DDraw.get());
    EXPECT_FALSE(Empty->FillColor(0xFF8800));
    // Given a surface later, it matches the colour then.
    Empty->SetSize(3, 3);
    EXPECT_TRUE(Empty->FillColor(0x0000FF));
    ExpectPixels(Empty, [](int32_t, int32_t) { return 0xFF0000u; });
}

TEST_F(SurfaceTest, CanvasHeldFromTheFirstDrawingCallUntilRelease) {
    TDirectDrawSurface* Surface = MakeSurface(8, 8);
    EXPECT_FALSE(Surface->CanvasHeld());
    Surface->Canvas(); // made, but holding nothing yet
    EXPECT_FALSE(Surface->CanvasHeld());
    Surface->Canvas()->FillRect(Win::Rect(0, 0, 2, 2));
    EXPECT_TRUE(Surface->CanvasHeld());
    Surface->Canvas()->Release();
    EXPECT_FALSE(Surface->CanvasHeld());
}

TEST_F(SurfaceTest, SetSizeFallsBackToSystemMemoryWhenVideoMemoryIsExhausted) {
    TDirectDrawSurface* InVideo = MakeSurface(16, 16);
    // The control case: with the normal budget the same call gets video memory, so the system
    // memory seen below comes from the budget and not from the device.
    EXPECT_NE(InVideo->SurfaceDesc().ddsCaps.dwCaps & DirectX::DDSCAPS_VIDEOMEMORY, 0u);
    EXPECT_FALSE(InVideo->SystemMemory());

    // Set after the first surface is made, so that one keeps its place in video memory.
    DirectX::TestHooks::SetVideoMemoryBudget(0);
    auto* Surface = new TDirectDrawSurface(DDraw.get());
    Surface->SetSize(100, 50);
    EXPECT_TRUE(Surface->SystemMemory());
    EXPECT_NE(Surface->SurfaceDesc().ddsCaps.dwCaps & DirectX::DDSCAPS_SYSTEMMEMORY, 0u);
    EXPECT_EQ(Surface->Width(), 100);
    EXPECT_EQ(Surface->Height(), 50);
    // The failed attempt in video memory must not be left behind as the result once the fallback
    // has succeeded.
    EXPECT_EQ(Surface->ResultCode(), 0);
    // Once set, later sizes go to system memory straight away.
    Surface->SetSize(10, 10);
    EXPECT_NE(Surface->SurfaceDesc().ddsCaps.dwCaps & DirectX::DDSCAPS_SYSTEMMEMORY, 0u);
    DirectX::TestHooks::Reset();
}

TEST_F(SurfaceTest, SetSizeRaisesWhenNoMemoryIsLeftAndLeavesTheSurfaceEmpty) {
    // Starts from a real surface, so the checks after the exception show that the old one is gone
    // too and does not stay in use at its former size.
    TDirectDrawSurface* Surface = MakeSurface(8, 8);
    DirectX::TestHooks::SetFailure(DirectX::TestHooks::TFailPoint::CreateSurface,
                                   DirectX::DDERR_OUTOFMEMORY);
    try {
        Surface->SetSize(20, 20);
        // Reached when SetSize returns normally, which is itself the failure.
        ADD_FAILURE() << "no exception";
    } catch (const EDirectDrawSurfaceError& E) {
        EXPECT_EQ(E.Message(), "Surface cannot be made");
    }
    EXPECT_EQ(Surface->SurfaceInterfaceOrNil(), nullptr);
    EXPECT_EQ(Surface->Width(), 0);
    // The error code outlives the exception, on the surface and on its device alike, so a caller
    // can still ask for the cause.
    EXPECT_NE(Surface->ResultCode(), 0);
    EXPECT_EQ(DDraw->ResultCode(), Surface->ResultCode());
    DirectX::TestHooks::Reset();
}

// A size of zero or less in either direction is a request to empty the surface, not an error:
// nothing is raised. Each round begins with a real 8 x 8 surface, so there is something to
// release.
TEST_F(SurfaceTest, NonPositiveSizeEmptiesTheSurface) {
    for (Win::TPoint Size : {Win::Point(0, 10), Win::Point(10, 0), Win::Point(-1, 5)}) {
        TDirectDrawSurface* Surface = MakeSurface(8, 8);
        Surface->SetSize(Size.X, Size.Y);
        EXPECT_EQ(Surface->SurfaceInterfaceOrNil(), nullptr);
        EXPECT_EQ(Surface->ClientRect(), Win::Rect(0, 0, 0, 0));
    }
}

TEST_F(SurfaceTest, LockIsRefusedWhileLocked) {
    TDirectDrawSurface* Surface = MakeSurface(8, 8);
    DirectX::DDSURFACEDESC First{}, Second{};
    ASSERT_TRUE(Surface->Lock(nullptr, First));
    EXPECT_NE(First.lpSurface, nullptr);
    // The refusal must leave the first lock in place; the Unlock below still belongs to it.
    EXPECT_FALSE(Surface->Lock(nullptr, Second));
    EXPECT_EQ(Surface->Pixels(0, 0), 0u); // needs a lock of its own
    Surface->Unlock();
    Surface->Unlock(); // not locked: nothing happens
    // Locking a part, here columns and rows 2 and 3, and then the whole surface shows that the
    // surplus Unlock did not upset the lock state and that a partial lock is fully released.
    const Win::TRect Part = Win::Rect(2, 2, 4, 4);
    ASSERT_TRUE(Surface->Lock(&Part, Second));
    Surface->Unlock();
    EXPECT_TRUE(Surface->Lock(nullptr, Second));
    Surface->Unlock();
}

// Calls every operation on a surface that has no interface yet. Queries answer 0, operations
// answer false or do nothing, and the interface accessors and the canvas raise.
TEST_F(SurfaceTest, EmptySurfaceDoesNothingAndAnswersZero) {
    auto* Empty = new TDirectDrawSurface(DDraw.get());
    TDirectDrawSurface* Real = MakeSurface(4, 4, [](int32_t, int32_t) { return 9u; });
    const Win::TRect Whole = Win::Rect(0, 0, 4, 4);
    DirectX::DDBLTFX BltFX{};
    BltFX.dwSize = sizeof(BltFX);
    DirectX::DDSURFACEDESC Desc{};

    EXPECT_EQ(Empty->Width(), 0);
    EXPECT_EQ(Empty->Height(), 0);
    EXPECT_EQ(Empty->BitCount(), 0);
    EXPECT_EQ(Empty->Pixels(0, 0), 0u);
    EXPECT_EQ(Empty->ColorToPixel(0xFF8800), 0u);
    EXPECT_FALSE(Empty->Fill(15));
    EXPECT_FALSE(Empty->Blt(nullptr, &Whole, DirectX::DDBLT_WAIT, BltFX, Real));
    EXPECT_FALSE(Empty->BltFast(0, 0, &Whole, DirectX::DDBLTFAST_WAIT, Real));
    EXPECT_FALSE(Empty->Restore());
    EXPECT_FALSE(Empty->Lock(nullptr, Desc));
    Empty->Unlock();
    Empty->SetPixels(0, 0, 1);
    Empty->SetTransparentColor(3);
    Empty->SetPalette(nullptr);
    Empty->Draw(0, 0, Whole, Real, false);
    // Read after all the calls above: being empty is not recorded as a DirectDraw error.
    EXPECT_EQ(Empty->ResultCode(), 0);

    // The name picks the accessor and also forms the expected message, such as
    // "IDirectDrawSurface4 not made". These accessors raise, whereas SurfaceInterfaceOrNil answers
    // null.
    for (const char* Name : {"IDirectDrawSurface", "IDirectDrawSurface4", "IDirectDrawSurface7"}) {
        try {
            if (std::string(Name) == "IDirectDrawSurface") Empty->SurfaceInterface();
            if (std::string(Name) == "IDirectDrawSurface4") Empty->Surface4Interface();
            if (std::string(Name) == "IDirectDrawSurface7") Empty->Surface7Interface();
            ADD_FAILURE() << "no exception for " << Name;
        } catch (const EDirectDrawSurfaceError& E) {
            EXPECT_EQ(E.Message(), std::string(Name) + " not made");
        }
    }
    EXPECT_THROW(Empty->Canvas()->TextOut(0, 0, "x"), EDirectDrawSurfaceError);

    // Drawing an empty source onto a real surface changes nothing.
    Real->Draw(0, 0, Whole, Empty, false);
    ExpectPixels(Real, [](int32_t, int32_t) { return 9u; });

    // A nil surface reference.
    EXPECT_FALSE(TDirectDrawSurface::Fill(nullptr, 15));
    EXPECT_FALSE(TDirectDrawSurface::Restore(nullptr));
}

// A lost surface keeps its interface but refuses work until Restore. DirectDraw does not bring the
// contents back, so the test draws again and makes no claim about old pixels.
TEST_F(SurfaceTest, LostSurfaceRestores) {
    TDirectDrawSurface* Surface = MakeSurface(8, 8);
    DirectX::TestHooks::LoseAllSurfaces();
    EXPECT_FALSE(Surface->Fill(15));
    EXPECT_EQ(Surface->ResultCode(), DirectX::DDERR_SURFACELOST);
    EXPECT_TRUE(Surface->Restore());
    EXPECT_TRUE(Surface->Fill(15));
}

TEST_F(SurfaceTest, CanvasDrawsThroughTheSurfaceDCAndGivesItBack) {
    TDirectDrawSurface* Surface = MakeSurface(8, 8, [](int32_t, int32_t) { return 0u; });
    // GDI colours hold red in the low byte, while a 32-bit pixel holds it in the third, so
    // 0x0000FF here is expected as 0xFF0000 below.
    Surface->Canvas()->Brush()->SetColor(0x0000FF); // red
    Surface->Canvas()->FillRect(Win::Rect(2, 2, 4, 4));
    DirectX::DDSURFACEDESC Desc{};
    EXPECT_FALSE(Surface->Lock(nullptr, Desc)); // the DC is out
    // Must come before ExpectPixels, which reads through a lock and would be refused while the
    // canvas holds the DC.
    Surface->Canvas()->Release();
    ExpectPixels(Surface, [](int32_t X, int32_t Y) {
        return X >= 2 && X < 4 && Y >= 2 && Y < 4 ? 0xFF0000u : 0u;
    });
    Surface->Canvas()->Release(); // no DC: nothing to give back
}

TEST_F(SurfaceTest, CanvasOfALostSurfaceHasNoHandle) {
    TDirectDrawSurface* Surface = MakeSurface(8, 8);
    DirectX::TestHooks::LoseAllSurfaces();
    // A lost surface raises the canvas's own error, unlike an empty one, which raises
    // EDirectDrawSurfaceError. The DirectDraw cause stays in ResultCode.
    EXPECT_THROW(Surface->Canvas()->FillRect(Win::Rect(0, 0, 2, 2)), Vcl::EInvalidOperation);
    EXPECT_EQ(Surface->ResultCode(), DirectX::DDERR_SURFACELOST);
}

// The canvas holds a DC of the surface (drawn on, not released) when the surface is emptied or
// replaced: the DC goes back with the old surface, and the canvas draws on the new one or raises
// while there is none.
TEST_F(SurfaceTest, TheCanvasLetsGoOfItsDCWhenTheSurfaceIsEmptiedOrReplaced) {
    TDirectDrawSurface* Surface = MakeSurface(8, 8, [](int32_t, int32_t) { return 0u; });
    Surface->Canvas()->Brush()->SetColor(0x0000FF); // red
    Surface->Canvas()->FillRect(Win::Rect(0, 0, 2, 2));
    // Replaces the surface while the DC from the fill above is still out.
    Surface->SetSize(6, 6);
    Surface->Fill(0);
    // The brush is not set again, yet red is expected: it belongs to the canvas and outlasts the
    // surface. The square covers columns and rows 1 and 2 of the new surface.
    Surface->Canvas()->FillRect(Win::Rect(1, 1, 3, 3));
    Surface->Canvas()->Release();
    ExpectPixels(Surface, [](int32_t X, int32_t Y) {
        return X >= 1 && X < 3 && Y >= 1 && Y < 3 ? 0xFF0000u : 0u;
    });

    Surface->Canvas()->FillRect(Win::Rect(0, 0, 2, 2));
    Surface->SetSize(0, 0);
    EXPECT_THROW(Surface->Canvas()->FillRect(Win::Rect(0, 0, 2, 2)), EDirectDrawSurfaceError);
}

// Colour matching on a lost surface answers 0 like its pixels, without raising, and works again
// once the surface is restored.
TEST_F(SurfaceTest, ColorToPixelOfALostSurfaceIsZeroWithoutAnError) {
    TDirectDrawSurface* Surface = MakeSurface(8, 8);
    DirectX::TestHooks::LoseAllSurfaces();
    // Zero is also the value of black, so a caller cannot tell a lost surface from a match by the
    // answer alone. Red is used here because its true value is not 0.
    EXPECT_EQ(Surface->ColorToPixel(0x0000FF), 0u);
    EXPECT_EQ(Surface->Pixels(0, 0), 0u);
    ASSERT_TRUE(Surface->Restore());
    EXPECT_EQ(Surface->ColorToPixel(0x0000FF), 0xFF0000u);
}

TEST_F(SurfaceTest, AdoptingTheSameSurfaceAgainKeepsEverything) {
    TDirectDrawSurface* Surface = MakeSurface(8, 8);
    auto* Clipper = new TDirectDrawClipper(DDraw.get());
    Surface->SetClipper(Clipper);
    // A reference of the test's own keeps the interface alive while the surface is handed the very
    // one it already has.
    DirectX::ComPtr<DirectX::IDirectDrawSurface> Held = Surface->SurfaceInterface();
    Surface->SetSurfaceInterface(Held.Get());
    EXPECT_EQ(Surface->SurfaceInterfaceOrNil(), Held.Get());
    EXPECT_EQ(Surface->Width(), 8);

    // Adopted by a second object: both draw on the same pixels.
    auto* Other = new TDirectDrawSurface(DDraw.get());
    // This object was not given the clipper through its own SetClipper, yet the draw below must
    // end with result 0.
    Other->SetSurfaceInterface(Held.Get());
    EXPECT_EQ(Other->Width(), 8);
    TDirectDrawSurface* Source = MakeSurface(2, 2, [](int32_t, int32_t) { return 5u; });
    Other->Draw(0, 0, Source->ClientRect(), Source, false);
    EXPECT_EQ(Other->ResultCode(), 0);
    EXPECT_EQ(Other->Pixels(1, 1), 5u);
}

} // namespace
