/*
 * Keeps the state of a Direct3D device without drawing anything: render states are stored and read
 * back, and capabilities are computed on request from the device entry copied at construction. The
 * flag given to the constructor decides for the object's whole life which interfaces
 * QueryInterface hands out, either version 7 or the older three. The render target is held by a
 * counted reference from constructor to destructor, and the GetRenderTarget overloads all ask that
 * surface for the interface version they need.
 */
#include <flipbook/platform/directx/D3DDevice3D.h>

#include <flipbook/platform/directx/Surface.h>

namespace DirectX::Software {

TDevice3D::TDevice3D(const TDeviceEntry& Entry, TSurface* Target, bool DirectX7, bool ZBuffer)
    : T3DObject("Device"), FEntry(Entry), FTarget(Target), FDirectX7(DirectX7) {
    // Paired with the Release in the destructor, so the surface outlives the device even when the
    // caller lets go of it first.
    FTarget->AddRef();
    // Depth testing starts on when the target has a Z-buffer.
    FStates[D3DRENDERSTATE_ZENABLE] = ZBuffer ? 1 : 0;
    FStates[D3DRENDERSTATE_ZWRITEENABLE] = ZBuffer ? 1 : 0;
}

TDevice3D::~TDevice3D() {
    FTarget->Release();
}

HRESULT TDevice3D::QueryInterface(REFIID Riid, void** Object) {
    if (Object == nullptr) return E_POINTER;
    *Object = nullptr;
    // This answer adds no reference, and it stores the class pointer itself rather than an
    // interface base, so it may only be read back as a TDevice3D pointer and must not be released.
    if (Riid == ImplementationIID) {
        *Object = this;
        return DD_OK;
    }
    // Each interface base brings its own IUnknown. Going through one fixed base per flag value
    // gives the same pointer on every query, which COM requires for comparing objects.
    if (Riid == IID_IUnknown)
        *Object = FDirectX7 ? static_cast<IUnknown*>(static_cast<IDirect3DDevice7*>(this))
                            : static_cast<IUnknown*>(static_cast<IDirect3DDevice3*>(this));
    else if (FDirectX7 && Riid == IID_IDirect3DDevice7)
        *Object = static_cast<IDirect3DDevice7*>(this);
    else if (!FDirectX7 && Riid == IID_IDirect3DDevice)
        *Object = static_cast<IDirect3DDevice*>(this);
    else if (!FDirectX7 && Riid == IID_IDirect3DDevice2)
        *Object = static_cast<IDirect3DDevice2*>(this);
    else if (!FDirectX7 && Riid == IID_IDirect3DDevice3)
        *Object = static_cast<IDirect3DDevice3*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return DD_OK;
}

HRESULT TDevice3D::GetCaps(D3DDEVICEDESC* HWDesc, D3DDEVICEDESC* HELDesc) {
    if (HWDesc == nullptr || HELDesc == nullptr) return DDERR_INVALIDPARAMS;
    DescribeDevice(FEntry, *HWDesc, *HELDesc);
    return D3D_OK;
}

HRESULT TDevice3D::GetCaps(D3DDEVICEDESC7* Desc) {
    if (Desc == nullptr) return DDERR_INVALIDPARAMS;
    *Desc = DescribeDevice7(FEntry);
    return D3D_OK;
}

HRESULT TDevice3D::GetRenderState(D3DRENDERSTATETYPE State, DWORD* Value) {
    if (Value == nullptr) return DDERR_INVALIDPARAMS;
    // Valid states run from 1 to D3DRENDERSTATE_COUNT - 1; the upper check also keeps the index
    // inside FStates.
    if (State == 0 || State >= D3DRENDERSTATE_COUNT) return D3DERR_INVALIDRENDERSTATE;
    *Value = FStates[State];
    return D3D_OK;
}

HRESULT TDevice3D::SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) {
    if (State == 0 || State >= D3DRENDERSTATE_COUNT) return D3DERR_INVALIDRENDERSTATE;
    // The value is kept as given, with no check against what the state allows.
    FStates[State] = Value;
    return D3D_OK;
}

HRESULT TDevice3D::TargetAs(REFIID Riid, void** Target) {
    if (Target == nullptr) return DDERR_INVALIDPARAMS;
    // The surface adds the reference for the pointer it returns, so the caller has to release it.
    return FTarget->QueryInterface(Riid, Target);
}

HRESULT TDevice3D::GetRenderTarget(IDirectDrawSurface** Target) {
    return TargetAs(IID_IDirectDrawSurface, reinterpret_cast<void**>(Target));
}
HRESULT TDevice3D::GetRenderTarget(IDirectDrawSurface4** Target) {
    return TargetAs(IID_IDirectDrawSurface4, reinterpret_cast<void**>(Target));
}
HRESULT TDevice3D::GetRenderTarget(IDirectDrawSurface7** Target) {
    return TargetAs(IID_IDirectDrawSurface7, reinterpret_cast<void**>(Target));
}

} // namespace DirectX::Software
