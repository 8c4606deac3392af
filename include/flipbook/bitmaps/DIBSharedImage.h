// The pixels of a device-independent bitmap with the BITMAPINFO block that describes them, shared
// by the TDIB objects that hold it. An image is a DIB section (selected into a memory DC of its
// own, so GDI can draw on it), a memory image (pixels in a fixed global block, no GDI objects) or a
// compressed image (a memory image whose block holds RLE8 or RLE4 codes).
//
// Usage:
//     auto* Image = new DIB::TDIBSharedImage();
//     try { Image->NewImage(167, 35, 8, DIB::PixelFormatFromBits(8, 8, 8), Table, true, false); }
//     catch (...) { delete Image; throw; }
//     Image->Reference(); ... Image->Release();       // the last Release frees it
//
// An image is filled once (NewImage, Duplicate, Decompress or ReadData); afterwards only its
// colour table and pixel bytes change, and only by a holder that has it to itself.
#pragma once

#include <flipbook/bitmaps/DIBColors.h>
#include <flipbook/bitmaps/DIBPixelFormat.h>
#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/platform/vcl/Graphic.h>
#include <flipbook/platform/types/GdiTypes.h>

#include <cstdint>
#include <memory>

namespace DIB {

// How a stored body is read. Bodies in pictures of this framework have 12- or 40-byte headers;
// bitmap files of today's drawing programs also come with 108- and 124-byte ones, which carry
// the colour masks (an alpha mask among them) inside the header.
struct TDIBReadOptions {
    // Take the 108- and 124-byte headers too.
    bool ExtendedHeaders = false;
    // Where the pixels begin, counted from the start of the body (a file's bfOffBits less the
    // file header); used when it lies past the colour table and inside the stream.
    int64_t PixelOffset = 0;
};

class TDIBSharedImage : public Vcl::TSharedImage {
public:
    // An empty memory image with the grey ramp and the 8-8-8 format.
    TDIBSharedImage();
    // Releases the GDI objects, the pixel memory, the palette reference and the info block.
    ~TDIBSharedImage() override;

    // Gives a new image its size, format, colour table and pixel memory (none when Compressed:
    // the reader supplies it). Raises EInvalidGraphicOperation for a bit count or pixel format it
    // does not take, EInvalidGraphic "DIB is invalid" for a size that is not positive, has a side
    // over Win::MaxDibSide or a byte count that does not fit 31 bits, EOutOfMemory or
    // EOutOfResources when the memory cannot be had. The pixels are not cleared.
    void NewImage(int32_t AWidth, int32_t AHeight, int32_t ABitCount,
                  const TDIBPixelFormat& APixelFormat, const TRGBQuads& AColorTable,
                  bool AInGlobalMemory, bool ACompressed);
    // A copy of an uncompressed source (an empty one gives an empty image).
    void Duplicate(const TDIBSharedImage& Source, bool AInGlobalMemory);
    // A copy of any source, compressed codes expanded; pixels that no code reaches are 0.
    void Decompress(const TDIBSharedImage& Source, bool AInGlobalMemory);
    // Fills the new image from a stored body at the stream's position. Returns the alpha mask of
    // an extended 32-bit header (0 for none); the alpha bytes stay in the pixels as stored.
    uint32_t ReadData(Vcl::TStream* Stream, bool AInGlobalMemory,
                      const TDIBReadOptions& Options = {});

    // Hands the DIB section of a DIB-section image (its pixels stay where they are) to the
    // caller, who deletes it; the image is left empty. nullptr for a memory image.
    Win::HBITMAP TakeHandle();

    // The cached palette of the colour table, made on demand; 0 above 8 bits. Not to be deleted.
    Win::HPALETTE GetPalette();
    void SetColorTable(const TRGBQuads& Value);

