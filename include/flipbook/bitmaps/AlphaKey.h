// Pictures with an alpha channel on surfaces that know only colour keys. A picture's fully
// transparent pixels (or palette entries) are all given one key colour that none of its other
// pixels has, even with 5 bits a channel as 16-bit surfaces hold them, so that a copy keyed on
// that colour leaves exactly them out. Partly transparent pixels count as opaque.
//
// The key is the first colour free at 5 bits a channel, searched from magenta ($FF00FF) on
// through the 32768 colours of 5 bits a channel (each channel widened to 8 bits as c << 3 | c >>
// 2); a picture that uses all of them keeps magenta.
//
// Usage:
//     const Vcl::TColor Key = DIB::KeyTransparentPixels(BGRA, Width * Height);
//     if (Key != Vcl::clNone) Bitmap->SetTransparentKey(Key);
#pragma once

#include <flipbook/bitmaps/DIBColors.h>
#include <flipbook/platform/vcl/Colors.h>

#include <cstddef>
#include <cstdint>

namespace DIB {

// 32-bit pixels (blue, green, red, alpha): the pixels of alpha 0 get the key colour, alpha kept.
// clNone, and nothing changed, when no pixel has alpha 0.
Vcl::TColor KeyTransparentPixels(uint8_t* BGRA, size_t PixelCount);

// A colour table with an alpha per entry: the entries of alpha 0 get the key colour. clNone when
// no entry has alpha 0.
Vcl::TColor KeyTransparentEntries(TRGBQuads& Table, const uint8_t* Alpha, int32_t Count);

} // namespace DIB
