// The fixed system palette that 8-bit screens and palettised GDI targets start from.
#pragma once

#include <flipbook/platform/types/GdiTypes.h>

#include <array>

namespace Win {

// The 256-entry system palette: entries 0-9 and 246-255 are the 20 static colours, the entries
// between them a fixed colour cube so that 8-bit targets always have a useful palette.
const std::array<PALETTEENTRY, 256>& SystemPalette();

} // namespace Win
