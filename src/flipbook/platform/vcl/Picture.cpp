/*
 * Holds one graphic of any registered class and loads, saves, copies and streams it. Two
 * program-wide lists tie file extensions and clipboard formats to graphic classes; a load looks up
 * the class, creates a graphic and fills it. New graphics reach the picture through
 * ReplaceGraphic, which owns what it is given and reports the change. As the new graphic is
 * complete before the old one is freed, a failed load leaves the picture as it was.
 */
#include <flipbook/platform/vcl/Picture.h>

#include <flipbook/platform/vcl/Filer.h>

#include <algorithm>
#include <vector>

namespace Vcl {

namespace {

struct TFileFormat {
    std::string Extension; // lower case, without the dot
    std::string Description;
    TGraphicClass GraphicClass;
};

struct TClipboardFormat {
    uint16_t Format;
    TGraphicClass GraphicClass;
};

// A static inside the function is built at first use, so formats can be registered from other
// files' static initialisers whatever their order.
std::vector<TFileFormat>& FileFormats() {
    static std::vector<TFileFormat> Formats;
    return Formats;
}

std::vector<TClipboardFormat>& ClipboardFormats() {
    static std::vector<TClipboardFormat> Formats;
    return Formats;
}

// Makes a graphic of AClass and lets Load fill it; the graphic is freed when Load fails.
template <class TLoad> TGraphic* LoadNew(TGraphicClass AClass, TLoad Load) {
    TGraphic* Graphic = AClass->Create();
    try {
        Load(Graphic);
    } catch (...) {
        delete Graphic;
        throw;
    }
    return Graphic;
}

} // namespace

TPicture::~TPicture() {
    delete FGraphic;
}

void TPicture::ReplaceGraphic(TGraphic* NewGraphic) {
    delete FGraphic;
    FGraphic = NewGraphic;
    // Connected only now, after the graphic was filled, so loading raises no change through the
    // picture; the call below reports the replacement once.
    if (FGraphic != nullptr) FGraphic->OnChange = TNotifyEvent(this, &TPicture::Changed);
    Changed(this);
}

void TPicture::Changed(TObject*) {
    if (OnChange) OnChange(this);
}

void TPicture::SetGraphic(TGraphic* Value) {
    if (Value == nullptr) {
        ReplaceGraphic(nullptr);
        return;
    }
    // The picture keeps a copy and Value stays the caller's. The copy is finished before the old
    // graphic is freed, so passing the picture's own graphic works.
    ReplaceGraphic(
        LoadNew(Value->GraphicClassType(), [&](TGraphic* Copy) { Copy->Assign(Value); }));
}

int32_t TPicture::Width() const {
    return FGraphic != nullptr ? FGraphic->Width() : 0;
}

int32_t TPicture::Height() const {
    return FGraphic != nullptr ? FGraphic->Height() : 0;
}

void TPicture::Assign(TPersistent* Source) {
    if (Source == nullptr)
        SetGraphic(nullptr);
    else if (auto* Picture = dynamic_cast<TPicture*>(Source))
        SetGraphic(Picture->FGraphic);
    else if (auto* Graphic = dynamic_cast<TGraphic*>(Source))
        SetGraphic(Graphic);
    else
        TPersistent::Assign(Source);
}

TGraphicClass TPicture::FileFormatOf(const std::string& FileName) {
    const size_t Dot = FileName.find_last_of('.');
    const size_t Slash = FileName.find_last_of('/');
    const std::string Extension =
        (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash))
            ? std::string()
            : FileName.substr(Dot + 1);
    const TGraphicClass Class = FindFileFormat(Extension);
    if (Class == nullptr)
        throw EInvalidGraphic(Format("Unknown picture file extension (.%s)", {Extension}));
    return Class;
}

TGraphic* TPicture::LoadGraphicFile(const std::string& FileName) {
    // Outside the try, so an unknown extension keeps its own message; only errors while loading
    // get the file name put in front. The graphic returned belongs to the caller.
    const TGraphicClass Class = FileFormatOf(FileName);
    try {
        return LoadNew(Class, [&](TGraphic* G) { G->LoadFromFile(FileName); });
    } catch (Exception& E) {
        E.SetMessage(Format("\"%s\": %s", {FileName, E.Message()}));
        throw;
    }
}

void TPicture::LoadFromFile(const std::string& FileName) {
    ReplaceGraphic(LoadGraphicFile(FileName));
}

void TPicture::SaveToFile(const std::string& FileName) {
    if (FGraphic != nullptr) FGraphic->SaveToFile(FileName);
}

