// Fuzz target: PNG files read into a picture (the decoder, the transparent key) and written back.
#include "FuzzTarget.h"

#include <flipbook/bitmaps/PngImage.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size > (1u << 20)) return 0;
    Vcl::TPointerStream In(const_cast<uint8_t*>(Data), static_cast<int32_t>(Size));
    DIB::TPngImage Png;
    try {
        Png.LoadFromStream(&In);
    } catch (const Vcl::Exception&) {
        return 0;
    }
    Vcl::TMemoryStream Out;
    Png.SaveToStream(&Out);
    return 0;
}
