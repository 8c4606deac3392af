/*
 * Creates Direct3D objects for a DirectDraw device, lists the available devices and makes them on
 * surfaces. InstallDirect3D registers QueryDirect3D as the hook through which a DirectDraw device
 * hands out a TDirect3D. Enumeration and creation both start from Devices(), which builds a fresh
 * list from the driver's current capabilities. The two CreateDevice overloads differ in interface
 * version and share MakeDevice, which makes all the checks on device and surface.
 */
#include <flipbook/platform/directx/D3DDirect3D.h>

#include <flipbook/platform/directx/D3DDevice3D.h>
#include <flipbook/platform/directx/Device.h>
#include <flipbook/platform/directx/Surface.h>

#include <cstring>

namespace DirectX::Software {

namespace {

bool IsDirect3DInterface(REFIID Riid) {
    return Riid == IID_IDirect3D || Riid == IID_IDirect3D2 || Riid == IID_IDirect3D3 ||
           Riid == IID_IDirect3D7;
}

bool IsDirectDrawInterface(REFIID Riid) {
    return Riid == IID_IDirectDraw || Riid == IID_IDirectDraw4 || Riid == IID_IDirectDraw7;
}

// Callbacks get copies they may write to.
struct TNames {
    // Copies at most 63 characters. The arrays start zeroed and the last byte is never written, so
    // a longer text is cut but still terminated.
    explicit TNames(const TDeviceEntry& Entry) {
        std::strncpy(Description, Entry.Description, sizeof(Description) - 1);
        std::strncpy(Name, Entry.Name, sizeof(Name) - 1);
    }
    char Description[64] = {};
    char Name[64] = {};
};

} // namespace

HRESULT QueryDirect3D(TDevice& Device, REFIID Riid, void** Object) {
    if (Object == nullptr) return E_POINTER;
    *Object = nullptr;
    // Hiding is tested only when an object is asked for here; a TDirect3D that already exists
    // keeps answering.
    if (!IsDirect3DInterface(Riid) || State3D().HideDirect3D) return E_NOINTERFACE;
    // Each successful query makes a separate object, so two queries on one device give different
    // pointers.
    auto* Direct3D = new TDirect3D(&Device);
    const HRESULT Result = Direct3D->QueryInterface(Riid, Object);
    // Drops the creation reference. After a successful query the caller's reference remains; after
    // a failed one this destroys the object.
    Direct3D->Release();
    return Result;
}

void InstallDirect3D() {
    SetDeviceQueryHook(&QueryDirect3D);
}

TDirect3D::TDirect3D(TDevice* Device) : T3DObject("Direct3D"), FDevice(Device) {
    // The raw FDevice pointer stays usable because this reference lives as long as the object. The
    // cast selects one of the device's interface bases.
    FDeviceRef = static_cast<IDirectDraw7*>(Device);
}

HRESULT TDirect3D::QueryInterface(REFIID Riid, void** Object) {
    if (Object == nullptr) return E_POINTER;
    *Object = nullptr;
    if (Riid == ImplementationIID) {
        *Object = this;
        return DD_OK;
    }
    // DirectDraw identifiers go back to the owning device, so a caller can get from Direct3D to
    // DirectDraw. IUnknown is answered by this object itself.
    if (IsDirectDrawInterface(Riid)) return FDeviceRef->QueryInterface(Riid, Object);
    if (Riid == IID_IUnknown || Riid == IID_IDirect3D)
        *Object = static_cast<IDirect3D*>(this);
    else if (Riid == IID_IDirect3D2)
        *Object = static_cast<IDirect3D2*>(this);
    else if (Riid == IID_IDirect3D3)
        *Object = static_cast<IDirect3D3*>(this);
    else if (Riid == IID_IDirect3D7)
        *Object = static_cast<IDirect3D7*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return DD_OK;
}

TDeviceList TDirect3D::Devices() const {
    DDCAPS Caps;
    // DirectDraw expects the size to be set before the call, as it tells which version of the
    // structure the caller has.
    Caps.dwSize = DDCAPS_SIZE;
    FDeviceRef->GetCaps(&Caps, nullptr);
    return TDeviceList((Caps.dwCaps & DDCAPS_3D) != 0);
}

HRESULT TDirect3D::EnumDevices(LPD3DENUMDEVICESCALLBACK Callback, void* Context) {
    if (Callback == nullptr) return DDERR_INVALIDPARAMS;
    // The list is taken before the first callback, so state changed inside a callback does not
    // alter the running enumeration.
    const TDeviceList List = Devices();
    for (int32_t I = 0; I < List.Count(); ++I) {
        TNames Names(List[I]);
        GUID Guid = List[I].Guid;
        D3DDEVICEDESC HWDesc, HELDesc;
        DescribeDevice(List[I], HWDesc, HELDesc);
        // Any other return value continues the loop. Cancelling is not an error, so the result is
        // D3D_OK either way.
        if (Callback(&Guid, Names.Description, Names.Name, &HWDesc, &HELDesc, Context) ==
            DDENUMRET_CANCEL)
            break;
    }
    return D3D_OK;
}

HRESULT TDirect3D::EnumDevices(LPD3DENUMDEVICESCALLBACK7 Callback, void* Context) {
    if (Callback == nullptr) return DDERR_INVALIDPARAMS;
    const TDeviceList List = Devices();
    for (int32_t I = 0; I < List.Count(); ++I) {
        if (!List[I].InDirectX7List) continue;
        TNames Names(List[I]);
        // This callback has no separate identifier argument; it finds the GUID in Desc.deviceGUID.
        D3DDEVICEDESC7 Desc = DescribeDevice7(List[I]);
        if (Callback(Names.Description, Names.Name, &Desc, Context) == DDENUMRET_CANCEL) break;
    }
    return D3D_OK;
}

HRESULT TDirect3D::CreateDevice(REFGUID Guid, IDirectDrawSurface4* Surface,
                                IDirect3DDevice3** Device, IUnknown* Outer) {
    if (Device == nullptr) return DDERR_INVALIDPARAMS;
    *Device = nullptr;
    if (Outer != nullptr) return CLASS_E_NOAGGREGATION;
    HRESULT Result;
    // MakeDevice sets Result on every path. On success the creation reference passes to the
    // caller, so no AddRef follows.
    if (TDevice3D* Made = MakeDevice(Guid, ImplementationOf<TSurface>(Surface), false, Result))
        *Device = Made;
    return Result;
}

HRESULT TDirect3D::CreateDevice(REFGUID Guid, IDirectDrawSurface7* Surface,
                                IDirect3DDevice7** Device) {
    if (Device == nullptr) return DDERR_INVALIDPARAMS;
    *Device = nullptr;
    HRESULT Result;
    if (TDevice3D* Made = MakeDevice(Guid, ImplementationOf<TSurface>(Surface), true, Result))
        *Device = Made;
    return Result;
}

// Result is set to the matching error before each test, so a bare return reports the right code.
// The order decides which error wins: an unknown GUID with a null surface gives
// D3DERR_INVALID_DEVICE, not DDERR_INVALIDOBJECT.
TDevice3D* TDirect3D::MakeDevice(REFGUID Guid, TSurface* Surface, bool DirectX7, HRESULT& Result) {
    const TDeviceList List = Devices();
    const TDeviceEntry* Entry = List.Find(Guid, DirectX7);
    Result = D3DERR_INVALID_DEVICE;
    if (Entry == nullptr) return nullptr;
    Result = DDERR_INVALIDOBJECT;
    // Refuses a surface that belongs to another DirectDraw device.
    if (Surface == nullptr || Surface->Device() != FDevice) return nullptr;
    const DWORD Caps = Surface->Desc().ddsCaps.dwCaps;
    // Only surfaces made for 3D rendering can be render targets.
    Result = DDERR_INVALIDCAPS;
    if ((Caps & DDSCAPS_3DDEVICE) == 0) return nullptr;
    Result = Surface->IsLost();
    if (Result != DD_OK) return nullptr;
    // The outcome is looked up by kind, so the RGB, ramp and reference entries share one setting
    // and the HAL has its own.
    Result = SpecOf(Entry->Kind).CreateFailure;
    if (Result != D3D_OK) return nullptr;

    DDSCAPS2 ZCaps;
    ZCaps.dwCaps = DDSCAPS_ZBUFFER;
    ComPtr<IDirectDrawSurface7> ZBuffer;
    // The result is ignored on purpose: having no Z-buffer is allowed, and an empty ZBuffer
    // pointer stands for that case below.
    Surface->GetAttachedSurface(&ZCaps, ZBuffer.ReleaseAndGetAddressOf());
    // The hardware renders only into its own memory, the Z-buffer included.
    const auto InVideoMemory = [](const TSurface* S) {
        return (S->Desc().ddsCaps.dwCaps & DDSCAPS_VIDEOMEMORY) != 0;
    };
    Result = D3DERR_INITFAILED;
    // A hardware device on a video memory target with a Z-buffer in system memory fails with
    // D3DERR_INITFAILED; the same surfaces pass for RGB.
    if (Entry->Hardware() &&
        (!InVideoMemory(Surface) ||
         (ZBuffer && !InVideoMemory(ImplementationOf<TSurface>(ZBuffer.Get())))))
        return nullptr;
    Result = D3D_OK;
    // The device copies the entry, which matters because Entry points into the local List.
    return new TDevice3D(*Entry, Surface, DirectX7, ZBuffer != nullptr);
}

} // namespace DirectX::Software
