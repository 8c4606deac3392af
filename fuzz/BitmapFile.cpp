// Fuzz target: bitmap files read by TBitmap (the newer headers, alpha masks, pixel offsets) and
// written back.
#include "FuzzTarget.h"

#include <flipbook/bitmaps/PictureFiles.h>
#include <flipbook/platform/vcl/Bitmap.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    DIB::RegisterPictureFormats();
    if (Size > (1u << 20)) return 0;
    Vcl::TPointerStream In(const_cast<uint8_t*>(Data), static_cast<int32_t>(Size));
    Vcl::TBitmap Bitmap;
    try {
        Bitmap.LoadFromStream(&In);
    } catch (const Vcl::Exception&) {
        return 0;
    }
    Vcl::TMemoryStream Out;
    Bitmap.SaveToStream(&Out);
    return 0;
}
