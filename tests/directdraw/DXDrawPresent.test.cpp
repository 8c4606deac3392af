// What the blit driver puts on the screen: the back surface at the control's position, centred,
// stretched or at the top-left.
#include "common/StaticColors.h"
#include "common/RecordingBackend.h"
#include "tests/directdraw/DXDrawFixture.h"

#include <flipbook/directdraw/DXDrawDriver.h>

#include <array>

using namespace DXDraws;

namespace {

// Both colours differ from each other and from 0, which an unpainted screen pixel reads, so a
// check can tell surface, marker and bare screen apart.
constexpr uint32_t Background = 0x00102030;
constexpr uint32_t Marker = 0x00FF8040;

} // namespace

// The offsets are (100 - 313) / 2 = -106 and (100 - 265) / 2 = -82, rounded towards zero. Rounding
// down would give -107 and -83 and shift the picture by a pixel.
TEST(DXDrawDriverBlt, CenteringOffsetIsNegativeForALargerSurface) {
    Win::TRect Dest =
        TDXDrawDriverBlt::DestinationRect(Win::Point(500, 400), 100, 100, 313, 265, false, true);
    EXPECT_EQ(Dest, Win::Bounds(500 - 106, 400 - 82, 313, 265));
}

// The last two arguments are stretch and centre. With both set the control's 100 x 80 is filled;
// with neither, the surface keeps its 50 x 40 at the given point.
TEST(DXDrawDriverBlt, StretchWinsOverCentering) {
    EXPECT_EQ(TDXDrawDriverBlt::DestinationRect(Win::Point(10, 20), 100, 80, 50, 40, true, true),
              Win::Bounds(10, 20, 100, 80));
    EXPECT_EQ(TDXDrawDriverBlt::DestinationRect(Win::Point(10, 20), 100, 80, 50, 40, false, false),
              Win::Bounds(10, 20, 50, 40));
}

class DXDrawPresent : public DXDrawFixture {
protected:
    // A control of ControlW x ControlH with a SurfaceW x SurfaceH back surface filled with
    // Background and Marker at (MarkX, MarkY), presented once.
    void Present(TDXDrawOptions Options, int32_t ControlW, int32_t ControlH, int32_t SurfaceW,
                 int32_t SurfaceH, int32_t MarkX, int32_t MarkY) {
        // Shown first, so that the clipper lets the frame through; initialised by hand.
        DXDraw->SetAutoInitialize(false);
        Form->Show();
        // With AutoSize on, SetBounds would resize the surface as well, and these tests need the
        // two sizes to differ.
        DXDraw->SetAutoSize(false);
        // Set before Initialize, because most options no longer follow a new value once the
        // control is initialised.
        DXDraw->SetOptions(Options);
        DXDraw->SetBounds(8, 8, ControlW, ControlH);
        DXDraw->SetSize(SurfaceW, SurfaceH);
        DXDraw->Initialize();
        ASSERT_TRUE(DXDraw->Initialized());
        // The pixel positions in the tests are worked out from the requested size, so a surface of
        // another width would make them meaningless.
        ASSERT_EQ(DXDraw->SurfaceWidth(), SurfaceW);
        DXDraw->Surface()->Fill(Background);
        // Has to follow Fill, which would paint over it.
        DXDraw->Surface()->SetPixels(MarkX, MarkY, Marker);
        DXDraw->Flip();
    }
};

TEST_F(DXDrawPresent, CenteredSurfaceLargerThanTheControlShowsItsMiddle) {
    // The surface starts at (-106, -82) relative to the control, so its pixel (106, 82) lands
    // exactly on the control's top-left corner.
    Present({doCenter}, 100, 100, 313, 265, 106, 82);
    EXPECT_EQ(ScreenPixel(ControlLeft, ControlTop), Marker);
    EXPECT_EQ(ScreenPixel(ControlLeft + 99, ControlTop + 99), Background);
    // The clipper keeps the frame inside the control's window.
    EXPECT_NE(ScreenPixel(ControlLeft - 1, ControlTop), Background);
    // The surface would reach to -106 + 313 = 207 across and -82 + 265 = 183 down, so without
    // clipping both of these pixels would show Background.
    EXPECT_NE(ScreenPixel(ControlLeft + 100, ControlTop + 50), Background);
    EXPECT_NE(ScreenPixel(ControlLeft + 50, ControlTop + 100), Background);
}

