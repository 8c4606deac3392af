// Fuzz target: the file reader ("BM" header, then the body) and writing the file back.
#include "FuzzTarget.h"

#include <flipbook/bitmaps/DIB.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size > (1u << 20)) return 0;
    Vcl::TPointerStream In(const_cast<uint8_t*>(Data), static_cast<int32_t>(Size));
    DIB::TDIB Dib;
    try {
        Dib.LoadFromStream(&In);
    } catch (const Vcl::Exception&) {
        return 0;
    }
    Vcl::TMemoryStream Out;
    Dib.SaveToStream(&Out);
    return 0;
}
