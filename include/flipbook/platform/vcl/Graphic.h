// The base of every picture format (TGraphic), the class records through which pictures are
// registered and made by name, and the counted image that graphics share (TSharedImage).
//
// Usage:
//     class TMyGraphic : public Vcl::TGraphic {
//     public:
//         static constexpr const char* StaticClassName = "TMyGraphic";
//         const char* ClassName() const override { return StaticClassName; }
//         Vcl::TGraphicClass GraphicClassType() const override { return
//         Vcl::GraphicClass<TMyGraphic>(); }
//         ...
//     };
//     Vcl::TGraphic* G = Vcl::GraphicClass<TMyGraphic>()->Create();
#pragma once

#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/platform/vcl/Colors.h>
#include <flipbook/platform/types/WinTypes.h>

#include <cstdint>
#include <string>

namespace Vcl {

class TCanvas;
class TGraphic;

// What a TPicture needs to know of a graphic class: its name and how to make one.
struct TGraphicClassInfo {
    const char* Name;
    TGraphic* (*Create)();
};
using TGraphicClass = const TGraphicClassInfo*;

// The one class record of graphic class T (T has a default constructor and StaticClassName).
template <class T> TGraphicClass GraphicClass() {
    static const TGraphicClassInfo Info{T::StaticClassName, []() -> TGraphic* { return new T(); }};
    return &Info;
}

// An image that several graphics hold. The count starts at 0; each holder calls Reference when it
// takes the image and Release when it lets it go; the last Release calls FreeHandle and frees it.
class TSharedImage {
public:
    virtual ~TSharedImage() = default;

    void Reference() { ++FRefCount; }
    void Release();
    int32_t RefCount() const { return FRefCount; }

protected:
    virtual void FreeHandle() = 0;

private:
    int32_t FRefCount = 0;
};

class TGraphic : public TPersistent {
public:
    TGraphic() = default;
    ~TGraphic() override = default;

    // The class record of the object's own class: a virtual constructor.
    virtual TGraphicClass GraphicClassType() const = 0;

    bool Empty() const { return GetEmpty(); }
    int32_t Width() const { return GetWidth(); }
    int32_t Height() const { return GetHeight(); }
    Win::HPALETTE Palette() { return GetPalette(); }
    bool Transparent() const { return GetTransparent(); }
    // Surfaces know colour keys, not alpha: a picture read with an alpha channel gives its fully
    // transparent pixels one colour that no other pixel of it has (also at 5 bits a channel), and
    // this is that colour; clNone when the picture has no fully transparent pixel.
    virtual TColor TransparentKey() const { return clNone; }
    virtual void SetWidth(int32_t Value) = 0;
    virtual void SetHeight(int32_t Value) = 0;
    virtual void SetPalette(Win::HPALETTE Value);
    virtual void SetTransparent(bool Value);

    bool Modified() const { return FModified; }
    void SetModified(bool Value);
    bool PaletteModified() const { return FPaletteModified; }
    void SetPaletteModified(bool Value) { FPaletteModified = Value; }

    // Draws the graphic stretched into Rect of ACanvas's device context; normally reached
    // through TCanvas::Draw and TCanvas::StretchDraw.
    virtual void Draw(TCanvas* ACanvas, const Win::TRect& Rect) = 0;

    // True when both save to the same bytes (and are of the same class).
    virtual bool Equals(TGraphic* Graphic);

    // The graphic's stored form: by default the stream format of SaveToStream.
    virtual void ReadData(TStream* Stream);
    virtual void WriteData(TStream* Stream);

    // Saving writes a temporary file beside the target and renames it over the target only when
    // every byte was written.
    virtual void LoadFromFile(const std::string& FileName);
    virtual void SaveToFile(const std::string& FileName);
    virtual void LoadFromStream(TStream* Stream) = 0;
    virtual void SaveToStream(TStream* Stream) = 0;
    virtual void LoadFromClipboardFormat(uint16_t AFormat, Win::HGLOBAL AData,
                                         Win::HPALETTE APalette) = 0;
    virtual void SaveToClipboardFormat(uint16_t& AFormat, Win::HGLOBAL& AData,
                                       Win::HPALETTE& APalette) = 0;

    TNotifyEvent OnChange;

protected:
    // Sets Modified and fires OnChange.
    virtual void Changed(TObject* Sender);
    // The "Data" property, read and written through ReadData and WriteData.
    void DefineProperties(TFiler* Filer) override;

    virtual bool GetEmpty() const = 0;
    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    virtual Win::HPALETTE GetPalette() { return nullptr; }
    virtual bool GetTransparent() const { return FTransparent; }

private:
    bool FModified = false;
    bool FPaletteModified = false;
    bool FTransparent = false;
};

} // namespace Vcl