// The margins are (100 - 50) / 2 = 25 and (100 - 40) / 2 = 30. The surface thus covers 25 to 74
// across and 30 to 69 down, and the checks sit on its corners and one pixel outside them.
TEST_F(DXDrawPresent, CenteredSurfaceSmallerThanTheControlSitsInTheMiddle) {
    Present({doCenter}, 100, 100, 50, 40, 0, 0);
    EXPECT_EQ(ScreenPixel(ControlLeft + 25, ControlTop + 30), Marker);
    EXPECT_EQ(ScreenPixel(ControlLeft + 74, ControlTop + 69), Background);
    EXPECT_NE(ScreenPixel(ControlLeft + 24, ControlTop + 30), Background);
    EXPECT_NE(ScreenPixel(ControlLeft + 75, ControlTop + 69), Background);
}

// From 50 x 50 to 100 x 100 each surface pixel becomes a 2 x 2 block, so the marker covers 0 and 1
// and ends before 2. doCenter is set as well and must have no effect.
TEST_F(DXDrawPresent, StretchedSurfaceCoversTheControl) {
    Present({doStretch, doCenter}, 100, 100, 50, 50, 0, 0);
    EXPECT_EQ(ScreenPixel(ControlLeft, ControlTop), Marker);
    EXPECT_EQ(ScreenPixel(ControlLeft + 1, ControlTop + 1), Marker);
    EXPECT_EQ(ScreenPixel(ControlLeft + 2, ControlTop + 2), Background);
    EXPECT_EQ(ScreenPixel(ControlLeft + 99, ControlTop + 99), Background);
}

TEST_F(DXDrawPresent, WithoutOptionsTheSurfaceSitsAtTheTopLeft) {
    // The marker is on the surface's last pixel, (49, 39), so finding it there shows that the
    // surface is neither moved nor scaled.
    Present({}, 100, 100, 50, 40, 49, 39);
    EXPECT_EQ(ScreenPixel(ControlLeft, ControlTop), Background);
    EXPECT_EQ(ScreenPixel(ControlLeft + 49, ControlTop + 39), Marker);
    EXPECT_NE(ScreenPixel(ControlLeft + 50, ControlTop), Background);
    EXPECT_NE(ScreenPixel(ControlLeft, ControlTop + 40), Background);
}

TEST_F(DXDrawPresent, LostSurfacesAreRestoredAndPresentationGoesOn) {
    Present({}, 313, 265, 313, 265, 0, 0);
    TDXDrawRecorder Recorder(DXDraw);
    Recorder.Clear();
    DirectX::TestHooks::LoseAllSurfaces();
    DXDraw->Flip();
    EXPECT_EQ(Recorder.Heard, TDXDrawNotifications{dnRestoreSurface});
    // The frame after the restore shows the cleared surface, the next one what was drawn.
    EXPECT_EQ(ScreenPixel(ControlLeft, ControlTop), 0u);
    // Restoring brings back the surface but not its contents, so the picture has to be drawn again
    // before the next flip.
    DXDraw->Surface()->Fill(Marker);
    DXDraw->Flip();
    EXPECT_EQ(ScreenPixel(ControlLeft + 312, ControlTop + 264), Marker);
}

// Each flip shows its frame before it returns, with one vertical-blank wait just before it when
// the control waits for the vertical blank; a repaint shows at once.
TEST_F(DXDrawPresent, EachFlipShowsItsFrameAndOnlyAWaitingOneWaitsOnce) {
    TRecordingBackend Recording(Win::Point(ControlLeft + 10, ControlTop + 10));
    Present({doWaitVBlank}, 313, 265, 313, 265, 0, 0);
    EXPECT_EQ(Recording.Calls, "wait present");
    DXDraw->Surface()->Fill(Marker);
    DXDraw->Flip();
    EXPECT_EQ(Recording.Calls, "wait present wait present");

    DXDraw->Surface()->Fill(Background);
    DXDraw->Repaint();
    EXPECT_EQ(Recording.Calls, "wait present wait present present");
    EXPECT_TRUE(DXDraw->EffectiveOptions().Contains(doWaitVBlank));
    DXDraw->SetOptions({});
    DXDraw->Flip();
    EXPECT_EQ(Recording.Calls, "wait present wait present present present");
    // What the screen held as each frame went out (as COLORREFs, blue in the high byte).
    EXPECT_EQ(Recording.Shown,
              (std::vector<Win::COLORREF>{0x302010, 0x4080FF, 0x302010, 0x302010}));
}

