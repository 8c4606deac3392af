// A device-dependent picture over a GDI bitmap handle and an optional GDI palette, both owned.
//
// Usage:
//     auto* B = new Vcl::TBitmap();
//     B->SetHandle(Win::CreateDIBSection(...));   // the bitmap takes the handle over
//     B->SetPalette(Win::CreatePalette(...));      // and the palette
//     Dib->Assign(B);                              // reads Handle, Palette, Width, Height, draws
//     it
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
    // Takes the bitmap over; the previous one is deleted.
    void SetHandle(Win::HBITMAP Value);
    // Takes the palette over; the previous one is deleted.
    void SetPalette(Win::HPALETTE Value) override;
    // A size change makes a new, cleared 24-bit bitmap.
    void SetWidth(int32_t Value) override;
    void SetHeight(int32_t Value) override;

    void Assign(TPersistent* Source) override;
    void Draw(TCanvas* ACanvas, const Win::TRect& Rect) override;

    // This stand-in keeps pictures in memory only: stream and clipboard transfer raise
    // EInvalidGraphicOperation.
    void LoadFromStream(TStream* Stream) override;
    void SaveToStream(TStream* Stream) override;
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
};

} // namespace Vcl
