// Logical palettes, and the fixed system palette (SystemPalette.h) in a device context.
#pragma once

#include <flipbook/platform/types/GdiTypes.h>
#include <flipbook/platform/types/SystemPalette.h>

namespace Win {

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
