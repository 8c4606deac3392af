/*
 * Builds and releases the Direct3D objects that draw onto the control's back surface, through
 * either the Direct3D 7 interfaces or the older ones with optional retained mode. The drivers call
 * in through short-lived TDXDraw3DSetup objects, so what must last is kept with the control.
 * Initialize3D records what was asked for, creates the devices and writes what was obtained back
 * into the effective options. Finalize3D drops everything tied to the surface; the retained-mode
 * roots outlive it and have their own release step.
 */
#include <flipbook/directdraw/DXDraw3D.h>

#include <flipbook/support/DXConsts.h>
#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/DXDrawDriver.h>
#include <flipbook/directdraw/DirectDraw.h>
#include <flipbook/directdraw/DirectDrawSurface.h>
#include <flipbook/support/DirectX.h>

namespace DXDraws {

namespace {

[[noreturn]] void RaiseCannotBeMade(const char* ObjectName) {
    throw EDXDrawError(Vcl::Format(DXConsts::LoadStr(DXConsts::SCannotBeMade), {ObjectName}));
}

// Another interface of an object made here; a missing one is an error like a failed creation,
// named after the interface.
template <class TFrom, class TTo>
void QueryOrRaise(TFrom* From, DirectX::REFIID Riid, DirectX::ComPtr<TTo>& Out, const char* Name) {
    // A null From counts as a failure too, and so does a call that reports DD_OK but leaves Out
    // empty.
    if (From == nullptr ||
        From->QueryInterface(Riid, Out.ReleaseAndGetAddressOfVoid()) != DirectX::DD_OK || !Out)
        RaiseCannotBeMade(Name);
}

// The options Initialize3D clears from the effective set before putting back those it achieved.
constexpr TDXDrawOptions Results3D{doRetainedMode, doHardware, doSelectDriver, doZBuffer};

} // namespace

TDXDraw3DSetup::TDXDraw3DSetup(TCustomDXDraw& DXDraw) : FDXDraw(DXDraw), F3D(DXDraw) {}

void TDXDraw3DSetup::Initialize3D() {
    const TDXDrawOptions Options = FDXDraw.FOptions;
    // Hardware and Z-buffer are read from the request, because an earlier pass has overwritten the
    // effective options with its results: a surface that once fell back to software may get
    // hardware next time. Retained mode is read from the effective set instead.
    FHardwareRequested = Options.Contains(doHardware);
    FRetainedModeRequested = FDXDraw.FEffectiveOptions.Contains(doRetainedMode);
    FZBufferRequested = Options.Contains(doZBuffer);
    // Devices of the previous back surface go first, while scene and camera are kept for the new
    // one.
    ReleaseInterfaces(true);
    try {
        if (Options.Contains(doDirectX7Mode))
            InitializeDirect3D7();
        else
            InitializeDirect3D();
    } catch (...) {
        // The retained-mode roots go with the control's Finalize, which follows.
        DeleteZBuffer();
        // On failure the scene goes as well, so no half-built set of interfaces is left behind.
        ReleaseInterfaces(false);
        throw;
    }
    // From here on these options tell what was obtained; doSelectDriver only ever asked.
    TDXDrawOptions& Effective = FDXDraw.FEffectiveOptions;
    // Clearing first makes the set a report. With doHardware and doZBuffer requested but only a
    // software device and a Z-buffer obtained, doZBuffer alone remains of these four.
    Effective = Effective - Results3D;
    if (FHardwareMade) Effective.Include(doHardware);
    if (FRetainedModeMade) Effective.Include(doRetainedMode);
    if (FZBufferMade) Effective.Include(doZBuffer);
}

void TDXDraw3DSetup::InitializeDirect3D7() {
    QueryOrRaise(FDXDraw.FDDraw->DD7Interface(), DirectX::IID_IDirect3D7, F3D.FD3D7, "IDirect3D7");
    DirectX::IDirectDrawSurface7* Target = FDXDraw.FSurface->Surface7Interface();
    TChosenDevice Device = ChooseDevice7(HardwareWanted());
    if (F3D.FD3D7->CreateDevice(Device.Guid, Target, F3D.FD3DDevice7.ReleaseAndGetAddressOf()) !=
        DirectX::D3D_OK) {
        // The hardware could not take the surface: try again with software only.
        Device = ChooseDevice7(false);
        // Device was chosen anew for this attempt, so its Hardware flag describes the device
        // finally created and not the one that failed.
        if (F3D.FD3D7->CreateDevice(Device.Guid, Target,
                                    F3D.FD3DDevice7.ReleaseAndGetAddressOf()) != DirectX::D3D_OK)
            RaiseCannotBeMade("IDirect3DDevice7");
    }
    FHardwareMade = Device.Hardware;
}

void TDXDraw3DSetup::InitializeDirect3D() {
    // IDirect3D3 comes first because the two older interfaces are queried from it; retained mode
    // later needs IDirect3D2.
    QueryOrRaise(FDXDraw.FDDraw->DDInterface(), DirectX::IID_IDirect3D3, F3D.FD3D3, "IDirect3D3");
    QueryOrRaise(F3D.FD3D3.Get(), DirectX::IID_IDirect3D2, F3D.FD3D2, "IDirect3D2");
    QueryOrRaise(F3D.FD3D3.Get(), DirectX::IID_IDirect3D, F3D.FD3D, "IDirect3D");

    DirectX::IDirectDrawSurface4* Target = FDXDraw.FSurface->Surface4Interface();
    TChosenDevice Device = ChooseDevice(HardwareWanted());
    if (F3D.FD3D3->CreateDevice(Device.Guid, Target, F3D.FD3DDevice3.ReleaseAndGetAddressOf(),
                                nullptr) != DirectX::D3D_OK) {
        // Same fallback as for Direct3D 7: a refused device is replaced by a software choice, and
        // only a second refusal is an error.
        Device = ChooseDevice(false);
        if (F3D.FD3D3->CreateDevice(Device.Guid, Target, F3D.FD3DDevice3.ReleaseAndGetAddressOf(),
                                    nullptr) != DirectX::D3D_OK)
            RaiseCannotBeMade("IDirect3DDevice3");
    }
    FHardwareMade = Device.Hardware;
    QueryOrRaise(F3D.FD3DDevice3.Get(), DirectX::IID_IDirect3DDevice2, F3D.FD3DDevice2,
                 "IDirect3DDevice2");
    QueryOrRaise(F3D.FD3DDevice3.Get(), DirectX::IID_IDirect3DDevice, F3D.FD3DDevice,
                 "IDirect3DDevice");

    // Follows the Z-buffer that exists at this point, not the option, so depth testing and writing
    // stay off when none was made.
    const Win::DWORD DepthTest = FDXDraw.FZBuffer != nullptr ? 1 : 0;
    F3D.FD3DDevice3->SetRenderState(DirectX::D3DRENDERSTATE_DITHERENABLE, 1);
    F3D.FD3DDevice3->SetRenderState(DirectX::D3DRENDERSTATE_ZENABLE, DepthTest);
    F3D.FD3DDevice3->SetRenderState(DirectX::D3DRENDERSTATE_ZWRITEENABLE, DepthTest);

    // The only way into retained mode, so it is not set up under doDirectX7Mode; it also needs the
    // Direct3D 2 interfaces obtained above.
    if (FRetainedModeRequested) InitializeRetainedMode();
}

void TDXDraw3DSetup::InitializeRetainedMode() {
    // The roots are made once per initialisation and kept for every later back surface.
    if (!F3D.FD3DRM) {
        // The library is looked up at run time and only on this path, so immediate-mode drawing
        // does not ask for it.
        auto Create = Win::ProcAs<DirectX::LPDIRECT3DRMCREATE>(
            DXClass::LoadDXProc("D3DRM.dll", "Direct3DRMCreate"));
        if (Create(F3D.FD3DRM.ReleaseAndGetAddressOf()) != DirectX::D3DRM_OK)
            throw EDXDrawError(Vcl::Format(DXConsts::LoadStr(DXConsts::SCannotBeInitialized),
                                           {DXConsts::LoadStr(DXConsts::SDirect3DRetainedMode)}));
        QueryOrRaise(F3D.FD3DRM.Get(), DirectX::IID_IDirect3DRM2, F3D.FD3DRM2, "IDirect3DRM2");
        QueryOrRaise(F3D.FD3DRM.Get(), DirectX::IID_IDirect3DRM3, F3D.FD3DRM3, "IDirect3DRM3");
    }

    // Wraps the existing immediate-mode device, so both modes render to the same back surface.
    if (F3D.FD3DRM3->CreateDeviceFromD3D(F3D.FD3D2.Get(), F3D.FD3DDevice2.Get(),
                                         F3D.FD3DRMDevice3.ReleaseAndGetAddressOf()) !=
        DirectX::D3DRM_OK)
        RaiseCannotBeMade("IDirect3DRMDevice2");
    F3D.FD3DRMDevice3->SetBufferCount(2);
    QueryOrRaise(F3D.FD3DRMDevice3.Get(), DirectX::IID_IDirect3DRMDevice, F3D.FD3DRMDevice,
                 "IDirect3DRMDevice");
    QueryOrRaise(F3D.FD3DRMDevice3.Get(), DirectX::IID_IDirect3DRMDevice2, F3D.FD3DRMDevice2,
                 "IDirect3DRMDevice2");

    DirectX::IDirect3DRMDevice* RMDevice = F3D.FD3DRMDevice.Get();
    RMDevice->SetQuality(DirectX::D3DRMRENDER_GOURAUD);
    RMDevice->SetTextureQuality(DirectX::D3DRMTEXTURE_NEAREST);
    RMDevice->SetDither(Win::TRUE);
    TDirectDrawSurface* Surface = FDXDraw.FSurface;
    // An 8-bit surface has just 256 palette entries to share among all colours, so the shades per
    // colour are kept few.
    if (Surface->BitCount() == 8) RMDevice->SetShades(8);
    F3D.FD3DRM->SetDefaultTextureColors(64);
    F3D.FD3DRM->SetDefaultTextureShades(32);

    // Scene and camera survive new back surfaces, so what the application hung on them stays.
    if (!F3D.FScene) {
        if (F3D.FD3DRM->CreateFrame(nullptr, F3D.FScene.ReleaseAndGetAddressOf()) !=
                DirectX::D3DRM_OK ||
            F3D.FD3DRM->CreateFrame(F3D.FScene.Get(), F3D.FCamera.ReleaseAndGetAddressOf()) !=
                DirectX::D3DRM_OK)
            RaiseCannotBeMade("IDirect3DRMFrame");
        // The reference frame is the camera itself, so a zero offset leaves it at its parent's
        // origin, where a new frame starts.
        F3D.FCamera->SetPosition(F3D.FCamera.Get(), 0, 0, 0);
    }
    // Made anew for each back surface, as it depends on the new device and takes the surface's
    // size; the kept camera is attached to it.
    if (F3D.FD3DRM->CreateViewport(RMDevice, F3D.FCamera.Get(), 0, 0,
                                   static_cast<Win::DWORD>(Surface->Width()),
                                   static_cast<Win::DWORD>(Surface->Height()),
                                   F3D.FViewport.ReleaseAndGetAddressOf()) != DirectX::D3DRM_OK)
        RaiseCannotBeMade("IDirect3DRMViewport");
    F3D.FViewport->SetBack(5000.0f);
    // Reached only when every step has succeeded, since each failure above leaves by an exception.
    FRetainedModeMade = true;
}

void TDXDraw3DSetup::ReleaseInterfaces(bool KeepScene) {
    // Users go before what they were made from: viewport, frames, retained-mode devices, Direct3D
    // devices and last the Direct3D objects. Resetting an empty pointer does nothing, so this also
    // serves a partly built set.
    F3D.FViewport.Reset();
    if (!KeepScene) {
        F3D.FCamera.Reset();
        F3D.FScene.Reset();
    }
    F3D.FD3DRMDevice.Reset();
    F3D.FD3DRMDevice2.Reset();
    F3D.FD3DRMDevice3.Reset();
    F3D.FD3DDevice.Reset();
    F3D.FD3DDevice2.Reset();
    F3D.FD3DDevice3.Reset();
    F3D.FD3DDevice7.Reset();
    F3D.FD3D.Reset();
    F3D.FD3D2.Reset();
    F3D.FD3D3.Reset();
    F3D.FD3D7.Reset();
}

void TDXDraw3DSetup::Finalize3D() {
    // The scene goes too, unlike in the release at the start of Initialize3D, so whatever the
    // application hung on it must be built again. The retained-mode roots stay.
    ReleaseInterfaces(false);
    DeleteZBuffer();
}

void TDXDraw3DSetup::FinalizeRetainedModeRoots() {
    // Comes after Finalize3D in a full teardown. Until the roots are reset, InitializeRetainedMode
    // finds FD3DRM set and reuses them.
    F3D.FD3DRM3.Reset();
    F3D.FD3DRM2.Reset();
    F3D.FD3DRM.Reset();
}

} // namespace DXDraws

namespace DXDraws {

// The presentation drivers' 3D steps.
void TDXDrawDriver::SelectDriver3D(bool SelectDriver, bool AllowOtherDepth) {
    // Each step works on a temporary setup object, so flags noted in one call are not there in the
    // next.
    TDXDraw3DSetup(*FDXDraw).SelectDriver3D(SelectDriver, AllowOtherDepth);
}
void TDXDrawDriver::Initialize3D() {
    TDXDraw3DSetup(*FDXDraw).Initialize3D();
}
void TDXDrawDriver::Finalize3D() {
    TDXDraw3DSetup(*FDXDraw).Finalize3D();
}
void TDXDrawDriver::FinalizeRetainedModeRoots() {
    TDXDraw3DSetup(*FDXDraw).FinalizeRetainedModeRoots();
}

} // namespace DXDraws
