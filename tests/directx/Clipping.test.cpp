// Blits onto the primary surface through a clipper bound to a window: only the window's client
// area on the screen changes, whatever side the blit reaches over.
#include "DDrawFixture.h"

#include <flipbook/platform/windows/User.h>

#include <cstddef>
#include <string>
#include <vector>

namespace DDrawTest {
namespace {

// The windows matter here only for where they lie, whether they show and what covers them, so each
// message goes to the default handler.
Win::LRESULT PlainWindowProc(HWND W, Win::UINT Msg, Win::WPARAM WP, Win::LPARAM LP) {
    return Win::DefWindowProcA(W, Msg, WP, LP);
}

// Reads the host screen's buffer directly and not through a surface, so a test sees what really
// reached the screen. V starts at 0 because at 1, 2 or 3 bytes a pixel the copy fills only its low
// bytes.
uint32_t ScreenPixel(int32_t X, int32_t Y) {
    const int32_t Bytes = Host::Screen().BitCount() / 8;
    uint32_t V = 0;
    std::memcpy(&V, Host::Screen().Buffer().Row(Y) + X * Bytes, size_t(Bytes));
    return V;
}

// Format() is virtual so that SetUp can be shared: a derived fixture changes the depth of the
// screen and the source together, and the blits never mix pixel formats.
class ClipperTest : public TDDrawTest {
protected:
    // The screen's depth, and the format of the source surface that goes with it.
    virtual const TFormat& Format() const { return Formats[4]; }

    void SetUp() override {
        TDDrawTest::SetUp();
        ASSERT_TRUE(Host::Screen().SetDisplayMode(Host::TVirtualScreen::DefaultWidth,
                                                  Host::TVirtualScreen::DefaultHeight,
                                                  int32_t(Format().BitCount)));
        Win::WNDCLASSA Class;
        Class.lpfnWndProc = PlainWindowProc;
        Class.lpszClassName = "ClipperTestWindow";
        Win::RegisterClassA(&Class);
        // A parent popup whose client area cuts its child on the right.
        Parent = Win::CreateWindowExA(0, "ClipperTestWindow", "", Win::WS_POPUP | Win::WS_VISIBLE,
                                      100, 50, 60, 200, nullptr, nullptr, nullptr, nullptr);
        // A child is placed relative to its parent's client area: 100 + 10 and 50 + 20 put it at
        // (110, 70), and 40 x 30 pixels end it at (150, 100). The parent reaches to 160, so it
        // cuts nothing until a test moves the child.
        Child = Win::CreateWindowExA(0, "ClipperTestWindow", "", Win::WS_CHILD | Win::WS_VISIBLE,
                                     10, 20, 40, 30, Parent, nullptr, nullptr, nullptr);
        ASSERT_NE(Child, nullptr);
        Primary = MakePrimary();
        ASSERT_EQ(DD->CreateClipper(0, Clipper.ReleaseAndGetAddressOf(), nullptr), DD_OK);
        ASSERT_EQ(Clipper->SetHWnd(0, Child), DD_OK);
        ASSERT_EQ(Primary->SetClipper(Clipper.Get()), DD_OK);
        Source = MakeSurface(100, 80, Format());
        // The source is 100 pixels wide, so Y * 100 + X gives each pixel its own value, and the
        // added 0x100000 keeps all of them apart from the blank screen's 0.
        Paint(Source.Get(), [](int32_t X, int32_t Y) { return 0x100000u + uint32_t(Y * 100 + X); });
    }
    // Destroying the parent takes the child with it, and both must be gone before their class can
    // be unregistered. The COM pointers are released before the base fixture ends.
    void TearDown() override {
        Win::DestroyWindow(Parent);
        Win::UnregisterClassA("ClipperTestWindow", nullptr);
        Source.Reset();
        Clipper.Reset();
        Primary.Reset();
        TDDrawTest::TearDown();
    }

