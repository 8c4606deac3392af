// Surface creation, memory, locking, device contexts, loss, the primary surface and flipping.
#include "DDrawFixture.h"
#include "common/RecordingBackend.h"

#include <flipbook/platform/windows/Gdi.h>

namespace DDrawTest {
namespace {

// Tests work on the DD of the base fixture and keep their surfaces in local pointers, which are
// released before TearDown drops the device.
class SurfaceTest : public TDDrawTest {};

TEST_F(SurfaceTest, BadDescriptionsAreRefused) {
    // A description that is valid as it stands. Most cases below start from it and spoil one
    // thing, so the expected error points to that thing.
    const auto Plain = [](DWORD W, DWORD H) {
        DDSURFACEDESC2 D;
        D.dwSize = DDSURFACEDESC2_SIZE;
        D.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        D.dwWidth = W;
        D.dwHeight = H;
        D.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        return D;
    };
    // Desc is held by value, which lets D be changed and reused after each case is stored.
    struct TCase {
        const char* Name;
        DDSURFACEDESC2 Desc;
        HRESULT Result;
    };
    std::vector<TCase> Cases;
    Cases.push_back({"zero width", Plain(0, 10), DDERR_INVALIDPARAMS});
    Cases.push_back({"too wide", Plain(20000, 10), DDERR_INVALIDPARAMS});
    auto D = Plain(10, 10);
    // The height value of 10 is still in place; clearing the flag alone must make it count as
    // absent.
    D.dwFlags &= ~DDSD_HEIGHT;
    Cases.push_back({"no height", D, DDERR_INVALIDPARAMS});
    D = Plain(10, 10);
    D.dwSize = 100;
    Cases.push_back({"wrong size", D, DDERR_INVALIDPARAMS});
    D = Plain(10, 10);
    D.dwFlags |= DDSD_PIXELFORMAT;
    D.ddpfPixelFormat = PixelFormatOf(Formats[1]);
    // The red and blue masks remain those of 565, but green is no longer 0x07E0, so the set
    // matches neither 16-bit format.
    D.ddpfPixelFormat.dwGBitMask = 0x0F00;
    Cases.push_back({"unknown masks", D, DDERR_INVALIDPIXELFORMAT});
    D.ddpfPixelFormat = PixelFormatOf(Formats[1]);
    D.ddpfPixelFormat.dwSize = 0;
    Cases.push_back({"format without size", D, DDERR_INVALIDPIXELFORMAT});
    D = Plain(10, 10);
    // The two memory flags exclude each other.
    D.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY;
    Cases.push_back({"both memories", D, DDERR_INVALIDCAPS});
    D = Plain(10, 10);
    // A primary surface takes its size from the display, so the width and height flags left by
    // Plain are refused.
    D.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    Cases.push_back({"sized primary", D, DDERR_INVALIDPARAMS});
    D = Plain(10, 10);
    D.ddsCaps.dwCaps = DDSCAPS_ZBUFFER;
    D.dwFlags |= DDSD_ZBUFFERBITDEPTH;
    D.dwZBufferBitDepth = 12;
    Cases.push_back({"z depth", D, DDERR_INVALIDPIXELFORMAT});
    // Starts from an empty description, because the size flags of Plain would get a primary
    // refused for another reason.
    D = DDSURFACEDESC2{};
    D.dwSize = DDSURFACEDESC2_SIZE;
    D.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    D.dwBackBufferCount = 1;
    D.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    Cases.push_back({"flipping without exclusive mode", D, DDERR_NOEXCLUSIVEMODE});
    // There is no exclusive mode here either, yet the error is about caps: a flipping chain
    // without DDSCAPS_COMPLEX is refused before the cooperative level matters.
    D.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP;
    Cases.push_back({"flipping, not complex", D, DDERR_INVALIDCAPS});
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        ComPtr<IDirectDrawSurface7> S;
        // Each case gets its own pointer, so an object left by a refused creation would show up in
        // the next check.
        EXPECT_EQ(DD->CreateSurface(&C.Desc, S.ReleaseAndGetAddressOf(), nullptr), C.Result);
        EXPECT_FALSE(S);
    }
    EXPECT_EQ(DD->CreateSurface(nullptr, nullptr, nullptr), DDERR_INVALIDPARAMS);
}

// The description carries no pixel format, so the surface takes that of the display mode set just
// before. The 16-bit mode gives 565, as its red mask shows.
TEST_F(SurfaceTest, PlainSurfacesTakeTheDisplayFormat) {
    struct TCase {
        int32_t Bits;
        DWORD Flags, RedMask;
    } Cases[] = {{8, DDPF_RGB | DDPF_PALETTEINDEXED8, 0},
                 {16, DDPF_RGB, 0xF800},
                 {24, DDPF_RGB, 0xFF0000},
                 {32, DDPF_RGB, 0xFF0000}};
    for (const TCase& C : Cases) {
        ASSERT_EQ(DD->SetDisplayMode(640, 480, DWORD(C.Bits), 0, 0), DD_OK);
        DDSURFACEDESC2 D;
        D.dwSize = DDSURFACEDESC2_SIZE;
        D.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        D.dwWidth = 5;
        D.dwHeight = 3;
        D.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        ComPtr<IDirectDrawSurface7> S;
        ASSERT_EQ(DD->CreateSurface(&D, S.ReleaseAndGetAddressOf(), nullptr), DD_OK);
        DDSURFACEDESC2 Got;
        Got.dwSize = DDSURFACEDESC2_SIZE;
        ASSERT_EQ(S->GetSurfaceDesc(&Got), DD_OK);
        EXPECT_EQ(Got.ddpfPixelFormat.dwRGBBitCount, DWORD(C.Bits));
        EXPECT_EQ(Got.ddpfPixelFormat.dwFlags, C.Flags);
        EXPECT_EQ(Got.ddpfPixelFormat.dwRBitMask, C.RedMask);
        // The pitch may be padded, so only a lower bound is checked: five pixels need 15 bytes at
        // 24 bits and 20 at 32.
        EXPECT_GE(Got.lPitch, 5 * C.Bits / 8);
    }
}

TEST_F(SurfaceTest, VideoMemoryRunsOutAndSystemMemoryTakesOver) {
    // Exactly the 40000 bytes of First, so nothing is left for even a small surface.
    TestHooks::SetVideoMemoryBudget(100 * 100 * 4);
    auto First = MakeSurface(100, 100, Formats[4]);
    ASSERT_TRUE(First);
    EXPECT_EQ(TestHooks::VideoMemoryUsed(), 100u * 100u * 4u);

    DDSURFACEDESC2 D;
    D.dwSize = DDSURFACEDESC2_SIZE;
    D.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    D.dwWidth = 10;
    D.dwHeight = 10;
    D.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    ComPtr<IDirectDrawSurface7> Second;
    // A request without memory flags reports the full video memory and is not moved to system
    // memory silently. The caller has to ask for that, as the next step does.
    EXPECT_EQ(DD->CreateSurface(&D, Second.ReleaseAndGetAddressOf(), nullptr),
              DDERR_OUTOFVIDEOMEMORY);
    D.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
    ASSERT_EQ(DD->CreateSurface(&D, Second.ReleaseAndGetAddressOf(), nullptr), DD_OK);

    // Where each one lies, through the version-1 description too.
    ComPtr<IDirectDrawSurface> Old;
    ASSERT_EQ(First.As(IID_IDirectDrawSurface, Old), DD_OK);
    DDSURFACEDESC D1;
    D1.dwSize = DDSURFACEDESC_SIZE;
    ASSERT_EQ(Old->GetSurfaceDesc(&D1), DD_OK);
    // First was made without a memory flag; its description names the memory it was actually
    // placed in.
    EXPECT_EQ(D1.ddsCaps.dwCaps & (DDSCAPS_VIDEOMEMORY | DDSCAPS_SYSTEMMEMORY),
              DDSCAPS_VIDEOMEMORY);
    DDSCAPS2 Caps;
    ASSERT_EQ(Second->GetCaps(&Caps), DD_OK);
    EXPECT_EQ(Caps.dwCaps & (DDSCAPS_VIDEOMEMORY | DDSCAPS_SYSTEMMEMORY), DDSCAPS_SYSTEMMEMORY);

    // Old is a second reference to the same surface, so the memory comes back only when both are
    // gone. Second still exists, and the count of 0 shows that system memory is not charged to the
    // budget.
    First.Reset();
    Old.Reset();
    EXPECT_EQ(TestHooks::VideoMemoryUsed(), 0u);
}

TEST_F(SurfaceTest, LockIsRefusedWhileLocked) {
    auto S = MakeSurface(8, 6, Formats[4]);
    DDSURFACEDESC2 D;
    D.dwSize = DDSURFACEDESC2_SIZE;
    EXPECT_EQ(S->Unlock(nullptr), DDERR_NOTLOCKED);
    // Columns 2 to 4 and rows 3 to 5; right and bottom are exclusive.
    const Win::TRect Part{2, 3, 5, 6};
    ASSERT_EQ(S->Lock(&Part, &D, DDLOCK_WAIT, nullptr), DD_OK);
    // lpSurface points to the top left corner of the locked part, so index 0 is pixel (2, 3) of
    // the surface, which is read back below.
    static_cast<uint32_t*>(D.lpSurface)[0] = 0x123456;
    DDSURFACEDESC2 Again;
    Again.dwSize = DDSURFACEDESC2_SIZE;
    // A second lock is refused while the first is held, here for the whole surface. A device
    // context is refused for the same reason.
    EXPECT_EQ(S->Lock(nullptr, &Again, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    HDC DC = nullptr;
    EXPECT_EQ(S->GetDC(&DC), DDERR_SURFACEBUSY);
    ASSERT_EQ(S->Unlock(nullptr), DD_OK);
    EXPECT_EQ(ReadPixel(S.Get(), 2, 3), 0x123456u);

    // The right edge of 9 is past the width of 8. The rectangle is refused and not clipped.
    const Win::TRect Outside{2, 3, 9, 6};
    EXPECT_EQ(S->Lock(&Outside, &D, DDLOCK_WAIT, nullptr), DDERR_INVALIDRECT);
    // The size of the version-1 description is not accepted by the version-7 interface.
    D.dwSize = DDSURFACEDESC_SIZE;
    EXPECT_EQ(S->Lock(nullptr, &D, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
}

TEST_F(SurfaceTest, DrawingThroughTheDCShowsThroughLock) {
    // 32 bits: the colour itself; 8 bits: the nearest entry of the surface's palette.
    auto True = MakeSurface(8, 8, Formats[4]);
    auto Indexed = MakeSurface(8, 8, Formats[0]);
    // All entries but 7 are black, so the brush colour has one exact match and the expected index
    // is certain.
    std::array<PALETTEENTRY, 256> Entries{};
    Entries[7] = PALETTEENTRY{10, 200, 30, 0};
    ComPtr<IDirectDrawPalette> Palette;
    ASSERT_EQ(DD->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, Entries.data(),
                                Palette.ReleaseAndGetAddressOf(), nullptr),
              DD_OK);
    ASSERT_EQ(Indexed->SetPalette(Palette.Get()), DD_OK);
    // Win::RGB keeps red in the low byte, while the 32-bit surface has it in bits 16 to 23.
    // RGB(10, 200, 30) therefore reads back as 0x0AC81E.
    struct TCase {
        IDirectDrawSurface7* Surface;
        uint32_t Expected;
    } Cases[] = {{True.Get(), 0x0AC81Eu}, {Indexed.Get(), 7u}};
    for (const TCase& C : Cases) {
        HDC DC = nullptr;
        ASSERT_EQ(C.Surface->GetDC(&DC), DD_OK);
        HDC Second = nullptr;
        // One device context at a time, and Lock is refused as well while it is out.
        EXPECT_EQ(C.Surface->GetDC(&Second), DDERR_DCALREADYCREATED);
        DDSURFACEDESC2 D;
        D.dwSize = DDSURFACEDESC2_SIZE;
        EXPECT_EQ(C.Surface->Lock(nullptr, &D, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
        Win::HBRUSH Brush = Win::CreateSolidBrush(Win::RGB(10, 200, 30));
        // FillRect leaves out the right and bottom edges: (3, 4) is the last pixel filled and (4,
        // 4) stays 0.
        const Win::RECT R{1, 2, 4, 5};
        Win::FillRect(DC, &R, Brush);
        Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(Brush));
        // A refused release leaves the context valid, so the real one can still be released next.
        EXPECT_EQ(C.Surface->ReleaseDC(nullptr), DDERR_INVALIDPARAMS);
        ASSERT_EQ(C.Surface->ReleaseDC(DC), DD_OK);
        // ReadPixel locks the surface, which works only because the context has been released.
        EXPECT_EQ(ReadPixel(C.Surface, 1, 2), C.Expected);
        EXPECT_EQ(ReadPixel(C.Surface, 3, 4), C.Expected);
        EXPECT_EQ(ReadPixel(C.Surface, 4, 4), 0u);
    }
}

TEST_F(SurfaceTest, LostSurfacesRestoreOnlyInTheirMode) {
    auto S = MakeSurface(8, 8, Formats[4]);
    auto Primary = MakePrimary();
    // Checked first so that the loss reported below is known to come from the hook.
    EXPECT_EQ(S->IsLost(), DD_OK);
    TestHooks::LoseAllSurfaces();
    DDSURFACEDESC2 D;
    D.dwSize = DDSURFACEDESC2_SIZE;
    HDC DC = nullptr;
    // Every way to reach the pixels reports the loss, not just IsLost, so a caller may learn of it
    // from any of them.
    EXPECT_EQ(S->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(S->Lock(nullptr, &D, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(S->GetDC(&DC), DDERR_SURFACELOST);
    EXPECT_EQ(S->Restore(), DD_OK);
    EXPECT_EQ(S->IsLost(), DD_OK);

    // A mode change loses everything; surfaces come back only once the mode is back.
    ASSERT_EQ(DD->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
    EXPECT_EQ(S->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(Primary->IsLost(), DDERR_SURFACELOST);
    // S has a 32-bit format of its own and does not follow the display, yet it is still bound to
    // the mode it was made in.
    EXPECT_EQ(S->Restore(), DDERR_WRONGMODE);
    EXPECT_EQ(Primary->Restore(), DDERR_WRONGMODE);
    ASSERT_EQ(DD->RestoreDisplayMode(), DD_OK);
    // Going back to the earlier mode does not revive surfaces by itself; each one needs its own
    // Restore.
    EXPECT_EQ(S->Restore(), DD_OK);
    EXPECT_EQ(Primary->Restore(), DD_OK);
    EXPECT_EQ(Primary->IsLost(), DD_OK);
}

// Records what the screen tells its listeners.
struct TScreenRecorder final : Host::TScreenListener {
    // Registration lasts exactly as long as the object, so the screen never keeps a pointer to a
    // recorder that has gone out of scope.
    TScreenRecorder() { Host::Screen().AddListener(this); }
    ~TScreenRecorder() { Host::Screen().RemoveListener(this); }
    void ScreenPixelsChanged(const Win::TRect& R) override { Rects.push_back(R); }
    void ScreenPaletteChanged() override { ++PaletteChanges; }
    // Changed areas in the order reported; the tests read the last one to check the most recent
    // write.
    std::vector<Win::TRect> Rects;
    int PaletteChanges = 0;
};

// Reads the host screen's buffer directly and not through a surface, so it shows what really
// arrived on the screen. The copy starts from a zero value, which leaves bytes beyond the pixel's
// depth at 0.
uint32_t ScreenPixel(int32_t X, int32_t Y) {
    const Host::TPixelBuffer& B = Host::Screen().Buffer();
    uint32_t V = 0;
    std::memcpy(&V, B.Row(Y) + X * (B.BitCount / 8), size_t(B.BitCount / 8));
    return V;
}

TEST_F(SurfaceTest, WritesToThePrimaryReachTheScreen) {
    auto Primary = MakePrimary();
    // Made after the primary, so that nothing its creation may report is counted.
    TScreenRecorder Recorder;
    DDBLTFX FX = BltFX();
    FX.dwFillColor = 0x00FF00;
    const Win::TRect R{10, 20, 30, 25};
    ASSERT_EQ(Primary->Blt(&R, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &FX), DD_OK);
    // (10, 20) is the first pixel of the fill, and (30, 20) lies just outside because the right
    // edge is exclusive.
    EXPECT_EQ(ScreenPixel(10, 20), 0x00FF00u);
    EXPECT_EQ(ScreenPixel(30, 20), 0u);
    // One fill must give one report with exactly its rectangle, neither the whole screen nor a
    // report for each row.
    ASSERT_EQ(Recorder.Rects.size(), 1u);
    EXPECT_EQ(Recorder.Rects[0], R);

    const Win::TRect Dot{5, 6, 6, 7};
    DDSURFACEDESC2 D;
    D.dwSize = DDSURFACEDESC2_SIZE;
    ASSERT_EQ(Primary->Lock(&Dot, &D, DDLOCK_WAIT, nullptr), DD_OK);
    *static_cast<uint32_t*>(D.lpSurface) = 0xABCDEF;
    // The pixels are written between Lock and Unlock without the surface's knowledge, so the
    // rectangle given to Lock is what is reported as changed.
    ASSERT_EQ(Primary->Unlock(nullptr), DD_OK);
    EXPECT_EQ(ScreenPixel(5, 6), 0xABCDEFu);
    EXPECT_EQ(Recorder.Rects.back(), Dot);

    HDC DC = nullptr;
    ASSERT_EQ(Primary->GetDC(&DC), DD_OK);
    Win::HBRUSH Brush = Win::CreateSolidBrush(Win::RGB(0, 0, 255));
    const Win::RECT Box{100, 100, 102, 103};
    Win::FillRect(DC, &Box, Brush);
    Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(Brush));
    ASSERT_EQ(Primary->ReleaseDC(DC), DD_OK);
    EXPECT_EQ(ScreenPixel(101, 102), 0x0000FFu);
    // The context covers the whole surface, yet only the box that was drawn is reported.
    EXPECT_EQ(Recorder.Rects.back(), Box);

    // One primary at a time.
    DDSURFACEDESC2 P;
    P.dwSize = DDSURFACEDESC2_SIZE;
    P.dwFlags = DDSD_CAPS;
    P.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    ComPtr<IDirectDrawSurface7> Second;
    // Refused because Primary is still held.
    EXPECT_EQ(DD->CreateSurface(&P, Second.ReleaseAndGetAddressOf(), nullptr),
              DDERR_PRIMARYSURFACEALREADYEXISTS);
}

TEST_F(SurfaceTest, PaletteOfAnEightBitPrimaryIsTheScreensPalette) {
    // The mode has to be set before the primary is made, since the primary takes the display's
    // format and would lose its pixels in a later change.
    ASSERT_EQ(DD->SetDisplayMode(640, 480, 8, 0, 0), DD_OK);
    auto Primary = MakePrimary();
    // Made with an explicit 32-bit format, so it has no palette even though the display is in 8
    // bits.
    auto Deep = MakeSurface(4, 4, Formats[4]);
    std::array<PALETTEENTRY, 256> Entries{};
    Entries[15] = PALETTEENTRY{1, 2, 3, 0};
    ComPtr<IDirectDrawPalette> Palette;
    ASSERT_EQ(
        DD->CreatePalette(DDPCAPS_8BIT, Entries.data(), Palette.ReleaseAndGetAddressOf(), nullptr),
        DD_OK);
    TScreenRecorder Recorder;
    ASSERT_EQ(Primary->SetPalette(Palette.Get()), DD_OK);
    EXPECT_EQ(Host::Screen().Palette()[15], Entries[15]);
    const PALETTEENTRY Changed{9, 8, 7, 0};
    // The palette stays connected to the primary: changing an entry later reaches the screen
    // without another SetPalette.
    ASSERT_EQ(Palette->SetEntries(0, 15, 1, &Changed), DD_OK);
    EXPECT_EQ(Host::Screen().Palette()[15], Changed);
    // One report for attaching the palette and one for changing its entry.
    EXPECT_EQ(Recorder.PaletteChanges, 2);

    PALETTEENTRY Read[2];
    ASSERT_EQ(Palette->GetEntries(0, 14, 2, Read), DD_OK);
    // Reading starts at entry 14, so entry 15 is the second of the two.
    EXPECT_EQ(Read[1], Changed);
    // Entries 255 and 256 are asked for, and the last index is 255. The call is refused as a
    // whole.
    EXPECT_EQ(Palette->SetEntries(0, 255, 2, Read), DDERR_INVALIDPARAMS);
    EXPECT_EQ(Deep->SetPalette(Palette.Get()), DDERR_NOTPALETTIZED);
    ComPtr<IDirectDrawPalette> Got;
    ASSERT_EQ(Primary->GetPalette(Got.ReleaseAndGetAddressOf()), DD_OK);
    EXPECT_EQ(Got.Get(), Palette.Get());
}

TEST_F(SurfaceTest, FlippingChainTradesPixelsWithTheScreen) {
    const HWND Window = reinterpret_cast<HWND>(uintptr_t(0x1000));
    // A flipping chain needs exclusive mode; without it, creation gives DDERR_NOEXCLUSIVEMODE.
    ASSERT_EQ(
        DD->SetCooperativeLevel(Window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWMODEX),
        DD_OK);
    ASSERT_EQ(DD->SetDisplayMode(320, 240, 16, 0, 0), DD_OK);
    DDSURFACEDESC2 D;
    D.dwSize = DDSURFACEDESC2_SIZE;
    // No size is given: the whole chain takes that of the display, as the back buffer's width of
    // 320 confirms.
    D.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    D.dwBackBufferCount = 1;
    D.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    ComPtr<IDirectDrawSurface7> Front;
    ASSERT_EQ(DD->CreateSurface(&D, Front.ReleaseAndGetAddressOf(), nullptr), DD_OK);
    DDSCAPS2 Caps;
    Caps.dwCaps = DDSCAPS_BACKBUFFER;
    ComPtr<IDirectDrawSurface7> Back;
    // The back buffer is made together with the front, so it is fetched by its caps and not
    // created on its own.
    ASSERT_EQ(Front->GetAttachedSurface(&Caps, Back.ReleaseAndGetAddressOf()), DD_OK);
    DDSURFACEDESC2 BackDesc;
    BackDesc.dwSize = DDSURFACEDESC2_SIZE;
    ASSERT_EQ(Back->GetSurfaceDesc(&BackDesc), DD_OK);
    EXPECT_EQ(BackDesc.dwWidth, 320u);
    EXPECT_NE(BackDesc.ddsCaps.dwCaps & DDSCAPS_BACKBUFFER, 0u);

    DDBLTFX FX = BltFX();
    FX.dwFillColor = 0x1234;
    ASSERT_EQ(Back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &FX), DD_OK);
    // Filling the back buffer must not touch the screen before a flip.
    EXPECT_EQ(ScreenPixel(319, 239), 0u);
    {
        // The flip shows the frame before it returns, at the vertical blank; without the wait
        // when told not to wait.
        TRecordingBackend Recording(Win::Point(319, 239));
        // The backend is told to watch the last pixel of the 320x240 mode, which is the one
        // compared after each present.
        ASSERT_EQ(Front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
        EXPECT_EQ(Recording.Calls, "wait present");
        ASSERT_EQ(Recording.Shown.size(), 1u);
        EXPECT_NE(Recording.Shown[0], 0u); // the new frame, not the black one before
        EXPECT_EQ(Recording.Shown[0], Host::THeadlessBackend::ScreenPixel(319, 239));
        EXPECT_EQ(ScreenPixel(319, 239), 0x1234u);
        // With two buffers the next flip brings back the old black front, so the second frame
        // shown is 0. DDFLIP_NOVSYNC adds a present without a wait.
        ASSERT_EQ(Front->Flip(nullptr, DDFLIP_NOVSYNC), DD_OK);
        EXPECT_EQ(Recording.Calls, "wait present present");
        EXPECT_EQ(Recording.Shown[1], 0u);
        // A third flip leaves the frame in front again, as the checks below expect.
        ASSERT_EQ(Front->Flip(nullptr, DDFLIP_NOVSYNC), DD_OK);
    }
    // After three flips the filled frame is in front and the black one is behind it.
    EXPECT_EQ(ReadPixel(Back.Get(), 319, 239), 0u);
    // Only the front of the chain can be flipped.
    EXPECT_EQ(Back->Flip(nullptr, DDFLIP_WAIT), DDERR_NOTFLIPPABLE);

    // After a loss, restoring the front restores the whole chain: the back buffer draws and
    // flips again.
    TestHooks::LoseAllSurfaces();
    EXPECT_EQ(Back->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(Front->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACELOST);
    ASSERT_EQ(Front->Restore(), DD_OK);
    EXPECT_EQ(Back->IsLost(), DD_OK);
    // A colour not used before, so pixels left from an earlier flip cannot pass for the new frame.
    FX.dwFillColor = 0x4321;
    ASSERT_EQ(Back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &FX), DD_OK);
    ASSERT_EQ(Front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(ScreenPixel(0, 0), 0x4321u);
}

TEST_F(SurfaceTest, DuplicatesShareThePixels) {
    auto S = MakeSurface(4, 4, Formats[3]);
    const DDCOLORKEY K = Key(3);
    // The key is set before the surface is duplicated, and the duplicate is expected to have it.
    ASSERT_EQ(S->SetColorKey(DDCKEY_SRCBLT, &K), DD_OK);
    ComPtr<IDirectDrawSurface7> Dup;
    ASSERT_EQ(DD->DuplicateSurface(S.Get(), Dup.ReleaseAndGetAddressOf()), DD_OK);
    // Painted only after the duplicate exists. Its pixel (3, 2) reading 3 + 10 * 2 = 23 shows
    // shared pixels, where a copy would still hold the old ones.
    Paint(S.Get(), [](int32_t X, int32_t Y) { return uint32_t(X + 10 * Y); });
    EXPECT_EQ(ReadPixel(Dup.Get(), 3, 2), 23u);
    DDCOLORKEY Got;
    ASSERT_EQ(Dup->GetColorKey(DDCKEY_SRCBLT, &Got), DD_OK);
    EXPECT_EQ(Got.dwColorSpaceLowValue, 3u);
    DDSURFACEDESC2 D;
    D.dwSize = DDSURFACEDESC2_SIZE;
    ASSERT_EQ(S->Lock(nullptr, &D, DDLOCK_WAIT, nullptr), DD_OK);
    // The lock belongs to the shared pixels, so holding it through one surface blocks the other.
    EXPECT_EQ(Dup->Lock(nullptr, &D, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    S->Unlock(nullptr);
    auto Primary = MakePrimary();
    // Asking for the result slot releases the earlier duplicate first; the primary is then refused
    // as a source.
    EXPECT_EQ(DD->DuplicateSurface(Primary.Get(), Dup.ReleaseAndGetAddressOf()),
              DDERR_CANTDUPLICATE);
}

TEST_F(SurfaceTest, ZBuffersAttachToSurfacesOfTheirSize) {
    auto S = MakeSurface(16, 8, Formats[4]);
    DDSURFACEDESC2 D;
    D.dwSize = DDSURFACEDESC2_SIZE;
    D.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_ZBUFFERBITDEPTH;
    D.dwWidth = 16;
    D.dwHeight = 8;
    D.dwZBufferBitDepth = 16;
    D.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY;
    ComPtr<IDirectDrawSurface7> Z;
    ASSERT_EQ(DD->CreateSurface(&D, Z.ReleaseAndGetAddressOf(), nullptr), DD_OK);
    auto Other = MakeSurface(4, 4, Formats[4]);
    // The 16x8 depth buffer does not fit a 4x4 surface. The refusal leaves it free to be attached
    // to S next.
    EXPECT_EQ(Other->AddAttachedSurface(Z.Get()), DDERR_CANNOTATTACHSURFACE);
    ASSERT_EQ(S->AddAttachedSurface(Z.Get()), DD_OK);
    EXPECT_EQ(S->AddAttachedSurface(Z.Get()), DDERR_SURFACEALREADYATTACHED);
    DDSCAPS2 Caps;
    Caps.dwCaps = DDSCAPS_ZBUFFER;
    ComPtr<IDirectDrawSurface7> Found;
    ASSERT_EQ(S->GetAttachedSurface(&Caps, Found.ReleaseAndGetAddressOf()), DD_OK);
    // The attached object itself comes back, not a copy or a new wrapper.
    EXPECT_EQ(Found.Get(), Z.Get());
    ASSERT_EQ(S->DeleteAttachedSurface(0, Z.Get()), DD_OK);
    // Detaching works once. From then on the depth buffer is neither removable nor found, though Z
    // still holds it.
    EXPECT_EQ(S->DeleteAttachedSurface(0, Z.Get()), DDERR_SURFACENOTATTACHED);
    EXPECT_EQ(S->GetAttachedSurface(&Caps, Found.ReleaseAndGetAddressOf()), DDERR_NOTFOUND);
}

// Goes from version 7 to 1, 4 and back to 7 and must end on the same pointer; an interface of
// another kind of object is refused.
TEST_F(SurfaceTest, EveryInterfaceVersionIsTheSameSurface) {
    auto S = MakeSurface(4, 4, Formats[4]);
    ComPtr<IDirectDrawSurface> V1;
    ComPtr<IDirectDrawSurface4> V4;
    ComPtr<IDirectDrawSurface7> V7;
    ASSERT_EQ(S.As(IID_IDirectDrawSurface, V1), DD_OK);
    ASSERT_EQ(V1.As(IID_IDirectDrawSurface4, V4), DD_OK);
    ASSERT_EQ(V4.As(IID_IDirectDrawSurface7, V7), DD_OK);
    EXPECT_EQ(V7.Get(), S.Get());
    ComPtr<IDirectDrawPalette> NotASurface;
    EXPECT_EQ(S.As(IID_IDirectDrawPalette, NotASurface), E_NOINTERFACE);
    DDSURFACEDESC D;
    // The version-1 interface takes the older, smaller description and checks its size
    // accordingly.
    D.dwSize = DDSURFACEDESC_SIZE;
    ASSERT_EQ(V1->Lock(nullptr, &D, DDLOCK_WAIT, nullptr), DD_OK);
    *static_cast<uint32_t*>(D.lpSurface) = 77;
    // Version 1 unlocks by the pointer that Lock returned, whereas version 7 takes a rectangle.
    // The value is then read through version 7, which shows that both reach the same pixels.
    ASSERT_EQ(V1->Unlock(D.lpSurface), DD_OK);
    EXPECT_EQ(ReadPixel(S.Get(), 0, 0), 77u);
}

} // namespace
} // namespace DDrawTest
