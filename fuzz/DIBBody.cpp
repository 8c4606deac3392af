// Fuzz target: the stored body reader, then everything that a read image is used for: writing it
// back, expanding compressed codes and drawing it.
#include "FuzzTarget.h"

#include <flipbook/bitmaps/DIB.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size > (1u << 20)) return 0;
    Vcl::TPointerStream In(const_cast<uint8_t*>(Data), static_cast<int32_t>(Size));
    DIB::TDIB Dib;
    try {
        Dib.ReadData(&In);
    } catch (const Vcl::Exception&) {
        return 0;
    }
    Vcl::TMemoryStream Out;
    Dib.WriteData(&Out);
    if (Dib.Empty() || int64_t(Dib.Width()) * Dib.Height() > (1 << 16)) return 0;
    DIB::TDIB Target;
    Target.SetSize(16, 16, 24);
    Target.Canvas()->StretchDraw(Win::Rect(0, 0, 16, 16), &Dib);
    Dib.SetPixels(0, 0, 1); // expands compressed codes
    return 0;
}
