// The Direct3D and retained-mode objects that the display control makes for its back surface
// when do3D is in effect, for the application to render with. The control derives from this
// class; the 3D set-up (DXDraw3D.h) fills and releases the fields. Each is nil when not made.
#pragma once

#include <flipbook/platform/directx/D3DRM.h>

namespace DXDraws {

// Holds one counted reference per 3D interface and hands out plain pointers to them. Several
// interface generations sit side by side, each in a field of its own, so a caller has to ask for
// the generation it was written for and test the result. Control derives from the class and
// inherits the getters, while the befriended set-up class alone writes the fields.
class TDXDraw3DObjects {
public:
    // Get adds no reference, here or in the getters below: a caller must not release the pointer,
    // and one kept past the field's release dangles.
    DirectX::IDirect3D* D3D() const { return FD3D.Get(); }
    DirectX::IDirect3D2* D3D2() const { return FD3D2.Get(); }
    DirectX::IDirect3D3* D3D3() const { return FD3D3.Get(); }
    DirectX::IDirect3D7* D3D7() const { return FD3D7.Get(); }
    DirectX::IDirect3DDevice* D3DDevice() const { return FD3DDevice.Get(); }
    DirectX::IDirect3DDevice2* D3DDevice2() const { return FD3DDevice2.Get(); }
    DirectX::IDirect3DDevice3* D3DDevice3() const { return FD3DDevice3.Get(); }
    DirectX::IDirect3DDevice7* D3DDevice7() const { return FD3DDevice7.Get(); }
    DirectX::IDirect3DRM* D3DRM() const { return FD3DRM.Get(); }
    DirectX::IDirect3DRM2* D3DRM2() const { return FD3DRM2.Get(); }
    DirectX::IDirect3DRM3* D3DRM3() const { return FD3DRM3.Get(); }
    DirectX::IDirect3DRMDevice* D3DRMDevice() const { return FD3DRMDevice.Get(); }
    DirectX::IDirect3DRMDevice2* D3DRMDevice2() const { return FD3DRMDevice2.Get(); }
    DirectX::IDirect3DRMDevice3* D3DRMDevice3() const { return FD3DRMDevice3.Get(); }
    DirectX::IDirect3DRMFrame* Camera() const { return FCamera.Get(); }
    DirectX::IDirect3DRMFrame* Scene() const { return FScene.Get(); }
    DirectX::IDirect3DRMViewport* Viewport() const { return FViewport.Get(); }

protected:
    TDXDraw3DObjects() = default;
    // Protected and not virtual, so the object cannot be deleted through a pointer to this class;
    // it ends as part of the control.
    ~TDXDraw3DObjects() = default;
    TDXDraw3DObjects(const TDXDraw3DObjects&) = delete;
    TDXDraw3DObjects& operator=(const TDXDraw3DObjects&) = delete;

private:
    // The fields are private, so even the deriving control cannot assign them.
    friend class TDXDraw3DSetup;

    // Members are destroyed in reverse order, so references still held then go from the viewport
    // back to this one.
    DirectX::ComPtr<DirectX::IDirect3D> FD3D;
    DirectX::ComPtr<DirectX::IDirect3D2> FD3D2;
    DirectX::ComPtr<DirectX::IDirect3D3> FD3D3;
    DirectX::ComPtr<DirectX::IDirect3D7> FD3D7;
    DirectX::ComPtr<DirectX::IDirect3DDevice> FD3DDevice;
    DirectX::ComPtr<DirectX::IDirect3DDevice2> FD3DDevice2;
    DirectX::ComPtr<DirectX::IDirect3DDevice3> FD3DDevice3;
    DirectX::ComPtr<DirectX::IDirect3DDevice7> FD3DDevice7;
    DirectX::ComPtr<DirectX::IDirect3DRM> FD3DRM;
    DirectX::ComPtr<DirectX::IDirect3DRM2> FD3DRM2;
    DirectX::ComPtr<DirectX::IDirect3DRM3> FD3DRM3;
    DirectX::ComPtr<DirectX::IDirect3DRMDevice> FD3DRMDevice;
    DirectX::ComPtr<DirectX::IDirect3DRMDevice2> FD3DRMDevice2;
    DirectX::ComPtr<DirectX::IDirect3DRMDevice3> FD3DRMDevice3;
    DirectX::ComPtr<DirectX::IDirect3DRMFrame> FCamera;
    DirectX::ComPtr<DirectX::IDirect3DRMFrame> FScene;
    DirectX::ComPtr<DirectX::IDirect3DRMViewport> FViewport;
};

} // namespace DXDraws
