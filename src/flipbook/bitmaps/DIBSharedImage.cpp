/*
 * Makes, fills, copies and frees the pixel memory of a bitmap together with the header block that
 * describes it. NewImage drops the old contents, checks the sizes, builds the block and takes
 * memory from GDI or the global heap; Duplicate and Decompress build on it and then fill in the
 * pixels. Run-length images keep their codes, and Expanded makes a plain copy on demand. The
 * colour table is held in the object, in the header block and, for a GDI bitmap, in GDI too, so
 * changes go through SetColorTable. ReleaseResources leaves the size fields as they were, so
 * Initialize must follow it while the object stays in use.
 */
#include <flipbook/bitmaps/DIBSharedImage.h>

#include <flipbook/bitmaps/DIBRunLength.h>
#include <flipbook/bitmaps/PaletteManager.h>
#include <flipbook/support/DXConsts.h>
#include <flipbook/platform/windows/GdiBitmaps.h>
#include <flipbook/platform/windows/GdiDC.h>
#include <flipbook/platform/windows/Kernel.h>

#include <cstring>
#include <limits>

namespace DIB {

namespace {

constexpr int32_t InfoHeaderSize = sizeof(Win::BITMAPINFOHEADER);
constexpr int32_t MaskBytes = 3 * sizeof(uint32_t);

// These depths store three colour masks between the header and the colour table, which shifts the
// table by MaskBytes.
bool HasMasks(int32_t BitCount) {
    return BitCount == 16 || BitCount == 32;
}

} // namespace

void InvalidDIB() {
    throw Vcl::EInvalidGraphic(DXConsts::LoadStr(DXConsts::SInvalidDIB));
}

// Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 gives 4
// units, so a row takes 16 bytes.
int64_t RowBytesOf(int64_t Width, int64_t BitCount) {
    return 4 * ((Width * BitCount + 31) / 32);
}

bool PixelBytesFit(int64_t Width, int64_t BitCount, int64_t Rows) {
    constexpr int64_t Limit = std::numeric_limits<int32_t>::max();
    const int64_t RowBytes = RowBytesOf(Width, BitCount);
    // Checked one factor at a time, so that the product itself cannot overflow.
    return RowBytes <= Limit && Rows <= Limit && RowBytes * Rows <= Limit;
}

void CheckBitCountAndFormat(int32_t BitCount, const TDIBPixelFormat& PixelFormat) {
    switch (BitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32:
        // Images of 1, 4 and 8 bits must carry the 8-8-8 format as well, although their pixels are
        // indices into the colour table.
        if (PixelFormat.SameMasks(PixelFormatFromBits(8, 8, 8))) return;
        break;
    case 16:
        if (PixelFormat.SameMasks(PixelFormatFromBits(5, 5, 5)) ||
            PixelFormat.SameMasks(PixelFormatFromBits(5, 6, 5)))
            return;
        break;
    default:
        throw Vcl::EInvalidGraphicOperation(
            Vcl::Format(DXConsts::LoadStr(DXConsts::SInvalidDIBBitCount), {BitCount}));
    }
    throw Vcl::EInvalidGraphicOperation(DXConsts::LoadStr(DXConsts::SInvalidDIBPixelFormat));
}

TDIBSharedImage::TDIBSharedImage() {
    Initialize();
}

TDIBSharedImage::~TDIBSharedImage() {
    ReleaseResources();
}

// Overwrites handles and pointers without freeing them, so outside the constructor
// ReleaseResources has to run first.
void TDIBSharedImage::Initialize() {
    FBitCount = 0;
    FBitmapInfo.reset();
    FBitmapInfoSize = 0;
    FColorTableOffset = 0;
    FCompressed = false;
    FDC = nullptr;
    FHandle = nullptr;
    FHeight = 0;
    FInGlobalMemory = true;
    FRowStep = 0;
    FPreviousBitmap = nullptr;
    FPalette = nullptr;
    FPaletteCount = 0;
    FBits = nullptr;
    FPixelFormat = PixelFormatFromBits(8, 8, 8);
    // With the size at zero, the SetColorTable call below stores the grey ramp in the object only;
    // there is no header block to copy it into yet.
    FSize = 0;
    FTopRowBits = nullptr;
    FWidth = 0;
    FRowBytes = 0;
    TRGBQuads Gray;
    GrayRampColorTable(Gray);
    SetColorTable(Gray);
}

void TDIBSharedImage::ReleaseResources() {
    if (FHandle != nullptr) {
        // GDI does not delete a bitmap that is still selected into a device context, so the
        // earlier one goes back in first.
        if (FPreviousBitmap != nullptr)
            Win::SelectObject(FDC, reinterpret_cast<Win::HGDIOBJ>(FPreviousBitmap));
        Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(FHandle));
    } else if (FBits != nullptr) {
        // Only the pointer is kept for global memory; the block's handle is found again from it.
        // Bits of a GDI bitmap never come here, as they go with their handle.
        const Win::HGLOBAL Block = Win::GlobalHandle(FBits);
        Win::GlobalUnlock(Block);
        Win::GlobalFree(Block);
    }
    FHandle = nullptr;
    FBits = nullptr;
    if (FPalette != nullptr) PaletteManager()->DeletePalette(FPalette);
    if (FDC != nullptr) Win::DeleteDC(FDC);
    FDC = nullptr;
    FBitmapInfo.reset();
    FExpanded.reset();
}

