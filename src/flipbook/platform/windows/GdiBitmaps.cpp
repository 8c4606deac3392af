/*
 * Creates bitmaps that own their pixel memory and reads or changes the colour tables of DIB
 * sections. Both creating functions build a TBitmapObject, get zeroed memory from AllocatePixels,
 * describe it in Buffer and hand the object to AddObject for a handle. For paletted bitmaps
 * Buffer.Palette points into the object's own Colors, so SetDIBColorTable changes what is seen
 * through Buffer. The colour table functions take a memory DC, so the section must be selected
 * into one first.
 */
#include <flipbook/platform/windows/GdiBitmaps.h>

#include <flipbook/platform/windows/GdiDibInfo.h>
#include <flipbook/platform/windows/GdiObjects.h>

#include <algorithm>
#include <cstdlib>

namespace Win {

using namespace Gdi;

namespace {

// Zeroed pixel memory for a bitmap of the given geometry; false when it is too large.
bool AllocatePixels(TBitmapObject& Bitmap, int32_t Width, int32_t Height, int32_t BitCount) {
    Bitmap.RowBytes = Host::AlignedRowBytes(Width, BitCount);
    // Multiplied in 64 bits: 65536 bytes a row times 32768 rows is 2147483648, too much for
    // int32_t, and must reach the size check intact.
    const int64_t Bytes = int64_t(Bitmap.RowBytes) * Height;
    if (Bitmap.RowBytes == 0 || Bytes > MaxBitmapBytes) return false;
    Bitmap.Memory = static_cast<uint8_t*>(std::calloc(size_t(Bytes), 1));
    return Bitmap.Memory != nullptr;
}

} // namespace

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* Block, UINT Usage, void** Bits, void* Section,
                         DWORD Offset) {
    // Cleared first, so the caller finds null after any refusal below. File sections, offsets and
    // compressed formats are refused.
    if (Bits) *Bits = nullptr;
    TDibInfo Info;
    if (!Bits || Section || Offset || !ReadDibInfo(Block, Usage, Info) || Info.Compressed())
        return nullptr;
    auto Bitmap = std::make_unique<TBitmapObject>();
    if (!AllocatePixels(*Bitmap, Info.Width, Info.Height, Info.BitCount)) return nullptr;
    Bitmap->IsSection = true;
    Bitmap->Header = Info.Header;
    Bitmap->Colors = Info.Colors;
    Bitmap->Buffer = Info.Describe(Bitmap->Memory);
    // Info ends with this call, so the palette must point at the copy kept in the bitmap.
    Bitmap->Buffer.Palette = Bitmap->Colors.data();
    if (!Host::IsValidPixelBuffer(Bitmap->Buffer)) return nullptr;
    *Bits = Bitmap->Memory;
    return AsHandle<HBITMAP>(AddObject(std::move(Bitmap)));
}

// The new bitmap takes its pixel format from what the DC draws on, and each side must be 1 to
// 16384.
HBITMAP CreateCompatibleBitmap(HDC Handle, int Width, int Height) {
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    TTarget Target;
    if (!DC || !ResolveTarget(*DC, Target)) return nullptr;
    if (Width < 1 || Height < 1 || Width > 16384 || Height > 16384) return nullptr;
    const Host::TPixelBuffer& Model = Target.Buffer;
    auto Bitmap = std::make_unique<TBitmapObject>();
    if (!AllocatePixels(*Bitmap, Width, Height, Model.BitCount)) return nullptr;
    // Copies the model's whole description; the memory, size and pitch must then be replaced, or
    // the new bitmap would address the model's pixels.
    Bitmap->Buffer = Model;
    Bitmap->Buffer.Bits = Bitmap->Memory;
    Bitmap->Buffer.Width = Width;
    Bitmap->Buffer.Height = Height;
    Bitmap->Buffer.Pitch = Bitmap->RowBytes;
    if (Model.BitCount <= 8) {
        // The colours of the model at the time, kept with the bitmap.
        const int32_t Count = std::min(Model.PaletteCount, 1 << Model.BitCount);
        for (int32_t I = 0; I < Count; ++I) {
            if (Model.PaletteLayout == Host::TPaletteLayout::RGBQuad) {
                Bitmap->Colors[size_t(I)] = static_cast<const RGBQUAD*>(Model.Palette)[I];
            } else {
                const PALETTEENTRY& E = static_cast<const PALETTEENTRY*>(Model.Palette)[I];
                // The two structures order their channels differently, so the fields are matched
                // by name.
                Bitmap->Colors[size_t(I)] = RGBQUAD{E.peBlue, E.peGreen, E.peRed, 0};
            }
        }
        Bitmap->Buffer.Palette = Bitmap->Colors.data();
        // The full table size, even if the model had fewer colours: at 8 bits with 20 colours, 20
        // are copied and the count is 256.
        Bitmap->Buffer.PaletteCount = 1 << Model.BitCount;
        Bitmap->Buffer.PaletteLayout = Host::TPaletteLayout::RGBQuad;
    }
    return AsHandle<HBITMAP>(AddObject(std::move(Bitmap)));
}

namespace {

// The DIB section selected into a memory DC, if it has a colour table.
TBitmapObject* SelectedPalettedSection(HDC Handle) {
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC || !DC->IsMemory) return nullptr;
    TBitmapObject* Bitmap = Find<TBitmapObject>(AsObject(DC->Bitmap));
    // Above 8 bits the pixels hold colours themselves, so there is no table to work on.
    if (!Bitmap || !Bitmap->IsSection || Bitmap->Buffer.BitCount > 8) return nullptr;
    return Bitmap;
}

} // namespace

UINT SetDIBColorTable(HDC Handle, UINT Start, UINT Count, const RGBQUAD* Colors) {
    TBitmapObject* Bitmap = SelectedPalettedSection(Handle);
    if (!Bitmap || !Colors) return 0;
    const UINT Size = UINT(Bitmap->Buffer.PaletteCount);
    if (Start >= Size) return 0;
    // Start < Size is settled above, so the unsigned subtraction cannot wrap. With 256 entries,
    // Start 250 and Count 10 copy 6, and that number is returned.
    const UINT Copied = std::min(Count, Size - Start);
    std::copy_n(Colors, Copied, Bitmap->Colors.begin() + Start);
    return Copied;
}

// Keeps the same limits as SetDIBColorTable; 0 means that nothing was written to Colors.
UINT GetDIBColorTable(HDC Handle, UINT Start, UINT Count, RGBQUAD* Colors) {
    const TBitmapObject* Bitmap = SelectedPalettedSection(Handle);
    if (!Bitmap || !Colors) return 0;
    const UINT Size = UINT(Bitmap->Buffer.PaletteCount);
    if (Start >= Size) return 0;
    const UINT Copied = std::min(Count, Size - Start);
    std::copy_n(Bitmap->Colors.begin() + Start, Copied, Colors);
    return Copied;
}

} // namespace Win
