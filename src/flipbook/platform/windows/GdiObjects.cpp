/*
 * Keeps the GDI objects in one table that owns them, and answers the calls that work on any kind
 * of object. A handle is just a key into that table, so one whose object is gone finds nothing
 * instead of freed memory. The stock objects go into the same table, all together when the first
 * of them is needed, and are left out of the live count. A second list of the DCs lets
 * DeleteObject take a dying pen, brush, font or palette out of every DC before it is freed.
 */
#include <flipbook/platform/windows/GdiObjects.h>

#include <flipbook/platform/windows/GdiPalettes.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace Win::Gdi {

TBitmapObject::~TBitmapObject() {
    // Memory must come from calloc or malloc to match this, as in StockBitmap.
    std::free(Memory);
}

namespace {

struct TObjectTable {
    std::unordered_map<uintptr_t, std::unique_ptr<TObject>> Objects;
    // Borrowed pointers to the DCs that Objects owns; AddObject and RemoveObject keep the two in
    // step.
    std::vector<TDCObject*> DCs;
    // Starts above zero, so a null handle is not found, and only counts up, so an old handle can't
    // come to mean a newer object.
    uintptr_t NextHandle = 0x1000;
    size_t StockCount = 0;
};

TObjectTable& Table() {
    static TObjectTable TheTable;
    return TheTable;
}

HGDIOBJ AddStock(std::unique_ptr<TObject> Object) {
    Object->Stock = true;
    ++Table().StockCount;
    return AddObject(std::move(Object));
}

template <typename T> std::unique_ptr<T> Make() {
    return std::make_unique<T>();
}

} // namespace

HGDIOBJ AddObject(std::unique_ptr<TObject> Object) {
    TObjectTable& T = Table();
    const uintptr_t Handle = T.NextHandle++;
    // The raw pointer is taken before the move below empties Object; the DC itself stays at the
    // same address.
    if (Object->Kind == TKind::DC) T.DCs.push_back(static_cast<TDCObject*>(Object.get()));
    T.Objects[Handle] = std::move(Object);
    return reinterpret_cast<HGDIOBJ>(Handle);
}

void RemoveObject(HGDIOBJ Handle) {
    TObjectTable& T = Table();
    auto It = T.Objects.find(reinterpret_cast<uintptr_t>(Handle));
    if (It == T.Objects.end()) return;
    // This has to come before the erase, which frees the DC and would leave a dangling pointer in
    // the list.
    if (It->second->Kind == TKind::DC) std::erase(T.DCs, It->second.get());
    T.Objects.erase(It);
}

TObject* FindObject(HGDIOBJ Handle) {
    auto& Objects = Table().Objects;
    auto It = Objects.find(reinterpret_cast<uintptr_t>(Handle));
    return It == Objects.end() ? nullptr : It->second.get();
}

const std::vector<TDCObject*>& AllDCs() {
    return Table().DCs;
}

size_t LiveObjectCount() {
    // AddStock counts each stock object as it adds it. With the 18 stock objects made and 3 others
    // alive, the table holds 21 and this gives 3.
    return Table().Objects.size() - Table().StockCount;
}

// ---- Stock objects -------------------------------------------------------------------------

