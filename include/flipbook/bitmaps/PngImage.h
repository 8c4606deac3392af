// TPngImage: the graphic class of PNG files. The picture is held as a TDIB: palette files keep
// their colour table (1, 4 or 8 bits), grey and truecolour files are 24-bit, files with alpha (an
// alpha channel or a tRNS key) are 32-bit with the alpha in the top byte of each pixel. Fully
// transparent pixels carry the picture's TransparentKey (see AlphaKey.h), so that a picture item
// keyed on it leaves them out. Stored in a form, the graphic's data is the PNG file itself.
//
// Usage:
//     Picture->LoadFromFile("ship.png");                      // a TPngImage by its extension
//     auto* Png = dynamic_cast<DIB::TPngImage*>(Picture->Graphic());
//     Png->Bitmap().Width(); Png->TransparentKey();
#pragma once

#include <flipbook/bitmaps/DIBGraphic.h>
#include <flipbook/platform/vcl/Graphic.h>

#include <cstdint>

namespace DIB {

class TPngImage : public Vcl::TGraphic {
public:
    static constexpr const char* StaticClassName = "TPngImage";
    TPngImage() = default;
    ~TPngImage() override = default;
    const char* ClassName() const override { return StaticClassName; }
    Vcl::TGraphicClass GraphicClassType() const override { return Vcl::GraphicClass<TPngImage>(); }

    // nil empties; another TPngImage is shared; any other graphic is taken as a TDIB takes it.
    void Assign(Vcl::TPersistent* Source) override;
    void Draw(Vcl::TCanvas* ACanvas, const Win::TRect& Rect) override;
    void SetWidth(int32_t Value) override;
    void SetHeight(int32_t Value) override;

    // The PNG file at the stream's position; a damaged file raises EInvalidGraphic and leaves the
    // picture as it was. Saving writes palette pictures with their palette and alpha pictures with
    // their alpha.
    void LoadFromStream(Vcl::TStream* Stream) override;
    void SaveToStream(Vcl::TStream* Stream) override;
    // No clipboard form: EInvalidGraphicOperation.
    void LoadFromClipboardFormat(uint16_t AFormat, Win::HGLOBAL AData,
                                 Win::HPALETTE APalette) override;
    void SaveToClipboardFormat(uint16_t& AFormat, Win::HGLOBAL& AData,
                               Win::HPALETTE& APalette) override;

    Vcl::TColor TransparentKey() const override { return FTransparentKey; }
    // Whether the top byte of 32-bit pixels is alpha, as saving writes it.
    bool HasAlpha() const { return FHasAlpha; }
    void SetHasAlpha(bool Value) { FHasAlpha = Value; }
    // The pixels.
    TDIB& Bitmap() { return FBitmap; }
    const TDIB& Bitmap() const { return FBitmap; }

protected:
    bool GetEmpty() const override { return FBitmap.Empty(); }
    int32_t GetWidth() const override { return FBitmap.Width(); }
    int32_t GetHeight() const override { return FBitmap.Height(); }
    Win::HPALETTE GetPalette() override { return FBitmap.Palette(); }

private:
    TDIB FBitmap;
    bool FHasAlpha = false;
    Vcl::TColor FTransparentKey = Vcl::clNone;
};

} // namespace DIB
