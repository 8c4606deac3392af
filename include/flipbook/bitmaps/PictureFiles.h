// Picture files: the graphic classes that pictures know by extension, and loading and saving any
// of them by file name.
//
//     "dib"  DIB::TDIB           stored bitmaps with 12- and 40-byte headers only
//     "bmp"  Vcl::TBitmap        stored bitmaps with the newer 108- and 124-byte headers too
//     "png"  DIB::TPngImage      PNG files
//
// Usage:
//     std::unique_ptr<Vcl::TGraphic> G = DIB::LoadPictureFile("ship.png");
//     DIB::SavePictureFile(G.get(), "ship.bmp");          // converted to a TBitmap, then saved
#pragma once

#include <flipbook/platform/vcl/Graphic.h>

#include <memory>
#include <string>

namespace DIB {

// At the bitmap unit's start-up and exit. A statically linked program that reads pictures only
// through the component framework's classes (TPicture, TBitmap) links nothing of this unit unless
// it names something of it: it calls RegisterPictureFormats itself (a second call does nothing).
void RegisterPictureFormats();
void UnregisterPictureFormats();

// A new graphic of the class registered for the file's extension, read from the file. Errors name
// the file: EInvalidGraphic for an unknown extension or a damaged picture, EStreamError for a
// file that cannot be read.
std::unique_ptr<Vcl::TGraphic> LoadPictureFile(const std::string& FileName);

// Saves Graphic in the format of the file's extension, converting it when it is of another class;
// the file is written beside the target and renamed over it only when complete.
void SavePictureFile(Vcl::TGraphic* Graphic, const std::string& FileName);

} // namespace DIB
