/*
 * Stores up to 256 colour entries and copies ranges of them in and out. The size is fixed at
 * construction from the caps bits, and GetEntries and SetEntries check against it. While an
 * on-screen 8-bit surface counts itself in FPrimaryCount, a change goes on to the host screen at
 * once.
 */
#include <flipbook/platform/directx/Palette.h>

#include <flipbook/platform/host/Screen.h>

#include <algorithm>

namespace DirectX::Software {

// Exactly one size bit must be set: DDPCAPS_4BIT gives 16, while DDPCAPS_4BIT | DDPCAPS_8BIT
// matches no case and gives 0.
int32_t TPalette::EntryCountFor(DWORD Caps) {
    const DWORD Sizes = Caps & (DDPCAPS_1BIT | DDPCAPS_2BIT | DDPCAPS_4BIT | DDPCAPS_8BIT);
    switch (Sizes) {
    case DDPCAPS_1BIT:
        return 2;
    case DDPCAPS_2BIT:
        return 4;
    case DDPCAPS_4BIT:
        return 16;
    case DDPCAPS_8BIT:
        return 256;
    default:
        return 0;
    }
}

TPalette::TPalette(DWORD Caps, const PALETTEENTRY* Entries)
    : FCaps(Caps), FCount(EntryCountFor(Caps)) {
    std::copy_n(Entries, FCount, FEntries.begin());
}

HRESULT TPalette::QueryInterface(REFIID Riid, void** Object) {
    if (Object == nullptr) return E_POINTER;
    *Object = nullptr;
    if (Riid == ImplementationIID) {
        *Object = this;
        return DD_OK;
    }
    if (Riid != IID_IUnknown && Riid != IID_IDirectDrawPalette) return E_NOINTERFACE;
    *Object = static_cast<IDirectDrawPalette*>(this);
    AddRef();
    return DD_OK;
}

HRESULT TPalette::GetCaps(DWORD* Caps) {
    if (Caps == nullptr) return DDERR_INVALIDPARAMS;
    *Caps = FCaps;
    return DD_OK;
}

HRESULT TPalette::GetEntries(DWORD Flags, DWORD Base, DWORD NumEntries, PALETTEENTRY* Entries) {
    // Subtracting avoids the wrap that Base + NumEntries could have: with 256 entries and Base
    // 250, a count of 6 passes and 7 fails.
    if (Flags != 0 || Entries == nullptr || Base > DWORD(FCount) ||
        NumEntries > DWORD(FCount) - Base)
        return DDERR_INVALIDPARAMS;
    std::copy_n(FEntries.begin() + Base, NumEntries, Entries);
    return DD_OK;
}

HRESULT TPalette::SetEntries(DWORD Flags, DWORD StartingEntry, DWORD Count,
                             const PALETTEENTRY* Entries) {
    if (Flags != 0 || Entries == nullptr || StartingEntry > DWORD(FCount) ||
        Count > DWORD(FCount) - StartingEntry)
        return DDERR_INVALIDPARAMS;
    std::copy_n(Entries, Count, FEntries.begin() + StartingEntry);
    if (FPrimaryCount > 0) ShowOnScreen();
    return DD_OK;
}

void TPalette::ShowOnScreen() const {
    Host::Screen().SetPalette(0, FCount, FEntries.data());
}

} // namespace DirectX::Software
