// The GDI object table and the objects behind the handles. Internal to the GDI stand-in.
#pragma once

#include <flipbook/platform/host/PixelBuffer.h>
#include <flipbook/platform/windows/GdiDC.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Win::Gdi {

class TTypeface;

// Pixel memory of one bitmap (or of codes expanded for drawing) is refused above this size, as
// an exhausted system would.
constexpr int64_t MaxBitmapBytes = int64_t(512) << 20;

enum class TKind : uint8_t { DC, Bitmap, Palette, Pen, Brush, Font };

struct TObject {
    explicit TObject(TKind AKind) : Kind(AKind) {}
    virtual ~TObject() = default;
    const TKind Kind;
    bool Stock = false;
};

struct TBitmapObject : TObject {
    static constexpr TKind ObjectKind = TKind::Bitmap;
    TBitmapObject() : TObject(ObjectKind) {}
    ~TBitmapObject() override;
    Host::TPixelBuffer Buffer; // over Memory; at 8 bits or less the palette is Colors
    uint8_t* Memory = nullptr; // owned, zeroed
    int32_t RowBytes = 0;
    bool IsSection = false;
    BITMAPINFOHEADER Header; // DIB sections: the header as given, with biSizeImage filled in
    std::array<RGBQUAD, 256> Colors{};
    HDC SelectedInto = nullptr;
};

struct TPaletteObject : TObject {
    static constexpr TKind ObjectKind = TKind::Palette;
    TPaletteObject() : TObject(ObjectKind) {}
    std::vector<PALETTEENTRY> Entries;
};

struct TPenObject : TObject {
    static constexpr TKind ObjectKind = TKind::Pen;
    TPenObject() : TObject(ObjectKind) {}
    UINT Style = PS_SOLID;
    int32_t Width = 1;
    COLORREF Color = 0;
};

struct TBrushObject : TObject {
    static constexpr TKind ObjectKind = TKind::Brush;
    TBrushObject() : TObject(ObjectKind) {}
    UINT Style = BS_SOLID;
    COLORREF Color = 0;
    UINT Hatch = 0; // BS_HATCHED: HS_HORIZONTAL ... HS_DIAGCROSS
};

struct TFontObject : TObject {
    static constexpr TKind ObjectKind = TKind::Font;
    TFontObject() : TObject(ObjectKind) {}
    LOGFONTA Log;
    TTypeface* Face = nullptr; // none: the built-in bitmap font
    int32_t Scale = 1;         // the built-in font is drawn at this multiple of its size
};

struct TDCObject : TObject {
    static constexpr TKind ObjectKind = TKind::DC;
    TDCObject() : TObject(ObjectKind) {}
    bool IsMemory = false;
    // Buffer DCs: the pixels, where logical 0, 0 lies, and the clip (buffer coordinates).
    Host::TPixelBuffer Buffer;
    TPoint Origin;
    TRect Clip;
    TDCChangeHandler OnChange;
    // Selected objects.
    HBITMAP Bitmap = nullptr; // memory DCs
    HPALETTE Palette = nullptr;
    HPEN Pen = nullptr;
    HBRUSH Brush = nullptr;
    HFONT Font = nullptr;
    // State.
    TPoint Position;
    COLORREF TextColor = RGB(0, 0, 0);
    COLORREF BkColor = RGB(255, 255, 255);
    int32_t BkMode = OPAQUE;
    UINT TextAlign = TA_LEFT | TA_TOP;
    int32_t StretchMode = BLACKONWHITE;
    int32_t PolyFillMode = ALTERNATE;
    TPoint BrushOrigin;     // where hatch patterns start
    bool AntiAlias = false; // ellipses, polygons and lines at 16 bits and more
};

// Adds an object and gives it a handle that is never reused.
HGDIOBJ AddObject(std::unique_ptr<TObject> Object);
// Frees an object and forgets its handle.
void RemoveObject(HGDIOBJ Handle);
TObject* FindObject(HGDIOBJ Handle);
// Objects in the table, stock objects not counted.
size_t LiveObjectCount();
// Every DC in the table, in order of creation.
const std::vector<TDCObject*>& AllDCs();

// The object behind a handle if it is of kind T, else nullptr.
template <typename T> T* Find(HGDIOBJ Handle) {
    TObject* Found = FindObject(Handle);
    return Found && Found->Kind == T::ObjectKind ? static_cast<T*>(Found) : nullptr;
}

template <typename H> HGDIOBJ AsObject(H Handle) {
    return reinterpret_cast<HGDIOBJ>(Handle);
}
template <typename H> H AsHandle(HGDIOBJ Object) {
    return reinterpret_cast<H>(Object);
}

// Where a DC draws: its pixels and the clip cut to them, in buffer coordinates. False when the
// DC has nothing to draw into.
struct TTarget {
    Host::TPixelBuffer Buffer;
    TPoint Origin;
    TRect Clip;
};
bool ResolveTarget(const TDCObject& DC, TTarget& Target);
// Tells a buffer DC's listener about changed pixels (buffer coordinates); nothing when empty.
void NotifyChanged(const TDCObject& DC, const TRect& Changed);

// The stock objects a fresh DC selects.
HBITMAP DefaultBitmap();
HPALETTE DefaultPalette();
HPEN DefaultPen();
HBRUSH DefaultBrush();
HFONT DefaultFont();

} // namespace Win::Gdi

namespace Win::Gdi {

struct TRGB;
// The colour a COLORREF stands for in a DC: PALETTEINDEX values look up the selected palette.
TRGB ResolveColor(const TDCObject& DC, COLORREF Color);

} // namespace Win::Gdi
