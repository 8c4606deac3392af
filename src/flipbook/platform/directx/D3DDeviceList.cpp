/*
 * Builds the table of devices on offer and turns its entries into Direct3D capability structures.
 * The constructor reads the shared 3D state once, so a list is a snapshot and later changes to
 * that state show up only in a new list. Entries then pass through DescribeDevice, which fills the
 * DirectX 6 pair, and DescribeDevice7 derives its answer from that pair so both versions report
 * the same depths and texture limits.
 */
#include <flipbook/platform/directx/D3DDeviceList.h>

#include <flipbook/platform/directx/D3DState.h>

namespace DirectX::Software {

namespace {

constexpr DWORD AllDepths = DDBD_8 | DDBD_16 | DDBD_24 | DDBD_32;

// The line and triangle capabilities are nested structures with size fields of their own, so these
// are set along with the outer one.
D3DDEVICEDESC EmptyDesc() {
    D3DDEVICEDESC Desc;
    Desc.dwSize = sizeof(D3DDEVICEDESC);
    Desc.dpcLineCaps.dwSize = Desc.dpcTriCaps.dwSize = sizeof(D3DPRIMCAPS);
    return Desc;
}

} // namespace

TDeviceList::TDeviceList(bool Driver3D) {
    using D3DTestHooks::TDeviceKind;
    const T3DState& S = State3D();
    // Both conditions must hold. With the hardware entry the order is HAL, RGB, ramp, reference at
    // 0 to 3; without it RGB moves up to index 0 and the count is 3.
    if (Driver3D && S.HardwareDevice) {
        TDeviceEntry& Hal = FEntries[FCount++];
        Hal.Guid = IID_IDirect3DHALDevice;
        Hal.Description = "Simulated 3D Accelerator";
        Hal.Name = "Direct3D HAL";
        Hal.Kind = TDeviceKind::Hardware;
        Hal.RenderDepths = S.Hardware.RenderDepths;
        Hal.ZBufferDepths = S.Hardware.ZBufferDepths;
    }

    // Kind and ColorModel keep their defaults here, software and RGB. The array is filled without
    // a bounds check, so a fifth entry needs a larger MaxEntries.
    TDeviceEntry& Rgb = FEntries[FCount++];
    Rgb.Guid = IID_IDirect3DRGBDevice;
    Rgb.Description = "Software RGB rasteriser";
    Rgb.Name = "RGB Emulation";
    Rgb.RenderDepths = S.Software.RenderDepths;
    Rgb.ZBufferDepths = S.Software.ZBufferDepths;

    TDeviceEntry& Ramp = FEntries[FCount++];
    Ramp.Guid = IID_IDirect3DRampDevice;
    Ramp.Description = "Software mono rasteriser";
    Ramp.Name = "Ramp Emulation";
    Ramp.ColorModel = D3DCOLOR_MONO;
    Ramp.RenderDepths = AllDepths;
    Ramp.ZBufferDepths = DDBD_16;
    // Find with DirectX7 set and the DirectX 7 enumeration both skip this entry, while the older
    // interfaces still offer it.
    Ramp.InDirectX7List = false;

    TDeviceEntry& Ref = FEntries[FCount++];
    Ref.Guid = IID_IDirect3DRefDevice;
    Ref.Description = "Reference rasteriser";
    Ref.Name = "Reference Rasterizer";
    Ref.RenderDepths = AllDepths;
    Ref.ZBufferDepths = DDBD_16 | DDBD_24 | DDBD_32;
}

// The result points into this list and is valid only as long as the list lives.
const TDeviceEntry* TDeviceList::Find(const GUID& Guid, bool DirectX7) const {
    for (int32_t I = 0; I < FCount; ++I)
        if (FEntries[I].Guid == Guid && (!DirectX7 || FEntries[I].InDirectX7List))
            return &FEntries[I];
    return nullptr;
}

void DescribeDevice(const TDeviceEntry& Entry, D3DDEVICEDESC& HWDesc, D3DDEVICEDESC& HELDesc) {
    HWDesc = EmptyDesc();
    HELDesc = EmptyDesc();
    // Only one of the two is filled in. For the HAL entry HWDesc gets the depths and the 2048
    // texture limit while HELDesc keeps just its sizes; for RGB it is the other way round.
    D3DDEVICEDESC& Desc = Entry.Hardware() ? HWDesc : HELDesc;
    Desc.dcmColorModel = Entry.ColorModel;
    Desc.dwDevCaps = Entry.Hardware() ? D3DDEVCAPS_HWRASTERIZATION | D3DDEVCAPS_TEXTUREVIDEOMEMORY
                                      : D3DDEVCAPS_TEXTURESYSTEMMEMORY;
    Desc.dwDeviceRenderBitDepth = Entry.RenderDepths;
    Desc.dwDeviceZBufferBitDepth = Entry.ZBufferDepths;
    Desc.dwMaxTextureWidth = Desc.dwMaxTextureHeight = 2048;
}

D3DDEVICEDESC7 DescribeDevice7(const TDeviceEntry& Entry) {
    D3DDEVICEDESC HW, HEL;
    DescribeDevice(Entry, HW, HEL);
    // Must pick the same side that DescribeDevice filled, otherwise the copied fields would come
    // from the empty description.
    const D3DDEVICEDESC& From = Entry.Hardware() ? HW : HEL;
    D3DDEVICEDESC7 Desc;
    Desc.dwDevCaps = From.dwDevCaps;
    Desc.dpcLineCaps = From.dpcLineCaps;
    Desc.dpcTriCaps = From.dpcTriCaps;
    Desc.dwDeviceRenderBitDepth = From.dwDeviceRenderBitDepth;
    Desc.dwDeviceZBufferBitDepth = From.dwDeviceZBufferBitDepth;
    Desc.dwMaxTextureWidth = From.dwMaxTextureWidth;
    Desc.dwMaxTextureHeight = From.dwMaxTextureHeight;
    Desc.deviceGUID = Entry.Guid;
    return Desc;
}

} // namespace DirectX::Software
