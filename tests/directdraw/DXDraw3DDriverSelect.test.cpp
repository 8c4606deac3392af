// Choosing the DirectDraw driver and the display depth for full-screen hardware 3D.
#include "tests/directdraw/DXDraw3DFixture.h"

#include <flipbook/directdraw/DXDrawDisplay.h>

using namespace DXDraws;
using DirectX::DDBD_16;
using DirectX::DDBD_24;
using DirectX::DDBD_32;
using DirectX::DDBD_8;

class DXDraw3DDriverSelect : public DXDraw3DFixture {};

TEST_F(DXDraw3DDriverSelect, FindsTheAcceleratorAndADepthItRenders) {
    struct TCase {
        const char* Name;
        bool SecondDriver, HardwareDevice, SelectDriver, StartOnSecond, AllowOtherDepth;
        int32_t BitCount;
        DirectX::DWORD RenderDepths;
        bool ExpectSecond;
        int32_t ExpectedBitCount;
    };
    // A current depth that the device renders wins even over a lower one: 24 stays 24 with 16 and
    // 24 on offer. Otherwise the lowest rendered depth is expected, so 8 becomes 16, or 24 when 16
    // is not offered. Where no driver qualifies, the expected depth is the starting one.
    const TCase Cases[] = {
        {"DepthFallsBackTo16", true, true, true, false, true, 8, DDBD_16 | DDBD_24 | DDBD_32, true,
         16},
        {"DepthFallsBackTo24", true, true, true, false, true, 8, DDBD_24 | DDBD_32, true, 24},
        {"DepthFallsBackTo32", true, true, true, false, true, 16, DDBD_32, true, 32},
        {"CurrentDepthKept", true, true, true, false, true, 24, DDBD_16 | DDBD_24, true, 24},
        {"FixedDepthFits", true, true, true, false, false, 32, DDBD_16 | DDBD_32, true, 32},
        // Nothing renders at the fixed depth: no candidate, nothing changes.
        {"FixedDepthDoesNotFit", true, true, true, false, false, 8, DDBD_16 | DDBD_32, false, 8},
        {"NoHardwareDevice", true, false, true, false, true, 8, DDBD_16, false, 8},
        {"OnlyThePrimaryDriver", false, true, true, false, true, 8, DDBD_16, false, 8},
        // Without the search the current driver is looked at alone and stays.
        {"NoSearchOnTheAccelerator", true, true, false, true, true, 8, DDBD_24, true, 24},
        {"NoSearchOnThePrimaryDriver", true, true, false, false, true, 8, DDBD_24, false, 8},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // All cases share one control and the same global hooks, so each sets every input again;
        // otherwise a driver or depth chosen by the case before would leak into this one.
        DirectX::TestHooks::EnableSecondDriver(Case.SecondDriver);
        DirectX::D3DTestHooks::EnableHardwareDevice(Case.HardwareDevice);
        DirectX::D3DTestHooks::SetDeviceDepths(TDeviceKind::Hardware, Case.RenderDepths, DDBD_16);
        DXDraw->SetDriver(Case.StartOnSecond ? &DirectX::TestHooks::SecondDriverGuid : nullptr);
        DXDraw->Display()->SetBitCount(Case.BitCount);

        TDXDraw3DSetup(*DXDraw).SelectDriver3D(Case.SelectDriver, Case.AllowOtherDepth);
        if (Case.ExpectSecond) {
            // The assertion guards the dereference below; when it fails, the remaining cases do
            // not run.
            ASSERT_NE(DXDraw->Driver(), nullptr);
            EXPECT_EQ(*DXDraw->Driver(), DirectX::TestHooks::SecondDriverGuid);
        } else {
            EXPECT_EQ(DXDraw->Driver(), nullptr);
        }
        EXPECT_EQ(DXDraw->Display()->BitCount(), Case.ExpectedBitCount);
        // The temporary devices are gone.
        EXPECT_EQ(DirectX::D3DTestHooks::LiveObjects(), 0);
        EXPECT_EQ(DXDraw->DDraw(), nullptr);
    }
}