// Hands the GDI bitmap over to the caller, who must delete it, and leaves this image empty. An
// image in global memory gives null and stays unchanged.
Win::HBITMAP TDIBSharedImage::TakeHandle() {
    const Win::HBITMAP Handle = FHandle;
    if (Handle == nullptr) return nullptr;
    if (FPreviousBitmap != nullptr)
        Win::SelectObject(FDC, reinterpret_cast<Win::HGDIOBJ>(FPreviousBitmap));
    // Both are cleared before the release: a remaining handle would be deleted under the caller,
    // and remaining bits would be freed as a global block.
    FHandle = nullptr;
    FBits = nullptr;
    ReleaseResources();
    Initialize();
    return Handle;
}

Win::BITMAPINFOHEADER& TDIBSharedImage::Header() {
    return *reinterpret_cast<Win::BITMAPINFOHEADER*>(FBitmapInfo.get());
}

uint32_t TDIBSharedImage::Compression() const {
    return FBitmapInfo ? BitmapInfo()->bmiHeader.biCompression : Win::BI_RGB;
}

// The format and colour table come by reference and are read after Initialize has reset this
// image's own fields, so they must not refer to those fields. New global memory is not cleared;
// the caller fills it.
void TDIBSharedImage::NewImage(int32_t AWidth, int32_t AHeight, int32_t ABitCount,
                               const TDIBPixelFormat& APixelFormat, const TRGBQuads& AColorTable,
                               bool AInGlobalMemory, bool ACompressed) {
    ReleaseResources();
    Initialize();
    CheckBitCountAndFormat(ABitCount, APixelFormat);
    // Sizes whose byte counts do not fit the 32-bit fields, or with a side longer than GDI draws,
    // are refused before anything is made.
    if (AWidth <= 0 || AHeight <= 0) InvalidDIB();
    if (AWidth > Win::MaxDibSide || AHeight > Win::MaxDibSide) InvalidDIB();
    if (!PixelBytesFit(AWidth, ABitCount, AHeight)) InvalidDIB();
    const int64_t RowBytes = RowBytesOf(AWidth, ABitCount);

    FBitCount = ABitCount;
    FHeight = AHeight;
    FWidth = AWidth;
    FRowBytes = static_cast<int32_t>(RowBytes);
    // Rows lie bottom first in memory, so one step down the picture goes back by a row.
    FRowStep = -FRowBytes;
    FSize = FRowBytes * FHeight;
    FPixelFormat = APixelFormat;
    FPaletteCount = ABitCount <= 8 ? 1 << ABitCount : 0;

    // The block holds the header, the masks if any, then the colour table: 40 + 4 * 256 = 1064
    // bytes at 8 bits, 40 + 12 = 52 at 16 bits.
    FBitmapInfoSize = InfoHeaderSize + (HasMasks(ABitCount) ? MaskBytes : 0) + 4 * FPaletteCount;
    FBitmapInfo = std::make_unique<uint8_t[]>(size_t(FBitmapInfoSize)); // cleared

    Win::BITMAPINFOHEADER& H = Header();
    H.biSize = InfoHeaderSize;
    H.biWidth = FWidth;
    H.biHeight = FHeight;
    H.biPlanes = 1;
    H.biBitCount = static_cast<Win::WORD>(FBitCount);
    if (HasMasks(ABitCount))
        H.biCompression = Win::BI_BITFIELDS;
    else if (ACompressed && ABitCount == 4)
        H.biCompression = Win::BI_RLE4;
    else if (ACompressed && ABitCount == 8)
        H.biCompression = Win::BI_RLE8;
    else
        H.biCompression = Win::BI_RGB;
    H.biSizeImage = static_cast<Win::DWORD>(FSize);

    FColorTableOffset = InfoHeaderSize;
    if (HasMasks(ABitCount)) {
        const uint32_t Masks[3] = {uint32_t(FPixelFormat.RedMask), uint32_t(FPixelFormat.GreenMask),
                                   uint32_t(FPixelFormat.BlueMask)};
        std::memcpy(FBitmapInfo.get() + InfoHeaderSize, Masks, MaskBytes);
        FColorTableOffset += MaskBytes;
    }

    FColorTable = AColorTable;
    std::memcpy(FBitmapInfo.get() + FColorTableOffset, FColorTable.data(),
                4 * size_t(FPaletteCount));

    FCompressed = H.biCompression == Win::BI_RLE8 || H.biCompression == Win::BI_RLE4;
    // Run-length codes are kept in global memory whatever the caller asked for.
    FInGlobalMemory = AInGlobalMemory || FCompressed;

    // The length of compressed data is not known here, so FBits stays null until
    // ReadCompressedBits sets the size and allocates.
    if (!ACompressed) {
        if (AInGlobalMemory) {
            AllocateGlobalBits(FSize);
        } else {
            FDC = Win::CreateCompatibleDC(nullptr);
            void* Bits = nullptr;
            FHandle =
                Win::CreateDIBSection(FDC, BitmapInfo(), Win::DIB_RGB_COLORS, &Bits, nullptr, 0);
            if (FHandle == nullptr)
                throw Vcl::EOutOfResources(
                    Vcl::Format(DXConsts::LoadStr(DXConsts::SCannotBeMade), {"DIB"}));
            FBits = static_cast<uint8_t*>(Bits);
            // Remembered so that ReleaseResources and TakeHandle can select it back before the new
            // bitmap leaves the context.
            FPreviousBitmap = reinterpret_cast<Win::HBITMAP>(
                Win::SelectObject(FDC, reinterpret_cast<Win::HGDIOBJ>(FHandle)));
        }
    }
    // With 3 rows of 16 bytes the top row starts at offset 32, and adding FRowStep twice leads to
    // the bottom row at 0.
    FTopRowBits = FBits == nullptr ? nullptr : FBits + int64_t(FHeight - 1) * FRowBytes;
}

