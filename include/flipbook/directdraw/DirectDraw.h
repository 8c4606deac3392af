// TDirectDraw: one DirectDraw device, made for a display driver, owning every palette, clipper
// and surface wrapper made on it.
//
// Usage:
//     auto* DDraw = new DXDraws::TDirectDraw(nullptr);          // primary driver, DirectX 7 mode
//     auto* Old = new DXDraws::TDirectDraw(nullptr, false);     // through DirectDrawCreate
//     DDraw->DDInterface()->SetCooperativeLevel(...);           // raises "%s not made" when absent
//     delete DDraw;                                             // frees the wrappers still alive
#pragma once

#include <flipbook/platform/directx/DDraw.h>
#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/support/DirectX.h>

namespace DXDraws {

using DXClass::EDirectDrawClipperError;
using DXClass::EDirectDrawError;
using DXClass::EDirectDrawPaletteError;
using DXClass::EDirectDrawSurfaceError;
using DXClass::EDirectXError;

class TDirectDrawClipper;
class TDirectDrawPalette;
class TDirectDrawSurface;

class TDirectDraw : public DXClass::TDirectX {
public:
    // Create: the device of the driver GUID (nil: the primary display driver) in DirectX 7 mode.
    explicit TDirectDraw(const DirectX::GUID* GUID);
    // CreateEx: DirectX7Mode makes the device with DirectDrawCreateEx, else with DirectDrawCreate.
    TDirectDraw(const DirectX::GUID* GUID, bool DirectX7Mode);
    ~TDirectDraw() override;

    const char* ClassName() const override { return "TDirectDraw"; }

    // Never raise; the static forms also answer nil for a nil device.
    DirectX::IDirectDraw* DDInterfaceOrNil() const { return FDDInterface.Get(); }
    DirectX::IDirectDraw7* DD7InterfaceOrNil() const { return FDD7Interface.Get(); }
    static DirectX::IDirectDraw* DDInterfaceOrNil(const TDirectDraw* DDraw);
    static DirectX::IDirectDraw7* DD7InterfaceOrNil(const TDirectDraw* DDraw);
    // Raise EDirectDrawError "%s not made" when the interface is absent.
    DirectX::IDirectDraw* DDInterface() const;
    DirectX::IDirectDraw7* DD7Interface() const;

    const DirectX::DDCAPS& DriverCaps() const { return FDriverCaps; }
    const DirectX::DDCAPS& HELCaps() const { return FHELCaps; }

    int32_t ClipperCount() const { return FClippers.Count(); }
    TDirectDrawClipper* Clippers(int32_t Index) const;
    int32_t PaletteCount() const { return FPalettes.Count(); }
    TDirectDrawPalette* Palettes(int32_t Index) const;
    int32_t SurfaceCount() const { return FSurfaces.Count(); }
    TDirectDrawSurface* Surfaces(int32_t Index) const;

private:
    // The wrappers enter and leave the device's lists themselves.
    friend class TDirectDrawClipper;
    friend class TDirectDrawPalette;
    friend class TDirectDrawSurface;

    void MakeDevice(const DirectX::GUID* GUID, bool DirectX7Mode);
    void FreeWrappers();

    DirectX::ComPtr<DirectX::IDirectDraw> FDDInterface;
    DirectX::ComPtr<DirectX::IDirectDraw4> FDD4Interface;
    DirectX::ComPtr<DirectX::IDirectDraw7> FDD7Interface;
    DirectX::DDCAPS FDriverCaps{};
    DirectX::DDCAPS FHELCaps{};
    Vcl::TList FClippers;
    Vcl::TList FPalettes;
    Vcl::TList FSurfaces;
};

} // namespace DXDraws
