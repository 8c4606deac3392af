// A device-dependent picture over a GDI bitmap handle and an optional GDI palette, both owned.
//
// Usage:
//     auto* B = new Vcl::TBitmap();
//     B->SetHandle(Win::CreateDIBSection(...));   // the bitmap takes the handle over
//     B->SetPalette(Win::CreatePalette(...));      // and the palette
//     Dib->Assign(B);                              // reads Handle, Palette, Width, Height, draws
//     it
//     B->LoadFromFile("ship.bmp");                 // any stored bitmap, the newer headers too
//
// Bitmap files are read and written by the bitmap unit (the one reader of stored bitmaps),
// which installs its stream format at start-up; without it, streaming raises
// EInvalidGraphicOperation.
#pragma once

#include <flipbook/platform/vcl/Graphic.h>

namespace Vcl {

class TBitmap : public TGraphic {
public:
    static constexpr const char* StaticClassName = "TBitmap";
    TBitmap() = default;
    ~TBitmap() override;
    const char* ClassName() const override { return StaticClassName; }
    TGraphicClass GraphicClassType() const override { return GraphicClass<TBitmap>(); }

    Win::HBITMAP Handle() const { return FHandle; }
    // Reads and writes the file form of a bitmap.
    struct TStreamFormat {
        void (*Load)(TBitmap& Bitmap, TStream* Stream);
        void (*Save)(const TBitmap& Bitmap, TStream* Stream);
    };
    static void SetStreamFormat(const TStreamFormat& Format);

    // Takes the bitmap over; the previous one is deleted. The picture has no alpha key then.
    void SetHandle(Win::HBITMAP Value);
    // Set by a reader that gave the fully transparent pixels of an alpha channel this colour.
    void SetTransparentKey(TColor Value) { FTransparentKey = Value; }
    TColor TransparentKey() const override { return FTransparentKey; }
    // Takes the palette over; the previous one is deleted.
    void SetPalette(Win::HPALETTE Value) override;
    // A size change makes a new, cleared 24-bit bitmap once both sides are positive; a side set
    // while the other is 0 is kept for then.
    void SetWidth(int32_t Value) override;
    void SetHeight(int32_t Value) override;

    void Assign(TPersistent* Source) override;
    void Draw(TCanvas* ACanvas, const Win::TRect& Rect) override;

    // The file form (a "BM" file header, then the stored bitmap).
    void LoadFromStream(TStream* Stream) override;
    void SaveToStream(TStream* Stream) override;
    // Stored in a form: the byte count of the file form, then the file form.
    void ReadData(TStream* Stream) override;
    void WriteData(TStream* Stream) override;
    // Clipboard transfer raises EInvalidGraphicOperation.
    void LoadFromClipboardFormat(uint16_t AFormat, Win::HGLOBAL AData,
                                 Win::HPALETTE APalette) override;
    void SaveToClipboardFormat(uint16_t& AFormat, Win::HGLOBAL& AData,
                               Win::HPALETTE& APalette) override;

protected:
    bool GetEmpty() const override { return FHandle == nullptr; }
    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    Win::HPALETTE GetPalette() override { return FPalette; }

private:
    void SetSize(int32_t AWidth, int32_t AHeight);

    Win::HBITMAP FHandle = nullptr;
    Win::HPALETTE FPalette = nullptr;
    int32_t FWidth = 0; // the sides asked for while there is no bitmap
    int32_t FHeight = 0;
    TColor FTransparentKey = clNone;
};

} // namespace Vcl
