// Direct3D immediate mode as the display control's 3D set-up calls it: the Direct3D object that a
// DirectDraw device answers QueryInterface for, the devices it enumerates and creates on a
// surface, and their render states. Nothing is rendered; the software objects behind these
// interfaces record what was asked of them.
//
// Usage:
//     DirectX::ComPtr<DirectX::IDirect3D7> D3D7;
//     DD7->QueryInterface(DirectX::IID_IDirect3D7, D3D7.ReleaseAndGetAddressOfVoid());
//     D3D7->EnumDevices(Callback, &Context);             // one call per device
//     D3D7->CreateDevice(DirectX::IID_IDirect3DRGBDevice, BackSurface7,
//                        Device7.ReleaseAndGetAddressOf());
//     Device7->SetRenderState(DirectX::D3DRENDERSTATE_DITHERENABLE, 1);
//
// One Direct3D object answers IDirect3D, IDirect3D2, IDirect3D3 and IDirect3D7. A device made
// through IDirect3D3 answers IDirect3DDevice, 2 and 3; one made through IDirect3D7 answers
// IDirect3DDevice7. The structure layouts are this implementation's own.
#pragma once

#include <flipbook/platform/directx/DDraw.h>

namespace DirectX {

// ---------------------------------------------------------------------------------------------
// Interface and device identifiers.

inline constexpr IID IID_IDirect3D = Detail::MakeIID(0x0501);
inline constexpr IID IID_IDirect3D2 = Detail::MakeIID(0x0502);
inline constexpr IID IID_IDirect3D3 = Detail::MakeIID(0x0503);
inline constexpr IID IID_IDirect3D7 = Detail::MakeIID(0x0507);
inline constexpr IID IID_IDirect3DDevice = Detail::MakeIID(0x0601);
inline constexpr IID IID_IDirect3DDevice2 = Detail::MakeIID(0x0602);
inline constexpr IID IID_IDirect3DDevice3 = Detail::MakeIID(0x0603);
inline constexpr IID IID_IDirect3DDevice7 = Detail::MakeIID(0x0607);

// The devices a Direct3D object enumerates: software rasterisers, the reference rasteriser and
// the hardware device of a 3D-capable display driver.
inline constexpr GUID IID_IDirect3DRGBDevice = Detail::MakeIID(0x0701);
inline constexpr GUID IID_IDirect3DRampDevice = Detail::MakeIID(0x0702);
inline constexpr GUID IID_IDirect3DRefDevice = Detail::MakeIID(0x0703);
inline constexpr GUID IID_IDirect3DHALDevice = Detail::MakeIID(0x0704);

// ---------------------------------------------------------------------------------------------
// Results.

constexpr HRESULT D3D_OK = DD_OK;
constexpr HRESULT D3DERR_INVALID_DEVICE = MakeDDHResult(0x2C1);
constexpr HRESULT D3DERR_INITFAILED = MakeDDHResult(0x2C2);
constexpr HRESULT D3DERR_INVALIDRENDERSTATE = MakeDDHResult(0x2C3);

// ---------------------------------------------------------------------------------------------
// Constants.

// Colour models of a device description.
using D3DCOLORMODEL = DWORD;
constexpr D3DCOLORMODEL D3DCOLOR_MONO = 1;
constexpr D3DCOLORMODEL D3DCOLOR_RGB = 2;

// D3DDEVICEDESC.dwDevCaps and D3DDEVICEDESC7.dwDevCaps.
constexpr DWORD D3DDEVCAPS_TEXTURESYSTEMMEMORY = 0x00000100;
constexpr DWORD D3DDEVCAPS_TEXTUREVIDEOMEMORY = 0x00000200;
constexpr DWORD D3DDEVCAPS_HWRASTERIZATION = 0x00080000;

// Render bit depths (dwDeviceRenderBitDepth, dwDeviceZBufferBitDepth) are DDBD_ values; these
// are the ones DDraw.h leaves out.
constexpr DWORD DDBD_1 = 0x00004000;
constexpr DWORD DDBD_2 = 0x00002000;
constexpr DWORD DDBD_4 = 0x00001000;

// Render states.
using D3DRENDERSTATETYPE = DWORD;
constexpr D3DRENDERSTATETYPE D3DRENDERSTATE_ZENABLE = 7;
constexpr D3DRENDERSTATETYPE D3DRENDERSTATE_ZWRITEENABLE = 14;
constexpr D3DRENDERSTATETYPE D3DRENDERSTATE_DITHERENABLE = 26;
// States are numbered below this.
constexpr DWORD D3DRENDERSTATE_COUNT = 256;

// ---------------------------------------------------------------------------------------------
// Structures.

// What a device can do with one kind of primitive.
struct D3DPRIMCAPS {
    DWORD dwSize = 0;
    DWORD dwMiscCaps = 0;
    DWORD dwRasterCaps = 0;
    DWORD dwZCmpCaps = 0;
    DWORD dwSrcBlendCaps = 0;
    DWORD dwDestBlendCaps = 0;
    DWORD dwAlphaCmpCaps = 0;
    DWORD dwShadeCaps = 0;
    DWORD dwTextureCaps = 0;
    DWORD dwTextureFilterCaps = 0;
    DWORD dwTextureBlendCaps = 0;
    DWORD dwTextureAddressCaps = 0;
    DWORD dwStippleWidth = 0;
    DWORD dwStippleHeight = 0;
};

// A device as the DirectX 6 interfaces describe it: once as hardware, once as emulation. A
// device with a hardware colour model of 0 is a software device.
struct D3DDEVICEDESC {
    DWORD dwSize = 0; // sizeof(D3DDEVICEDESC)
    DWORD dwFlags = 0;
    D3DCOLORMODEL dcmColorModel = 0;
    DWORD dwDevCaps = 0;
    D3DPRIMCAPS dpcLineCaps;
    D3DPRIMCAPS dpcTriCaps;
    DWORD dwDeviceRenderBitDepth = 0;
    DWORD dwDeviceZBufferBitDepth = 0;
    DWORD dwMaxTextureWidth = 0;
    DWORD dwMaxTextureHeight = 0;
};

// A device as the DirectX 7 interfaces describe it; hardware devices carry
// D3DDEVCAPS_HWRASTERIZATION.
struct D3DDEVICEDESC7 {
    DWORD dwDevCaps = 0;
    D3DPRIMCAPS dpcLineCaps;
    D3DPRIMCAPS dpcTriCaps;
    DWORD dwDeviceRenderBitDepth = 0;
    DWORD dwDeviceZBufferBitDepth = 0;
    DWORD dwMaxTextureWidth = 0;
    DWORD dwMaxTextureHeight = 0;
    GUID deviceGUID;
};

// One call per device; answer DDENUMRET_OK to go on, DDENUMRET_CANCEL to stop.
using LPD3DENUMDEVICESCALLBACK = HRESULT (*)(GUID* Guid, char* DeviceDescription, char* DeviceName,
                                             D3DDEVICEDESC* HWDesc, D3DDEVICEDESC* HELDesc,
                                             void* Context);
using LPD3DENUMDEVICESCALLBACK7 = HRESULT (*)(char* DeviceDescription, char* DeviceName,
                                              D3DDEVICEDESC7* Desc, void* Context);

// ---------------------------------------------------------------------------------------------
// Interfaces.

class IDirect3DDevice : public IUnknown {
public:
    virtual HRESULT GetCaps(D3DDEVICEDESC* HWDesc, D3DDEVICEDESC* HELDesc) = 0;

protected:
    ~IDirect3DDevice() = default;
};

class IDirect3DDevice2 : public IUnknown {
public:
    virtual HRESULT GetCaps(D3DDEVICEDESC* HWDesc, D3DDEVICEDESC* HELDesc) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE State, DWORD* Value) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) = 0;
    virtual HRESULT GetRenderTarget(IDirectDrawSurface** Target) = 0;