TEST_F(DXDraw3DDriverSelect, FullScreenInitializationRunsOnTheSelectedDriver) {
    EnableAccelerator();
    AskForFullScreenHardware();
    DXDraw->Initialize();
    // MadeHardwareDevice reads the version 7 device without a null check when there is no version
    // 3 device, so the test must stop here if initialization failed.
    ASSERT_TRUE(DXDraw->Initialized());
    EXPECT_NE(DXDraw->DDraw()->DriverCaps().dwCaps & DirectX::DDCAPS_3D, 0u);
    EXPECT_EQ(Host::Screen().BitCount(), 16);
    EXPECT_EQ(DXDraw->Surface()->BitCount(), 16);
    EXPECT_TRUE(MadeHardwareDevice());
    DXDraw->Finalize();

    // Windowed, nothing is selected: the primary driver, the depth as it was.
    DXDraw->SetDriver(nullptr);
    DXDraw->Display()->SetBitCount(8);
    // The accelerator is still enabled and doSelectDriver is still set, so the missing
    // doFullScreen is all that keeps the selection from running. The depth was put back to 8 to
    // make a change to 16 visible.
    DXDraw->SetOptions({do3D, doHardware, doSelectDriver});
    DXDraw->Initialize();
    ASSERT_TRUE(DXDraw->Initialized());
    EXPECT_EQ(DXDraw->Driver(), nullptr);
    EXPECT_EQ(DXDraw->Display()->BitCount(), 8);
    EXPECT_FALSE(MadeHardwareDevice());
}

TEST(DXDraw3DWeighing, LaterDriverNeedsAsMuchMemoryAndMoreCapabilities) {
    // The candidate starts zeroed, so two candidates differ only in video memory, surface
    // capabilities and the raster capabilities of lines.
    auto Driver = [](DirectX::DWORD VideoMemory, DirectX::DWORD SurfaceCaps,
                     DirectX::DWORD RasterCaps) {
        TDriver3DCandidate Candidate{};
        Candidate.DriverCaps.dwVidMemTotal = VideoMemory;
        Candidate.DriverCaps.ddsCaps.dwCaps = SurfaceCaps;
        Candidate.Device.dpcLineCaps.dwRasterCaps = RasterCaps;
        return Candidate;
    };
    const DirectX::DWORD Texture = DirectX::DDSCAPS_TEXTURE;
    const DirectX::DWORD All =
        DirectX::DDSCAPS_TEXTURE | DirectX::DDSCAPS_ZBUFFER | DirectX::DDSCAPS_MIPMAP;
    struct TCase {
        const char* Name;
        TDriver3DCandidate Selected, Later;
        bool Replaces;
    };
    // Capabilities weigh by the number of flags, not by their value: in Tie, 0x3 and 0x5 have two
    // bits each, so the earlier driver stays although 5 is larger. Equal memory is enough, as 64
    // against 64 in MoreCapabilities, but with less memory even eight raster flags do not help.
    const TCase Cases[] = {
        {"MoreCapabilities", Driver(64, Texture, 0x1), Driver(64, All, 0x1), true},
        {"MoreLineCaps", Driver(64, Texture, 0x1), Driver(128, Texture, 0x3), true},
        {"Tie", Driver(64, All, 0x3), Driver(64, All, 0x5), false},
        {"LessMemory", Driver(64, Texture, 0), Driver(32, All, 0xFF), false},
        {"FewerCapabilities", Driver(64, All, 0x3), Driver(128, Texture, 0x1), false},
        // Surface capabilities that do not count for 3D weigh nothing.
        {"OtherSurfaceCaps", Driver(64, Texture, 0),
         Driver(64, Texture | DirectX::DDSCAPS_OVERLAY, 0), false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(LaterDriverIsBetter(Case.Selected, Case.Later), Case.Replaces);
    }
}

TEST(DXDraw3DDepths, BitCountToDDBD) {
    // A depth without a flag of its own gives 0 and is not rounded to a neighbour: 15 does not
    // become DDBD_16, and -8 is not taken as 8.
    const std::pair<int32_t, DirectX::DWORD> Cases[] = {
        {1, 0x4000},   {2, 0x2000},   {4, 0x1000}, {8, DDBD_8}, {16, DDBD_16},
        {24, DDBD_24}, {32, DDBD_32}, {0, 0},      {15, 0},     {-8, 0}};
    for (auto [Bits, Flag] : Cases)
        EXPECT_EQ(BitCountToDDBD(Bits), Flag) << Bits;
}
