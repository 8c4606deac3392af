// TDirectDrawPalette: a DirectDraw palette made on a TDirectDraw device, empty until CreatePalette.
//
// Usage:
//     auto* Palette = new DXDraws::TDirectDrawPalette(DDraw);   // the device frees it at the
//     latest if (Palette->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, Entries)) ...
//     Palette->SetEntries(0, 256, Entries);
#pragma once

#include <flipbook/platform/directx/DDraw.h>
#include <flipbook/support/DirectX.h>

namespace DXDraws {

class TDirectDraw;

class TDirectDrawPalette : public DXClass::TDirectX {
public:
    explicit TDirectDrawPalette(TDirectDraw* ADDraw);
    ~TDirectDrawPalette() override;

    const char* ClassName() const override { return "TDirectDrawPalette"; }

    TDirectDraw* DDraw() const { return FDDraw; }

    // Replaces the held palette; the device's and this object's ResultCode hold the result.
    bool CreatePalette(Win::DWORD Caps, const Win::PALETTEENTRY* Entries);
    // False without a palette (no call is made).
    bool SetEntries(int32_t StartIndex, int32_t Count, const Win::PALETTEENTRY* Entries);

    DirectX::IDirectDrawPalette* PaletteInterfaceOrNil() const { return FPaletteInterface.Get(); }
    static DirectX::IDirectDrawPalette* PaletteInterfaceOrNil(const TDirectDrawPalette* Palette);
    // Raises EDirectDrawPaletteError "%s not made" when there is no palette.
    DirectX::IDirectDrawPalette* PaletteInterface() const;
    void SetPaletteInterface(DirectX::IDirectDrawPalette* Value);

private:
    TDirectDraw* FDDraw;
    DirectX::ComPtr<DirectX::IDirectDrawPalette> FPaletteInterface;
};

} // namespace DXDraws
