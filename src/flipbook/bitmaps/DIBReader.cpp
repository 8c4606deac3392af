// Reading a stored bitmap body into a new image.
#include <flipbook/bitmaps/DIBSharedImage.h>

#include <flipbook/bitmaps/PictureLimit.h>
#include <flipbook/support/DXConsts.h>
#include <flipbook/platform/types/GdiTypes.h>

#include <cstdlib>
#include <cstring>
#include <limits>

namespace DIB {

namespace {

constexpr uint32_t CoreHeaderSize = sizeof(Win::BITMAPCOREHEADER);
constexpr uint32_t InfoHeaderSize = sizeof(Win::BITMAPINFOHEADER);
// The newer headers: the 40-byte one, then the red, green, blue and alpha masks, then colour
// space data that the reader drops.
constexpr uint32_t V4HeaderSize = 108;
constexpr uint32_t V5HeaderSize = 124;
constexpr uint32_t ExtendedMaskCount = 4;

// What the reader takes from either header form.
struct TStoredHeader {
    bool Core = false;
    int64_t Width = 0;
    int64_t Height = 0; // negative: top row first
    int32_t BitCount = 0;
    uint32_t Compression = Win::BI_RGB;
    int32_t ClrUsed = 0;
    uint32_t SizeImage = 0;
    bool MasksInHeader = false;             // the newer headers carry the masks themselves
    uint32_t Masks[ExtendedMaskCount] = {}; // red, green, blue, alpha
};

// The stream's own error for data that ends early, raised before a read that the rest of the
// stream cannot satisfy, so that no memory is taken for bytes that are not there.
[[noreturn]] void StreamEndsEarly() {
    throw Vcl::EReadError("Stream read error");
}

void RequireRemaining(Vcl::TStream* Stream, int64_t Bytes) {
    if (Bytes > int64_t(Stream->Size()) - Stream->Position()) StreamEndsEarly();
}

bool IsExtendedHeader(uint32_t HeaderSize) {
    return HeaderSize == V4HeaderSize || HeaderSize == V5HeaderSize;
}

// The masks and the colour-space data that follow the 40-byte part of a newer header.
void ReadExtendedRest(Vcl::TStream* Stream, uint32_t HeaderSize, TStoredHeader& H) {
    Stream->ReadBuffer(H.Masks, sizeof(H.Masks));
    uint8_t Dropped[V5HeaderSize];
    Stream->ReadBuffer(Dropped, int32_t(HeaderSize - InfoHeaderSize - sizeof(H.Masks)));
    H.MasksInHeader = true;
}

TStoredHeader ReadHeaderRest(Vcl::TStream* Stream, uint32_t HeaderSize,
                             const TDIBReadOptions& Options) {
    TStoredHeader H;
    const bool Extended = Options.ExtendedHeaders && IsExtendedHeader(HeaderSize);
    if (HeaderSize == CoreHeaderSize) {
        Win::BITMAPCOREHEADER Core;
        Stream->ReadBuffer(reinterpret_cast<uint8_t*>(&Core) + 4, CoreHeaderSize - 4);
        H.Core = true;
        H.Width = Core.bcWidth;
        H.Height = Core.bcHeight;
        H.BitCount = Core.bcBitCount;
    } else if (HeaderSize == InfoHeaderSize || Extended) {
        Win::BITMAPINFOHEADER Info;
        Stream->ReadBuffer(reinterpret_cast<uint8_t*>(&Info) + 4, InfoHeaderSize - 4);
        H.Width = Info.biWidth;
        H.Height = Info.biHeight;
        H.BitCount = Info.biBitCount;
        H.Compression = Info.biCompression;
        H.ClrUsed = static_cast<int32_t>(Info.biClrUsed);
        H.SizeImage = Info.biSizeImage;
        if (Extended) ReadExtendedRest(Stream, HeaderSize, H);
    } else if (IsExtendedHeader(HeaderSize)) {
        throw Vcl::EInvalidGraphic("v4/v5 headers are not supported by TDIB");
    } else {
        InvalidDIB();
    }
    return H;
}

// Images hold red in the highest field, then green, then blue in the lowest, the three side by
// side: stored masks in any other layout (another order, gaps, overlaps) are refused, as pixels
// read as they are would show other colours.
TDIBPixelFormat ReadPixelFormat(Vcl::TStream* Stream, const TStoredHeader& H) {
    if (H.Compression == Win::BI_BITFIELDS) {
        uint32_t Masks[3] = {H.Masks[0], H.Masks[1], H.Masks[2]};
        if (!H.MasksInHeader) Stream->ReadBuffer(Masks, sizeof(Masks));
        const TDIBPixelFormat Format = PixelFormatFromMasks(Masks[0], Masks[1], Masks[2]);
        if (uint32_t(Format.RedMask) != Masks[0] || uint32_t(Format.GreenMask) != Masks[1] ||
            uint32_t(Format.BlueMask) != Masks[2])
            throw Vcl::EInvalidGraphicOperation(
                DXConsts::LoadStr(DXConsts::SInvalidDIBPixelFormat));
        return Format;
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
        for (size_t I = 0; I < static_cast<size_t>(Count); ++I)
            Table[I] = RGBQuad(Triples[I].rgbtRed, Triples[I].rgbtGreen, Triples[I].rgbtBlue);
    } else {
        Stream->ReadBuffer(Table.data(), Count * int32_t(sizeof(Win::RGBQUAD)));
    }
    if (H.BitCount > 8) Table = TRGBQuads{};
    return Table;
}

// The checks of data that the size computations and the decoders cannot take: compression values
// outside 0 to 3, run-length codes for a bit count they do not encode, sizes that are not
// positive or whose byte counts do not fit 31 bits, pictures over the pixel limit, and compressed
// data of no bytes or stored top row first.
void CheckLayout(const TStoredHeader& H) {
    if (H.Compression > Win::BI_BITFIELDS) InvalidDIB();
    if (H.Compression == Win::BI_RLE8 && H.BitCount != 8) InvalidDIB();
    if (H.Compression == Win::BI_RLE4 && H.BitCount != 4) InvalidDIB();
    const int64_t Rows = std::llabs(H.Height);
    if (H.Width <= 0 || Rows == 0) InvalidDIB();
    if (!PixelBytesFit(H.Width, H.BitCount, Rows)) InvalidDIB();
    if (!PictureSizeAllowed(H.Width, Rows)) throw Vcl::EInvalidGraphic(PictureTooLargeMessage);
    const bool Compressed = H.Compression == Win::BI_RLE8 || H.Compression == Win::BI_RLE4;
    if (Compressed && (H.SizeImage == 0 || H.SizeImage > uint32_t(INT32_MAX))) InvalidDIB();
    // The format stores run-length codes bottom row first only.
    if (Compressed && H.Height < 0) InvalidDIB();
}

// The one alpha layout that 32-bit pixels of the 8-8-8 format can carry: the byte above blue,
// green and red.
uint32_t AlphaMaskOf(const TStoredHeader& H) {
    constexpr uint32_t TopByte = 0xFF000000;
    return H.MasksInHeader && H.BitCount == 32 && H.Masks[3] == TopByte ? TopByte : 0;
}

// Writers may leave a gap between the colour table and the pixels, which a file's bfOffBits
// tells; an offset inside what was read already, or past the stream's end, is not taken.
void SkipToPixels(Vcl::TStream* Stream, int64_t BodyStart, int64_t PixelOffset) {
    const int64_t Target = BodyStart + PixelOffset;
    if (Target > Stream->Position() && Target < int64_t(Stream->Size()))
        Stream->SetPosition(static_cast<int32_t>(Target));
}

} // namespace

uint32_t TDIBSharedImage::ReadData(Vcl::TStream* Stream, bool AInGlobalMemory,
                                   const TDIBReadOptions& Options) {
    const int64_t BodyStart = Stream->Position();
    uint32_t HeaderSize = 0;
    const int32_t Got = Stream->Read(&HeaderSize, sizeof(HeaderSize));
    if (Got == 0) {
        ReleaseResources();
        Initialize();
        return 0;
    }
    if (Got != int32_t(sizeof(HeaderSize))) InvalidDIB();

    const TStoredHeader H = ReadHeaderRest(Stream, HeaderSize, Options);
    const TDIBPixelFormat Format = ReadPixelFormat(Stream, H);
    const TRGBQuads Table = ReadColorTable(Stream, H);
    CheckBitCountAndFormat(H.BitCount, Format);
    CheckLayout(H);
    if (Options.PixelOffset > 0) SkipToPixels(Stream, BodyStart, Options.PixelOffset);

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
    return AlphaMaskOf(H);
}

void TDIBSharedImage::ReadCompressedBits(Vcl::TStream* Stream, uint32_t ByteCount) {
    FSize = static_cast<int32_t>(ByteCount);
    Header().biSizeImage = ByteCount;
    AllocateGlobalBits(FSize);
    Stream->ReadBuffer(FBits, FSize);
}

} // namespace DIB
