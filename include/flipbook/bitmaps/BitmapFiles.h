// Bitmap files for the component framework's TBitmap, through the one reader of stored bitmaps:
// the 108- and 124-byte headers of today's drawing programs are taken (a 32-bit file with an alpha
// mask keeps its alpha, its fully transparent pixels keyed as AlphaKey.h says), and the pixels
// are read from where the file header's offset puts them. Saving writes the 40-byte header, or for
// a 32-bit picture with alpha the 124-byte header with its alpha mask.
#pragma once

#include <flipbook/bitmaps/DIBGraphic.h>
#include <flipbook/platform/vcl/Bitmap.h>

namespace DIB {

// The stream format that TBitmap reads and writes with; installed at start-up.
Vcl::TBitmap::TStreamFormat BitmapFileFormat();

// A 32-bit picture whose top byte is alpha, as a bitmap file that keeps it: the 124-byte header
// with its alpha mask, then the pixels with their alpha bytes.
void SaveBitmapWithAlpha(TDIB& Dib, Vcl::TStream* Stream);

} // namespace DIB