    int32_t BitCount() const { return FBitCount; }
    const Win::BITMAPINFO* BitmapInfo() const {
        return reinterpret_cast<const Win::BITMAPINFO*>(FBitmapInfo.get());
    }
    int32_t BitmapInfoSize() const { return FBitmapInfoSize; }
    bool PaletteStale() const { return FPaletteStale; }
    const TRGBQuads& ColorTable() const { return FColorTable; }
    int32_t ColorTableOffset() const { return FColorTableOffset; }
    bool Compressed() const { return FCompressed; }
    Win::HDC DC() const { return FDC; }
    Win::HBITMAP Handle() const { return FHandle; }
    int32_t Height() const { return FHeight; }
    bool InGlobalMemory() const { return FInGlobalMemory; }
    int32_t RowStep() const { return FRowStep; }
    Win::HPALETTE Palette() const { return FPalette; }
    int32_t PaletteCount() const { return FPaletteCount; }
    uint8_t* Bits() const { return FBits; }
    const TDIBPixelFormat& PixelFormat() const { return FPixelFormat; }
    int32_t Size() const { return FSize; }
    uint8_t* TopRowBits() const { return FTopRowBits; }
    int32_t Width() const { return FWidth; }
    int32_t RowBytes() const { return FRowBytes; }
    // The compression of the info header (BI_RGB, BI_RLE8, BI_RLE4 or BI_BITFIELDS).
    uint32_t Compression() const;
    // What drawing reads: the image itself, or for a compressed image its codes expanded into a
    // memory image, made at the first call and kept with the image (whose codes and colour table
    // never change once read), so that drawing expands nothing again.
    const TDIBSharedImage& Expanded();

protected:
    void FreeHandle() override {}

private:
    void Initialize();
    void ReleaseResources();
    Win::BITMAPINFOHEADER& Header();
    // Takes over a fixed global block of Bytes bytes as the pixel memory (compressed images).
    void AllocateGlobalBits(int32_t Bytes);
    void ReadCompressedBits(Vcl::TStream* Stream, uint32_t ByteCount);

    int32_t FBitCount = 0;
    std::unique_ptr<uint8_t[]> FBitmapInfo;
    int32_t FBitmapInfoSize = 0;
    bool FPaletteStale = false;
    TRGBQuads FColorTable{};
    int32_t FColorTableOffset = 0;
    bool FCompressed = false;
    Win::HDC FDC = nullptr;
    Win::HBITMAP FHandle = nullptr;
    int32_t FHeight = 0;
    bool FInGlobalMemory = false;
    int32_t FRowStep = 0;
    Win::HBITMAP FPreviousBitmap = nullptr;
    Win::HPALETTE FPalette = nullptr;
    int32_t FPaletteCount = 0;
    uint8_t* FBits = nullptr;
    TDIBPixelFormat FPixelFormat;
    int32_t FSize = 0;
    uint8_t* FTopRowBits = nullptr;
    int32_t FWidth = 0;
    int32_t FRowBytes = 0;
    std::unique_ptr<TDIBSharedImage> FExpanded; // of a compressed image, once drawn
};

// Raises the errors of image creation for a bit count and pixel format that images do not take:
// EInvalidGraphicOperation "Bitcount in invalid (%d)" or "PixelFormat in invalid".
void CheckBitCountAndFormat(int32_t BitCount, const TDIBPixelFormat& PixelFormat);
// Bytes of one stored row, 4 x floor((Width x BitCount + 31) / 32), in 64 bits (for widths and bit
// counts of up to 32 bits each).
int64_t RowBytesOf(int64_t Width, int64_t BitCount);
// Whether Rows rows of that width and bit count take at most 2^31 - 1 bytes, as the 32-bit size
// fields need.
bool PixelBytesFit(int64_t Width, int64_t BitCount, int64_t Rows);
// EInvalidGraphic "DIB is invalid".
[[noreturn]] void InvalidDIB();

// The process-wide empty image; it holds a reference of its own, so its users never free it.
TDIBSharedImage* SharedEmptyImage();
// Drops the empty image's own reference if it was made (at unit finalisation).
void FreeSharedEmptyImage();

} // namespace DIB