void TDIBSharedImage::AllocateGlobalBits(int32_t Bytes) {
    const Win::HGLOBAL Block = Win::GlobalAlloc(Win::GMEM_FIXED, size_t(Bytes));
    if (Block == nullptr) throw Vcl::EOutOfMemory("Out of memory");
    FBits = static_cast<uint8_t*>(Win::GlobalLock(Block));
}

// The source must hold plain rows, not run-length codes, because the byte count copied is that of
// the new uncompressed image.
void TDIBSharedImage::Duplicate(const TDIBSharedImage& Source, bool AInGlobalMemory) {
    if (Source.FSize == 0) {
        ReleaseResources();
        Initialize();
        FInGlobalMemory = AInGlobalMemory;
        return;
    }
    NewImage(Source.FWidth, Source.FHeight, Source.FBitCount, Source.FPixelFormat,
             Source.FColorTable, AInGlobalMemory, false);
    std::memcpy(FBits, Source.FBits, size_t(FSize));
}

void TDIBSharedImage::Decompress(const TDIBSharedImage& Source, bool AInGlobalMemory) {
    if (!Source.FCompressed) {
        Duplicate(Source, AInGlobalMemory);
        return;
    }
    // An expansion the source has already made is copied instead of decoding the codes again.
    if (Source.FExpanded) {
        Duplicate(*Source.FExpanded, AInGlobalMemory);
        return;
    }
    NewImage(Source.FWidth, Source.FHeight, Source.FBitCount, Source.FPixelFormat,
             Source.FColorTable, AInGlobalMemory, false);
    // Drawing the codes shows what they do not reach as index 0; so does the expansion.
    std::memset(FBits, 0, size_t(FSize));
    if (Source.Compression() == Win::BI_RLE8)
        DecodeRLE8(Source.FBits, size_t(Source.FSize), FBits, FRowBytes, FHeight);
    else
        DecodeRLE4(Source.FBits, size_t(Source.FSize), FBits, FRowBytes, FHeight);
}

