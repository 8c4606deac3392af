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

std::array<PALETTEENTRY, 256> MakeSystemPalette() {
    std::array<PALETTEENTRY, 256> P{};
    // The 20 static colours: ten at each end.
    const PALETTEENTRY Low[10] = {{0, 0, 0},       {128, 0, 0},    {0, 128, 0},   {128, 128, 0},
                                  {0, 0, 128},     {128, 0, 128},  {0, 128, 128}, {192, 192, 192},
                                  {192, 220, 192}, {166, 202, 240}};
    const PALETTEENTRY High[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                                   {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                                   {0, 255, 255},   {255, 255, 255}};
    std::copy(std::begin(Low), std::end(Low), P.begin());
    std::copy(std::begin(High), std::end(High), P.begin() + 246);
    // Between them a 6 x 6 x 6 colour cube (entries 10-225) and 20 greys (226-245).
    size_t I = 10;
    for (int R = 0; R < 6; ++R)
        for (int G = 0; G < 6; ++G)
            for (int B = 0; B < 6; ++B)
                P[I++] = PALETTEENTRY{BYTE(R * 51), BYTE(G * 51), BYTE(B * 51), 0};
    for (int Grey = 1; Grey <= 20; ++Grey) {
        const BYTE Level = BYTE(Grey * 255 / 21);
        P[I++] = PALETTEENTRY{Level, Level, Level, 0};
    }
    return P;
}

constexpr UINT MaxPaletteEntries = 1024;

} // namespace

const std::array<PALETTEENTRY, 256>& SystemPalette() {
    static const std::array<PALETTEENTRY, 256> Palette = MakeSystemPalette();
    return Palette;
}

HPALETTE CreatePalette(const LOGPALETTE* Log) {
    if (!Log) return nullptr;
    // The entries run on past the declared array: read them as bytes.
    const auto* Bytes = reinterpret_cast<const uint8_t*>(Log);
    WORD Header[2];
    std::memcpy(Header, Bytes, sizeof Header);
    const WORD Version = Header[0], Count = Header[1];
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
    const UINT Copied = std::min(Count, Size - Start);
    std::copy_n(Palette->Entries.begin() + std::ptrdiff_t(Start), Copied, Entries);
    return Copied;
}

UINT SetPaletteEntries(HPALETTE Handle, UINT Start, UINT Count, const PALETTEENTRY* Entries) {
    TPaletteObject* Palette = Find<TPaletteObject>(AsObject(Handle));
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
    return NearestColorIndex(Palette->Entries.data(), int32_t(Palette->Entries.size()),
                             Host::TPaletteLayout::PaletteEntry,
                             TRGB{GetRValue(Color), GetGValue(Color), GetBValue(Color)});
}

HPALETTE SelectPalette(HDC Handle, HPALETTE Palette, BOOL) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC || !Find<TPaletteObject>(AsObject(Palette))) return nullptr;
    return std::exchange(DC->Palette, Palette);
}

UINT RealizePalette(HDC Handle) {
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    const TPaletteObject* Palette = DC ? Find<TPaletteObject>(AsObject(DC->Palette)) : nullptr;
    TTarget Target;
    if (!Palette || !ResolveTarget(*DC, Target)) return GDI_ERROR;
    if (Target.Buffer.BitCount > 8) return 0;
    return std::min<UINT>(UINT(Palette->Entries.size()), 1u << Target.Buffer.BitCount);
}

UINT GetSystemPaletteEntries(HDC Handle, UINT Start, UINT Count, PALETTEENTRY* Entries) {
    if (!Find<TDCObject>(AsObject(Handle))) return 0;
    const auto& System = SystemPalette();
    if (!Entries) return UINT(System.size());
    if (Start >= System.size()) return 0;
    const UINT Copied = std::min<UINT>(Count, UINT(System.size()) - Start);
    std::copy_n(System.begin() + Start, Copied, Entries);
    return Copied;
}

} // namespace Win
