/*
 * Implements the retained-mode device, frame and viewport as reference-counted objects that store
 * checked settings. A device wraps a Direct3D device and takes its size from that device's render
 * target. Frames form a tree in which a parent owns its children, and positions are kept relative
 * to the parent and converted through scene coordinates. A viewport holds its device and camera
 * frame, so both live at least as long as it does. All three answer QueryInterface through
 * QueryChain.
 */
#include <flipbook/platform/directx/D3DRMObjects.h>

#include <flipbook/platform/directx/D3DDevice3D.h>
#include <flipbook/platform/directx/D3DDirect3D.h>
#include <flipbook/platform/directx/Surface.h>

#include <algorithm>

namespace DirectX::Software {

namespace {

// Clearing the lowest set bit leaves zero only for a power of two: 32 & 31 is 0, but 48 & 47 is
// 32. Zero needs its own test because it would pass the second one.
bool IsPowerOfTwo(DWORD Value) {
    return Value != 0 && (Value & (Value - 1)) == 0;
}

D3DVECTOR Plus(const D3DVECTOR& A, const D3DVECTOR& B) {
    return {A.x + B.x, A.y + B.y, A.z + B.z};
}
D3DVECTOR Minus(const D3DVECTOR& A, const D3DVECTOR& B) {
    return {A.x - B.x, A.y - B.y, A.z - B.z};
}

// QueryInterface of an object that answers IUnknown and one interface chain.
template <typename I, typename T>
HRESULT QueryChain(T* Self, REFIID Riid, void** Object, std::initializer_list<IID> Answered) {
    if (Object == nullptr) return E_POINTER;
    *Object = nullptr;
    // No reference is added for this identifier, unlike the interface answers below.
    if (Riid == T::ImplementationIID) {
        *Object = Self;
        return DD_OK;
    }
    if (Riid != IID_IUnknown && std::find(Answered.begin(), Answered.end(), Riid) == Answered.end())
        return E_NOINTERFACE;
    *Object = static_cast<I*>(Self);
    Self->AddRef();
    return DD_OK;
}

} // namespace

// ---- Device ---------------------------------------------------------------------------------

TRMDevice::TRMDevice(TDirect3D* D3D, TDevice3D* Device)
    : T3DObject("RMDevice"), FD3D(D3D), FDevice(Device) {
    FD3D->AddRef();
    FDevice->AddRef();
}

TRMDevice::~TRMDevice() {
    FDevice->Release();
    FD3D->Release();
}

HRESULT TRMDevice::QueryInterface(REFIID Riid, void** Object) {
    return QueryChain<IDirect3DRMDevice3>(
        this, Riid, Object,
        {IID_IDirect3DRMDevice, IID_IDirect3DRMDevice2, IID_IDirect3DRMDevice3});
}

HRESULT TRMDevice::SetBufferCount(DWORD Count) {
    if (Count < 1 || Count > 3) return D3DRMERR_BADVALUE;
    FBufferCount = Count;
    return D3DRM_OK;
}

HRESULT TRMDevice::SetQuality(D3DRMRENDERQUALITY Quality) {
    FQuality = Quality;
    return D3DRM_OK;
}

HRESULT TRMDevice::SetTextureQuality(D3DRMTEXTUREQUALITY Quality) {
    if (Quality != D3DRMTEXTURE_NEAREST && Quality != D3DRMTEXTURE_LINEAR) return D3DRMERR_BADVALUE;
    FTextureQuality = Quality;
    return D3DRM_OK;
}

HRESULT TRMDevice::SetDither(BOOL Dither) {
    // Any nonzero value is stored as TRUE, so passing 5 reads back as 1.
    FDither = Dither != Win::FALSE ? Win::TRUE : Win::FALSE;
    return D3DRM_OK;
}

HRESULT TRMDevice::SetShades(DWORD Shades) {
    if (!IsPowerOfTwo(Shades)) return D3DRMERR_BADVALUE;
    FShades = Shades;
    return D3DRM_OK;
}

DWORD TRMDevice::GetWidth() {
    return FDevice->Target()->Desc().dwWidth;
}
DWORD TRMDevice::GetHeight() {
    return FDevice->Target()->Desc().dwHeight;
}

HRESULT TRMDevice::GetDirect3DDevice2(IDirect3DDevice2** Device) {
    if (Device == nullptr) return DDERR_INVALIDPARAMS;
    // Asks for an interface that only a device made without the DirectX 7 flag answers;
    // CreateDeviceFromD3D refuses the others beforehand.
    return FDevice->QueryInterface(IID_IDirect3DDevice2, reinterpret_cast<void**>(Device));
}

// ---- Frame ----------------------------------------------------------------------------------

TFrame::TFrame(TFrame* Parent) : T3DObject("Frame"), FParent(Parent) {
    if (FParent != nullptr) {
        FParent->FChildren.push_back(this);
        // This reference belongs to the parent's child list and comes on top of the creator's, so
        // the frame survives when the creator releases it.
        AddRef();
    }
}

TFrame::~TFrame() {
    for (TFrame* Child : FChildren) {
        // The link must be cleared before Release, which may destroy the child. A child still held
        // elsewhere becomes a root, and its stored offset then counts as its scene position: an
        // offset of (2,0,0) under a parent at (10,0,0) moves from (12,0,0) to (2,0,0).
        Child->FParent = nullptr;
        Child->Release();
    }
}

HRESULT TFrame::QueryInterface(REFIID Riid, void** Object) {
    return QueryChain<IDirect3DRMFrame>(this, Riid, Object, {IID_IDirect3DRMFrame});
}

HRESULT TFrame::GetParent(IDirect3DRMFrame** Parent) {
    if (Parent == nullptr) return D3DRMERR_BADVALUE;
    *Parent = FParent;
    if (FParent != nullptr) FParent->AddRef();
    return D3DRM_OK;
}

D3DVECTOR TFrame::ScenePosition() const {
    // Adds up the offsets from this frame to the root; there is no rotation or scale.
    return FParent != nullptr ? Plus(FParent->ScenePosition(), FPosition) : FPosition;
}

bool TFrame::ReferencePosition(IDirect3DRMFrame* Reference, D3DVECTOR& Position) {
    Position = D3DVECTOR{};
    if (Reference == nullptr) return true;
    const TFrame* Frame = ImplementationOf<TFrame>(Reference);
    if (Frame == nullptr) return false;
    Position = Frame->ScenePosition();
    return true;
}

HRESULT TFrame::SetPosition(IDirect3DRMFrame* Reference, D3DVALUE X, D3DVALUE Y, D3DVALUE Z) {
    D3DVECTOR Origin;
    if (!ReferencePosition(Reference, Origin)) return D3DRMERR_BADOBJECT;
    const D3DVECTOR Target = Plus(Origin, {X, Y, Z});
    // Converts the scene target to an offset from the parent. With the reference at (10,0,0) and
    // arguments (1,2,3) the target is (11,2,3); under a parent at (4,0,0) the stored offset is
    // (7,2,3).
    FPosition = FParent != nullptr ? Minus(Target, FParent->ScenePosition()) : Target;
    return D3DRM_OK;
}

HRESULT TFrame::GetPosition(IDirect3DRMFrame* Reference, D3DVECTOR* Position) {
    if (Position == nullptr) return D3DRMERR_BADVALUE;
    D3DVECTOR Origin;
    if (!ReferencePosition(Reference, Origin)) return D3DRMERR_BADOBJECT;
    *Position = Minus(ScenePosition(), Origin);
    return D3DRM_OK;
}

// ---- Viewport -------------------------------------------------------------------------------

TViewport::TViewport(TRMDevice* Device, TFrame* Camera, LONG X, LONG Y, DWORD Width, DWORD Height)
    : T3DObject("Viewport"), FDevice(Device), FCamera(Camera), FX(X), FY(Y), FWidth(Width),
      FHeight(Height) {
    FDevice->AddRef();
    FCamera->AddRef();
}

TViewport::~TViewport() {
    FCamera->Release();
    FDevice->Release();
}

HRESULT TViewport::QueryInterface(REFIID Riid, void** Object) {
    return QueryChain<IDirect3DRMViewport>(this, Riid, Object, {IID_IDirect3DRMViewport});
}

HRESULT TViewport::SetBack(D3DVALUE Back) {
    // Written as a negated comparison so that NaN is refused too, as is a value equal to Front.
    if (!(Back > Front)) return D3DRMERR_BADVALUE;
    FBack = Back;
    return D3DRM_OK;
}

HRESULT TViewport::GetCamera(IDirect3DRMFrame** Camera) {
    if (Camera == nullptr) return D3DRMERR_BADVALUE;
    return FCamera->QueryInterface(IID_IDirect3DRMFrame, reinterpret_cast<void**>(Camera));
}

HRESULT TViewport::GetDevice(IDirect3DRMDevice** Device) {
    if (Device == nullptr) return D3DRMERR_BADVALUE;
    return FDevice->QueryInterface(IID_IDirect3DRMDevice, reinterpret_cast<void**>(Device));
}

} // namespace DirectX::Software
