// The software retained-mode device, frame and viewport.
#pragma once

#include <flipbook/platform/directx/D3DState.h>

#include <vector>

namespace DirectX::Software {

class TDevice3D;
class TDirect3D;

// Retained-mode settings on top of an existing Direct3D device. The setters only record values for
// the getters; rejected values leave the old setting in place.
class TRMDevice final : public IDirect3DRMDevice3, public T3DObject {
public:
    // Takes references to both.
    TRMDevice(TDirect3D* D3D, TDevice3D* Device);
    ~TRMDevice() override;

    // Has to differ from the identifiers of the other classes: a match makes QueryInterface return
    // a raw class pointer, which would be wrong for any other type.
    static constexpr IID ImplementationIID = MakeImplementationIID(0x0F34);

    HRESULT QueryInterface(REFIID Riid, void** Object) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return ReleaseObject(); }

    HRESULT SetBufferCount(DWORD Count) override;
    DWORD GetBufferCount() override { return FBufferCount; }
    HRESULT SetQuality(D3DRMRENDERQUALITY Quality) override;
    D3DRMRENDERQUALITY GetQuality() override { return FQuality; }
    HRESULT SetTextureQuality(D3DRMTEXTUREQUALITY Quality) override;
    D3DRMTEXTUREQUALITY GetTextureQuality() override { return FTextureQuality; }
    HRESULT SetDither(BOOL Dither) override;
    BOOL GetDither() override { return FDither; }
    HRESULT SetShades(DWORD Shades) override;
    DWORD GetShades() override { return FShades; }
    DWORD GetWidth() override;
    DWORD GetHeight() override;
    HRESULT GetDirect3DDevice2(IDirect3DDevice2** Device) override;

private:
    // Not used by any method besides constructor and destructor; holding it keeps the Direct3D
    // object alive as long as this device.
    TDirect3D* FD3D; // counted references
    TDevice3D* FDevice;
    // Stays within 1 to 3.
    DWORD FBufferCount = 1;
    D3DRMRENDERQUALITY FQuality = D3DRMRENDER_FLAT;
    D3DRMTEXTUREQUALITY FTextureQuality = D3DRMTEXTURE_NEAREST;
    BOOL FDither = Win::FALSE;
    // Stays a power of two, which SetShades enforces.
    DWORD FShades = 32;
};

// A node in the scene tree. Ownership runs downwards only: parents count references to their
// children, while the way up is a plain pointer, so the tree has no reference cycle.
class TFrame final : public IDirect3DRMFrame, public T3DObject {
public:
    // A frame inside Parent (which then holds it), or a scene when Parent is nil.
    explicit TFrame(TFrame* Parent);
    ~TFrame() override;

    static constexpr IID ImplementationIID = MakeImplementationIID(0x0F35);

    HRESULT QueryInterface(REFIID Riid, void** Object) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return ReleaseObject(); }

    // Gives the caller a counted reference, or null with a success code for a root frame.
    HRESULT GetParent(IDirect3DRMFrame** Parent) override;
    HRESULT SetPosition(IDirect3DRMFrame* Reference, D3DVALUE X, D3DVALUE Y, D3DVALUE Z) override;
    HRESULT GetPosition(IDirect3DRMFrame* Reference, D3DVECTOR* Position) override;

private:
    // Position in the scene.
    D3DVECTOR ScenePosition() const;
    // The scene position of a reference frame (nil: the scene's origin); false for a foreign one.
    static bool ReferencePosition(IDirect3DRMFrame* Reference, D3DVECTOR& Position);

    // Not counted. The parent's destructor clears it, so it never outlasts the parent.
    TFrame* FParent;                // holds this frame
    std::vector<TFrame*> FChildren; // counted references
    // Moving a parent therefore moves its whole subtree in the scene without touching the
    // children's values.
    D3DVECTOR FPosition;            // relative to the parent
};

// A rectangle on a device seen through a camera frame. The constructor checks nothing;
// CreateViewport has to verify the rectangle and both objects first, since they are dereferenced
// at once.
class TViewport final : public IDirect3DRMViewport, public T3DObject {
public:
    // Takes references to Device and Camera.
    TViewport(TRMDevice* Device, TFrame* Camera, LONG X, LONG Y, DWORD Width, DWORD Height);
    ~TViewport() override;

    static constexpr IID ImplementationIID = MakeImplementationIID(0x0F36);

    HRESULT QueryInterface(REFIID Riid, void** Object) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return ReleaseObject(); }

    HRESULT SetBack(D3DVALUE Back) override;
    D3DVALUE GetBack() override { return FBack; }
    HRESULT GetCamera(IDirect3DRMFrame** Camera) override;
    HRESULT GetDevice(IDirect3DRMDevice** Device) override;
    LONG GetX() override { return FX; }
    LONG GetY() override { return FY; }
    DWORD GetWidth() override { return FWidth; }
    DWORD GetHeight() override { return FHeight; }

private:
    // Fixed lower limit for FBack, which must stay strictly greater.
    static constexpr D3DVALUE Front = 1.0f;

    // Holding the device also keeps its Direct3D device and render target alive, as each holds the
    // next.
    TRMDevice* FDevice; // counted references
    TFrame* FCamera;
    LONG FX;
    LONG FY;
    DWORD FWidth;
    DWORD FHeight;
    D3DVALUE FBack = 100.0f;
};

} // namespace DirectX::Software
