/*
 * Creates palettes, reads and changes their entries, finds nearest colours and selects a palette
 * into a DC. The palettes live in the GDI object table, and a DC holds only the handle, so a
 * changed entry is seen by whatever looks the palette up afterwards. Realizing one changes
 * nothing: it only reports how many entries the DC's depth has room for.
 */
#include <flipbook/platform/windows/GdiPalettes.h>

#include <flipbook/platform/windows/GdiObjects.h>
#include <flipbook/platform/windows/GdiPixels.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace Win {

using namespace Gdi;

namespace {

constexpr UINT MaxPaletteEntries = 1024;

} // namespace

HPALETTE CreatePalette(const LOGPALETTE* Log) {
    if (!Log) return nullptr;
    // The entries run on past the declared array: read them as bytes.
    const auto* Bytes = reinterpret_cast<const uint8_t*>(Log);
    WORD Header[2];
    std::memcpy(Header, Bytes, sizeof Header);
    const WORD Version = Header[0], Count = Header[1];
    // The count is checked before it is used to size the copy below. The caller must really supply
    // that many entries, as the structure holds no other length.
    if (Version != LOGPALETTE_VERSION || Count == 0 || Count > MaxPaletteEntries) return nullptr;
    auto Palette = std::make_unique<TPaletteObject>();
    Palette->Entries.resize(Count);
    std::memcpy(Palette->Entries.data(), Bytes + offsetof(LOGPALETTE, palPalEntry),
                Count * sizeof(PALETTEENTRY));
    return AsHandle<HPALETTE>(AddObject(std::move(Palette)));
}

UINT GetPaletteEntries(HPALETTE Handle, UINT Start, UINT Count, PALETTEENTRY* Entries) {
    const TPaletteObject* Palette = Find<TPaletteObject>(AsObject(Handle));
    if (!Palette) return 0;
    const UINT Size = UINT(Palette->Entries.size());
    if (!Entries) return Size;
    if (Start >= Size) return 0;
    // Start is below Size here, so the subtraction can't wrap. With 256 entries, Start 250 and
    // Count 10, 6 are copied.
    const UINT Copied = std::min(Count, Size - Start);
    std::copy_n(Palette->Entries.begin() + std::ptrdiff_t(Start), Copied, Entries);
    return Copied;
}

UINT SetPaletteEntries(HPALETTE Handle, UINT Start, UINT Count, const PALETTEENTRY* Entries) {
    TPaletteObject* Palette = Find<TPaletteObject>(AsObject(Handle));
    // Stock palettes can't be changed, because every DC that selects one shares it.
    if (!Palette || !Entries || Palette->Stock) return 0;
    const UINT Size = UINT(Palette->Entries.size());
    if (Start >= Size) return 0;
    const UINT Copied = std::min(Count, Size - Start);
    std::copy_n(Entries, Copied, Palette->Entries.begin() + std::ptrdiff_t(Start));
    return Copied;
}

UINT GetNearestPaletteIndex(HPALETTE Handle, COLORREF Color) {
    const TPaletteObject* Palette = Find<TPaletteObject>(AsObject(Handle));
    if (!Palette) return CLR_INVALID;
    // Only red, green and blue are compared; the top byte of Color is ignored.
    return NearestColorIndex(Palette->Entries.data(), int32_t(Palette->Entries.size()),
                             Host::TPaletteLayout::PaletteEntry,
                             TRGB{GetRValue(Color), GetGValue(Color), GetBValue(Color)});
}

HPALETTE SelectPalette(HDC Handle, HPALETTE Palette, BOOL) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC || !Find<TPaletteObject>(AsObject(Palette))) return nullptr;
    // Returns the palette selected before, so that the caller can put it back. Both handles have
    // been checked by now, so a failed call leaves the DC unchanged.
    return std::exchange(DC->Palette, Palette);
}

UINT RealizePalette(HDC Handle) {
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    const TPaletteObject* Palette = DC ? Find<TPaletteObject>(AsObject(DC->Palette)) : nullptr;
    TTarget Target;
    if (!Palette || !ResolveTarget(*DC, Target)) return GDI_ERROR;
    if (Target.Buffer.BitCount > 8) return 0;
    // A 256-entry palette on a 4-bit target gives min(256, 1 << 4) = 16.
    return std::min<UINT>(UINT(Palette->Entries.size()), 1u << Target.Buffer.BitCount);
}

UINT GetSystemPaletteEntries(HDC Handle, UINT Start, UINT Count, PALETTEENTRY* Entries) {
    // The DC only has to exist: the entries are the same for each one.
    if (!Find<TDCObject>(AsObject(Handle))) return 0;
    const auto& System = SystemPalette();
    if (!Entries) return UINT(System.size());
    if (Start >= System.size()) return 0;
    const UINT Copied = std::min<UINT>(Count, UINT(System.size()) - Start);
    std::copy_n(System.begin() + Start, Copied, Entries);
    return Copied;
}

} // namespace Win
