// Pixel copies between device contexts and from memory pixels, stretched when the sizes differ.
#pragma once

#include <flipbook/platform/types/GdiTypes.h>

namespace Win {

// Negative widths or heights mirror. Each destination pixel takes the nearest source pixel;
// destination pixels outside the clip and those whose source lies outside the source bitmap are
// left alone. Any ternary raster operation works, on the destination's pixel values.
BOOL BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SourceX, int SourceY,
            DWORD Rop);
BOOL StretchBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SourceX, int SourceY,
                int SourceWidth, int SourceHeight, DWORD Rop);
// Rops that need no source (PATCOPY, DSTINVERT, BLACKNESS, ...), with the selected brush.
BOOL PatBlt(HDC Dest, int X, int Y, int Width, int Height, DWORD Rop);

// From pixels described by Info (uncompressed, BI_BITFIELDS, or RLE8 / RLE4 codes of
// biSizeImage bytes, decoded as they are drawn). For rows stored bottom row first, SourceY
// counts from the bottom row, as for every DIB. Returns the number of source rows, 0 on failure.
int StretchDIBits(HDC Dest, int X, int Y, int Width, int Height, int SourceX, int SourceY,
                  int SourceWidth, int SourceHeight, const void* Bits, const BITMAPINFO* Info,
                  UINT Usage, DWORD Rop);

COLORREF SetPixel(HDC DC, int X, int Y, COLORREF Color); // the colour set, CLR_INVALID outside
COLORREF GetPixel(HDC DC, int X, int Y);                 // CLR_INVALID outside the clip

} // namespace Win