    HWND Parent = nullptr;
    HWND Child = nullptr;
    ComPtr<IDirectDrawSurface7> Primary;
    ComPtr<IDirectDrawClipper> Clipper;
    ComPtr<IDirectDrawSurface7> Source;
};

TEST_F(ClipperTest, BlitsStayInsideTheWindow) {
    // The child's client area lies at (110, 70)-(150, 100) on the screen.
    const Win::TRect Over{80, 40, 180, 120}; // past every side of it
    DDBLTFX FX = BltFX();
    for (const DWORD Flags : {DWORD(DDBLT_WAIT), DWORD(DDBLT_WAIT | DDBLT_DDFX)}) {
        SCOPED_TRACE(Flags);
        Host::Screen().Reset();
        FX.dwDDFX = (Flags & DDBLT_DDFX) != 0 ? DDBLTFX_MIRRORLEFTRIGHT : 0;
        ASSERT_EQ(Primary->Blt(&Over, Source.Get(), nullptr, Flags, &FX), DD_OK);
        // The scan goes 10 pixels beyond the blit's rectangle on each side, so a write outside the
        // rectangle shows as well as one outside the window.
        for (int32_t Y = 30; Y < 130; ++Y)
            for (int32_t X = 70; X < 190; ++X) {
                const bool Inside = X >= 110 && X < 150 && Y >= 70 && Y < 100;
                // The rectangle is as large as the source, so nothing is scaled. Screen column 110
                // takes source column 30 when straight and 99 - 30 = 69 when mirrored; column 149
                // takes 69 and 30. The window cuts 30 columns from either side, so both passes use
                // columns 30 to 69.
                const int32_t SX = FX.dwDDFX != 0 ? 99 - (X - 80) : X - 80;
                const uint32_t Want = Inside ? 0x100000u + uint32_t((Y - 40) * 100 + SX) : 0u;
                ASSERT_EQ(ScreenPixel(X, Y), Want) << X << ", " << Y;
            }
    }
}

TEST_F(ClipperTest, TheParentCutsItsChildAndHiddenWindowsGetNothing) {
    // The child now spans 140 to 180 on the screen but its parent ends at 160, which leaves (140,
    // 70)-(160, 100) to draw on.
    Win::MoveWindow(Child, 40, 20, 40, 30, Win::FALSE); // now past the parent's right edge
    DDBLTFX FX = BltFX();
    FX.dwFillColor = 0xFFFFFF;
    ASSERT_EQ(Primary->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &FX), DD_OK);
    // The first and last visible pixels, then the neighbours just past the right and left edges.
    // Column 160 still belongs to the child's own rectangle, so only the parent's cut keeps it at
    // 0.
    EXPECT_EQ(ScreenPixel(140, 70), 0xFFFFFFu);
    EXPECT_EQ(ScreenPixel(159, 99), 0xFFFFFFu);
    EXPECT_EQ(ScreenPixel(160, 70), 0u);
    EXPECT_EQ(ScreenPixel(139, 70), 0u);

    Host::Screen().Reset();
    // Only the parent is hidden, yet the child disappears with it. A blit with nothing left to
    // draw on still succeeds.
    Win::ShowWindow(Parent, Win::SW_HIDE);
    ASSERT_EQ(Primary->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &FX), DD_OK);
    EXPECT_EQ(ScreenPixel(140, 70), 0u);
}

