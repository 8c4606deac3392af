// The software retained-mode root object: it makes devices from Direct3D devices, frames and
// viewports, and keeps the defaults for new textures.
#pragma once

#include <flipbook/platform/directx/D3DState.h>

namespace DirectX::Software {

// Holds no list of what it creates: frames, viewports and devices do not refer back to it, so they
// can outlive it. Its only state besides the reference count is the texture defaults.
class TRetainedMode final : public IDirect3DRM3, public T3DObject {
public:
    TRetainedMode() : T3DObject("RM") {}

    static constexpr IID ImplementationIID = MakeImplementationIID(0x0F33);

    // Answers IUnknown and all three root interface versions with one pointer, plus its own
    // identifier without adding a reference.
    HRESULT QueryInterface(REFIID Riid, void** Object) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return ReleaseObject(); }

    HRESULT CreateFrame(IDirect3DRMFrame* Parent, IDirect3DRMFrame** Frame) override;
    HRESULT CreateViewport(IDirect3DRMDevice* Device, IDirect3DRMFrame* Camera, DWORD X, DWORD Y,
                           DWORD Width, DWORD Height, IDirect3DRMViewport** Viewport) override;
    HRESULT SetDefaultTextureColors(DWORD Colors) override;
    HRESULT SetDefaultTextureShades(DWORD Shades) override;
    HRESULT CreateDeviceFromD3D(IDirect3D2* D3D, IDirect3DDevice2* Device,
                                IDirect3DRMDevice3** RMDevice) override;

    // Returns a copy, so later calls to the setters do not change a result already taken.
    D3DTestHooks::TTextureDefaults TextureDefaults() const { return FTextureDefaults; }

private:
    // Colours and shades both start at 16, and the setters keep them nonzero.
    D3DTestHooks::TTextureDefaults FTextureDefaults{16, 16};
};

} // namespace DirectX::Software
