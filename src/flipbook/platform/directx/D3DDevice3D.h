// A software Direct3D device: made on a surface, it keeps that surface and the render states it
// is given. Devices made through IDirect3D3 answer IDirect3DDevice, 2 and 3, devices made
// through IDirect3D7 answer IDirect3DDevice7.
#pragma once

#include <flipbook/platform/directx/D3DDeviceList.h>
#include <flipbook/platform/directx/D3DState.h>

#include <array>

namespace DirectX::Software {

class TSurface;

class TDevice3D final : public IDirect3DDevice,
                        public IDirect3DDevice2,
                        public IDirect3DDevice3,
                        public IDirect3DDevice7,
                        public T3DObject {
public:
    // Takes a reference to Target; ZBuffer: a Z-buffer was attached to it.
    TDevice3D(const TDeviceEntry& Entry, TSurface* Target, bool DirectX7, bool ZBuffer);
    ~TDevice3D() override;

    static constexpr IID ImplementationIID = MakeImplementationIID(0x0F32);

    HRESULT QueryInterface(REFIID Riid, void** Object) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return ReleaseObject(); }

    HRESULT GetCaps(D3DDEVICEDESC* HWDesc, D3DDEVICEDESC* HELDesc) override;
    HRESULT GetCaps(D3DDEVICEDESC7* Desc) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE State, DWORD* Value) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) override;
    HRESULT GetRenderTarget(IDirectDrawSurface** Target) override;
    HRESULT GetRenderTarget(IDirectDrawSurface4** Target) override;
    HRESULT GetRenderTarget(IDirectDrawSurface7** Target) override;

    bool DirectX7() const { return FDirectX7; }
    const TSurface* Target() const { return FTarget; }

private:
    HRESULT TargetAs(REFIID Riid, void** Target);

    TDeviceEntry FEntry;
    TSurface* FTarget; // counted reference
    bool FDirectX7;
    std::array<DWORD, D3DRENDERSTATE_COUNT> FStates{};
};

} // namespace DirectX::Software
