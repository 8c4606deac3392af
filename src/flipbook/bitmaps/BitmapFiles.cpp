#include <flipbook/bitmaps/BitmapFiles.h>

#include <flipbook/bitmaps/AlphaKey.h>
#include <flipbook/bitmaps/DIBGraphic.h>
#include <flipbook/bitmaps/DIBSharedImage.h>
#include <flipbook/platform/windows/GdiBitmaps.h>
#include <flipbook/platform/windows/GdiPalettes.h>

#include <cstring>
#include <memory>

namespace DIB {

namespace {

constexpr Win::WORD FileType = 0x4D42; // "BM"
constexpr int32_t FileHeaderSize = sizeof(Win::BITMAPFILEHEADER);

Win::HPALETTE PaletteOf(const TDIBSharedImage& Image) {
    if (Image.BitCount() > 8) return nullptr;
    TPaletteEntries Entries;
    RGBQuadsToPaletteEntries(Image.ColorTable(), Entries);
    Win::TMaxLogPalette Log;
    Log.palVersion = Win::LOGPALETTE_VERSION;
    Log.palNumEntries = static_cast<Win::WORD>(1 << Image.BitCount());
    std::copy(Entries.begin(), Entries.end(), Log.palPalEntry);
    return Win::CreatePalette(&Log);
}

void LoadBitmap(Vcl::TBitmap& Bitmap, Vcl::TStream* Stream) {
    Win::BITMAPFILEHEADER Header;
    const int32_t Got = Stream->Read(&Header, FileHeaderSize);
    if (Got == 0) {
        Bitmap.SetHandle(nullptr);
        return;
    }
    if (Got != FileHeaderSize || Header.bfType != FileType) InvalidDIB();
    TDIBReadOptions Options;
    Options.ExtendedHeaders = true;
    Options.PixelOffset = int64_t(Header.bfOffBits) - FileHeaderSize;

    // The pixels are read, or the codes expanded, straight into the DIB section the bitmap
    // takes: one copy of them at any time.
    auto Image = std::make_unique<TDIBSharedImage>();
    const uint32_t AlphaMask = Image->ReadData(Stream, false, Options);
    if (Image->Size() == 0) {
        Bitmap.SetHandle(nullptr);
        return;
    }
    if (Image->Compressed()) {
        auto Plain = std::make_unique<TDIBSharedImage>();
        Plain->Decompress(*Image, false);
        Image = std::move(Plain);
    }
    const Vcl::TColor Key =
        AlphaMask != 0
            ? KeyTransparentPixels(Image->Bits(), size_t(Image->Width()) * size_t(Image->Height()))
            : Vcl::clNone;
    const Win::HPALETTE Palette = PaletteOf(*Image);
    const Win::HBITMAP Handle = Image->TakeHandle();
    Bitmap.SetHandle(Handle);
    Bitmap.SetPalette(Palette);
    Bitmap.SetTransparentKey(Key);
}

// The 124-byte header of a 32-bit bitmap whose top byte is alpha: the 40-byte part, the red,
// green, blue and alpha masks, and the colour space (sRGB, for pictures).
#pragma pack(push, 1)
struct TAlphaHeader {
    Win::BITMAPINFOHEADER Info;
    uint32_t Masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    uint32_t ColorSpace = 0x73524742; // "sRGB"
    uint8_t Endpoints[36] = {};
    uint32_t Gamma[3] = {};
    uint32_t Intent = 4; // pictures
    uint32_t ProfileData = 0;
    uint32_t ProfileSize = 0;
    uint32_t Reserved = 0;
};
#pragma pack(pop)
static_assert(sizeof(TAlphaHeader) == 124);

} // namespace

void SaveBitmapWithAlpha(TDIB& Dib, Vcl::TStream* Stream) {
    TAlphaHeader Header;
    Header.Info = Dib.Image()->BitmapInfo()->bmiHeader;
    Header.Info.biSize = sizeof(TAlphaHeader);
    Header.Info.biCompression = Win::BI_BITFIELDS;
    Header.Info.biClrUsed = 0;
    const uint8_t* Bits = Dib.Bits();
    Win::BITMAPFILEHEADER File;
    File.bfType = FileType;
    File.bfOffBits = FileHeaderSize + sizeof(TAlphaHeader);
    File.bfSize = File.bfOffBits + uint32_t(Dib.Size());
    Stream->WriteBuffer(&File, FileHeaderSize);
    Stream->WriteBuffer(&Header, sizeof(Header));
    Stream->WriteBuffer(Bits, Dib.Size());
}

namespace {

// Through a TDIB, which reads a TBitmap as its own class does.
void SaveBitmap(const Vcl::TBitmap& Bitmap, Vcl::TStream* Stream) {
    TDIB Dib;
    Dib.Assign(const_cast<Vcl::TBitmap*>(&Bitmap));
    if (Bitmap.TransparentKey() != Vcl::clNone && Dib.BitCount() == 32)
        SaveBitmapWithAlpha(Dib, Stream);
    else
        Dib.SaveToStream(Stream);
}

} // namespace

Vcl::TBitmap::TStreamFormat BitmapFileFormat() {
    return {LoadBitmap, SaveBitmap};
}

} // namespace DIB
