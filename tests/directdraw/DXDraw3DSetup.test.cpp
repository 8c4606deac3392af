// The display control's 3D set-up: which device it makes on which path, the Z-buffer, the
// retained-mode objects, what EffectiveOptions says afterwards, and the errors.
#include "tests/directdraw/DXDraw3DFixture.h"

#include <flipbook/directdraw/DXDrawDisplay.h>

using namespace DXDraws;
using DirectX::D3DTestHooks::TRetainedModeFailPoint;

// Sets options on the fixture's control, initialises it, and compares the objects it hands out and
// its EffectiveOptions with a table row or fixed values. The test hooks steer what the software
// DirectX can do and count what is still alive, so a hook has to be set before the Initialize it
// is meant to affect. Hook state outlives Finalize, so the tables that arrange failures or an
// accelerator reset it at the end of a turn and the next row starts from the defaults. The last
// two tests follow one control through resizes and a teardown split into two steps.
class DXDraw3DSetup : public DXDraw3DFixture {};

TEST_F(DXDraw3DSetup, EachPathMakesItsOwnObjects) {
    struct TCase {
        const char* Name;
        TDXDrawOptions Options;
        bool DirectX7;
        bool RetainedMode;
        TDXDrawOptions Effective3D;
    };
    // The first row asks for retained mode together with DirectX 7 and expects neither its objects
    // nor its option: retained mode exists only on the DirectX 6 path, and asking for it there is
    // not an error.
    const TCase Cases[] = {
        {"DirectX7IgnoresRetainedMode", {do3D, doDirectX7Mode, doRetainedMode}, true, false, {}},
        {"DirectX6", {do3D}, false, false, {}},
        {"DirectX6RetainedMode", {do3D, doRetainedMode}, false, true, {doRetainedMode}},
    };
    // Used as a mask. The set product below keeps just these four options, so do3D, doDirectX7Mode
    // or a presentation option in EffectiveOptions cannot upset the comparison.
    const TDXDrawOptions All3D{doRetainedMode, doHardware, doSelectDriver, doZBuffer};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        DXDraw->SetOptions(Case.Options);
        DXDraw->Initialize();
        ASSERT_TRUE(DXDraw->Initialized());
        EXPECT_EQ(DXDraw->D3D7() != nullptr, Case.DirectX7);
        EXPECT_EQ(DXDraw->D3DDevice7() != nullptr, Case.DirectX7);
        // The DirectX 6 interfaces come as a block: with DirectX 7 none of the six may exist,
        // otherwise all six must, so one flag per row is enough.
        for (bool Made : {DXDraw->D3D() != nullptr, DXDraw->D3D2() != nullptr,
                          DXDraw->D3D3() != nullptr, DXDraw->D3DDevice() != nullptr,
                          DXDraw->D3DDevice2() != nullptr, DXDraw->D3DDevice3() != nullptr})
            EXPECT_EQ(Made, !Case.DirectX7);
        // The same all-or-nothing rule for retained mode. A partly built set, such as a scene
        // without a viewport, fails here.
        for (bool Made : {DXDraw->D3DRM() != nullptr, DXDraw->D3DRM3() != nullptr,
                          DXDraw->D3DRMDevice() != nullptr, DXDraw->D3DRMDevice3() != nullptr,
                          DXDraw->Scene() != nullptr, DXDraw->Camera() != nullptr,
                          DXDraw->Viewport() != nullptr})
            EXPECT_EQ(Made, Case.RetainedMode);
        EXPECT_EQ(DXDraw->EffectiveOptions() * All3D, Case.Effective3D);
        // No row asks for doHardware, so the device has to be a software one on either path.
        EXPECT_FALSE(MadeHardwareDevice());
        DXDraw->Finalize();
        // A count of zero shows that the control let go of each Direct3D reference it took. It
        // also means the next row cannot pass on objects left over from this one.
        EXPECT_EQ(DirectX::D3DTestHooks::LiveObjects(), 0);
        EXPECT_EQ(DXDraw->D3DDevice7(), nullptr);
        EXPECT_EQ(DXDraw->Scene(), nullptr);
    }
}

