/*
 * Implements a bitmap graphic whose pixels sit in a reference-counted image that several graphics
 * can share. SetImage is where the image is exchanged; it also refreshes the cached size, format
 * and pointers and moves the canvas to the new device context. Code that writes goes through
 * PrepareWrite first, which swaps a shared or compressed image for a private plain one. Assigning
 * one such graphic to another therefore only shares the image, and the copy is made at the first
 * write. A static object registers the class at start-up and frees the shared objects at exit.
 */
#include <flipbook/bitmaps/DIBGraphic.h>

#include <flipbook/bitmaps/PictureFiles.h>

#include <flipbook/bitmaps/PaletteManager.h>
#include <flipbook/platform/vcl/Picture.h>
#include <flipbook/platform/windows/GdiBlit.h>
#include <flipbook/platform/windows/GdiDC.h>
#include <flipbook/platform/windows/GdiPalettes.h>

#include <algorithm>
#include <cstring>

namespace DIB {

TDIB::TDIB() {
    // Starting on the shared empty image means FImage is never null after construction, which the
    // other methods rely on.
    SetImage(SharedEmptyImage());
}

// Switching to the empty image first would only take a reference that is dropped at once; the
// image is let go directly, after the canvas has given up its device context.
TDIB::~TDIB() {
    if (FCanvas != nullptr) FCanvas->SetHandle(nullptr);
    delete FCanvas;
    FImage->Release();
}

void TDIB::SetImage(TDIBSharedImage* Value) {
    if (Value == FImage) return;
    // The canvas must let go of the device context before Release, which may free the image that
    // owns it.
    if (FCanvas != nullptr) FCanvas->SetHandle(nullptr);
    if (FImage != nullptr) FImage->Release();
    FImage = Value;
    FImage->Reference();
    if (FCanvas != nullptr) FCanvas->SetHandle(FImage->DC());
    // The fields from here on are copies of the image's values, so an image must be completely
    // filled before it is passed in. Edits to FColorTable or FPixelFormat do not reach the image
    // until UpdatePalette or SetSize applies them.
    FColorTable = FImage->ColorTable();
    FPixelFormat = FImage->PixelFormat();
    FBitCount = FImage->BitCount();
    FHeight = FImage->Height();
    FRowStep = FImage->RowStep();
    // Keeps the format the image really has, while FPixelFormat may be changed to the one wanted
    // next; SetSize compares the two.
    FCurrentPixelFormat = FImage->PixelFormat();
    FBits = FImage->Bits();
    FSize = FImage->Size();
    FTopRowBits = FImage->TopRowBits();
    FWidth = FImage->Width();
    FRowBytes = FImage->RowBytes();
}

// Fill works on an image nobody else knows yet, while FImage is still held and can be read as the
// source. If Fill throws, the new image is deleted and this object stays as it was. After SetImage
// the reference count owns the new image.
void TDIB::SwitchToNewImage(const std::function<void(TDIBSharedImage&)>& Fill) {
    auto* NewImage = new TDIBSharedImage();
    try {
        Fill(*NewImage);
    } catch (...) {
        delete NewImage;
        throw;
    }
    SetImage(NewImage);
}

void TDIB::PrepareWrite(bool AllowGlobalMemory) {
    // The image can be written in place only when nobody else holds it, it is not compressed, and
    // its kind of memory suits the caller. Drawing passes false, since it needs a section with a
    // device context; plain byte access passes true.
    if (FImage->RefCount() <= 1 && !FImage->Compressed() &&
        (AllowGlobalMemory || !FImage->InGlobalMemory()))
        return;
    const bool InGlobalMemory = FImage->InGlobalMemory() && AllowGlobalMemory;
    // This replaces FBits and FTopRowBits, so pointers taken before the call must not be used
    // after it.
    SwitchToNewImage([&](TDIBSharedImage& Image) { Image.Decompress(*FImage, InGlobalMemory); });
}

void TDIB::MakeSectionImage() {
    // An image that already is a section stays shared here; CanvasWillChange makes the private
    // copy when something is about to be drawn.
    if (!FImage->InGlobalMemory()) return;
    SwitchToNewImage([&](TDIBSharedImage& Image) { Image.Decompress(*FImage, false); });
}

void TDIB::CanvasWillChange(Vcl::TObject*) {
    // Runs before the canvas draws. If the image is exchanged, SetImage gives the canvas the new
    // device context, so the drawing lands in the private copy and not in the shared image.
    PrepareWrite(false);
}

Vcl::TCanvas* TDIB::Canvas() {
    if (FCanvas == nullptr) {
        MakeSectionImage();
        FCanvas = new Vcl::TCanvas();
        FCanvas->SetHandle(FImage->DC());
        FCanvas->OnChanging = Vcl::TNotifyEvent(this, &TDIB::CanvasWillChange);
    } else {
        FCanvas->Handle();
    }
    return FCanvas;
}

uint8_t* TDIB::Bits() {
    PrepareWrite(true);
    // GDI may still hold drawing calls in its batch; they must reach the memory before the caller
    // reads or writes it directly.
    if (FImage->Handle() != nullptr) Win::GdiFlush();
    return FBits;
}

void TDIB::SetPixels(int32_t X, int32_t Y, uint32_t Value) {
    // Must come before the row address is worked out, because it can move FTopRowBits to another
    // image.
    PrepareWrite(true);
    if (X < 0 || X >= FWidth || Y < 0 || Y >= FHeight) return;
    // Y counts from the top row, and FRowStep leads to the next row down however the rows are
    // stored. The 64-bit product avoids overflow in large images.
    uint8_t* Row = FTopRowBits + int64_t(Y) * FRowStep;
    switch (FBitCount) {
    case 1: {
        uint8_t& Byte = Row[X / 8];
        // The leftmost pixel is the highest bit: X = 10 is byte 1 with bit 0x20.
        const uint8_t Bit = uint8_t(0x80 >> (X % 8));
        Byte = (Value & 1) != 0 ? uint8_t(Byte | Bit) : uint8_t(Byte & ~Bit);
        break;
    }
    case 4: {
        // Two pixels share a byte, the even one in the high half: X = 5 is the low half of byte 2.
        // The neighbour's half is kept.
        uint8_t& Byte = Row[X / 2];
        const uint8_t Nibble = Value & 0x0F;
        Byte =
            X % 2 == 0 ? uint8_t((Byte & 0x0F) | (Nibble << 4)) : uint8_t((Byte & 0xF0) | Nibble);
        break;
    }
    case 8:
        Row[X] = uint8_t(Value);
        break;
    case 16: {
        const auto Word = static_cast<uint16_t>(Value);
        std::memcpy(Row + 2 * X, &Word, sizeof(Word));
        break;
    }
    case 24: {
        // Value has red in its low byte, as a colour value does; the stored order is blue, green,
        // red.
        uint8_t* P = Row + 3 * X;
        P[0] = uint8_t(Value >> 16);
        P[1] = uint8_t(Value >> 8);
        P[2] = uint8_t(Value);
        break;
    }
    case 32:
        // Stored as it is: unlike at 24 bits, red and blue are not exchanged.
        std::memcpy(Row + 4 * X, &Value, sizeof(Value));
        break;
    }
}

void TDIB::SetSize(int32_t AWidth, int32_t AHeight, int32_t ABitCount) {
    // A changed FPixelFormat alone is enough to get past this test and build a new image.
    if (AWidth == FWidth && AHeight == FHeight && ABitCount == FBitCount &&
        FCurrentPixelFormat.SameMasks(FPixelFormat))
        return;
    if (AWidth <= 0 || AHeight <= 0) {
        Clear();
        return;
    }
    const bool InGlobalMemory = FImage->InGlobalMemory();
    // The new image gets the wanted format and colour table but none of the old pixels.
    SwitchToNewImage([&](TDIBSharedImage& Image) {
        Image.NewImage(AWidth, AHeight, ABitCount, FPixelFormat, FColorTable, InGlobalMemory,
                       false);
    });
    SetPaletteModified(true);
}

// An empty image becomes 8 bits deep with a height of at least 1, so width and height can be set
// one after the other: 100 and then 50 gives 100 x 1, then 100 x 50.
void TDIB::SetWidth(int32_t Value) {
    if (Value <= 0)
        Clear();
    else if (Empty())
        SetSize(Value, std::max(FHeight, 1), 8);
    else
        SetSize(Value, FHeight, FBitCount);
}

void TDIB::SetHeight(int32_t Value) {
    if (Value <= 0)
        Clear();
    else if (Empty())
        SetSize(std::max(FWidth, 1), Value, 8);
    else
        SetSize(FWidth, Value, FBitCount);
}

void TDIB::UpdatePalette() {
    // An unchanged table returns early, which spares a shared image the copy.
    if (FColorTable == FImage->ColorTable()) return;
    // PrepareWrite may switch images, and SetImage then overwrites FColorTable with the old table;
    // the wanted one is kept here and put back.
    const TRGBQuads Wanted = FColorTable;
    PrepareWrite(true);
    FColorTable = Wanted;
    FImage->SetColorTable(FColorTable);
    SetPaletteModified(true);
}

void TDIB::Clear() {
    SetImage(SharedEmptyImage());
}

namespace {

// The entries of a GDI palette as a colour table. Entries that the palette does not supply (it has
// fewer than 256, or there is none) are black.
TRGBQuads ColorTableOfPalette(Win::HPALETTE Palette) {
    TPaletteEntries Entries{};
    if (Palette != nullptr) Win::GetPaletteEntries(Palette, 0, 256, Entries.data());
    TRGBQuads Table;
    PaletteEntriesToRGBQuads(Entries, Table);
    return Table;
}

} // namespace

// Takes over the palette: its entries are read and the handle is deleted, so the caller must not
// use it again. Null gives an all-black table.
void TDIB::SetPalette(Win::HPALETTE Value) {
    FColorTable = ColorTableOfPalette(Value);
    if (Value != nullptr) Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(Value));
    UpdatePalette();
}

