// The one stretch/copy routine behind BitBlt, StretchBlt, StretchDIBits and PatBlt. Internal to
// the GDI stand-in.
#pragma once

#include <flipbook/platform/windows/GdiObjects.h>

#include <optional>

namespace Win::Gdi {

// A rectangle given as a corner and extents; a negative extent runs left or up from the corner
// (a width of -3 at X = 9 covers 7, 8 and 9), which mirrors the copy.
struct TExtent {
    int64_t X = 0, Y = 0, Width = 0, Height = 0;
};

struct TStretchSource {
    Host::TPixelBuffer Buffer;
    TRect Readable; // buffer coordinates of the pixels that may be read
    TPoint Origin;  // where the source's logical 0, 0 lies in the buffer
};

// Copies Source (none for rops without a source) from SourceRect into the DC's pixels at
// DestRect, with the ternary raster operation in bits 16-23 of Rop and the DC's brush as the
// pattern. False when the DC cannot be drawn into.
bool StretchPixels(TDCObject& Dest, const TExtent& DestRect, const TStretchSource* Source,
                   const TExtent& SourceRect, DWORD Rop);

// Whether a raster operation reads the source.
bool RopUsesSource(DWORD Rop);

} // namespace Win::Gdi
