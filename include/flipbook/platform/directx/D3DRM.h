// Direct3D retained mode as the display control's 3D set-up calls it: the root object made by
// Direct3DRMCreate ("D3DRM.dll"), the retained-mode device made from a Direct3D device, frames
// and viewports. Nothing is rendered; the objects keep the settings they were given and hand
// them back through their Get methods.
//
// Usage:
//     DirectX::ComPtr<DirectX::IDirect3DRM> RM;
//     DirectX::Direct3DRMCreate(RM.ReleaseAndGetAddressOf());
//     RM3->CreateDeviceFromD3D(D3D2, Device2, RMDevice3.ReleaseAndGetAddressOf());
//     RM->CreateFrame(nullptr, Scene.ReleaseAndGetAddressOf());
//     RM->CreateViewport(RMDevice, Camera, 0, 0, 640, 480, Viewport.ReleaseAndGetAddressOf());
//
// One root object answers IDirect3DRM, 2 and 3; one device object answers IDirect3DRMDevice, 2
// and 3. A frame holds its children; a viewport holds its device and camera.
#pragma once

#include <flipbook/platform/directx/D3D.h>

namespace DirectX {

inline constexpr IID IID_IDirect3DRM = Detail::MakeIID(0x0801);
inline constexpr IID IID_IDirect3DRM2 = Detail::MakeIID(0x0802);
inline constexpr IID IID_IDirect3DRM3 = Detail::MakeIID(0x0803);
inline constexpr IID IID_IDirect3DRMDevice = Detail::MakeIID(0x0811);
inline constexpr IID IID_IDirect3DRMDevice2 = Detail::MakeIID(0x0812);
inline constexpr IID IID_IDirect3DRMDevice3 = Detail::MakeIID(0x0813);
inline constexpr IID IID_IDirect3DRMFrame = Detail::MakeIID(0x0821);
inline constexpr IID IID_IDirect3DRMViewport = Detail::MakeIID(0x0831);

constexpr HRESULT D3DRM_OK = DD_OK;
constexpr HRESULT D3DRMERR_BADOBJECT = MakeDDHResult(0x311);
constexpr HRESULT D3DRMERR_BADVALUE = MakeDDHResult(0x312);
constexpr HRESULT D3DRMERR_BADDEVICE = MakeDDHResult(0x313);

using D3DVALUE = float;
struct D3DVECTOR {
    D3DVALUE x = 0;
    D3DVALUE y = 0;
    D3DVALUE z = 0;
    friend bool operator==(const D3DVECTOR&, const D3DVECTOR&) = default;
};

// Render quality: shade mode, lighting and fill mode in one value.
using D3DRMRENDERQUALITY = DWORD;
constexpr D3DRMRENDERQUALITY D3DRMSHADE_GOURAUD = 0x01;
constexpr D3DRMRENDERQUALITY D3DRMLIGHT_ON = 0x08;
constexpr D3DRMRENDERQUALITY D3DRMFILL_SOLID = 0x80;
constexpr D3DRMRENDERQUALITY D3DRMRENDER_FLAT = D3DRMLIGHT_ON | D3DRMFILL_SOLID;
constexpr D3DRMRENDERQUALITY D3DRMRENDER_GOURAUD =
    D3DRMSHADE_GOURAUD | D3DRMLIGHT_ON | D3DRMFILL_SOLID; // 0x89

using D3DRMTEXTUREQUALITY = DWORD;
constexpr D3DRMTEXTUREQUALITY D3DRMTEXTURE_NEAREST = 0;
constexpr D3DRMTEXTUREQUALITY D3DRMTEXTURE_LINEAR = 1;

class IDirect3DRMFrame;

class IDirect3DRMDevice : public IUnknown {
public:
    virtual HRESULT SetBufferCount(DWORD Count) = 0;
    virtual DWORD GetBufferCount() = 0;
    virtual HRESULT SetQuality(D3DRMRENDERQUALITY Quality) = 0;
    virtual D3DRMRENDERQUALITY GetQuality() = 0;
    virtual HRESULT SetTextureQuality(D3DRMTEXTUREQUALITY Quality) = 0;
    virtual D3DRMTEXTUREQUALITY GetTextureQuality() = 0;
    virtual HRESULT SetDither(BOOL Dither) = 0;
    virtual BOOL GetDither() = 0;
    // A power of two.
    virtual HRESULT SetShades(DWORD Shades) = 0;
    virtual DWORD GetShades() = 0;
    // The size of the surface the device renders into.
    virtual DWORD GetWidth() = 0;
    virtual DWORD GetHeight() = 0;
    virtual HRESULT GetDirect3DDevice2(IDirect3DDevice2** Device) = 0;

protected:
    ~IDirect3DRMDevice() = default;
};

// The later device versions keep the same operations here.
class IDirect3DRMDevice2 : public IDirect3DRMDevice {
protected:
    ~IDirect3DRMDevice2() = default;
};
class IDirect3DRMDevice3 : public IDirect3DRMDevice2 {
protected:
    ~IDirect3DRMDevice3() = default;
};

class IDirect3DRMFrame : public IUnknown {
public:
    // Nil for a scene (a frame without parent).
    virtual HRESULT GetParent(IDirect3DRMFrame** Parent) = 0;
    // Positions relative to Reference (nil: the scene the frame belongs to).
    virtual HRESULT SetPosition(IDirect3DRMFrame* Reference, D3DVALUE X, D3DVALUE Y,
                                D3DVALUE Z) = 0;
    virtual HRESULT GetPosition(IDirect3DRMFrame* Reference, D3DVECTOR* Position) = 0;

protected:
    ~IDirect3DRMFrame() = default;
};

class IDirect3DRMViewport : public IUnknown {
public:
    // The back clipping plane, further away than the front one (1.0).
    virtual HRESULT SetBack(D3DVALUE Back) = 0;
    virtual D3DVALUE GetBack() = 0;
    virtual HRESULT GetCamera(IDirect3DRMFrame** Camera) = 0;
    virtual HRESULT GetDevice(IDirect3DRMDevice** Device) = 0;
    virtual LONG GetX() = 0;
    virtual LONG GetY() = 0;
    virtual DWORD GetWidth() = 0;
    virtual DWORD GetHeight() = 0;

protected:
    ~IDirect3DRMViewport() = default;
};

class IDirect3DRM : public IUnknown {
public:
    virtual HRESULT CreateFrame(IDirect3DRMFrame* Parent, IDirect3DRMFrame** Frame) = 0;
    // A viewport of Device looking through Camera; it must lie inside the device's surface.
    virtual HRESULT CreateViewport(IDirect3DRMDevice* Device, IDirect3DRMFrame* Camera, DWORD X,
                                   DWORD Y, DWORD Width, DWORD Height,
                                   IDirect3DRMViewport** Viewport) = 0;
    virtual HRESULT SetDefaultTextureColors(DWORD Colors) = 0;
    virtual HRESULT SetDefaultTextureShades(DWORD Shades) = 0;

protected:
    ~IDirect3DRM() = default;
};

class IDirect3DRM2 : public IDirect3DRM {
protected:
    ~IDirect3DRM2() = default;
};

class IDirect3DRM3 : public IDirect3DRM2 {
public:
    // A retained-mode device that renders through an immediate-mode device of D3D.
    virtual HRESULT CreateDeviceFromD3D(IDirect3D2* D3D, IDirect3DDevice2* Device,
                                        IDirect3DRMDevice3** RMDevice) = 0;

protected:
    ~IDirect3DRM3() = default;
};

// Exported by "D3DRM.dll".
using LPDIRECT3DRMCREATE = HRESULT (*)(IDirect3DRM** RM);
HRESULT Direct3DRMCreate(IDirect3DRM** RM);

} // namespace DirectX