namespace {

HGDIOBJ StockBrush(COLORREF Color, UINT Style = BS_SOLID) {
    auto Brush = Make<TBrushObject>();
    Brush->Style = Style;
    Brush->Color = Color;
    return AddStock(std::move(Brush));
}

HGDIOBJ StockPen(COLORREF Color, UINT Style = PS_SOLID) {
    auto Pen = Make<TPenObject>();
    Pen->Style = Style;
    Pen->Color = Color;
    return AddStock(std::move(Pen));
}

HGDIOBJ StockFont() {
    return AddStock(Make<TFontObject>());
}

HGDIOBJ StockPalette() {
    // The default palette holds the 20 static colours.
    auto Palette = Make<TPaletteObject>();
    // The static colours sit at the two ends of the system palette: its first ten entries become 0
    // to 9 here and its last ten become 10 to 19.
    const auto& System = SystemPalette();
    Palette->Entries.assign(System.begin(), System.begin() + 10);
    Palette->Entries.insert(Palette->Entries.end(), System.end() - 10, System.end());
    return AddStock(std::move(Palette));
}

// One monochrome pixel, whose row is padded to 4 bytes. Colors[0] stays zeroed, which is black,
// and Colors[1] is made white. The buffer's palette points into the object itself, which works
// because only the owning pointer is moved, never the object.
HGDIOBJ StockBitmap() {
    auto Bitmap = Make<TBitmapObject>();
    Bitmap->RowBytes = 4;
    Bitmap->Memory = static_cast<uint8_t*>(std::calloc(4, 1));
    Bitmap->Colors[1] = RGBQUAD{255, 255, 255, 0};
    Bitmap->Buffer = Host::TPixelBuffer{Bitmap->Memory, 1, 1, 4, 1};
    Bitmap->Buffer.Palette = Bitmap->Colors.data();
    Bitmap->Buffer.PaletteCount = 2;
    return AddStock(std::move(Bitmap));
}

constexpr int StockCount = DEFAULT_GUI_FONT + 1;

struct TStock {
    // Indexed by the stock constants; an index that the constructor doesn't fill stays null, and
    // GetStockObject returns it so.
    HGDIOBJ Objects[StockCount] = {};
    HGDIOBJ Bitmap = nullptr;
    TStock() {
        Objects[WHITE_BRUSH] = StockBrush(RGB(255, 255, 255));
        Objects[LTGRAY_BRUSH] = StockBrush(RGB(192, 192, 192));
        Objects[GRAY_BRUSH] = StockBrush(RGB(128, 128, 128));
        Objects[DKGRAY_BRUSH] = StockBrush(RGB(64, 64, 64));
        Objects[BLACK_BRUSH] = StockBrush(RGB(0, 0, 0));
        Objects[NULL_BRUSH] = StockBrush(0, BS_NULL);
        Objects[WHITE_PEN] = StockPen(RGB(255, 255, 255));
        Objects[BLACK_PEN] = StockPen(RGB(0, 0, 0));
        Objects[NULL_PEN] = StockPen(0, PS_NULL);
        for (int Font : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                         DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT})
            Objects[Font] = StockFont();
        Objects[DEFAULT_PALETTE] = StockPalette();
        Bitmap = StockBitmap();
    }
};

const TStock& Stock() {
    // Built on the first call. The constructor must not use DefaultPen or its siblings, as they
    // would enter this initialisation again.
    static TStock TheStock;
    return TheStock;
}

} // namespace

HBITMAP DefaultBitmap() {
    return AsHandle<HBITMAP>(Stock().Bitmap);
}
HPALETTE DefaultPalette() {
    return AsHandle<HPALETTE>(Stock().Objects[DEFAULT_PALETTE]);
}
HPEN DefaultPen() {
    return AsHandle<HPEN>(Stock().Objects[BLACK_PEN]);
}
HBRUSH DefaultBrush() {
    return AsHandle<HBRUSH>(Stock().Objects[WHITE_BRUSH]);
}
HFONT DefaultFont() {
    return AsHandle<HFONT>(Stock().Objects[SYSTEM_FONT]);
}

} // namespace Win::Gdi