// The order of the tests matters: a TDIB or TBitmap is a graphic too, and under the general case
// it would be redrawn at 24 bits instead of keeping its own format. A picture is unwrapped by a
// second call, so one without a graphic ends in Clear.
void TDIB::Assign(Vcl::TPersistent* Source) {
    if (Source == nullptr) {
        Clear();
    } else if (auto* Dib = dynamic_cast<TDIB*>(Source)) {
        if (Dib != this) SetImage(Dib->FImage);
    } else if (auto* Bitmap = dynamic_cast<Vcl::TBitmap*>(Source)) {
        AssignBitmap(Bitmap);
    } else if (auto* Graphic = dynamic_cast<Vcl::TGraphic*>(Source)) {
        AssignGraphic(Graphic);
    } else if (auto* Picture = dynamic_cast<Vcl::TPicture*>(Source)) {
        Assign(Picture->Graphic());
    } else {
        TGraphic::Assign(Source);
    }
}

void TDIB::AssignGraphic(Vcl::TGraphic* Source) {
    SetSize(Source->Width(), Source->Height(), 24);
    // SetSize keeps the old image when nothing differs, so old pixels would show through wherever
    // the source does not paint.
    if (uint8_t* Pixels = Bits(); FSize > 0) std::memset(Pixels, 0, size_t(FSize));
    Canvas()->Draw(0, 0, Source);
}

