// Reading a stored bitmap body into a new image.
#include <flipbook/bitmaps/DIBSharedImage.h>

#include <flipbook/platform/windows/GdiTypes.h>

#include <cstdlib>
#include <cstring>
#include <limits>

namespace DIB {

namespace {

constexpr uint32_t CoreHeaderSize = sizeof(Win::BITMAPCOREHEADER);
constexpr uint32_t InfoHeaderSize = sizeof(Win::BITMAPINFOHEADER);

// What the reader takes from either header form.
struct TStoredHeader {
    bool Core = false;
    int64_t Width = 0;
    int64_t Height = 0; // negative: top row first
    int32_t BitCount = 0;
    uint32_t Compression = Win::BI_RGB;
    int32_t ClrUsed = 0;
    uint32_t SizeImage = 0;
};

// The stream's own error for data that ends early, raised before a read that the rest of the
// stream cannot satisfy, so that no memory is taken for bytes that are not there.
[[noreturn]] void StreamEndsEarly() {
    throw Vcl::EReadError("Stream read error");
}

void RequireRemaining(Vcl::TStream* Stream, int64_t Bytes) {
    if (Bytes > int64_t(Stream->Size()) - Stream->Position()) StreamEndsEarly();
}

TStoredHeader ReadHeaderRest(Vcl::TStream* Stream, uint32_t HeaderSize) {
    TStoredHeader H;
    if (HeaderSize == CoreHeaderSize) {
        Win::BITMAPCOREHEADER Core;
        Stream->ReadBuffer(reinterpret_cast<uint8_t*>(&Core) + 4, CoreHeaderSize - 4);
        H.Core = true;
        H.Width = Core.bcWidth;
        H.Height = Core.bcHeight;
        H.BitCount = Core.bcBitCount;
    } else if (HeaderSize == InfoHeaderSize) {
        Win::BITMAPINFOHEADER Info;
        Stream->ReadBuffer(reinterpret_cast<uint8_t*>(&Info) + 4, InfoHeaderSize - 4);
        H.Width = Info.biWidth;
        H.Height = Info.biHeight;
        H.BitCount = Info.biBitCount;
        H.Compression = Info.biCompression;
        H.ClrUsed = static_cast<int32_t>(Info.biClrUsed);
        H.SizeImage = Info.biSizeImage;
    } else {
        InvalidDIB();
    }
    return H;
}

TDIBPixelFormat ReadPixelFormat(Vcl::TStream* Stream, const TStoredHeader& H) {
    if (H.Compression == Win::BI_BITFIELDS) {
        uint32_t Masks[3];
        Stream->ReadBuffer(Masks, sizeof(Masks));
        return PixelFormatFromMasks(Masks[0], Masks[1], Masks[2]);
    }
    return H.BitCount == 16 ? PixelFormatFromBits(5, 5, 5) : PixelFormatFromBits(8, 8, 8);
}

// The stored entries go into a table cleared to black; entries of images above 8 bits are read
// and dropped.
TRGBQuads ReadColorTable(Vcl::TStream* Stream, const TStoredHeader& H) {
    int32_t Count = H.ClrUsed;
    if (Count == 0) Count = H.BitCount <= 8 ? 1 << H.BitCount : 0;
    if (Count > 256) Count = 256;
    if (Count < 0) StreamEndsEarly();
    TRGBQuads Table{};
    if (H.Core) {
        Win::RGBTRIPLE Triples[256];
        Stream->ReadBuffer(Triples, Count * int32_t(sizeof(Win::RGBTRIPLE)));
        for (int32_t I = 0; I < Count; ++I)
            Table[I] = RGBQuad(Triples[I].rgbtRed, Triples[I].rgbtGreen, Triples[I].rgbtBlue);
    } else {
        Stream->ReadBuffer(Table.data(), Count * int32_t(sizeof(Win::RGBQUAD)));
    }
    if (H.BitCount > 8) Table = TRGBQuads{};
    return Table;
}

// The checks of data that the size computations and the decoders cannot take: compression values
// outside 0 to 3, run-length codes for a bit count they do not encode, sizes that are not
// positive or whose byte counts do not fit 31 bits, and compressed data of no bytes.
void CheckLayout(const TStoredHeader& H) {
    if (H.Compression > Win::BI_BITFIELDS) InvalidDIB();
    if (H.Compression == Win::BI_RLE8 && H.BitCount != 8) InvalidDIB();
    if (H.Compression == Win::BI_RLE4 && H.BitCount != 4) InvalidDIB();
    const int64_t Rows = std::llabs(H.Height);
    if (H.Width <= 0 || Rows == 0) InvalidDIB();
    if (!PixelBytesFit(H.Width, H.BitCount, Rows)) InvalidDIB();
    const bool Compressed = H.Compression == Win::BI_RLE8 || H.Compression == Win::BI_RLE4;
    if (Compressed && (H.SizeImage == 0 || H.SizeImage > uint32_t(INT32_MAX))) InvalidDIB();
}

} // namespace

void TDIBSharedImage::ReadData(Vcl::TStream* Stream, bool AInGlobalMemory) {
    uint32_t HeaderSize = 0;
    const int32_t Got = Stream->Read(&HeaderSize, sizeof(HeaderSize));
    if (Got == 0) {
        ReleaseResources();
        Initialize();
        return;
    }
    if (Got != int32_t(sizeof(HeaderSize))) InvalidDIB();

    const TStoredHeader H = ReadHeaderRest(Stream, HeaderSize);
    const TDIBPixelFormat Format = ReadPixelFormat(Stream, H);
    const TRGBQuads Table = ReadColorTable(Stream, H);
    CheckBitCountAndFormat(H.BitCount, Format);
    CheckLayout(H);

    const bool Compressed = H.Compression == Win::BI_RLE8 || H.Compression == Win::BI_RLE4;
    const int32_t Rows = static_cast<int32_t>(std::llabs(H.Height));
    const int32_t Width = static_cast<int32_t>(H.Width);
    RequireRemaining(Stream,
                     Compressed ? int64_t(H.SizeImage) : RowBytesOf(Width, H.BitCount) * Rows);
    NewImage(Width, Rows, H.BitCount, Format, Table, AInGlobalMemory, Compressed);

    if (Compressed) {
        ReadCompressedBits(Stream, H.SizeImage);
    } else if (H.Height > 0) {
        Stream->ReadBuffer(FBits, FSize);
    } else {
        // Stored top row first; memory always holds the bottom row first.
        for (int32_t Row = 0; Row < Rows; ++Row)
            Stream->ReadBuffer(FBits + int64_t(Rows - 1 - Row) * FRowBytes, FRowBytes);
    }
}

void TDIBSharedImage::ReadCompressedBits(Vcl::TStream* Stream, uint32_t ByteCount) {
    FSize = static_cast<int32_t>(ByteCount);
    Header().biSizeImage = ByteCount;
    AllocateGlobalBits(FSize);
    Stream->ReadBuffer(FBits, FSize);
}

} // namespace DIB
