// Fuzz target: drawing arbitrary DIBs with StretchDIBits. The input is
//   byte 0       the target: bits 0-2 pick a DIB section of 1, 4, 8, 16 (5-5-5), 16 (5-6-5),
//                24 or 32 bits, or a bare memory DC; bit 3 stores the section's rows top row first
//   bytes 1, 2   the target's width and height (1 to 16)
//   byte 3       the stretch mode (1 to 4)
//   byte 4       the raster operation's index (the third byte of a ternary rop)
//   bytes 5-20   eight little-endian int16: destination X, Y, width, height and source X, Y,
//                width, height
//   bytes 21, 22 a little-endian uint16: how many of the following bytes form the BITMAPINFO
//                (header of any kind, masks, colour table); the rest are the pixel bits or codes.
// The BITMAPINFO block and the bits are copied into heap blocks of exactly the size that a caller
// must provide for the header they hold (missing bytes are zeros), so that any read past them is
// caught.
#include "FuzzTarget.h"

#include <flipbook/platform/windows/Gdi.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace Win;

namespace {

// The largest BITMAPINFO a caller can be asked for: a header of up to 1024 bytes, three masks
// and 256 colour entries.
constexpr size_t MaxInfoBytes = 1024 + 12 + 256 * 4;
constexpr size_t CoreSize = sizeof(BITMAPCOREHEADER);
constexpr size_t InfoSize = sizeof(BITMAPINFOHEADER);
// Bigger pictures are skipped: they only cost time.
constexpr int64_t MaxBitsBytes = int64_t(1) << 22;
constexpr int64_t MaxSide = 1 << 16;

struct TInput {
    const uint8_t* Data;
    size_t Size;
    size_t At = 0;

    uint8_t Byte() { return At < Size ? Data[At++] : 0; }
    int16_t Int16() {
        const uint8_t Low = Byte();
        return int16_t(uint16_t(Low | (Byte() << 8)));
    }
    size_t Left() const { return Size - At; }
};

// A DIB section of the chosen format selected into a memory DC (or the bare DC alone).
class TTarget {
public:
    TTarget(uint8_t Kind, int Width, int Height) {
        DC = CreateCompatibleDC(nullptr);
        const int BitCounts[] = {1, 4, 8, 16, 16, 24, 32};
        if ((Kind & 7) == 7) return;
        const int BitCount = BitCounts[Kind & 7];
        std::vector<uint8_t> Info(sizeof(BITMAPINFOHEADER) + 256 * 4, 0);
        BITMAPINFOHEADER H;
        H.biSize = sizeof H;
        H.biWidth = Width;
        H.biHeight = (Kind & 8) ? -Height : Height;
        H.biPlanes = 1;
        H.biBitCount = WORD(BitCount);
        uint8_t* Table = Info.data() + sizeof H;
        if ((Kind & 7) == 4) {
            H.biCompression = BI_BITFIELDS;
            const uint32_t Masks[3] = {0xF800, 0x07E0, 0x001F};
            std::memcpy(Table, Masks, sizeof Masks);
        } else if (BitCount <= 8) {
            for (int I = 0; I < 256; ++I) {
                const RGBQUAD Entry{uint8_t(I), uint8_t(255 - I), uint8_t(I * 7), 0};
                std::memcpy(Table + 4 * I, &Entry, 4);
            }
        }
        std::memcpy(Info.data(), &H, sizeof H);
        void* Bits = nullptr;
        Bitmap = CreateDIBSection(DC, reinterpret_cast<const BITMAPINFO*>(Info.data()),
                                  DIB_RGB_COLORS, &Bits, nullptr, 0);
        if (Bitmap) Previous = SelectObject(DC, HGDIOBJ(Bitmap));
    }
    ~TTarget() {
        if (Previous) SelectObject(DC, Previous);
        if (Bitmap) DeleteObject(HGDIOBJ(Bitmap));
        DeleteDC(DC);
    }
    TTarget(const TTarget&) = delete;
    TTarget& operator=(const TTarget&) = delete;