void TPicture::LoadFromClipboardFormat(uint16_t AFormat, Win::HGLOBAL AData,
                                       Win::HPALETTE APalette) {
    const TGraphicClass Class = FindClipboardFormat(AFormat);
    if (Class == nullptr) throw EInvalidGraphic("Unsupported clipboard format");
    ReplaceGraphic(
        LoadNew(Class, [&](TGraphic* G) { G->LoadFromClipboardFormat(AFormat, AData, APalette); }));
}

void TPicture::SaveToClipboardFormat(uint16_t& AFormat, Win::HGLOBAL& AData,
                                     Win::HPALETTE& APalette) {
    if (FGraphic != nullptr) FGraphic->SaveToClipboardFormat(AFormat, AData, APalette);
}

void TPicture::RegisterFileFormat(const std::string& AExtension, const std::string& ADescription,
                                  TGraphicClass AGraphicClass) {
    FileFormats().push_back({AnsiLowerCase(AExtension), ADescription, AGraphicClass});
}

void TPicture::RegisterClipboardFormat(uint16_t AFormat, TGraphicClass AGraphicClass) {
    ClipboardFormats().push_back({AFormat, AGraphicClass});
}

void TPicture::UnregisterGraphicClass(TGraphicClass AClass) {
    // Removes every entry of the class from both lists, after which an earlier registration for
    // the same format is found again.
    std::erase_if(FileFormats(), [&](const TFileFormat& F) { return F.GraphicClass == AClass; });
    std::erase_if(ClipboardFormats(),
                  [&](const TClipboardFormat& F) { return F.GraphicClass == AClass; });
}

bool TPicture::SupportsClipboardFormat(uint16_t AFormat) {
    return FindClipboardFormat(AFormat) != nullptr;
}

// The latest registration wins, so that a program can replace a format.
TGraphicClass TPicture::FindFileFormat(const std::string& AExtension) {
    const std::string Wanted = AnsiLowerCase(AExtension);
    const auto& Formats = FileFormats();
    for (auto It = Formats.rbegin(); It != Formats.rend(); ++It)
        if (It->Extension == Wanted) return It->GraphicClass;
    return nullptr;
}

TGraphicClass TPicture::FindClassName(const std::string& AClassName) {
    // Searches the file formats only, so a class registered just for the clipboard is not found
    // when a stored picture is read.
    const auto& Formats = FileFormats();
    for (auto It = Formats.rbegin(); It != Formats.rend(); ++It)
        if (AnsiSameText(It->GraphicClass->Name, AClassName)) return It->GraphicClass;
    return nullptr;
}

TGraphicClass TPicture::FindClipboardFormat(uint16_t AFormat) {
    const auto& Formats = ClipboardFormats();
    for (auto It = Formats.rbegin(); It != Formats.rend(); ++It)
        if (It->Format == AFormat) return It->GraphicClass;
    return nullptr;
}

void TPicture::ReadData(TStream* Stream) {
    // The data is a length byte, the class name and then the graphic's own data: a TBitmap starts
    // with 7 and its seven letters. Length 0 means no graphic.
    uint8_t Length = 0;
    Stream->ReadBuffer(&Length, 1);
    std::string Name(Length, '\0');
    Stream->ReadBuffer(Name.data(), Length);
    if (Name.empty()) {
        ReplaceGraphic(nullptr);
        return;
    }
    // A stored class that no registered format knows is an error of the stored data.
    const TGraphicClass Class = FindClassName(Name);
    if (Class == nullptr) throw EClassNotFound(Format("Class %s not found", {Name}));
    ReplaceGraphic(LoadNew(Class, [&](TGraphic* G) { G->ReadData(Stream); }));
}

void TPicture::WriteData(TStream* Stream) {
    std::string Name = FGraphic != nullptr ? FGraphic->ClassName() : "";
    // Keeps the length well within the single byte written for it. An empty picture writes just a
    // 0.
    if (Name.size() > 63) Name.resize(63);
    const auto Length = static_cast<uint8_t>(Name.size());
    Stream->WriteBuffer(&Length, 1);
    Stream->WriteBuffer(Name.data(), Length);
    if (FGraphic != nullptr) FGraphic->WriteData(Stream);
}

void TPicture::DefineProperties(TFiler* Filer) {
    TPersistent::DefineProperties(Filer);
    // The last argument says whether there is anything to store, so an empty picture leaves "Data"
    // out.
    Filer->DefineBinaryProperty(
        "Data", [this](TStream* Stream) { ReadData(Stream); },
        [this](TStream* Stream) { WriteData(Stream); }, FGraphic != nullptr);
}

} // namespace Vcl