void TDIB::AssignBitmap(Vcl::TBitmap* Source) {
    // Set before SetSize, which hands this table to the new image.
    FColorTable = ColorTableOfPalette(Source->Palette());
    UpdatePalette();

    // GetObject tells a plain bitmap (BITMAP) from a DIB section (DIBSECTION) by the bytes it
    // fills.
    alignas(8) uint8_t Buffer[1024] = {};
    const int Got =
        Win::GetObject(reinterpret_cast<Win::HGDIOBJ>(Source->Handle()), sizeof(Buffer), Buffer);
    Win::BITMAP Bm;
    if (Got == int(sizeof(Win::BITMAP))) {
        std::memcpy(&Bm, Buffer, sizeof(Bm));
        FPixelFormat =
            Bm.bmBitsPixel == 16 ? PixelFormatFromBits(5, 5, 5) : PixelFormatFromBits(8, 8, 8);
    } else if (Got == int(sizeof(Win::DIBSECTION))) {
        Win::DIBSECTION Section;
        std::memcpy(&Section, Buffer, sizeof(Section));
        Bm = Section.dsBm;
        const auto Depth = Bm.bmBitsPixel;
        // Only depths between 8 and 24 take their layout from the section's own masks; the others
        // get 8 bits a channel.
        FPixelFormat = (Depth >= 24 || Depth <= 8)
                           ? PixelFormatFromBits(8, 8, 8)
                           : PixelFormatFromMasks(Section.dsBitfields[0], Section.dsBitfields[1],
                                                  Section.dsBitfields[2]);
    } else {
        return;
    }
    SetSize(Bm.bmWidth, Bm.bmHeight, Bm.bmBitsPixel);
    if (uint8_t* Pixels = Bits(); FSize > 0) std::memset(Pixels, 0, size_t(FSize));
    Canvas()->Draw(0, 0, Source);
}

