/*
 * Connects the bmp and png file formats with their graphic classes, and loads and saves pictures
 * through them. Registration must come before files of these formats are loaded or saved, since
 * the class is looked up by file name. Saving under another format converts the pixels through a
 * TDIB.
 */
#include <flipbook/bitmaps/PictureFiles.h>

#include <flipbook/bitmaps/BitmapFiles.h>
#include <flipbook/bitmaps/DIBGraphic.h>
#include <flipbook/bitmaps/PngImage.h>
#include <flipbook/platform/vcl/Bitmap.h>
#include <flipbook/platform/vcl/Picture.h>

namespace DIB {

namespace {
bool Registered = false;
} // namespace

void RegisterPictureFormats() {
    // The flag makes repeated calls harmless, so each format is registered once until it is
    // unregistered.
    if (Registered) return;
    Registered = true;
    Vcl::TBitmap::SetStreamFormat(BitmapFileFormat());
    Vcl::TPicture::RegisterFileFormat("bmp", "Bitmaps", Vcl::GraphicClass<Vcl::TBitmap>());
    Vcl::TPicture::RegisterFileFormat("png", "Portable Network Graphics",
                                      Vcl::GraphicClass<TPngImage>());
}

void UnregisterPictureFormats() {
    if (!Registered) return;
    Registered = false;
    Vcl::TPicture::UnregisterGraphicClass(Vcl::GraphicClass<TPngImage>());
    Vcl::TPicture::UnregisterGraphicClass(Vcl::GraphicClass<Vcl::TBitmap>());
    Vcl::TBitmap::SetStreamFormat({});
}

std::unique_ptr<Vcl::TGraphic> LoadPictureFile(const std::string& FileName) {
    return std::unique_ptr<Vcl::TGraphic>(Vcl::TPicture::LoadGraphicFile(FileName));
}

void SavePictureFile(Vcl::TGraphic* Graphic, const std::string& FileName) {
    const Vcl::TGraphicClass Class = Vcl::TPicture::FileFormatOf(FileName);
    // A graphic already of the file's class saves itself, without a conversion.
    if (Graphic->GraphicClassType() == Class) {
        Graphic->SaveToFile(FileName);
        return;
    }
    // Other classes go through a TDIB, which every graphic class here can take and be taken from.
    TDIB Pixels;
    // A PNG image hands over the bitmap it holds rather than itself.
    if (auto* Png = dynamic_cast<TPngImage*>(Graphic))
        Pixels.Assign(&Png->Bitmap());
    else
        Pixels.Assign(Graphic);
    std::unique_ptr<Vcl::TGraphic> Converted(Class->Create());
    if (auto* Bitmap = dynamic_cast<Vcl::TBitmap*>(Converted.get())) {
        Vcl::TMemoryStream File; // a bitmap takes pixels only in its file form
        Pixels.SaveToStream(&File);
        // Writing left the position at the end; loading has to start at the file header.
        File.SetPosition(0);
        Bitmap->LoadFromStream(&File);
    } else {
        Converted->Assign(&Pixels);
    }
    Converted->SaveToFile(FileName);
}

} // namespace DIB
