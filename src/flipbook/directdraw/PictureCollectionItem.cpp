/*
 * Cuts one picture into a grid of equal patterns and draws them onto DirectDraw surfaces. Restore
 * drives the set-up: it drops the old surfaces, works out the cell grid, copies the picture into
 * one or more surfaces and records for each pattern a rectangle and the surface it lies on. The
 * whole picture can also be kept as a 32-bit alpha image, which blended and transformed drawing
 * make on demand and try before falling back to the surfaces. Pattern indices run row by row, and
 * both ways of drawing depend on that order.
 */
#include <flipbook/directdraw/PictureCollectionItem.h>

#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/DirectDrawSurface.h>
#include <flipbook/directdraw/PictureCollection.h>

#include <flipbook/bitmaps/PngImage.h>
#include <flipbook/platform/vcl/TypeInfo.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

namespace DXDraws {

namespace {

// The straight-alpha pixels of a picture read with an alpha channel: a 32-bit TDIB (PNG pictures
// hold one) whose top bytes are the alpha. False for any other picture.
bool PixelsWithAlpha(const Vcl::TGraphic* Graphic, std::vector<uint32_t>& Pixels) {
    // Without a key of its own the picture has no alpha to read. Pixels stays untouched whenever
    // the answer is false, and MakeAlphaImage then fills it through PixelsKeyedOn.
    if (Graphic->TransparentKey() == Vcl::clNone) return false;
    const DIB::TDIB* Dib = dynamic_cast<const DIB::TDIB*>(Graphic);
    if (const auto* Png = dynamic_cast<const DIB::TPngImage*>(Graphic)) Dib = &Png->Bitmap();
    if (Dib == nullptr || Dib->BitCount() != 32 || Dib->TopRowBits() == nullptr) return false;
    const int32_t W = Dib->Width(), H = Dib->Height();
    Pixels.resize(static_cast<size_t>(W) * static_cast<size_t>(H));
    for (int32_t Y = 0; Y < H; Y++)
        std::memcpy(&Pixels[static_cast<size_t>(Y) * static_cast<size_t>(W)],
                    Dib->TopRowBits() + static_cast<ptrdiff_t>(Y) * Dib->RowStep(),
                    static_cast<size_t>(W) * 4);
    return true;
}

// Any picture drawn into 32 bits: opaque, but for the pixels of Key when it is not clNone.
void PixelsKeyedOn(Vcl::TGraphic* Graphic, Vcl::TColor Key, std::vector<uint32_t>& Pixels) {
    const int32_t W = Graphic->Width(), H = Graphic->Height();
    DIB::TDIB Copy;
    Copy.SetSize(W, H, 32);
    Copy.Canvas()->Draw(0, 0, Graphic);
    const Win::COLORREF Rgb = Vcl::ColorToRGB(Key);
    // COLORREF keeps red in its low byte, a 32-bit DIB pixel keeps blue there, so the two are
    // swapped: 0x112233 becomes 0x332211.
    const uint32_t KeyPixel = (Rgb & 0xFF) << 16 | (Rgb & 0xFF00) | (Rgb >> 16 & 0xFF);
    Pixels.resize(static_cast<size_t>(W) * static_cast<size_t>(H));
    for (int32_t Y = 0; Y < H; Y++) {
        const uint8_t* Row = Copy.TopRowBits() + static_cast<ptrdiff_t>(Y) * Copy.RowStep();
        for (int32_t X = 0; X < W; X++) {
            uint32_t P;
            std::memcpy(&P, Row + 4 * X, 4);
            // The top byte is dropped before the comparison, so whatever the drawing left there
            // cannot spoil a match with KeyPixel.
            P &= 0xFFFFFF;
            Pixels[static_cast<size_t>(Y) * static_cast<size_t>(W) + static_cast<size_t>(X)] =
                Key != Vcl::clNone && P == KeyPixel ? 0 : 0xFF000000 | P;
        }
    }
}

// A picture read with an alpha channel brings its own key, the colour of its fully transparent
// pixels; other pictures are keyed on the item's TransparentColor.
Vcl::TColor SurfaceKey(const Vcl::TPicture* Picture, Vcl::TColor ItemColor) {
    const Vcl::TGraphic* Graphic = Picture->Graphic();
    if (Graphic != nullptr && Graphic->TransparentKey() != Vcl::clNone)
        return Graphic->TransparentKey();
    return ItemColor;
}

} // namespace

const Vcl::TClassInfo TPictureCollectionItem::ClassInfo = Vcl::Publish<TPictureCollectionItem>(
    "TPictureCollectionItem", &DXClass::THashCollectionItem::ClassInfo,
    {
        Vcl::Prop::Integer("PatternHeight", &TPictureCollectionItem::PatternHeight,
                           &TPictureCollectionItem::SetPatternHeight),
        Vcl::Prop::Integer("PatternWidth", &TPictureCollectionItem::PatternWidth,
                           &TPictureCollectionItem::SetPatternWidth),
        Vcl::Prop::Object("Picture", &TPictureCollectionItem::Picture),
        Vcl::Prop::Integer("SkipHeight", &TPictureCollectionItem::SkipHeight,
                           &TPictureCollectionItem::SetSkipHeight, 0),
        Vcl::Prop::Integer("SkipWidth", &TPictureCollectionItem::SkipWidth,
                           &TPictureCollectionItem::SetSkipWidth, 0),
        Vcl::Prop::Boolean("SystemMemory", &TPictureCollectionItem::SystemMemory,
                           &TPictureCollectionItem::SetSystemMemory),
        Vcl::Prop::Boolean("Transparent", &TPictureCollectionItem::Transparent,
                           &TPictureCollectionItem::SetTransparent),
        Vcl::Prop::Boolean("AlphaBlend", &TPictureCollectionItem::AlphaBlend,
                           &TPictureCollectionItem::SetAlphaBlend, false),
        // A colour: forms name the standard ones (clFuchsia), as the IDE writes them.
        Vcl::Prop::Integer("TransparentColor", &TPictureCollectionItem::TransparentColor,
                           &TPictureCollectionItem::SetTransparentColor, {}, &Vcl::ColorIdents()),
    });

// The cell grid of a picture: the pattern size plus the gaps, and how many whole cells fit.
// Computed in 64 bits so that no stored size can overflow it.
struct TPictureCollectionItem::TCell {
    int64_t Width = 0;   // CellW
    int64_t Height = 0;  // CellH
    int64_t Columns = 0; // (PicW + SkipWidth) div CellW
    int64_t Rows = 0;    // (PicH + SkipHeight) div CellH
};

TPictureCollectionItem::TPictureCollectionItem(Vcl::TCollection* Collection)
    : THashCollectionItem(Collection), FPicture(new Vcl::TPicture),
      FPatterns(new Vcl::TCollection(Vcl::CollectionItemClass<TPictureCollectionItemPattern>)),
      FSurfaceList(new Vcl::TList) {}

TPictureCollectionItem::~TPictureCollectionItem() {
    // Finalize has to run while both lists still exist, since it empties FPatterns and deletes the
    // surfaces held in FSurfaceList.
    Finalize();
    delete FPicture;
    delete FPatterns;
    delete FSurfaceList;
}

// Copies settings and picture but no surfaces. The old surfaces go first, and the single Restore
// at the end sees all the new values together; it runs only if the item was initialized before.
void TPictureCollectionItem::Assign(Vcl::TPersistent* Source) {
    auto* Item = dynamic_cast<TPictureCollectionItem*>(Source);
    if (Item == nullptr) {
        THashCollectionItem::Assign(Source);
        return;
    }
    const bool WasInitialized = FInitialized;
    Finalize();
    FPatternHeight = Item->FPatternHeight;
    FPatternWidth = Item->FPatternWidth;
    FSkipHeight = Item->FSkipHeight;
    FSkipWidth = Item->FSkipWidth;
    FSystemMemory = Item->FSystemMemory;
    FTransparent = Item->FTransparent;
    FAlphaBlend = Item->FAlphaBlend;
    FTransparentColor = Item->FTransparentColor;
    FPicture->Assign(Item->FPicture);
    if (WasInitialized) Restore();
}

void TPictureCollectionItem::SetPicture(Vcl::TPicture* Value) {
    FPicture->Assign(Value);
}

// Re-keys the existing surfaces in place, without copying the picture again. A picture that brings
// its own key keeps it whatever Value is, because SurfaceKey prefers it.
void TPictureCollectionItem::SetTransparentColor(Vcl::TColor Value) {
    if (Value == FTransparentColor) return;
    FTransparentColor = Value;
    const int32_t Count = FSurfaceList->Count();
    for (int32_t I = 0; I < Count; I++) {
        auto* Surface = static_cast<TDirectDrawSurface*>(FSurfaceList->Items(I));
        try {
            Surface->SetTransparentColor(Surface->ColorToPixel(SurfaceKey(FPicture, Value)));
        } catch (const std::exception&) {
            // One surface that cannot be re-keyed must not keep the others on the old key.
        }
    }
}

// Throws when the item has no collection or one of another type, so the result is never null.
TPictureCollection* TPictureCollectionItem::PictureCollection() const {
    auto* Result = dynamic_cast<TPictureCollection*>(Collection());
    if (Result == nullptr) throw Vcl::EInvalidCast("Invalid class typecast");
    return Result;
}

// Null for an index out of range; the callers turn that into an empty rectangle, a null surface or
// no drawing.
TPictureCollectionItemPattern* TPictureCollectionItem::Patterns(int32_t Index) const {
    if (Index < 0 || Index >= FPatterns->Count()) return nullptr;
    return static_cast<TPictureCollectionItemPattern*>(FPatterns->Items(Index));
}

Win::TRect TPictureCollectionItem::PatternRect(int32_t Index) const {
    const auto* Pattern = Patterns(Index);
    return Pattern == nullptr ? Win::Rect(0, 0, 0, 0) : Pattern->FRect;
}

// The surface belongs to FSurfaceList and may be shared by many patterns. The pointer is good only
// until the next ClearSurfaces.
TDirectDrawSurface* TPictureCollectionItem::PatternSurface(int32_t Index) const {
    const auto* Pattern = Patterns(Index);
    return Pattern == nullptr ? nullptr : Pattern->FSurface;
}

TDirectDrawSurface* TPictureCollectionItem::Surfaces(int32_t Index) const {
    return static_cast<TDirectDrawSurface*>(FSurfaceList->Items(Index));
}

void TPictureCollectionItem::DrawPattern(TDirectDrawSurface* Dest, int32_t X, int32_t Y,
                                         int32_t PatternIndex) {
    const auto* Pattern = Patterns(PatternIndex);
    if (Pattern == nullptr) return;
    // The alpha image covers the whole picture, so it is read with the picture's rectangle, while
    // FRect is relative to the pattern's own surface. When DrawAlpha returns false, the surface is
    // drawn instead.
    if (FAlphaBlend && !FAlphaImage.Empty() &&
        Dest->DrawAlpha(X, Y, PicturePatternRect(PatternIndex), FAlphaImage))
        return;
    Dest->Draw(X, Y, Pattern->FRect, Pattern->FSurface, FTransparent);
}

void TPictureCollectionItem::Initialize() {
    Finalize();
    FInitialized = PictureCollection()->Initialized();
}

void TPictureCollectionItem::Finalize() {
    if (!FInitialized) return;
    FInitialized = false;
    ClearSurfaces();
}

// Leaves FInitialized alone, so that Restore can empty the item and fill it again. Patterns go
// before the surfaces because they hold plain pointers to them.
void TPictureCollectionItem::ClearSurfaces() {
    FAlphaImage.Clear();
    FPatterns->Clear();
    const int32_t Count = FSurfaceList->Count();
    for (int32_t I = 0; I < Count; I++)
        delete static_cast<TDirectDrawSurface*>(FSurfaceList->Items(I));
    FSurfaceList->Clear();
}

// A graphic without pixels (a width or height of 0) is treated like no graphic: a surface of
// that size cannot hold anything, and refusing it would fail the whole display set-up.
void TPictureCollectionItem::Restore() {
    Vcl::TGraphic* Graphic = FPicture->Graphic();
    if (Graphic == nullptr || Graphic->Width() <= 0 || Graphic->Height() <= 0) return;
    // An item not yet initialized, or finalized by Assign, catches up here if the collection is
    // ready; otherwise nothing is built.
    if (!FInitialized) {
        if (PictureCollection()->Initialized()) Initialize();
        if (!FInitialized) return;
    }
    ClearSurfaces();

    const int32_t PicW = Graphic->Width();
    const int32_t PicH = Graphic->Height();
    // A pattern as large as the picture needs no grid: it stays one pattern on one surface
    // whatever the skips are, even where they would make the cell zero or negative.
    if (Width() == PicW && Height() == PicH) {
        RestoreSinglePattern(PicW, PicH);
        RestoreAlphaImage(TCell{PicW, PicH, 1, 1});
        return;
    }
    // Cells of zero or negative size (skips that eat the whole pattern) hold no patterns.
    TCell Cell;
    Cell.Width = int64_t{Width()} + FSkipWidth;
    Cell.Height = int64_t{Height()} + FSkipHeight;
    if (Cell.Width > 0 && Cell.Height > 0) {
        // The last cell needs no gap after it, hence the added skip: a picture 98 wide with
        // patterns of 32 and a skip of 1 gives 99 / 33 = 3 columns, where 98 / 33 would give 2. A
        // large negative skip can turn the sum negative, so the count is held at 0.
        Cell.Columns = std::max<int64_t>((int64_t{PicW} + FSkipWidth) / Cell.Width, 0);
        Cell.Rows = std::max<int64_t>((int64_t{PicH} + FSkipHeight) / Cell.Height, 0);
    }
    if (FSystemMemory)
        RestoreSystemMemory(Cell, PicW, PicH);
    else
        RestoreVideoMemory(Cell, PicW, PicH);
    RestoreAlphaImage(Cell);
}

// The grid is stored even when no image is made now, because DrawBlended and DrawTransformed may
// make one later and PicturePatternRect needs the grid then.
void TPictureCollectionItem::RestoreAlphaImage(const TCell& Cell) {
    FAlphaCellWidth = Cell.Width;
    FAlphaCellHeight = Cell.Height;
    FAlphaColumns = Cell.Columns;
    if (FAlphaBlend) MakeAlphaImage();
}

void TPictureCollectionItem::MakeAlphaImage() {
    Vcl::TGraphic* Graphic = FPicture->Graphic();
    if (Graphic == nullptr || Graphic->Width() <= 0 || Graphic->Height() <= 0) return;
    std::vector<uint32_t> Pixels;
    // An item that is not transparent gets a fully opaque image, even from a picture with alpha. A
    // transparent one uses the picture's alpha if it has any, otherwise the colour key.
    if (!FTransparent || !PixelsWithAlpha(Graphic, Pixels))
        PixelsKeyedOn(Graphic, FTransparent ? SurfaceKey(FPicture, FTransparentColor) : Vcl::clNone,
                      Pixels);
    FAlphaImage.Assign(Pixels.data(), Graphic->Width(), Graphic->Height(), Graphic->Width());
}

// Makes the alpha image on first use, so it works without FAlphaBlend. If DrawAlpha returns false,
// the fallback draws the pattern without Mode, Opacity or Tint.
void TPictureCollectionItem::DrawBlended(TDirectDrawSurface* Dest, int32_t X, int32_t Y,
                                         int32_t PatternIndex, TBlendMode Mode, uint8_t Opacity,
                                         Vcl::TColor Tint) {
    if (!FInitialized || Dest == nullptr || Patterns(PatternIndex) == nullptr) return;
    if (FAlphaImage.Empty()) MakeAlphaImage();
    if (Dest->DrawAlpha(X, Y, PicturePatternRect(PatternIndex), FAlphaImage, Mode, Opacity, Tint))
        return;
    Draw(Dest, X, Y, PatternIndex);
}

void TPictureCollectionItem::DrawTransformed(TDirectDrawSurface* Dest, int32_t X, int32_t Y,
                                             int32_t PatternIndex, const TTransform& Transform,
                                             TBlendMode Mode, uint8_t Opacity, Vcl::TColor Tint) {
    if (!FInitialized || Dest == nullptr || Patterns(PatternIndex) == nullptr) return;
    if (FAlphaImage.Empty()) MakeAlphaImage();
    // Dest receives the place of the pivot, not of the corner: X at 100 with PivotX at 16 gives
    // 116. The fallback uses X and Y as they came and applies no transform.
    if (Dest->DrawTransformed(X + Transform.PivotX, Y + Transform.PivotY,
                              PicturePatternRect(PatternIndex), FAlphaImage, Transform, Mode,
                              Opacity, Tint))
        return;
    Draw(Dest, X, Y, PatternIndex);
}

// Undoes the row-by-row numbering: with 3 columns and cells of 33 by 33, index 4 is column 1 of
// row 1 and starts at 33, 33. Without columns it uses 0 rather than divide by zero. Callers check
// the index through Patterns first.
Win::TRect TPictureCollectionItem::PicturePatternRect(int32_t Index) const {
    const int64_t Column = FAlphaColumns > 0 ? Index % FAlphaColumns : 0;
    const int64_t Row = FAlphaColumns > 0 ? Index / FAlphaColumns : 0;
    return Win::Bounds(static_cast<int32_t>(Column * FAlphaCellWidth),
                       static_cast<int32_t>(Row * FAlphaCellHeight), Width(), Height());
}

void TPictureCollectionItem::RestoreSinglePattern(int32_t PicW, int32_t PicH) {
    const Win::TRect Whole = Win::Bounds(0, 0, PicW, PicH);
    // The pattern comes first: when the surface cannot be made it is left without one.
    AddPattern(Whole, nullptr);
    Patterns(0)->FSurface = MakeSurface(Whole);
}

void TPictureCollectionItem::RestoreSystemMemory(const TCell& Cell, int32_t PicW, int32_t PicH) {
    TDirectDrawSurface* Surface = MakeSurface(Win::Bounds(0, 0, PicW, PicH));
    for (int64_t R = 0; R < Cell.Rows; R++)
        for (int64_t C = 0; C < Cell.Columns; C++)
            AddPattern(Win::Bounds(static_cast<int32_t>(C * Cell.Width),
                                   static_cast<int32_t>(R * Cell.Height), Width(), Height()),
                       Surface);
}

// The picture is split into tiles of whole cells, each at most the smallest multiple of the
// cell that reaches 512 pixels, so that no surface grows beyond what video memory handles well.
// A negative skip makes a pattern wider (taller) than its cell: each tile then reaches that much
// further, into the next tile's cells, so that its last patterns are whole too.
void TPictureCollectionItem::RestoreVideoMemory(const TCell& Cell, int32_t PicW, int32_t PicH) {
    if (Cell.Columns == 0 || Cell.Rows == 0) return;
    // Adding 511 rounds up: cells of 33 give 544 / 33 = 16 cells, so a tile of 528, and a cell of
    // 600 is a tile by itself. A smaller grid limits the tile to its own size.
    const int64_t TileW =
        std::min(Cell.Width * ((Cell.Width + 511) / Cell.Width), Cell.Width * Cell.Columns);
    const int64_t TileH =
        std::min(Cell.Height * ((Cell.Height + 511) / Cell.Height), Cell.Height * Cell.Rows);
    // A pattern 40 wide with a skip of -8 has a cell of 32 and an overhang of 8. In a tile of 512
    // the last cell starts at 480 and its pattern ends at 520, so 520 pixels are copied.
    const int64_t OverhangW = std::max<int64_t>(-FSkipWidth, 0);
    const int64_t OverhangH = std::max<int64_t>(-FSkipHeight, 0);
    const int64_t TilesAcross = (PicW + TileW - 1) / TileW;
    const int64_t TilesDown = (PicH + TileH - 1) / TileH;
    for (int64_t TR = 0; TR < TilesDown; TR++) {
        for (int64_t TC = 0; TC < TilesAcross; TC++) {
            int64_t W = std::min(TileW + OverhangW, std::max<int64_t>(PicW - TC * TileW, 0));
            int64_t H = std::min(TileH + OverhangH, std::max<int64_t>(PicH - TR * TileH, 0));
            if (W == 0) W = TileW;
            if (H == 0) H = TileH;
            // The surface is found again by its place in FSurfaceList, so the tiles must be made
            // row by row and into the empty list that Restore provides.
            MakeSurface(Win::Bounds(static_cast<int32_t>(TC * TileW),
                                    static_cast<int32_t>(TR * TileH), static_cast<int32_t>(W),
                                    static_cast<int32_t>(H)));
        }
    }
    for (int64_t R = 0; R < Cell.Rows; R++) {
        for (int64_t C = 0; C < Cell.Columns; C++) {
            const int64_t PX = C * Cell.Width;
            const int64_t PY = R * Cell.Height;
            // Tiles hold whole cells, so each cell starts in the tile that owns it. With cells of
            // 32, tiles of 512 and 3 tiles across, column 17 of row 16 starts at 544, 512: surface
            // 1 + 3 * 1 = 4, at 32, 0 on it.
            const int64_t SurfaceIndex = PX / TileW + TilesAcross * (PY / TileH);
            AddPattern(Win::Bounds(static_cast<int32_t>(PX % TileW),
                                   static_cast<int32_t>(PY % TileH), Width(), Height()),
                       Surfaces(static_cast<int32_t>(SurfaceIndex)));
        }
    }
}

// The list takes the surface before the steps that may throw, so ClearSurfaces can still delete
// one that was left half set up.
TDirectDrawSurface* TPictureCollectionItem::MakeSurface(const Win::TRect& Rc) {
    auto* Surface = new TDirectDrawSurface(PictureCollection()->DXDraw()->DDraw());
    FSurfaceList->Add(Surface);
    Surface->SetSystemMemory(FSystemMemory);
    Surface->CopyGraphicRect(FPicture->Graphic(), 0, 0, Rc);
    Surface->SetTransparentColor(Surface->ColorToPixel(SurfaceKey(FPicture, FTransparentColor)));
    return Surface;
}

// Surface is only borrowed and may be null. The order of calls sets the pattern's index, so it
// must stay row by row to agree with PicturePatternRect.
void TPictureCollectionItem::AddPattern(const Win::TRect& Rc, TDirectDrawSurface* Surface) {
    auto* Pattern = static_cast<TPictureCollectionItemPattern*>(FPatterns->Add());
    Pattern->FRect = Rc;
    Pattern->FSurface = Surface;
}

} // namespace DXDraws