namespace Win {

using namespace Gdi;

HGDIOBJ GetStockObject(int Index) {
    if (Index < 0 || Index >= StockCount) return nullptr;
    return Stock().Objects[Index];
}

size_t GdiObjectCount() {
    Stock();
    return LiveObjectCount();
}

DWORD GetObjectType(HGDIOBJ Object) {
    TObject* Found = FindObject(Object);
    if (!Found) return 0;
    switch (Found->Kind) {
    case TKind::DC:
        return static_cast<TDCObject*>(Found)->IsMemory ? OBJ_MEMDC : OBJ_DC;
    case TKind::Bitmap:
        return OBJ_BITMAP;
    case TKind::Palette:
        return OBJ_PAL;
    case TKind::Pen:
        return OBJ_PEN;
    case TKind::Brush:
        return OBJ_BRUSH;
    case TKind::Font:
        return OBJ_FONT;
    }
    return 0;
}

// DCs are refused here. Deleting a stock object reports success but leaves it in place, since it
// is shared.
BOOL DeleteObject(HGDIOBJ Object) {
    TObject* Found = FindObject(Object);
    if (!Found || Found->Kind == TKind::DC) return FALSE;
    if (Found->Stock) return TRUE;
    if (Found->Kind == TKind::Bitmap) {
        // A selected bitmap is not swapped for the default as the other kinds are: the call fails
        // until SelectedInto is cleared.
        if (static_cast<TBitmapObject*>(Found)->SelectedInto) return FALSE;
    } else {
        // A DC never keeps a deleted pen, brush, font or palette: it goes back to the default.
        for (TDCObject* DC : AllDCs()) {
            if (AsObject(DC->Pen) == Object) DC->Pen = DefaultPen();
            if (AsObject(DC->Brush) == Object) DC->Brush = DefaultBrush();
            if (AsObject(DC->Font) == Object) DC->Font = DefaultFont();
            if (AsObject(DC->Palette) == Object) DC->Palette = DefaultPalette();
        }
    }
    RemoveObject(Object);
    return TRUE;
}

namespace {

// Without a buffer this returns the size needed. A buffer that is too small gets nothing and gives
// 0, never a partial copy.
template <typename T> int CopyOut(const T& Value, int BufferSize, void* Buffer) {
    if (!Buffer) return int(sizeof(T));
    if (BufferSize < int(sizeof(T))) return 0;
    *static_cast<T*>(Buffer) = Value;
    return int(sizeof(T));
}

BITMAP DescribeBitmap(const TBitmapObject& B) {
    BITMAP Result;
    Result.bmWidth = B.Buffer.Width;
    Result.bmHeight = B.Buffer.Height;
    // Rows of a plain bitmap are reported as padded to 16 bits, whatever RowBytes is: 10 pixels at
    // 1 bit give (10 + 15) / 16 * 2 = 2 bytes. A section reports its real row length.
    Result.bmWidthBytes =
        B.IsSection ? B.RowBytes : (B.Buffer.Width * B.Buffer.BitCount + 15) / 16 * 2;
    Result.bmPlanes = 1;
    Result.bmBitsPixel = static_cast<WORD>(B.Buffer.BitCount);
    // Only a mark that the bitmap is a section, not the address of its pixels.
    Result.bmBits = B.IsSection ? 1 : 0;
    return Result;
}

int GetBitmapObject(const TBitmapObject& B, int BufferSize, void* Buffer) {
    // A section is described in full only if the buffer has room for a DIBSECTION; a smaller one
    // gets the plain BITMAP. With no buffer, a section gives the size of the DIBSECTION.
    if (!B.IsSection || (Buffer && BufferSize < int(sizeof(DIBSECTION))))
        return CopyOut(DescribeBitmap(B), BufferSize, Buffer);
    DIBSECTION Section;
    Section.dsBm = DescribeBitmap(B);
    Section.dsBmih = B.Header;
    if (B.Buffer.BitCount == 16 || B.Buffer.BitCount == 32) {
        Section.dsBitfields[0] = B.Buffer.RedMask;
        Section.dsBitfields[1] = B.Buffer.GreenMask;
        Section.dsBitfields[2] = B.Buffer.BlueMask;
    }
    return CopyOut(Section, BufferSize, Buffer);
}

} // namespace

int GetObjectA(HGDIOBJ Object, int BufferSize, void* Buffer) {
    TObject* Found = FindObject(Object);
    if (!Found || BufferSize < 0) return 0;
    switch (Found->Kind) {
    case TKind::Bitmap:
        return GetBitmapObject(*static_cast<TBitmapObject*>(Found), BufferSize, Buffer);
    case TKind::Palette:
        // For a palette the answer is its number of entries, not the entries; GetPaletteEntries
        // reads those.
        return CopyOut(static_cast<WORD>(static_cast<TPaletteObject*>(Found)->Entries.size()),
                       BufferSize, Buffer);
    case TKind::Pen: {
        const auto* Pen = static_cast<TPenObject*>(Found);
        return CopyOut(LOGPEN{Pen->Style, POINT{Pen->Width, 0}, Pen->Color}, BufferSize, Buffer);
    }
    case TKind::Brush: {
        const auto* Brush = static_cast<TBrushObject*>(Found);
        return CopyOut(LOGBRUSH{Brush->Style, Brush->Color, Brush->Hatch}, BufferSize, Buffer);
    }
    case TKind::Font:
        return CopyOut(static_cast<TFontObject*>(Found)->Log, BufferSize, Buffer);
    case TKind::DC:
        return 0;
    }
    return 0;
}

} // namespace Win
