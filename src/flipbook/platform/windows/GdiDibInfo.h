// Reading and checking the BITMAPINFO block that describes DIB pixels. Internal to the GDI
// stand-in.
#pragma once

#include <flipbook/platform/host/PixelBuffer.h>
#include <flipbook/platform/types/GdiTypes.h>

#include <array>

namespace Win::Gdi {

struct TDibInfo {
    int32_t Width = 0;
    int32_t Height = 0; // always positive
    bool TopDown = false;
    int32_t BitCount = 0;
    DWORD Compression = BI_RGB;
    DWORD SizeImage = 0; // as the header gives it
    int32_t RowBytes = 0;
    uint32_t RedMask = 0, GreenMask = 0, BlueMask = 0; // at 16 and 32 bits
    std::array<RGBQUAD, 256> Colors{};                 // at 8 bits or less, the rest black
    int32_t ColorCount = 0;                            // entries of Colors that belong to it
    BITMAPINFOHEADER Header;                           // the header as a 40-byte one

    bool Compressed() const { return Compression == BI_RLE8 || Compression == BI_RLE4; }
    // The pixels at Bits as a buffer (uncompressed pixels only).
    Host::TPixelBuffer Describe(const void* Bits) const;
};

// Fills Info from a BITMAPINFOHEADER (or larger) or BITMAPCOREHEADER block with DIB_RGB_COLORS;
// false for anything malformed or unsupported.
bool ReadDibInfo(const BITMAPINFO* Block, UINT Usage, TDibInfo& Info);

} // namespace Win::Gdi
