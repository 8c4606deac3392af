// The software DirectDraw palette: 2, 4, 16 or 256 entries. A palette attached to an 8-bit
// primary surface is the hardware palette of the screen.
#pragma once

#include <flipbook/platform/directx/RefCounted.h>

#include <array>

namespace DirectX::Software {

class TPalette final : public IDirectDrawPalette, public TRefCounted {
public:
    // Caps holds exactly one of DDPCAPS_1BIT, 2BIT, 4BIT, 8BIT; checked by the device.
    TPalette(DWORD Caps, const PALETTEENTRY* Entries);

    static constexpr IID ImplementationIID = MakeImplementationIID(0x0F01);

    HRESULT QueryInterface(REFIID Riid, void** Object) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return ReleaseObject(); }

    HRESULT GetCaps(DWORD* Caps) override;
    HRESULT GetEntries(DWORD Flags, DWORD Base, DWORD NumEntries, PALETTEENTRY* Entries) override;
    HRESULT SetEntries(DWORD Flags, DWORD StartingEntry, DWORD Count,
                       const PALETTEENTRY* Entries) override;

    // The entry count for palette caps, 0 when they name no size.
    static int32_t EntryCountFor(DWORD Caps);
    int32_t EntryCount() const { return FCount; }
    const std::array<PALETTEENTRY, 256>& Entries() const { return FEntries; }

    // 8-bit primary surfaces holding this palette; they show its entries on the screen.
    void AttachPrimary() { ++FPrimaryCount; }
    void DetachPrimary() { --FPrimaryCount; }
    void ShowOnScreen() const;

private:
    DWORD FCaps;
    int32_t FCount;
    std::array<PALETTEENTRY, 256> FEntries{};
    int32_t FPrimaryCount = 0;
};

} // namespace DirectX::Software