TEST_F(DXDrawPresent, OnTheHeadlessBackendEachFlipIsAFrameAsItHappens) {
    const Host::THeadlessBackend& Headless = Host::Headless();
    const uint64_t Frames = Headless.FramesPresented(), Waits = Headless.VerticalBlankWaits();
    Present({doWaitVBlank}, 313, 265, 313, 265, 0, 0);
    EXPECT_EQ(Headless.FramesPresented(), Frames + 1);
    EXPECT_EQ(Headless.VerticalBlankWaits(), Waits + 1);
    DXDraw->Repaint();
    EXPECT_EQ(Headless.FramesPresented(), Frames + 2);
    EXPECT_EQ(Headless.VerticalBlankWaits(), Waits + 1);
}

TEST_F(DXDrawPresent, FlipBeforeInitializeDoesNothing) {
    TRecordingBackend Recording;
    EXPECT_NO_THROW(DXDraw->Flip());
    EXPECT_EQ(Recording.Calls, "");
    EXPECT_FALSE(DXDraw->ReadyToDraw());
    EXPECT_EQ(ScreenPixel(ControlLeft, ControlTop), 0u);
}

// The 8-bit mode and the colour table are set before Present, so that initialising finds both. The
// static positions get (1, 2, 3), a value that must not reach the screen, while entry 100 gets a
// colour that must.
TEST_F(DXDrawPresent, PalettisedScreenShowsTheColorTableAroundTheStaticColours) {
    ASSERT_TRUE(Host::Screen().SetDisplayMode(640, 480, 8));
    for (const auto& [Index, Entry] : StaticColors::Entries)
        DXDraw->ColorTable[size_t(Index)] = DIB::RGBQuad(1, 2, 3);
    DXDraw->ColorTable[100] = DIB::RGBQuad(10, 20, 30);
    Present({}, 313, 265, 313, 265, 0, 0);
    const Win::PALETTEENTRY& Hundred = Host::Screen().Palette()[100];
    EXPECT_EQ((std::array<int, 3>{Hundred.peRed, Hundred.peGreen, Hundred.peBlue}),
              (std::array<int, 3>{10, 20, 30}));
    for (const auto& [Index, Entry] : StaticColors::Entries) {
        const Win::PALETTEENTRY& Shown = Host::Screen().Palette()[size_t(Index)];
        EXPECT_EQ((std::array<int, 3>{Shown.peRed, Shown.peGreen, Shown.peBlue}),
                  (std::array<int, 3>{Entry.peRed, Entry.peGreen, Entry.peBlue}))
            << "static entry " << Index << " stays";
    }
    // On an 8-bit screen a pixel is a palette index, so both the fill and the value read back are
    // 100 and not a colour.
    DXDraw->Surface()->Fill(100);
    DXDraw->Flip();
    EXPECT_EQ(ScreenPixel(ControlLeft + 3, ControlTop + 3), 100u);
}

// The palette made from a colour table: every entry whole, flags included. Without
// doAllowPalette256 the twenty static colours stand in place of the table's.
TEST(DXDrawPaletteEntries, TheStaticColoursReplaceTheTableUnlessAll256AreAllowed) {
    DIB::TRGBQuads Table;
    // Red counts up, green down and blue at half speed, so a swapped entry or channel shows up;
    // entry 100, for example, is (100, 155, 50).
    for (size_t I = 0; I < Table.size(); I++)
        Table[I] = DIB::RGBQuad(uint8_t(I), uint8_t(255 - I), uint8_t(I / 2));
    for (bool AllowPalette256 : {false, true}) {
        SCOPED_TRACE(AllowPalette256 ? "all 256 allowed" : "static colours kept");
        DIB::TPaletteEntries Entries{};
        DXDraws::MakePaletteEntries(Table, AllowPalette256, Entries);
        std::array<Win::PALETTEENTRY, 256> Want;
        for (size_t I = 0; I < Want.size(); I++)
            Want[I] = Win::PALETTEENTRY{uint8_t(I), uint8_t(255 - I), uint8_t(I / 2), 0x40};
        // Only the colours of the static positions change in the expected palette; the flags byte
        // is the same for all 256 entries.
        if (!AllowPalette256)
            for (const auto& [Index, Entry] : StaticColors::Entries)
                Want[size_t(Index)] =
                    Win::PALETTEENTRY{Entry.peRed, Entry.peGreen, Entry.peBlue, 0x40};
        for (size_t I = 0; I < Want.size(); I++)
            EXPECT_EQ(Entries[I], Want[I]) << "entry " << I;
    }
}