    HDC DC = nullptr;

private:
    HBITMAP Bitmap = nullptr;
    HGDIOBJ Previous = nullptr;
};

bool HasColorTable(int64_t BitCount) {
    return BitCount == 1 || BitCount == 4 || BitCount == 8;
}

// The bytes of BITMAPINFO a caller must hand over with this header: the header, the masks that
// follow a 40-byte one, and the colour table of a picture of 1, 4 or 8 bits (biClrUsed entries,
// or all of them).
size_t InfoBytesFor(const uint8_t* Info) {
    DWORD HeaderSize;
    std::memcpy(&HeaderSize, Info, sizeof HeaderSize);
    if (HeaderSize == CoreSize) {
        BITMAPCOREHEADER Core;
        std::memcpy(&Core, Info, sizeof Core);
        return CoreSize + (HasColorTable(Core.bcBitCount) ? 3u << Core.bcBitCount : 0);
    }
    if (HeaderSize < InfoSize || HeaderSize > 1024) return sizeof HeaderSize;
    BITMAPINFOHEADER H;
    std::memcpy(&H, Info, sizeof H);
    size_t Bytes = HeaderSize;
    if (H.biCompression == BI_BITFIELDS && HeaderSize == InfoSize) Bytes += 12;
    if (HasColorTable(H.biBitCount)) {
        const uint32_t Full = 1u << H.biBitCount;
        Bytes += 4 * (H.biClrUsed == 0 || H.biClrUsed > Full ? Full : H.biClrUsed);
    }
    return Bytes;
}

// The bytes of bits a caller must hand over with this header: the uncompressed rows, or the
// codes, whichever is more (so that the bits cover both readings of a header). -1 when the
// header cannot describe a picture worth drawing.
int64_t BitsBytesFor(const uint8_t* Info) {
    DWORD HeaderSize;
    std::memcpy(&HeaderSize, Info, sizeof HeaderSize);
    int64_t Width, Height, BitCount, SizeImage = 0;
    if (HeaderSize == CoreSize) {
        BITMAPCOREHEADER Core;
        std::memcpy(&Core, Info, sizeof Core);
        Width = Core.bcWidth, Height = Core.bcHeight, BitCount = Core.bcBitCount;
    } else {
        BITMAPINFOHEADER H;
        std::memcpy(&H, Info, sizeof H);
        Width = H.biWidth, Height = H.biHeight, BitCount = H.biBitCount;
        SizeImage = H.biSizeImage;
        if (Height < 0) Height = -Height;
    }
    if (Width <= 0 || Width > MaxSide || Height <= 0 || Height > MaxSide || BitCount <= 0 ||
        BitCount > 32)
        return -1;
    const int64_t Rows = (Width * BitCount + 31) / 32 * 4 * Height;
    const int64_t Bytes = std::max(Rows, SizeImage);
    return Bytes > MaxBitsBytes ? -1 : Bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    TInput In{Data, Size};
    const uint8_t Kind = In.Byte();
    const int TargetWidth = 1 + In.Byte() % 16;
    const int TargetHeight = 1 + In.Byte() % 16;
    const int StretchMode = 1 + In.Byte() % 4;
    const DWORD Rop = DWORD(In.Byte()) << 16;
    int16_t Rect[8];
    for (int16_t& Value : Rect)
        Value = In.Int16();
    const uint16_t InfoCount = uint16_t(In.Int16());

    // The block is read in full first to learn its size, then copied into one of that size.
    std::vector<uint8_t> Block(MaxInfoBytes, 0);
    const size_t Given = std::min({size_t(InfoCount), MaxInfoBytes, In.Left()});
    if (Given > 0) std::memcpy(Block.data(), Data + In.At, Given);
    In.At += Given;
    const size_t InfoBytes = InfoBytesFor(Block.data());
    std::unique_ptr<uint8_t[]> Info(new uint8_t[InfoBytes]);
    std::memcpy(Info.get(), Block.data(), InfoBytes);

    const int64_t BitsBytes = BitsBytesFor(Block.data());
    if (BitsBytes < 0) return 0;
    std::unique_ptr<uint8_t[]> Bits(new uint8_t[size_t(BitsBytes)]());
    const size_t BitsGiven = std::min(size_t(BitsBytes), In.Left());
    if (BitsGiven > 0) std::memcpy(Bits.get(), Data + In.At, BitsGiven);

    TTarget Target(Kind, TargetWidth, TargetHeight);
    SetStretchBltMode(Target.DC, StretchMode);
    StretchDIBits(Target.DC, Rect[0], Rect[1], Rect[2], Rect[3], Rect[4], Rect[5], Rect[6], Rect[7],
                  Bits.get(), reinterpret_cast<const BITMAPINFO*>(Info.get()), DIB_RGB_COLORS, Rop);
    return 0;
}