TEST_F(DXDraw3DSetup, RetainedModeGetsItsSettings) {
    struct TCase {
        int32_t ScreenBits;
        DirectX::DWORD Shades; // 32 is the device's own default
    };
    // An 8-bit screen has to lower the shade count to 8, while 16 and 32 bits leave the device at
    // 32. The other settings checked below are the same at the three depths.
    for (const TCase& Case : {TCase{8, 8}, TCase{16, 32}, TCase{32, 32}}) {
        SCOPED_TRACE(Case.ScreenBits);
        // The control is windowed here, so the depth comes from the screen and the mode must be
        // set before Initialize.
        ASSERT_TRUE(Host::Screen().SetDisplayMode(640, 480, Case.ScreenBits));
        DXDraw->SetOptions({do3D, doRetainedMode});
        DXDraw->Initialize();
        ASSERT_TRUE(DXDraw->Initialized());
        DirectX::IDirect3DRMDevice* Device = DXDraw->D3DRMDevice();
        EXPECT_EQ(Device->GetBufferCount(), 2u);
        EXPECT_EQ(Device->GetQuality(), DirectX::D3DRMRENDER_GOURAUD);
        EXPECT_EQ(Device->GetTextureQuality(), DirectX::D3DRMTEXTURE_NEAREST);
        EXPECT_EQ(Device->GetDither(), Win::TRUE);
        EXPECT_EQ(Device->GetShades(), Case.Shades);
        // These defaults belong to the retained-mode root, not to the device, and so do not follow
        // the 8 shades of the 8-bit row.
        const auto Defaults = DirectX::D3DTestHooks::TextureDefaults(DXDraw->D3DRM());
        EXPECT_EQ(Defaults.Colors, 64u);
        EXPECT_EQ(Defaults.Shades, 32u);
        // The retained-mode device renders through the control's device.
        DirectX::ComPtr<DirectX::IDirect3DDevice2> Under;
        // The getter hands back a counted reference, which the ComPtr gives up at the end of the
        // turn. That is after Finalize, so a live-object count taken in this loop would still
        // include the device.
        DXDraw->D3DRMDevice2()->GetDirect3DDevice2(Under.ReleaseAndGetAddressOf());
        EXPECT_EQ(Under.Get(), DXDraw->D3DDevice2());

        DirectX::ComPtr<DirectX::IDirect3DRMFrame> Parent;
        DXDraw->Camera()->GetParent(Parent.ReleaseAndGetAddressOf());
        EXPECT_EQ(Parent.Get(), DXDraw->Scene());
        // Starts away from the origin, so a GetPosition that wrote nothing would leave 1, 1, 1 and
        // fail the comparison with 0, 0, 0.
        DirectX::D3DVECTOR Position{1, 1, 1};
        DXDraw->Camera()->GetPosition(DXDraw->Scene(), &Position);
        EXPECT_EQ(Position, (DirectX::D3DVECTOR{0, 0, 0}));

        DirectX::IDirect3DRMViewport* Viewport = DXDraw->Viewport();
        EXPECT_EQ(Viewport->GetX(), 0);
        EXPECT_EQ(Viewport->GetY(), 0);
        // The viewport covers the whole back surface, which AutoSize makes as large as the
        // control: 313 by 265.
        EXPECT_EQ(Viewport->GetWidth(), 313u);
        EXPECT_EQ(Viewport->GetHeight(), 265u);
        EXPECT_EQ(Viewport->GetBack(), 5000.0f);
        DirectX::ComPtr<DirectX::IDirect3DRMFrame> Camera;
        Viewport->GetCamera(Camera.ReleaseAndGetAddressOf());
        EXPECT_EQ(Camera.Get(), DXDraw->Camera());
        DXDraw->Finalize();
        // Puts the screen's mode back after Finalize, when no surface of the control depends on it
        // any more.
        Host::Screen().Reset();
    }
}

TEST_F(DXDraw3DSetup, FlippingChainGetsItsDeviceAndZBuffer) {
    DXDraw->SetOptions({doFullScreen, doFlip, do3D, doZBuffer});
    DXDraw->Initialize();
    ASSERT_TRUE(DXDraw->Initialized());
    // Proves that the control really draws into a flipping chain's back buffer. Without this the
    // render target check would also pass for a plain off-screen surface.
    ASSERT_NE(DXDraw->Surface()->SurfaceDesc().ddsCaps.dwCaps & DirectX::DDSCAPS_BACKBUFFER, 0u);
    DirectX::ComPtr<DirectX::IDirectDrawSurface4> Target;
    DXDraw->D3DDevice3()->GetRenderTarget(Target.ReleaseAndGetAddressOf());
    // COM pointers can be compared only when they are of the same interface, hence the surface's
    // own IDirectDrawSurface4 pointer.
    EXPECT_EQ(Target.Get(), DXDraw->Surface()->Surface4InterfaceOrNil());
    ASSERT_NE(DXDraw->ZBuffer(), nullptr);
    EXPECT_EQ(DXDraw->ZBuffer()->Width(), DXDraw->Surface()->Width());
    EXPECT_TRUE(DXDraw->EffectiveOptions().Contains(doZBuffer));
    DXDraw->Finalize();
    // Target still holds the back surface at this point, yet zero is expected: the count covers
    // Direct3D objects, not DirectDraw surfaces.
    EXPECT_EQ(DirectX::D3DTestHooks::LiveObjects(), 0);
}