protected:
    ~IDirect3DDevice2() = default;
};

class IDirect3DDevice3 : public IUnknown {
public:
    virtual HRESULT GetCaps(D3DDEVICEDESC* HWDesc, D3DDEVICEDESC* HELDesc) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE State, DWORD* Value) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) = 0;
    virtual HRESULT GetRenderTarget(IDirectDrawSurface4** Target) = 0;

protected:
    ~IDirect3DDevice3() = default;
};

class IDirect3DDevice7 : public IUnknown {
public:
    virtual HRESULT GetCaps(D3DDEVICEDESC7* Desc) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE State, DWORD* Value) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) = 0;
    virtual HRESULT GetRenderTarget(IDirectDrawSurface7** Target) = 0;

protected:
    ~IDirect3DDevice7() = default;
};

class IDirect3D : public IUnknown {
public:
    virtual HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK Callback, void* Context) = 0;

protected:
    ~IDirect3D() = default;
};

class IDirect3D2 : public IUnknown {
public:
    virtual HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK Callback, void* Context) = 0;

protected:
    ~IDirect3D2() = default;
};

class IDirect3D3 : public IUnknown {
public:
    virtual HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK Callback, void* Context) = 0;
    // Makes the device Guid on a surface made with DDSCAPS_3DDEVICE; Outer must be nil.
    virtual HRESULT CreateDevice(REFGUID Guid, IDirectDrawSurface4* Surface,
                                 IDirect3DDevice3** Device, IUnknown* Outer) = 0;

protected:
    ~IDirect3D3() = default;
};

class IDirect3D7 : public IUnknown {
public:
    virtual HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK7 Callback, void* Context) = 0;
    virtual HRESULT CreateDevice(REFGUID Guid, IDirectDrawSurface7* Surface,
                                 IDirect3DDevice7** Device) = 0;

protected:
    ~IDirect3D7() = default;
};

} // namespace DirectX
