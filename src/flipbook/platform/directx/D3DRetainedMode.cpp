/*
 * Provides the entry point and factory of retained mode. Direct3DRMCreate hands out the root
 * object, whose methods make frames, viewports and devices. Interface pointers passed in are first
 * turned into this library's own classes, and foreign objects are refused. Each creating function
 * clears its output before further checks, so after a failure past the null test the caller finds
 * null there.
 */
#include <flipbook/platform/directx/D3DRetainedMode.h>

#include <flipbook/platform/directx/D3DDevice3D.h>
#include <flipbook/platform/directx/D3DDirect3D.h>
#include <flipbook/platform/directx/D3DRMObjects.h>

namespace DirectX {

namespace Software {

HRESULT TRetainedMode::QueryInterface(REFIID Riid, void** Object) {
    if (Object == nullptr) return E_POINTER;
    *Object = nullptr;
    if (Riid == ImplementationIID) {
        *Object = this;
        return DD_OK;
    }
    if (Riid != IID_IUnknown && Riid != IID_IDirect3DRM && Riid != IID_IDirect3DRM2 &&
        Riid != IID_IDirect3DRM3)
        return E_NOINTERFACE;
    *Object = static_cast<IDirect3DRM3*>(this);
    AddRef();
    return DD_OK;
}

HRESULT TRetainedMode::CreateFrame(IDirect3DRMFrame* Parent, IDirect3DRMFrame** Frame) {
    if (Frame == nullptr) return D3DRMERR_BADVALUE;
    *Frame = nullptr;
    TFrame* ParentFrame = ImplementationOf<TFrame>(Parent);
    // Separates a null Parent, which is allowed, from an object that is not a TFrame, which is an
    // error.
    if (Parent != nullptr && ParentFrame == nullptr) return D3DRMERR_BADOBJECT;
    *Frame = new TFrame(ParentFrame);
    return D3DRM_OK;
}

HRESULT TRetainedMode::CreateViewport(IDirect3DRMDevice* Device, IDirect3DRMFrame* Camera, DWORD X,
                                      DWORD Y, DWORD Width, DWORD Height,
                                      IDirect3DRMViewport** Viewport) {
    if (Viewport == nullptr) return D3DRMERR_BADVALUE;
    *Viewport = nullptr;
    TRMDevice* RMDevice = ImplementationOf<TRMDevice>(Device);
    TFrame* CameraFrame = ImplementationOf<TFrame>(Camera);
    if (RMDevice == nullptr || CameraFrame == nullptr) return D3DRMERR_BADOBJECT;
    // The viewport must lie inside the device's surface.
    const uint64_t Right = uint64_t(X) + Width;
    // The sums use 64 bits so they cannot wrap: X = 4294967295 with Width = 2 gives 4294967297 and
    // is refused, where 32 bits would give 1 and pass. A rectangle ending exactly at the surface
    // edge is accepted.
    const uint64_t Bottom = uint64_t(Y) + Height;
    if (Width == 0 || Height == 0 || Right > RMDevice->GetWidth() || Bottom > RMDevice->GetHeight())
        return D3DRMERR_BADVALUE;
    *Viewport = new TViewport(RMDevice, CameraFrame, LONG(X), LONG(Y), Width, Height);
    return D3DRM_OK;
}

HRESULT TRetainedMode::SetDefaultTextureColors(DWORD Colors) {
    if (Colors == 0) return D3DRMERR_BADVALUE;
    FTextureDefaults.Colors = Colors;
    return D3DRM_OK;
}

HRESULT TRetainedMode::SetDefaultTextureShades(DWORD Shades) {
    // Only zero is refused, so 24 is valid here although TRMDevice::SetShades would reject it.
    if (Shades == 0) return D3DRMERR_BADVALUE;
    FTextureDefaults.Shades = Shades;
    return D3DRM_OK;
}

HRESULT TRetainedMode::CreateDeviceFromD3D(IDirect3D2* D3D, IDirect3DDevice2* Device,
                                           IDirect3DRMDevice3** RMDevice) {
    if (RMDevice == nullptr) return D3DRMERR_BADVALUE;
    *RMDevice = nullptr;
    TDirect3D* Direct3D = ImplementationOf<TDirect3D>(D3D);
    TDevice3D* Device3D = ImplementationOf<TDevice3D>(Device);
    // A DirectX 7 device does not answer IDirect3DDevice2, which the retained-mode device must be
    // able to return.
    if (Direct3D == nullptr || Device3D == nullptr || Device3D->DirectX7())
        return D3DRMERR_BADOBJECT;
    // The configured failure comes after the argument checks, so bad arguments report their own
    // error first. Zero means carry on.
    if (HRESULT Fail =
            RetainedModeFailure(D3DTestHooks::TRetainedModeFailPoint::CreateDeviceFromD3D))
        return Fail;
    *RMDevice = new TRMDevice(Direct3D, Device3D);
    return D3DRM_OK;
}

} // namespace Software

HRESULT Direct3DRMCreate(IDirect3DRM** RM) {
    if (RM == nullptr) return D3DRMERR_BADVALUE;
    *RM = nullptr;
    if (HRESULT Fail =
            Software::RetainedModeFailure(D3DTestHooks::TRetainedModeFailPoint::Direct3DRMCreate))
        return Fail;
    *RM = new Software::TRetainedMode;
    return D3DRM_OK;
}

} // namespace DirectX