TEST_F(DXDraw3DSetup, ZBufferOnlyWhenADepthFits) {
    struct TCase {
        const char* Name;
        bool Asked;
        DirectX::DWORD DeviceDepths;
        int32_t ExpectedBits; // 0: no Z-buffer
    };
    // The smallest usable depth from 16 bits up wins: 16 and 32 give 16, 24 and 32 give 24, and 32
    // alone gives 32. A device that offers only 8 bits gets no Z-buffer, the same outcome as not
    // asking.
    const TCase Cases[] = {
        {"Sixteen", true, DirectX::DDBD_16 | DirectX::DDBD_32, 16},
        {"TwentyFour", true, DirectX::DDBD_24 | DirectX::DDBD_32, 24},
        {"ThirtyTwo", true, DirectX::DDBD_32, 32},
        {"NoDepthFits", true, DirectX::DDBD_8, 0},
        {"NotAsked", false, DirectX::DDBD_16, 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The middle argument, the depths the device can render to, stays at 16 and 32 bits so
        // that a device is found for the 32-bit screen in each row. Only the Z-buffer depths vary.
        DirectX::D3DTestHooks::SetDeviceDepths(
            TDeviceKind::Software, DirectX::DDBD_16 | DirectX::DDBD_32, Case.DeviceDepths);
        DXDraw->SetOptions(Case.Asked ? TDXDrawOptions{do3D, doZBuffer} : TDXDrawOptions{do3D});
        DXDraw->Initialize();
        // Initialisation has to succeed in the NoDepthFits row too. A missing Z-buffer costs the
        // option, not the control.
        ASSERT_TRUE(DXDraw->Initialized());
        const bool Made = Case.ExpectedBits != 0;
        ASSERT_EQ(DXDraw->ZBuffer() != nullptr, Made);
        // EffectiveOptions tells what was made, not what was asked for: in the NoDepthFits row
        // doZBuffer is in Options but must be gone here.
        EXPECT_EQ(DXDraw->EffectiveOptions().Contains(doZBuffer), Made);
        const DirectX::DWORD DepthTest = Made ? 1 : 0;
        // Depth testing and depth writing follow the Z-buffer that exists, so a device without one
        // is not left with the tests on. Dithering is on either way.
        EXPECT_EQ(RenderState(DXDraw->D3DDevice3(), DirectX::D3DRENDERSTATE_ZENABLE), DepthTest);
        EXPECT_EQ(RenderState(DXDraw->D3DDevice3(), DirectX::D3DRENDERSTATE_ZWRITEENABLE),
                  DepthTest);
        EXPECT_EQ(RenderState(DXDraw->D3DDevice3(), DirectX::D3DRENDERSTATE_DITHERENABLE), 1u);
        if (Made) {
            const DirectX::DDSURFACEDESC& Desc = DXDraw->ZBuffer()->SurfaceDesc();
            EXPECT_EQ(Desc.dwZBufferBitDepth, DirectX::DWORD(Case.ExpectedBits));
            EXPECT_EQ(Desc.dwWidth, 313u);
            EXPECT_NE(Desc.ddsCaps.dwCaps & DirectX::DDSCAPS_SYSTEMMEMORY, 0u); // software
            DirectX::DDSCAPS ZCaps{DirectX::DDSCAPS_ZBUFFER};
            DirectX::ComPtr<DirectX::IDirectDrawSurface> Attached;
            // Making the surface is not enough, because the device finds its Z-buffer through the
            // attachment to the render target. Asking the back surface for an attached Z-buffer
            // must give the very surface the control reports.
            DXDraw->Surface()->SurfaceInterface()->GetAttachedSurface(
                &ZCaps, Attached.ReleaseAndGetAddressOf());
            EXPECT_EQ(Attached.Get(), DXDraw->ZBuffer()->SurfaceInterface());
        }
        DXDraw->Finalize();
        EXPECT_EQ(DXDraw->ZBuffer(), nullptr);
    }
}

TEST_F(DXDraw3DSetup, HardwareOnlyWhereItCanRender) {
    struct TCase {
        const char* Name;
        bool Accelerator;
        uint64_t VideoMemory;
        bool HardwareFails;
        TDXDrawOptions Extra;
        bool Hardware;
    };
    const uint64_t Plenty = DirectX::TestHooks::DefaultVideoMemoryBudget;
    // Only the first two rows end with hardware. The others take away one condition each: memory
    // for the back surface, a hardware device that can be made, or the accelerator itself. In
    // those the control still initialises, with a software device.
    const TCase Cases[] = {
        {"Accelerator", true, Plenty, false, {}, true},
        {"AcceleratorDirectX7", true, Plenty, false, {doDirectX7Mode}, true},
        // The back surface falls back to system memory, where the hardware cannot render.
        {"SystemMemoryBackSurface", true, 1024, false, {}, false},
        {"HardwareCannotBeMade", true, Plenty, true, {}, false},
        {"HardwareCannotBeMadeDirectX7", true, Plenty, true, {doDirectX7Mode}, false},
        // The primary display driver has no 3D hardware.
        {"NoAccelerator", false, Plenty, false, {}, false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        if (Case.Accelerator) EnableAccelerator();
        DXDraw->SetDriver(nullptr); // the last case's selection stays otherwise
        // The budget has to be in place before Initialize makes the surfaces. With 1024 bytes a
        // full-screen back surface cannot fit in video memory.
        DirectX::TestHooks::SetVideoMemoryBudget(Case.VideoMemory);
        // A code of 0 is success, so rows without HardwareFails arrange no failure. Only the
        // hardware kind is made to fail, which leaves the software device to fall back on.
        DirectX::D3DTestHooks::SetCreateDeviceFailure(
            TDeviceKind::Hardware, Case.HardwareFails ? DirectX::D3DERR_INITFAILED : 0);
        AskForFullScreenHardware(Case.Extra + TDXDrawOptions{doZBuffer});
        DXDraw->Initialize();
        ASSERT_TRUE(DXDraw->Initialized());
        EXPECT_EQ(MadeHardwareDevice(), Case.Hardware);
        // The option must agree with the device, so callers can rely on EffectiveOptions instead
        // of examining the device.
        EXPECT_EQ(DXDraw->EffectiveOptions().Contains(doHardware), Case.Hardware);
        // Holds even in the rows that end on the accelerator.
        EXPECT_FALSE(DXDraw->EffectiveOptions().Contains(doSelectDriver));
        // The Z-buffer follows the device that was finally made.
        ASSERT_NE(DXDraw->ZBuffer(), nullptr);
        const DirectX::DWORD ZCaps = DXDraw->ZBuffer()->SurfaceDesc().ddsCaps.dwCaps;
        // Video memory for a hardware device, system memory for a software one. After a fallback,
        // a Z-buffer still in video memory would show that it was made for the device that failed.
        EXPECT_EQ((ZCaps & DirectX::DDSCAPS_VIDEOMEMORY) != 0, Case.Hardware);
        // Finalize runs before the resets, so the control gives up its objects under the same
        // conditions it made them. The NoAccelerator row depends on the resets: it merely skips
        // EnableAccelerator, so one left by the row before would still be found.
        DXDraw->Finalize();
        DirectX::TestHooks::Reset();
        DirectX::D3DTestHooks::Reset();
        Host::Screen().Reset();
    }
}

TEST_F(DXDraw3DSetup, FailuresLeaveTheControlFinalized) {
    struct TCase {
        const char* Name;
        TDXDrawOptions Options;
        std::function<void()> Arrange;
        std::string Message;
    };
    using namespace DirectX::D3DTestHooks;
    // The rows stop initialisation at different depths. NoDeviceFits offers rendering at 8 bits
    // only, which does not suit the 32-bit screen; the later ones fail while making the device,
    // the retained-mode objects or Direct3D itself. The message names the step that failed.
    const TCase Cases[] = {
        {"NoDeviceFits",
         {do3D, doZBuffer},
         [] { SetDeviceDepths(TDeviceKind::Software, DirectX::DDBD_8, DirectX::DDBD_16); },
         "3D device not found"},
        {"NoDeviceFitsDirectX7",
         {do3D, doDirectX7Mode},
         [] { SetDeviceDepths(TDeviceKind::Software, 0, 0); },
         "3D device not found"},
        {"DeviceCannotBeMade",
         {do3D, doZBuffer, doRetainedMode},
         [] { SetCreateDeviceFailure(TDeviceKind::Software, DirectX::D3DERR_INITFAILED); },
         "IDirect3DDevice3 cannot be made"},
        {"DeviceCannotBeMadeDirectX7",
         {do3D, doDirectX7Mode, doZBuffer},
         [] { SetCreateDeviceFailure(TDeviceKind::Software, DirectX::D3DERR_INITFAILED); },
         "IDirect3DDevice7 cannot be made"},
        {"RetainedModeDeviceCannotBeMade",
         {do3D, doRetainedMode, doZBuffer},
         [] {
             // Fails late: the retained-mode device is built from a Direct3D device, so that
             // device already exists and has to be released again.
             SetRetainedModeFailure(TRetainedModeFailPoint::CreateDeviceFromD3D,
                                    DirectX::D3DRMERR_BADDEVICE);
         },
         "IDirect3DRMDevice2 cannot be made"},
        {"RetainedModeCannotStart",
         {do3D, doRetainedMode},
         [] {
             SetRetainedModeFailure(TRetainedModeFailPoint::Direct3DRMCreate,
                                    DirectX::D3DRMERR_BADOBJECT);
         },
         "Direct3D RetainedMode cannot be initialized"},
        {"NoDirect3D", {do3D}, [] { HideDirect3D(true); }, "IDirect3D3 cannot be made"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Case.Arrange();
        DXDraw->SetOptions(Case.Options);
        TDXDrawRecorder Recorder(DXDraw);
        // Leaves Heard with just the notifications that Initialize sends.
        Recorder.Clear();
        try {
            DXDraw->Initialize();
            ADD_FAILURE() << "no error";
        } catch (const EDXDrawError& E) {
            EXPECT_EQ(std::string(E.Message()), Case.Message);
        }
        EXPECT_FALSE(DXDraw->Initialized());
        EXPECT_EQ(DXDraw->DDraw(), nullptr);
        // From here on the checks do not depend on the row: wherever initialisation stopped,
        // nothing it made may remain, neither objects nor video memory.
        EXPECT_EQ(DXDraw->ZBuffer(), nullptr);
        EXPECT_EQ(DXDraw->D3DDevice3(), nullptr);
        EXPECT_EQ(DXDraw->D3DRM(), nullptr);
        EXPECT_EQ(LiveObjects(), 0);
        EXPECT_EQ(DirectX::TestHooks::VideoMemoryUsed(), 0u);
        // Listeners are told of the end even though Initialize never completed, so they can drop
        // what they took from the control.
        EXPECT_EQ(Recorder.Heard.back(), dnFinalize);
        // The options tried during the failed attempt must not stick; the control reports the same
        // set as before Initialize.
        EXPECT_EQ(DXDraw->EffectiveOptions(), EffectiveOptionsBeforeInitialize(Case.Options));
        // Removes this row's failure so that the next row meets only its own.
        Reset();
    }
}

TEST_F(DXDraw3DSetup, ResizingKeepsSceneAndCamera) {
    DXDraw->SetOptions({do3D, doRetainedMode, doZBuffer});
    DXDraw->Initialize();
    ASSERT_TRUE(DXDraw->Initialized());
    // Plain pointers, no references taken: they serve for comparison only and so do not disturb
    // the live-object count.
    DirectX::IDirect3DRMFrame* Scene = DXDraw->Scene();
    DirectX::IDirect3DRMFrame* Camera = DXDraw->Camera();
    DirectX::IDirect3DRM* Root = DXDraw->D3DRM();
    int32_t LiveAfterFirst = DirectX::D3DTestHooks::LiveObjects();

    // The control starts at 313 by 265, so the first turn shrinks the surface and the second
    // enlarges it beyond its first width.
    for (auto [Width, Height] : {std::pair{200, 150}, std::pair{320, 240}}) {
        SCOPED_TRACE(Width);
        // Held, so that the new device cannot come back at the old one's address.
        DirectX::ComPtr<DirectX::IDirect3DDevice3> OldDevice(DXDraw->D3DDevice3());
        DXDraw->SetBounds(8, 8, Width, Height); // the surface follows the control
        ASSERT_TRUE(DXDraw->Initialized());
        // The application's scene hangs on these frames, so a resize must keep the frames and the
        // root and replace only what depends on the back surface: devices, viewport and Z-buffer.
        EXPECT_EQ(DXDraw->Scene(), Scene);
        EXPECT_EQ(DXDraw->Camera(), Camera);
        EXPECT_EQ(DXDraw->D3DRM(), Root);
        EXPECT_NE(DXDraw->D3DDevice3(), OldDevice.Get());
        // Has to come before the count at the end of the turn, or the old device would still be
        // alive through this reference.
        OldDevice.Reset();
        EXPECT_EQ(DXDraw->Viewport()->GetWidth(), DirectX::DWORD(Width));
        EXPECT_EQ(DXDraw->Viewport()->GetHeight(), DirectX::DWORD(Height));
        EXPECT_EQ(DXDraw->D3DRMDevice()->GetWidth(), DirectX::DWORD(Width));
        ASSERT_NE(DXDraw->ZBuffer(), nullptr);
        EXPECT_EQ(DXDraw->ZBuffer()->Width(), Width);
        EXPECT_TRUE(DXDraw->EffectiveOptions().Contains(doRetainedMode));
        EXPECT_TRUE(DXDraw->EffectiveOptions().Contains(doZBuffer));
        // The device renders into the new back surface.
        DirectX::ComPtr<DirectX::IDirectDrawSurface4> Target;
        DXDraw->D3DDevice3()->GetRenderTarget(Target.ReleaseAndGetAddressOf());
        EXPECT_EQ(Target.Get(), DXDraw->Surface()->Surface4InterfaceOrNil());
        // What the old back surface had is gone; nothing piles up.
        EXPECT_EQ(DirectX::D3DTestHooks::LiveObjects(), LiveAfterFirst);
    }
    // A back surface that gets no device finalises the control.
    DirectX::D3DTestHooks::SetCreateDeviceFailure(TDeviceKind::Software,
                                                  DirectX::D3DERR_INITFAILED);
    // The new size forces a new back surface and with it a new device, which now fails. The error
    // reaches whoever changed the bounds.
    EXPECT_THROW(DXDraw->SetBounds(8, 8, 100, 80), EDXDrawError);
    EXPECT_FALSE(DXDraw->Initialized());
    // Unlike a resize that succeeds, a failed one gives up the root as well, and the scene with
    // it.
    EXPECT_EQ(DXDraw->D3DRM(), nullptr);
    EXPECT_EQ(DirectX::D3DTestHooks::LiveObjects(), 0);
}

TEST_F(DXDraw3DSetup, FinalizeReleasesInOrder) {
    DXDraw->SetOptions({do3D, doRetainedMode, doZBuffer});
    DXDraw->Initialize();
    ASSERT_TRUE(DXDraw->Initialized());
    ASSERT_NE(DXDraw->ZBuffer(), nullptr);
    // Drops anything destroyed during Initialize, so the log holds the teardown alone.
    DirectX::D3DTestHooks::ClearDestroyedObjects();
    // Before the surfaces go: everything but the retained-mode roots, then the Z-buffer. The
    // viewport holds the camera and the retained-mode device, the scene holds the camera, the
    // retained-mode device holds the Direct3D device.
    TDXDraw3DSetup(*DXDraw).Finalize3D();
    // The two Frame entries are the scene and the camera. An object is logged when its last
    // reference goes, so releasing a holder late would move what it holds further down the list.
    const std::vector<std::string> BeforeSurfaces{"Viewport", "Frame",  "Frame",
                                                  "RMDevice", "Device", "Direct3D"};
    EXPECT_EQ(DirectX::D3DTestHooks::DestroyedObjects(), BeforeSurfaces);
    // Checked separately because the log has no entry for the Z-buffer.
    EXPECT_EQ(DXDraw->ZBuffer(), nullptr);
    EXPECT_NE(DXDraw->D3DRM(), nullptr);
    EXPECT_NE(DXDraw->D3DRM3(), nullptr);
    // The roots go last, after the surfaces.
    DXDraw->Finalize();
    // The earlier entries must appear once and RM just once at the end. Finalize therefore copes
    // with a 3D part already taken down, and D3DRM and D3DRM3 are interfaces of one object.
    std::vector<std::string> All = BeforeSurfaces;
    All.push_back("RM");
    EXPECT_EQ(DirectX::D3DTestHooks::DestroyedObjects(), All);
}
