// Fuzz target: expanding run-length codes. The first byte picks RLE8 or RLE4 and, with the next
// two, the image's size; the rest are the codes, read as a compressed image and expanded by
// Decompress into memory of exactly the image's size.
#include "FuzzTarget.h"

#include <flipbook/bitmaps/DIB.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 4 || Size > (1u << 16)) return 0;
    const bool Rle4 = (Data[0] & 1) != 0;
    const int32_t Width = 1 + Data[1] % 64;
    const int32_t Height = 1 + Data[2] % 64;
    const uint8_t* Codes = Data + 3;
    const uint32_t CodeSize = static_cast<uint32_t>(Size - 3);

    Win::BITMAPINFOHEADER Header;
    Header.biSize = sizeof(Header);
    Header.biWidth = Width;
    Header.biHeight = Height;
    Header.biPlanes = 1;
    Header.biBitCount = Rle4 ? 4 : 8;
    Header.biCompression = Rle4 ? Win::BI_RLE4 : Win::BI_RLE8;
    Header.biSizeImage = CodeSize;
    std::vector<uint8_t> Body(sizeof(Header) + (Rle4 ? 16 : 256) * 4, 0);
    std::memcpy(Body.data(), &Header, sizeof(Header));
    Body.insert(Body.end(), Codes, Codes + CodeSize);

    Vcl::TPointerStream In(Body.data(), static_cast<int32_t>(Body.size()));
    auto* Compressed = new DIB::TDIBSharedImage();
    Compressed->Reference();
    Compressed->ReadData(&In, true);
    for (bool InGlobalMemory : {true, false}) {
        auto* Expanded = new DIB::TDIBSharedImage();
        Expanded->Reference();
        Expanded->Decompress(*Compressed, InGlobalMemory);
        Expanded->Release();
    }
    Compressed->Release();
    return 0;
}
