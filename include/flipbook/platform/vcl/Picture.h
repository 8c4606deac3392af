// A picture holds one graphic of any registered class. Graphic classes are registered by file
// extension (which also makes them known by class name, for the stored Data property) and by
// clipboard format.
//
// Usage:
//     Vcl::TPicture::RegisterFileFormat("dib", "Device Independent Bitmap", GraphicClass<TDIB>());
//     Vcl::TPicture::RegisterClipboardFormat(Win::CF_DIB, GraphicClass<TDIB>());
//     Picture->Assign(SomeGraphic);           // the picture keeps its own copy
//     Vcl::TPicture::UnregisterGraphicClass(GraphicClass<TDIB>());
//
// The Data property holds one length byte, the graphic's class name (at most 63 characters), and
// then the graphic's own stored form; a length of 0 stands for a picture without a graphic.
#pragma once

#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/platform/vcl/Graphic.h>
#include <flipbook/platform/types/WinTypes.h>

#include <cstdint>
#include <string>

namespace Vcl {

class TPicture : public TPersistent {
public:
    TPicture() = default;
    ~TPicture() override;
    const char* ClassName() const override { return "TPicture"; }

    // The graphic, owned by the picture; nil when there is none.
    TGraphic* Graphic() const { return FGraphic; }
    // Replaces the graphic with a copy of Value (a new object of Value's class); nil removes it.
    void SetGraphic(TGraphic* Value);
    int32_t Width() const;
    int32_t Height() const;

    // nil, a TPicture or a TGraphic.
    void Assign(TPersistent* Source) override;

    // By the registered extension of the file name; errors name the file. Saving writes the
    // graphic in its own format.
    void LoadFromFile(const std::string& FileName);
    void SaveToFile(const std::string& FileName);
    void LoadFromClipboardFormat(uint16_t AFormat, Win::HGLOBAL AData, Win::HPALETTE APalette);
    void SaveToClipboardFormat(uint16_t& AFormat, Win::HGLOBAL& AData, Win::HPALETTE& APalette);

    static void RegisterFileFormat(const std::string& AExtension, const std::string& ADescription,
                                   TGraphicClass AGraphicClass);
    static void RegisterClipboardFormat(uint16_t AFormat, TGraphicClass AGraphicClass);
    static void UnregisterGraphicClass(TGraphicClass AClass);
    static bool SupportsClipboardFormat(uint16_t AFormat);
    // The class registered for an extension (letter case ignored), a class name or a clipboard
    // format; nil when none is.
    static TGraphicClass FindFileFormat(const std::string& AExtension);
    static TGraphicClass FindClassName(const std::string& AClassName);
    static TGraphicClass FindClipboardFormat(uint16_t AFormat);
    // The class registered for a file name's extension; EInvalidGraphic "Unknown picture file
    // extension (.%s)" when none is.
    static TGraphicClass FileFormatOf(const std::string& FileName);
    // A new graphic of that class read from the file; the message of any error in reading starts
    // with the file name in double quotes.
    static TGraphic* LoadGraphicFile(const std::string& FileName);

    TNotifyEvent OnChange;

protected:
    void DefineProperties(TFiler* Filer) override;
    void Changed(TObject* Sender);

private:
    void ReadData(TStream* Stream);
    void WriteData(TStream* Stream);
    // Takes NewGraphic over (owned), freeing the old one, and tells OnChange.
    void ReplaceGraphic(TGraphic* NewGraphic);

    TGraphic* FGraphic = nullptr;
};

} // namespace Vcl
