// The display control's palette entries and how its colour tables reach the palette.
#include <flipbook/directdraw/DXDraw.h>

#include <flipbook/directdraw/DirectDrawPalette.h>
#include <flipbook/platform/windows/Windows.h>

namespace DXDraws {

namespace {

// The 20 static colours of the system palette: the first and the last ten entries.
constexpr std::size_t StaticColorCount = 10;
// Entries are marked read-only for Direct3D.
constexpr Win::BYTE D3DPAL_READONLY = 0x40;

} // namespace

void MakePaletteEntries(const DIB::TRGBQuads& Table, bool AllowPalette256,
                        DIB::TPaletteEntries& Entries) {
    DIB::RGBQuadsToPaletteEntries(Table, Entries);
    if (!AllowPalette256) {
        DIB::TPaletteEntries SystemPalette{};
        Win::HDC DC = Win::GetDC(nullptr);
        Win::GetSystemPaletteEntries(DC, 0, 256, SystemPalette.data());
        Win::ReleaseDC(nullptr, DC);
        for (std::size_t I = 0; I < StaticColorCount; ++I) {
            Entries[I] = SystemPalette[I];
            Entries[255 - I] = SystemPalette[255 - I];
        }
    }
    for (Win::PALETTEENTRY& Entry : Entries)
        Entry.peFlags = D3DPAL_READONLY;
}

void TCustomDXDraw::ApplyColorTable(const DIB::TRGBQuads& Table) {
    if (!FInitialized || FPalette == nullptr) return;
    DIB::TPaletteEntries Entries;
    MakePaletteEntries(Table, FEffectiveOptions.Contains(doAllowPalette256), Entries);
    FPalette->SetEntries(0, 256, Entries.data());
}

} // namespace DXDraws
