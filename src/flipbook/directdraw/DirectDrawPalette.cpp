/*
 * Wraps a DirectDraw palette and keeps a counter of palette changes for the whole program. Whoever
 * caches a value that depends on palette colours stores the counter with it and compares later.
 */
#include <flipbook/directdraw/DirectDrawPalette.h>

#include <flipbook/support/DXConsts.h>
#include <flipbook/directdraw/DirectDraw.h>
#include <flipbook/directdraw/PaletteGeneration.h>

namespace DXDraws {

namespace {

// Shared by all palettes, so a change to one also outdates values cached for surfaces that use
// another; that costs a new colour match, not a wrong colour.
uint64_t Generation = 0;

} // namespace

uint64_t PaletteGeneration() {
    return Generation;
}

void PaletteChanged() {
    ++Generation;
}

TDirectDrawPalette::TDirectDrawPalette(TDirectDraw* ADDraw) : FDDraw(ADDraw) {
    FDDraw->FPalettes.Add(this);
}

TDirectDrawPalette::~TDirectDrawPalette() {
    FDDraw->FPalettes.Remove(this);
    FPaletteInterface.Reset();
}

bool TDirectDrawPalette::CreatePalette(Win::DWORD Caps, const Win::PALETTEENTRY* Entries) {
    // The old palette goes first, so a failed creation leaves the wrapper empty.
    SetPaletteInterface(nullptr);
    PaletteChanged();
    DirectX::ComPtr<DirectX::IDirectDrawPalette> NewPalette;
    FDDraw->SetResultCode(FDDraw->DDInterface()->CreatePalette(
        Caps, Entries, NewPalette.ReleaseAndGetAddressOf(), nullptr));
    TakeResultCode(FDDraw->ResultCode());
    if (ResultCode() != 0) return false;
    // The wrapper counts its own reference here; NewPalette drops its one on return.
    SetPaletteInterface(NewPalette.Get());
    return true;
}

bool TDirectDrawPalette::SetEntries(int32_t StartIndex, int32_t Count,
                                    const Win::PALETTEENTRY* Entries) {
    // Without a palette neither the counter nor the result code changes.
    if (!FPaletteInterface) return false;
    PaletteChanged();
    SetResultCode(FPaletteInterface->SetEntries(0, static_cast<Win::DWORD>(StartIndex),
                                                static_cast<Win::DWORD>(Count), Entries));
    return ResultCode() == 0;
}

DirectX::IDirectDrawPalette*
TDirectDrawPalette::PaletteInterfaceOrNil(const TDirectDrawPalette* Palette) {
    return Palette != nullptr ? Palette->PaletteInterfaceOrNil() : nullptr;
}

DirectX::IDirectDrawPalette* TDirectDrawPalette::PaletteInterface() const {
    if (!FPaletteInterface)
        throw EDirectDrawPaletteError(
            Vcl::Format(DXConsts::LoadStr(DXConsts::SNotMade), {"IDirectDrawPalette"}));
    return FPaletteInterface.Get();
}

void TDirectDrawPalette::SetPaletteInterface(DirectX::IDirectDrawPalette* Value) {
    if (Value != FPaletteInterface.Get()) FPaletteInterface = Value;
}

} // namespace DXDraws
