// Logical palettes and the fixed system palette.
#pragma once

#include <flipbook/platform/windows/GdiTypes.h>

#include <array>

namespace Win {

// The 256-entry system palette: entries 0-9 and 246-255 are the 20 static colours, the entries
// between them a fixed colour cube so that 8-bit targets always have a useful palette.
const std::array<PALETTEENTRY, 256>& SystemPalette();

// 0 unless the version is 0x300 and there are 1 to 1024 entries.
HPALETTE CreatePalette(const LOGPALETTE* Palette);
inline HPALETTE CreatePalette(const TMaxLogPalette* Palette) {
    return CreatePalette(reinterpret_cast<const LOGPALETTE*>(Palette));
}
// Copies up to Count entries from Start; with null Entries, the palette's entry count. Returns
// the number of entries copied, 0 on failure.
UINT GetPaletteEntries(HPALETTE Palette, UINT Start, UINT Count, PALETTEENTRY* Entries);
UINT SetPaletteEntries(HPALETTE Palette, UINT Start, UINT Count, const PALETTEENTRY* Entries);
UINT GetNearestPaletteIndex(HPALETTE Palette, COLORREF Color); // CLR_INVALID on failure

// Selects a logical palette into a DC (PALETTEINDEX colours refer to it); returns the previous
// one (the stock DEFAULT_PALETTE at first), 0 on failure.
HPALETTE SelectPalette(HDC DC, HPALETTE Palette, BOOL ForceBackground);
// The number of entries of the selected palette that a palettised target matches (it cannot
// change the fixed system palette); 0 on a target of more than 8 bits; GDI_ERROR on failure.
UINT RealizePalette(HDC DC);

// Copies entries of the system palette; with null Entries, its size (256). 0 on failure.
UINT GetSystemPaletteEntries(HDC DC, UINT Start, UINT Count, PALETTEENTRY* Entries);

} // namespace Win
