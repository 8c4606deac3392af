// Bitmaps: DIB sections with directly addressable pixels, and device-dependent bitmaps.
#pragma once

#include <flipbook/platform/types/GdiTypes.h>

namespace Win {

// A DIB section as the header describes it (BITMAPINFOHEADER or a larger header version; 1, 4, 8,
// 16, 24 or 32 bits; BI_RGB, or BI_BITFIELDS at 16 and 32 bits; DIB_RGB_COLORS). *Bits receives
// the zeroed pixel memory laid out as the header says: bottom row first for a positive height,
// top row first for a negative one. Section and Offset must be 0. 0 on failure.
HBITMAP CreateDIBSection(HDC DC, const BITMAPINFO* Info, UINT Usage, void** Bits, void* Section,
                         DWORD Offset);

// A bitmap in the format of the DC's pixels (a memory DC: of its selected bitmap, so monochrome
// for a fresh one). 0 for a null DC or a size outside 1..16384.
HBITMAP CreateCompatibleBitmap(HDC DC, int Width, int Height);

// The colour table of the DIB section selected into a memory DC, Count entries from Start;
// returns the number of entries set or read (0 on failure or for more than 8 bits). The table
// has the size the section was made with.
UINT SetDIBColorTable(HDC DC, UINT Start, UINT Count, const RGBQUAD* Colors);
UINT GetDIBColorTable(HDC DC, UINT Start, UINT Count, RGBQUAD* Colors);

} // namespace Win
