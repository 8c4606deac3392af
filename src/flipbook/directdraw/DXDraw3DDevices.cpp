// Choosing the Direct3D device for the back surface, and its Z-buffer.
#include <flipbook/directdraw/DXDraw3D.h>

#include <flipbook/support/DXConsts.h>
#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/DirectDraw.h>
#include <flipbook/directdraw/DirectDrawSurface.h>

#include <memory>

namespace DXDraws {

using TChosenDevice = TDXDraw3DSetup::TChosenDevice;

namespace {

// The devices of one enumeration that qualify: the last hardware one wins, else the last
// software one.
struct TDeviceChoice {
    // Set by the caller before the enumeration starts. With this false, devices marked as hardware
    // are skipped, so only a software one can be chosen.
    bool WantHardware = false;
    Win::DWORD RenderDepth = 0; // DDBD_ flag of the back surface's depth
    bool Found = false;
    TChosenDevice Chosen;

    // Called once for each device that gets past the callbacks, so the result depends on
    // enumeration order. With WantHardware set and suitable devices arriving as software A,
    // hardware B, software C, A is taken first, B replaces it, and C is turned away because a
    // hardware device is already held, which leaves B.
    void Consider(const DirectX::GUID& Guid, bool Hardware, Win::DWORD RenderDepths,
                  Win::DWORD ZBufferDepths) {
        if (Hardware && !WantHardware) return;
        // The reference rasteriser is for checking drivers, far too slow to run with.
        if (Guid == DirectX::IID_IDirect3DRefDevice) return;
        // RenderDepth holds one flag, so a 16-bit surface matches a device offering DDBD_16 |
        // DDBD_32. A depth without a flag gives 0, which matches nothing; Found then stays false
        // and the caller raises.
        if ((RenderDepth & RenderDepths) == 0) return;
        if (Found && Chosen.Hardware && !Hardware) return;
        Found = true;
        Chosen = TChosenDevice{Guid, Hardware, ZBufferDepths};
    }
};

// Context must be the TDeviceChoice given to EnumDevices. The callback returns DDENUMRET_OK for
// rejected devices too, because stopping early would break the rule that the last suitable one
// wins.
Win::HRESULT ConsiderDevice(DirectX::GUID* Guid, char*, char*, DirectX::D3DDEVICEDESC* HWDesc,
                            DirectX::D3DDEVICEDESC* HELDesc, void* Context) {
    if (Guid == nullptr || HWDesc == nullptr || HELDesc == nullptr) return DirectX::DDENUMRET_OK;
    // A zero colour model in the hardware description marks a software device, whose depths must
    // then be read from the other description.
    const bool Hardware = HWDesc->dcmColorModel != 0;
    const DirectX::D3DDEVICEDESC& Desc = Hardware ? *HWDesc : *HELDesc;
    if (Desc.dcmColorModel == DirectX::D3DCOLOR_RGB)
        static_cast<TDeviceChoice*>(Context)->Consider(*Guid, Hardware, Desc.dwDeviceRenderBitDepth,
                                                       Desc.dwDeviceZBufferBitDepth);
    return DirectX::DDENUMRET_OK;
}

Win::HRESULT ConsiderDevice7(char*, char*, DirectX::D3DDEVICEDESC7* Desc, void* Context) {
    if (Desc == nullptr) return DirectX::DDENUMRET_OK;
    // The DirectX 7 interface passes one description per device, so hardware is told by a
    // capability flag instead of by which description is filled in.
    const bool Hardware = (Desc->dwDevCaps & DirectX::D3DDEVCAPS_HWRASTERIZATION) != 0;
    static_cast<TDeviceChoice*>(Context)->Consider(
        Desc->deviceGUID, Hardware, Desc->dwDeviceRenderBitDepth, Desc->dwDeviceZBufferBitDepth);
    return DirectX::DDENUMRET_OK;
}

[[noreturn]] void RaiseDeviceNotFound() {
    throw EDXDrawError(DXConsts::LoadStr(DXConsts::S3DDeviceNotFound));
}

} // namespace

Win::DWORD BitCountToDDBD(int32_t BitCount) {
    switch (BitCount) {
    case 1:
        return DirectX::DDBD_1;
    case 2:
        return DirectX::DDBD_2;
    case 4:
        return DirectX::DDBD_4;
    case 8:
        return DirectX::DDBD_8;
    case 16:
        return DirectX::DDBD_16;
    case 24:
        return DirectX::DDBD_24;
    case 32:
        return DirectX::DDBD_32;
    default:
        return 0;
    }
}

// Needs FDDraw and a created back surface. A request for hardware is turned down when the back
// surface ended up in system memory, or when the driver lacks 3D or texture surfaces.
bool TDXDraw3DSetup::HardwareWanted() const {
    const DirectX::DDCAPS& Caps = FDXDraw.FDDraw->DriverCaps();
    return (FDXDraw.FSurface->SurfaceDesc().ddsCaps.dwCaps & DirectX::DDSCAPS_VIDEOMEMORY) != 0 &&
           FHardwareRequested && (Caps.dwCaps & DirectX::DDCAPS_3D) != 0 &&
           (Caps.ddsCaps.dwCaps & DirectX::DDSCAPS_TEXTURE) != 0;
}

TChosenDevice TDXDraw3DSetup::ChooseDevice(bool WantHardware) {
    TDeviceChoice Choice{WantHardware, BitCountToDDBD(FDXDraw.FSurface->BitCount())};
    F3D.FD3D3->EnumDevices(&ConsiderDevice, &Choice);
    if (!Choice.Found) RaiseDeviceNotFound();
    // The Z-buffer is attached before the choice goes back to the caller, since a Direct3D device
    // takes up the depth buffer that its render target has when the device is created.
    MakeZBufferFor(Choice.Chosen);
    return Choice.Chosen;
}

TChosenDevice TDXDraw3DSetup::ChooseDevice7(bool WantHardware) {
    TDeviceChoice Choice{WantHardware, BitCountToDDBD(FDXDraw.FSurface->BitCount())};
    F3D.FD3D7->EnumDevices(&ConsiderDevice7, &Choice);
    if (!Choice.Found) RaiseDeviceNotFound();
    MakeZBufferFor(Choice.Chosen);
    return Choice.Chosen;
}

void TDXDraw3DSetup::MakeZBufferFor(const TChosenDevice& Device) {
    // A Z-buffer that can't be made is no error: FZBufferMade records the result and the chosen
    // device is still returned.
    if (FZBufferRequested) FZBufferMade = MakeZBuffer(Device.ZBufferDepths, Device.Hardware);
}

bool TDXDraw3DSetup::MakeZBuffer(Win::DWORD ZBufferDepths, bool Hardware) {
    // The old buffer goes first, as FZBuffer is overwritten below and its object would otherwise
    // be lost.
    DeleteZBuffer();
    Win::DWORD Depth = 0;
    // The smallest depth on offer wins: DDBD_16 | DDBD_24 gives 16, and DDBD_24 | DDBD_32 gives
    // 24.
    if ((ZBufferDepths & DirectX::DDBD_16) != 0)
        Depth = 16;
    else if ((ZBufferDepths & DirectX::DDBD_24) != 0)
        Depth = 24;
    else if ((ZBufferDepths & DirectX::DDBD_32) != 0)
        Depth = 32;
    else
        return false; // the device works without one

    TDirectDrawSurface* Surface = FDXDraw.FSurface;
    DirectX::DDSURFACEDESC Desc{};
    Desc.dwSize = sizeof(DirectX::DDSURFACEDESC);
    Surface->SurfaceInterface()->GetSurfaceDesc(&Desc);
    Desc.dwFlags = DirectX::DDSD_CAPS | DirectX::DDSD_HEIGHT | DirectX::DDSD_WIDTH |
                   DirectX::DDSD_ZBUFFERBITDEPTH;
    // Hardware reads its depth buffer from its own memory; software from system memory.
    Desc.ddsCaps.dwCaps = DirectX::DDSCAPS_ZBUFFER |
                          (Hardware ? DirectX::DDSCAPS_VIDEOMEMORY : DirectX::DDSCAPS_SYSTEMMEMORY);
    Desc.dwWidth = static_cast<Win::DWORD>(Surface->Width());
    Desc.dwHeight = static_cast<Win::DWORD>(Surface->Height());
    Desc.dwZBufferBitDepth = Depth;

    // The local pointer owns the buffer until it is both created and attached. Either early return
    // deletes it, so FZBuffer never receives a half-made one.
    auto ZBuffer = std::make_unique<TDirectDrawSurface>(FDXDraw.FDDraw);
    if (!ZBuffer->CreateSurface(Desc)) return false;
    Surface->SetResultCode(
        Surface->SurfaceInterface()->AddAttachedSurface(ZBuffer->SurfaceInterface()));
    if (Surface->ResultCode() != DirectX::DD_OK) return false;
    FDXDraw.FZBuffer = ZBuffer.release();
    return true;
}

void TDXDraw3DSetup::DeleteZBuffer() {
    TDirectDrawSurface*& ZBuffer = FDXDraw.FZBuffer;
    if (ZBuffer == nullptr) return;
    DirectX::IDirectDrawSurface* Back = TDirectDrawSurface::SurfaceInterfaceOrNil(FDXDraw.FSurface);
    // Detaching comes before deletion and needs both interfaces; either may be gone by now, and
    // then only the object is deleted.
    if (Back != nullptr && ZBuffer->SurfaceInterfaceOrNil() != nullptr)
        Back->DeleteAttachedSurface(0, ZBuffer->SurfaceInterfaceOrNil());
    delete ZBuffer;
    ZBuffer = nullptr;
}

} // namespace DXDraws