namespace {

// Puts back what Draw changed in the target's device context, also when drawing fails.
class TDrawState {
public:
    explicit TDrawState(Win::HDC DC) : FDC(DC), FStretchMode(0) {}
    ~TDrawState() {
        // A mode of 0 means none was set, or that setting it failed, so there is nothing to put
        // back.
        if (FStretchMode != 0) Win::SetStretchBltMode(FDC, FStretchMode);
        if (FPaletteSelected) Win::SelectPalette(FDC, FOldPalette, false);
    }
    void SelectPalette(Win::HPALETTE Palette) {
        FOldPalette = Win::SelectPalette(FDC, Palette, false);
        FPaletteSelected = true;
        // Selecting alone does not map the colours to the device; realizing the palette does.
        Win::RealizePalette(FDC);
    }
    void SetStretchMode(int Mode) { FStretchMode = Win::SetStretchBltMode(FDC, Mode); }

private:
    Win::HDC FDC;
    int FStretchMode;
    bool FPaletteSelected = false;
    Win::HPALETTE FOldPalette = nullptr;
};

} // namespace

void TDIB::Draw(Vcl::TCanvas* ACanvas, const Win::TRect& Rect) {
    if (FSize <= 0) return;
    const Win::HDC DC = ACanvas->Handle();
    TDrawState State(DC);
    if (FImage->PaletteCount() > 0) State.SelectPalette(FImage->GetPalette());
    State.SetStretchMode(Win::COLORONCOLOR);
    Win::GdiFlush();
    const auto Rop = static_cast<Win::DWORD>(ACanvas->CopyMode());
    // A compressed image is drawn from its expanded form, and this object keeps the image it has.
    const TDIBSharedImage& Image = FImage->Expanded();
    // Global memory has no device context to copy from, so its bits are passed directly; a section
    // is copied from its own context.
    if (Image.InGlobalMemory())
        Win::StretchDIBits(DC, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), 0, 0, FWidth,
                           FHeight, Image.Bits(), Image.BitmapInfo(), Win::DIB_RGB_COLORS, Rop);
    else
        Win::StretchBlt(DC, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Image.DC(), 0, 0,
                        FWidth, FHeight, Rop);
}

namespace {

// Unit start-up and exit: TDIB is known to pictures by the "dib" extension, by its class name (for
// stored pictures) and by CF_DIB; at exit the registration goes and the process-wide empty image
// and palette cache are freed.
struct TDIBUnit {
    TDIBUnit() {
        Vcl::TPicture::RegisterClipboardFormat(Win::CF_DIB, Vcl::GraphicClass<TDIB>());
        Vcl::TPicture::RegisterFileFormat("dib", "Device Independent Bitmap",
                                          Vcl::GraphicClass<TDIB>());
        RegisterPictureFormats();
    }
    ~TDIBUnit() {
        UnregisterPictureFormats();
        Vcl::TPicture::UnregisterGraphicClass(Vcl::GraphicClass<TDIB>());
        FreeSharedEmptyImage();
        FreePaletteManager();
    }
};
const TDIBUnit DIBUnit;

} // namespace

} // namespace DIB
