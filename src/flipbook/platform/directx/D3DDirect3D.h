// The software Direct3D object of one DirectDraw device: it lists the devices that fit the
// device's display driver and makes them on the device's surfaces.
#pragma once

#include <flipbook/platform/directx/D3DDeviceList.h>
#include <flipbook/platform/directx/D3DState.h>

namespace DirectX::Software {

class TDevice;
class TSurface;

// The DirectDraw device's answer to QueryInterface for a Direct3D interface: a new Direct3D
// object holding the device; E_NOINTERFACE for any other identifier.
HRESULT QueryDirect3D(TDevice& Device, REFIID Riid, void** Object);

// Lets every DirectDraw device answer QueryInterface through QueryDirect3D. Done at program
// start; tests that replace the device's hook call it again.
void InstallDirect3D();

class TDirect3D final : public IDirect3D,
                        public IDirect3D2,
                        public IDirect3D3,
                        public IDirect3D7,
                        public T3DObject {
public:
    explicit TDirect3D(TDevice* Device);

    static constexpr IID ImplementationIID = MakeImplementationIID(0x0F31);

    HRESULT QueryInterface(REFIID Riid, void** Object) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return ReleaseObject(); }

    HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK Callback, void* Context) override;
    HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK7 Callback, void* Context) override;
    HRESULT CreateDevice(REFGUID Guid, IDirectDrawSurface4* Surface, IDirect3DDevice3** Device,
                         IUnknown* Outer) override;
    HRESULT CreateDevice(REFGUID Guid, IDirectDrawSurface7* Surface,
                         IDirect3DDevice7** Device) override;

private:
    // The devices of this driver as they are now.
    TDeviceList Devices() const;
    class TDevice3D* MakeDevice(REFGUID Guid, TSurface* Surface, bool DirectX7, HRESULT& Result);

    TDevice* FDevice; // kept alive by FDeviceRef
    ComPtr<IDirectDraw7> FDeviceRef;
};

} // namespace DirectX::Software