// A window over the middle of the child: blits and fills go round it, whatever path they take,
// and the clip list names the pieces.
TEST_F(ClipperTest, AWindowOnTopKeepsItsPixels) {
    // The child's client area is (110, 70)-(150, 100); the cover takes (120, 75)-(130, 95).
    const HWND Cover =
        Win::CreateWindowExA(0, "ClipperTestWindow", "", Win::WS_POPUP | Win::WS_VISIBLE, 120, 75,
                             10, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(Cover, nullptr);
    auto Shows = [](int32_t X, int32_t Y) {
        const bool InChild = X >= 110 && X < 150 && Y >= 70 && Y < 100;
        const bool InCover = X >= 120 && X < 130 && Y >= 75 && Y < 95;
        return InChild && !InCover;
    };
    struct TCase {
        const char* Name;
        Win::TRect Dest, Src;
        DWORD Flags, FX;
    };
    // Each destination reaches 10 pixels past the child on every side, so the outer edges and the
    // cover both cut it. The second case doubles 30 x 25 source pixels to 60 x 50.
    const TCase Cases[] = {
        {"a copy", {100, 60, 160, 110}, {0, 0, 60, 50}, DDBLT_WAIT, 0},
        {"a stretched copy", {100, 60, 160, 110}, {0, 0, 30, 25}, DDBLT_WAIT, 0},
        {"a mirrored copy",
         {100, 60, 160, 110},
         {0, 0, 60, 50},
         DDBLT_WAIT | DDBLT_DDFX,
         DDBLTFX_MIRRORLEFTRIGHT},
        {"a fill", {100, 60, 160, 110}, {}, DDBLT_COLORFILL, 0},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Host::Screen().Reset();
        DDBLTFX FX = BltFX();
        FX.dwDDFX = C.FX;
        FX.dwFillColor = 0xABCDEF;
        Win::TRect Dest = C.Dest, Src = C.Src;
        const bool Fill = (C.Flags & DDBLT_COLORFILL) != 0;
        ASSERT_EQ(
            Primary->Blt(&Dest, Fill ? nullptr : Source.Get(), Fill ? nullptr : &Src, C.Flags, &FX),
            DD_OK);
        int Wrong = 0;
        for (int32_t Y = 50; Y < 120; ++Y)
            for (int32_t X = 90; X < 170; ++X) {
                // Source values start at 0x100000 and the fill is 0xABCDEF, so any pixel that is
                // not 0 was drawn. This checks which pixels change, not which source pixel they
                // take.
                const bool Changed = ScreenPixel(X, Y) != 0;
                // Wrong goes up only on a mismatch, and only the first three are reported in
                // detail; the total is checked after the scan.
                if (Changed != Shows(X, Y) && ++Wrong <= 3)
                    ADD_FAILURE() << "at " << X << ", " << Y << ": " << ScreenPixel(X, Y);
            }
        EXPECT_EQ(Wrong, 0);
    }

    DWORD Size = 0;
    // Without a buffer the call only reports the bytes needed. The call that must fail gets its
    // own variable, so Size keeps the right count for the one after it.
    ASSERT_EQ(Clipper->GetClipList(nullptr, nullptr, &Size), DD_OK);
    std::vector<uint8_t> Bytes(Size);
    auto* List = reinterpret_cast<RGNDATA*>(Bytes.data());
    DWORD TooSmall = Size - 1;
    EXPECT_EQ(Clipper->GetClipList(nullptr, List, &TooSmall), DDERR_REGIONTOOSMALL);
    ASSERT_EQ(Clipper->GetClipList(nullptr, List, &Size), DD_OK);
    EXPECT_EQ(List->rdh.iType, RDH_RECTANGLES);
    // The cover lies wholly inside the child, which leaves a band above it, a piece on either side
    // and a band below: 200 + 200 + 400 + 200 = 1000 pixels, the area summed below.
    EXPECT_EQ(List->rdh.nCount, 4u);
    EXPECT_EQ(List->rdh.rcBound, (Win::TRect{110, 70, 150, 100}));
    int64_t Area = 0;
    for (DWORD I = 0; I < List->rdh.nCount; ++I) {
        Win::TRect R;
        // Buffer is an array of plain bytes, so each rectangle is copied out instead of being read
        // through a cast pointer.
        std::memcpy(&R, List->Buffer + I * sizeof(Win::TRect), sizeof R);
        Area += int64_t(R.Width()) * R.Height();
    }
    EXPECT_EQ(Area, 40 * 30 - 10 * 20);
    // Cut to the columns before 115, the list loses the piece right of the cover. The other three
    // keep only columns 110 to 114 and are still counted separately, though they line up.
    const Win::TRect Left{0, 0, 115, 768};
    ASSERT_EQ(Clipper->GetClipList(&Left, nullptr, &Size), DD_OK);
    EXPECT_EQ(Size, offsetof(RGNDATA, Buffer) + 3 * sizeof(Win::TRect)); // the cover's left

    // A copy within the primary itself reads every source pixel before any is written.
    Host::Screen().Reset();
    Paint(Primary.Get(), [](int32_t X, int32_t Y) { return 0x100000u + uint32_t(Y * 200 + X); });
    // The target is the source moved by 5 right and 5 down, so they overlap. Pixel (115, 75) must
    // get the old value of (110, 70), which this same blit also overwrites. Columns 105 to 109 lie
    // outside the window but are still read: the clipper limits only the target.
    Win::TRect From{105, 65, 145, 95}, To{110, 70, 150, 100};
    ASSERT_EQ(Primary->Blt(&To, Primary.Get(), &From, DDBLT_WAIT, nullptr), DD_OK);
    for (int32_t Y = 70; Y < 100; ++Y)
        for (int32_t X = 110; X < 150; ++X) {
            // Pixels under the cover keep what Paint put there, as Paint is not held back by the
            // clipper and the blit is.
            const uint32_t Want = Shows(X, Y) ? 0x100000u + uint32_t((Y - 5) * 200 + X - 5)
                                              : 0x100000u + uint32_t(Y * 200 + X);
            ASSERT_EQ(ScreenPixel(X, Y), Want) << X << ", " << Y;
        }
    Win::DestroyWindow(Cover);
    // The same clipper, not bound again, now gives one rectangle: the list follows the windows as
    // they are at the time of the call.
    EXPECT_EQ(Clipper->GetClipList(nullptr, nullptr, &Size), DD_OK);
    EXPECT_EQ(Size, offsetof(RGNDATA, Buffer) + sizeof(Win::TRect));
}

// The source of the keyed blits: about a third of it is the key, the rest are values that fit
// every depth and are neither the key nor the screen's 0.
constexpr uint32_t KeyValue = 0x05;
// The other values run from 0x10 to 0xEF and so fit one byte. (1, 1) gives 3 % 3 == 0, the key;
// (2, 1) gives 4 % 3 == 1 and the value 0x10 + 11 = 0x1B.
uint32_t KeyedSourcePixel(int32_t X, int32_t Y) {
    return (X + 2 * Y) % 3 == 0 ? KeyValue : 0x10u + uint32_t(X * 3 + Y * 5) % 0xE0u;
}

class KeyedClipperTest : public ClipperTest, public ::testing::WithParamInterface<TFormat> {
protected:
    // The parameter is known before SetUp runs, so the base fixture already builds the screen and
    // the source at this depth.
    const TFormat& Format() const override { return GetParam(); }
};

// Keyed and opaque, straight and mirrored blits cut by the window on each side in turn, at every
// depth: the window's client area at (110, 70)-(150, 100) takes the source pixels (less the key's,
// when keyed) and nothing else on the screen changes.
TEST_P(KeyedClipperTest, KeyedAndMirroredBlitsAreCutByTheWindowOnEverySide) {
    Paint(Source.Get(), KeyedSourcePixel);
    const DDCOLORKEY K = Key(KeyValue);
    ASSERT_EQ(Source->SetColorKey(DDCKEY_SRCBLT, &K), DD_OK);
    struct TPlacement {
        const char* Name;
        Win::TRect Dest, Src;
    };
    const Win::TRect Part{7, 5, 27, 17}; // 20 x 12
    // Mirroring changes which part of the source survives a cut. Cut at the left, screen columns
    // 110 to 119 remain: straight they take source columns 17 to 26, mirrored 16 down to 7. The
    // last placement is cut unevenly, by 15 columns on the left and 5 on the right, so a mix-up of
    // the sides shows.
    const TPlacement Placements[] = {
        {"inside", {120, 80, 140, 92}, Part},
        {"cut at the left", {100, 80, 120, 92}, Part},
        {"cut at the right", {140, 80, 160, 92}, Part},
        {"cut at the top", {120, 64, 140, 76}, Part},
        {"cut at the bottom", {120, 94, 140, 106}, Part},
        {"past every side", {95, 62, 155, 102}, {20, 10, 80, 50}},
    };
    struct TMirror {
        const char* Name;
        DWORD FX;
    };
    const TMirror Mirrors[] = {
        {"straight", 0},
        {"mirrored left-right", DDBLTFX_MIRRORLEFTRIGHT},
        {"mirrored up-down", DDBLTFX_MIRRORUPDOWN},
        {"mirrored both ways", DDBLTFX_MIRRORLEFTRIGHT | DDBLTFX_MIRRORUPDOWN}};
    for (bool Keyed : {false, true})
        for (const TMirror& M : Mirrors)
            for (const TPlacement& P : Placements) {
                SCOPED_TRACE(::testing::Message()
                             << (Keyed ? "keyed, " : "opaque, ") << M.Name << ", " << P.Name);
                // Whatever the last case drew lies inside the window: a clipped fill clears it.
                DDBLTFX Clear = BltFX();
                Clear.dwFillColor = 0;
                ASSERT_EQ(Primary->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &Clear), DD_OK);
                DDBLTFX FX = BltFX();
                FX.dwDDFX = M.FX;
                const DWORD Flags =
                    DDBLT_WAIT | (Keyed ? DDBLT_KEYSRC : 0) | (M.FX != 0 ? DDBLT_DDFX : 0);
                Win::TRect Dest = P.Dest, Src = P.Src;
                ASSERT_EQ(Primary->Blt(&Dest, Source.Get(), &Src, Flags, &FX), DD_OK);
                int Wrong = 0;
                for (int32_t Y = 50; Y < 120; ++Y)
                    for (int32_t X = 90; X < 170; ++X) {
                        // 0 stands for a pixel left alone: outside the window, outside the
                        // destination, or under a key pixel of a keyed blit. An opaque blit must
                        // write the key's value like any other.
                        uint32_t Want = 0;
                        const bool InWindow = X >= 110 && X < 150 && Y >= 70 && Y < 100;
                        if (InWindow && X >= Dest.Left && X < Dest.Right && Y >= Dest.Top &&
                            Y < Dest.Bottom) {
                            const int32_t DX = X - Dest.Left, DY = Y - Dest.Top;
                            // Mirrored positions count back from the edge of the whole source
                            // rectangle, not of the part left after clipping.
                            const int32_t SX = (M.FX & DDBLTFX_MIRRORLEFTRIGHT) != 0
                                                   ? Src.Right - 1 - DX
                                                   : Src.Left + DX;
                            const int32_t SY = (M.FX & DDBLTFX_MIRRORUPDOWN) != 0
                                                   ? Src.Bottom - 1 - DY
                                                   : Src.Top + DY;
                            const uint32_t Value = KeyedSourcePixel(SX, SY);
                            if (!Keyed || Value != KeyValue) Want = Value;
                        }
                        if (ScreenPixel(X, Y) != Want && ++Wrong <= 3)
                            ADD_FAILURE() << "at " << X << ", " << Y << ": " << ScreenPixel(X, Y)
                                          << ", expected " << Want;
                    }
                EXPECT_EQ(Wrong, 0);
            }
}

// Each format's BitCount sets the screen's depth in SetUp, and its Name becomes the test's suffix,
// which has to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(EveryDepth, KeyedClipperTest,
                         ::testing::Values(Formats[0], Formats[1], Formats[3], Formats[4]),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
} // namespace DDrawTest