// The expansion is made at the first call and belongs to this image: the reference holds only
// until ReleaseResources runs. An uncompressed image returns itself.
const TDIBSharedImage& TDIBSharedImage::Expanded() {
    if (!FCompressed) return *this;
    if (!FExpanded) {
        auto Image = std::make_unique<TDIBSharedImage>();
        Image->Decompress(*this, true);
        FExpanded = std::move(Image);
    }
    return *FExpanded;
}

Win::HPALETTE TDIBSharedImage::GetPalette() {
    if (FPaletteCount <= 0) return nullptr;
    // A colour change only marks the palette as stale; the exchange waits until a palette is asked
    // for. The old one is given back first, so the manager's count stays right.
    if (FPaletteStale) {
        FPaletteStale = false;
        PaletteManager()->DeletePalette(FPalette);
        FPalette = PaletteManager()->CreatePalette(FColorTable, FPaletteCount);
    }
    return FPalette;
}

void TDIBSharedImage::SetColorTable(const TRGBQuads& Value) {
    FColorTable = Value;
    FPaletteStale = true;
    if (FSize > 0 && FPaletteCount > 0) {
        // GDI keeps its own copy of a DIB section's colours, so changing the header block alone
        // would not alter what is drawn.
        if (FHandle != nullptr) Win::SetDIBColorTable(FDC, 0, 256, FColorTable.data());
        std::memcpy(FBitmapInfo.get() + FColorTableOffset, FColorTable.data(),
                    4 * size_t(FPaletteCount));
    }
}

namespace {
TDIBSharedImage* GSharedEmptyImage = nullptr;
}

TDIBSharedImage* SharedEmptyImage() {
    if (GSharedEmptyImage == nullptr) {
        GSharedEmptyImage = new TDIBSharedImage();
        // This extra reference keeps the image alive when its other holders release it.
        GSharedEmptyImage->Reference();
    }
    return GSharedEmptyImage;
}

// Gives up the image's own reference: it goes now, or with the last holder that outlives the
// unit (a bitmap destroyed later in the program's exit), never before.
void FreeSharedEmptyImage() {
    if (GSharedEmptyImage != nullptr) GSharedEmptyImage->Release();
    GSharedEmptyImage = nullptr;
}

} // namespace DIB
