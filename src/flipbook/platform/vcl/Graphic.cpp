/*
 * Gives pictures their common behaviour: counted sharing, change tracking, comparison and storage.
 * Files are loaded and saved through memory with LoadFromStream and SaveToStream, while the Data
 * property and Equals use ReadData and WriteData, which here call the same two. Changes go through
 * Changed, which marks the graphic modified before it tells OnChange.
 */
#include <flipbook/platform/vcl/Graphic.h>

#include <flipbook/platform/host/SafeFile.h>
#include <flipbook/platform/vcl/Filer.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace Vcl {

void TSharedImage::Release() {
    --FRefCount;
    // The last release deletes the object, so it must have been made with new and must not be
    // touched afterwards.
    if (FRefCount == 0) {
        FreeHandle();
        delete this;
    }
}

void TGraphic::SetPalette(Win::HPALETTE) {}

void TGraphic::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    Changed(this);
}

void TGraphic::SetModified(bool Value) {
    if (Value)
        Changed(this);
    else
        FModified = false;
}

void TGraphic::Changed(TObject*) {
    FModified = true;
    if (OnChange) OnChange(this);
}

bool TGraphic::Equals(TGraphic* Graphic) {
    if (Graphic == nullptr || Graphic->GraphicClassType() != GraphicClassType()) return false;
    // Empty graphics equal only each other; the rest are compared by the bytes they write.
    if (Empty() || Graphic->Empty()) return Empty() && Graphic->Empty();
    TMemoryStream Mine;
    TMemoryStream Theirs;
    WriteData(&Mine);
    Graphic->WriteData(&Theirs);
    return Mine.Size() == Theirs.Size() &&
           std::equal(static_cast<const uint8_t*>(Mine.Memory()),
                      static_cast<const uint8_t*>(Mine.Memory()) + Mine.Size(),
                      static_cast<const uint8_t*>(Theirs.Memory()));
}

void TGraphic::ReadData(TStream* Stream) {
    LoadFromStream(Stream);
}

void TGraphic::WriteData(TStream* Stream) {
    SaveToStream(Stream);
}

void TGraphic::LoadFromFile(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    if (!In) throw EStreamError(Format("Cannot open file \"%s\"", {FileName}));
    std::vector<char> Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    // Stream sizes are int32_t, so a larger file is refused before the cast could cut its size.
    if (Bytes.size() > size_t(INT32_MAX))
        throw EStreamError(Format("File \"%s\" is too large", {FileName}));
    TPointerStream Stream(Bytes.data(), static_cast<int32_t>(Bytes.size()));
    LoadFromStream(&Stream);
}

void TGraphic::SaveToFile(const std::string& FileName) {
    TMemoryStream Stream;
    // Writing to memory first means that an exception while saving leaves the existing file
    // untouched.
    SaveToStream(&Stream);
    std::string Error;
    if (!Host::SaveFileSafely(FileName, Stream.Memory(), size_t(Stream.Size()), &Error))
        throw EStreamError(Error);
}

void TGraphic::DefineProperties(TFiler* Filer) {
    TPersistent::DefineProperties(Filer);
    Filer->DefineBinaryProperty(
        "Data", [this](TStream* Stream) { ReadData(Stream); },
        [this](TStream* Stream) { WriteData(Stream); }, !Empty());
}

} // namespace Vcl
