// TDIB: the graphic class for device-independent bitmaps. It holds a TDIBSharedImage that other
// TDIB objects may share and copies it before its first write (copy-on-write). On top of the
// graphic interface it offers raw pixel access, a canvas for GDI drawing onto the bitmap, an
// explicit colour table applied by UpdatePalette, and SetSize for a blank image.
//
// Usage:
//     DIB::TDIB Dib;
//     Dib.SetSize(1, 1, 8);
//     Dib.ColorTable()[0] = DIB::RGBQuad(255, 0, 0);
//     Dib.UpdatePalette();
//     Dib.SetPixels(0, 0, 0);                // one red pixel
//     Canvas->Draw(0, 0, &Dib);
//     Other.Assign(&Dib);                    // shares the image until one of them writes
//     Dib.LoadFromStream(&Stream);           // "BM" file header, then the stored body
//
// No operation fires Changed: holders are not told when pixels, size or palette change. SetSize
// (when it makes an image) and UpdatePalette (when the table changed) set PaletteModified.
#pragma once

#include <flipbook/bitmaps/DIBColors.h>
#include <flipbook/bitmaps/DIBPixelFormat.h>
#include <flipbook/bitmaps/DIBSharedImage.h>
#include <flipbook/platform/vcl/Bitmap.h>
#include <flipbook/platform/vcl/Canvas.h>
#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/platform/vcl/Graphic.h>

#include <cstdint>
#include <functional>

namespace DIB {

class TDIB : public Vcl::TGraphic {
public:
    static constexpr const char* StaticClassName = "TDIB";
    // An empty bitmap holding the shared empty image.
    TDIB();
    ~TDIB() override;
    const char* ClassName() const override { return StaticClassName; }
    Vcl::TGraphicClass GraphicClassType() const override { return Vcl::GraphicClass<TDIB>(); }

    // nil empties; a TDIB is shared; a TBitmap or any other graphic is drawn into a new image; a
    // TPicture gives its graphic.
    void Assign(Vcl::TPersistent* Source) override;
    void Draw(Vcl::TCanvas* ACanvas, const Win::TRect& Rect) override;

    // Value <= 0 empties; an empty bitmap becomes 8 bits deep.
    void SetWidth(int32_t Value) override;
    void SetHeight(int32_t Value) override;
    // Takes the GDI palette over (and deletes it): its entries become the colour table.
    void SetPalette(Win::HPALETTE Value) override;

    // The stored body; a failed read leaves the bitmap as it was.
    void ReadData(Vcl::TStream* Stream) override;
    void WriteData(Vcl::TStream* Stream) override;
    // The file form: a 14-byte "BM" header, then the body.
    void LoadFromStream(Vcl::TStream* Stream) override;
    void SaveToStream(Vcl::TStream* Stream) override;
    // CF_DIB: the body alone in a global memory block.
    void LoadFromClipboardFormat(uint16_t AFormat, Win::HGLOBAL AData,
                                 Win::HPALETTE APalette) override;
    void SaveToClipboardFormat(uint16_t& AFormat, Win::HGLOBAL& AData,
                               Win::HPALETTE& APalette) override;

    // A canvas onto the bitmap's own DIB section; the bitmap moves to a private DIB section
    // before the canvas draws or hands out its handle.
    Vcl::TCanvas* Canvas();
    // Stores a raw pixel value at X, Y (Y from the top); coordinates outside are ignored.
    void SetPixels(int32_t X, int32_t Y, uint32_t Value);
    // The pixel memory (bottom row first), made private first.
    uint8_t* Bits();
    // A new blank image (pixels not cleared) with the colour table and pixel format set here;
    // nothing happens when size, depth and masks are the current ones.
    void SetSize(int32_t AWidth, int32_t AHeight, int32_t ABitCount);
    // Applies ColorTable to the image, when it differs.
    void UpdatePalette();
    // Back to the empty image.
    void Clear();

    int32_t BitCount() const { return FBitCount; }
    int32_t RowStep() const { return FRowStep; }
    const TDIBPixelFormat& CurrentPixelFormat() const { return FCurrentPixelFormat; }
    int32_t Size() const { return FSize; }
    uint8_t* TopRowBits() const { return FTopRowBits; }
    int32_t RowBytes() const { return FRowBytes; }
    int32_t BitmapInfoSize() const { return FImage->BitmapInfoSize(); }
    int32_t PaletteCount() const { return FImage->PaletteCount(); }
    // The image held (shared with other TDIB objects until a write).
    TDIBSharedImage* Image() const { return FImage; }

    // The colour table that SetSize gives a new image and that UpdatePalette applies; refreshed
    // from the image whenever the bitmap switches images.
    TRGBQuads& ColorTable() { return FColorTable; }
    const TRGBQuads& ColorTable() const { return FColorTable; }
    void SetColorTable(const TRGBQuads& Value) { FColorTable = Value; }
    // The pixel format that SetSize gives a new image; refreshed like ColorTable.
    TDIBPixelFormat& PixelFormat() { return FPixelFormat; }
    const TDIBPixelFormat& PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(const TDIBPixelFormat& Value) { FPixelFormat = Value; }

protected:
    void DefineProperties(Vcl::TFiler* Filer) override;
    bool GetEmpty() const override { return FSize == 0; }
    int32_t GetWidth() const override { return FWidth; }
    int32_t GetHeight() const override { return FHeight; }
    Win::HPALETTE GetPalette() override { return FImage->GetPalette(); }

private:
    void SetImage(TDIBSharedImage* Value);
    // Copy-on-write: moves to a private, uncompressed copy unless the image is already one (and,
    // unless AllowGlobalMemory, a DIB section).
    void PrepareWrite(bool AllowGlobalMemory);
    void MakeSectionImage();
    void CanvasWillChange(Vcl::TObject* Sender);
    // Makes a new image with Fill, switching to it only when that succeeds.
    void SwitchToNewImage(const std::function<void(TDIBSharedImage&)>& Fill);
    // ReadData with the reader's options (a file's pixel offset).
    void ReadBody(Vcl::TStream* Stream, const TDIBReadOptions& Options);
    void AssignBitmap(Vcl::TBitmap* Source);
    void AssignGraphic(Vcl::TGraphic* Source);

    Vcl::TCanvas* FCanvas = nullptr; // owned
    TDIBSharedImage* FImage = nullptr;
    int32_t FBitCount = 0;
    int32_t FHeight = 0;
    int32_t FRowStep = 0;
    TDIBPixelFormat FCurrentPixelFormat;
    uint8_t* FBits = nullptr;
    int32_t FSize = 0;
    uint8_t* FTopRowBits = nullptr;
    int32_t FWidth = 0;
    int32_t FRowBytes = 0;
    TRGBQuads FColorTable{};
    TDIBPixelFormat FPixelFormat;
};

} // namespace DIB
