// flipbook-dib: looks at, converts and rewrites pictures with the framework's own readers and
// writers: every picture file that pictures read, stored bitmaps (.bmp, .dib, with any of the
// 12-, 40-, 108- and 124-byte headers) and PNG files, told apart by their first bytes.
//
//     flipbook-dib info FILE            size, bit count, compression (as stored, and as held in
//                                       memory where that differs), colours, pixel format masks;
//                                       for a PNG file its size and how it is held
//     flipbook-dib png FILE OUT.png     decodes FILE and writes it as a PNG
//     flipbook-dib bmp FILE OUT.bmp     decodes FILE and writes it as a stored bitmap (a picture
//                                       with alpha keeps it, in the 124-byte header)
//     flipbook-dib roundtrip IN OUT     reads a picture and writes it back in its own format
// png and bmp refuse an output name whose extension is another picture format's.
//
// Outputs go to a temporary file beside them and replace the target only when whole, so OUT may
// be IN; a picture that cannot be read leaves no output. Errors print the reason and exit with 1;
// a wrong command line exits with 2.
#include "../common/Tool.h"
#include "FileReadStream.h"

#include <flipbook/bitmaps/BitmapFiles.h>
#include <flipbook/bitmaps/DIB.h>
#include <flipbook/bitmaps/PngImage.h>
#include <flipbook/bitmaps/Png.h>
#include <flipbook/platform/host/SafeFile.h>
#include <flipbook/platform/windows/GdiDibInfo.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr Tool::TTool DibTool{"flipbook-dib", "usage: flipbook-dib info FILE\n"
                                              "       flipbook-dib png FILE OUT.png\n"
                                              "       flipbook-dib bmp FILE OUT.bmp\n"
                                              "       flipbook-dib roundtrip IN OUT\n"};

constexpr int32_t FileHeaderSize = sizeof(Win::BITMAPFILEHEADER);

const char* CompressionName(uint32_t Compression) {
    switch (Compression) {
    case Win::BI_RGB:
        return "BI_RGB";
    case Win::BI_RLE8:
        return "BI_RLE8";
    case Win::BI_RLE4:
        return "BI_RLE4";
    case Win::BI_BITFIELDS:
        return "BI_BITFIELDS";
    default:
        return "?";
    }
}

// The compression field as the file stores it; a core header has none and means BI_RGB.
uint32_t StoredCompression(Vcl::TStream& Stream) {
    Win::BITMAPINFOHEADER Header{};
    Stream.SetPosition(FileHeaderSize);
    const int32_t Got = Stream.Read(&Header, sizeof Header);
    if (Got < int32_t(sizeof Header) || Header.biSize == sizeof(Win::BITMAPCOREHEADER))
        return Win::BI_RGB;
    return Header.biCompression;
}

// The header size of a bitmap file, 0 when it has none.
uint32_t StoredHeaderSize(Vcl::TStream& Stream) {
    uint32_t Size = 0;
    Stream.SetPosition(FileHeaderSize);
    if (Stream.Read(&Size, sizeof Size) != int32_t(sizeof Size)) Size = 0;
    Stream.SetPosition(0);
    return Size;
}

// Whether the file starts as a PNG file does.
bool IsPngFile(const std::string& FileName) {
    static constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t Start[8] = {};
    FILE* File = std::fopen(FileName.c_str(), "rb");
    if (!File) return false; // the reader says why
    const bool Png = std::fread(Start, 1, 8, File) == 8 && std::memcmp(Start, Signature, 8) == 0;
    std::fclose(File);
    return Png;
}

// A picture file of any kind that pictures read. PNG files go through their class; bitmap files
// with the newer 108- and 124-byte headers through TBitmap, which reads them (alpha included);
// the others through TDIB itself, which keeps run-length codes as stored.
struct TLoaded {
    std::unique_ptr<DIB::TPngImage> Png; // PNG files
    DIB::TDIB Dib;                       // the pixels of every file
    bool Alpha = false;                  // the top byte of 32-bit pixels is alpha
    uint32_t Stored = Win::BI_RGB;       // the compression a bitmap file is stored with
};

void LoadInto(TLoaded& Picture, const std::string& FileName) {
    TFileReadStream Stream(FileName);
    if (IsPngFile(FileName)) {
        Picture.Png = std::make_unique<DIB::TPngImage>();
        Picture.Png->LoadFromStream(&Stream);
        Picture.Dib.Assign(&Picture.Png->Bitmap());
        Picture.Alpha = Picture.Png->HasAlpha();
        return;
    }
    const uint32_t HeaderSize = StoredHeaderSize(Stream);
    if (HeaderSize == 108 || HeaderSize == 124) {
        Vcl::TBitmap Bitmap;
        Bitmap.LoadFromStream(&Stream);
        Picture.Dib.Assign(&Bitmap);
        Picture.Alpha = Bitmap.TransparentKey() != Vcl::clNone && Picture.Dib.BitCount() == 32;
    } else {
        Picture.Dib.LoadFromStream(&Stream);
    }
    if (Picture.Dib.Empty()) throw Vcl::EInvalidGraphic("the file holds no picture");
    Picture.Stored = StoredCompression(Stream);
}

// Every failure, a file without a picture among them, names the file.
std::unique_ptr<TLoaded> Load(const std::string& FileName) {
    auto Picture = std::make_unique<TLoaded>();
    try {
        LoadInto(*Picture, FileName);
    } catch (const Vcl::Exception& E) {
        throw Vcl::EStreamError("cannot read \"" + FileName + "\": " + E.Message());
    }
    return Picture;
}

void Save(Vcl::TMemoryStream& Stream, const std::string& OutName) {
    std::string Error;
    if (!Host::SaveFileSafely(OutName, Stream.Memory(), size_t(Stream.Size()), &Error))
        throw Vcl::EStreamError(Error);
}

// Writes the file form of a graphic safely.
void SavePicture(Vcl::TGraphic& Graphic, const std::string& OutName) {
    Vcl::TMemoryStream Stream;
    Graphic.SaveToStream(&Stream);
    Save(Stream, OutName);
}

// A stored bitmap of the pixels: with alpha, the 124-byte header with its alpha mask, as TBitmap
// saves one; otherwise as TDIB writes it.
void SaveBitmap(TLoaded& Picture, const std::string& OutName) {
    if (!Picture.Alpha) {
        SavePicture(Picture.Dib, OutName);
        return;
    }
    Vcl::TMemoryStream Stream;
    DIB::SaveBitmapWithAlpha(Picture.Dib, &Stream);
    Save(Stream, OutName);
}

// The extensions of picture formats; a command that writes one format refuses another's.
void CheckExtension(const std::string& Command, const std::string& OutName,
                    std::initializer_list<const char*> Own) {
    const size_t Dot = OutName.find_last_of("./");
    if (Dot == std::string::npos || OutName[Dot] != '.') return;
    std::string Extension = OutName.substr(Dot + 1);
    for (char& C : Extension)
        C = char(std::tolower(static_cast<unsigned char>(C)));
    for (const char* Mine : Own)
        if (Extension == Mine) return;
    for (const char* Other :
         {"png", "bmp", "dib", "jpg", "jpeg", "gif", "tif", "tiff", "webp", "ico", "tga"})
        if (Extension == Other)
            throw Tool::EUsage(Command + " writes " + (Command == "png" ? "PNG" : "BMP") +
                               " files; \"" + OutName + "\" names another format");
}

int Info(const std::string& FileName) {
    const auto Picture = Load(FileName);
    const DIB::TDIB& Dib = Picture->Dib;
    if (Picture->Png) {
        std::printf("format PNG\nwidth %d\nheight %d\nbit count %d%s\ncolours %d\n", Dib.Width(),
                    Dib.Height(), Dib.BitCount(), Picture->Alpha ? " (with alpha)" : "",
                    Dib.PaletteCount());
        return 0;
    }
    const uint32_t Stored = Picture->Stored;
    const uint32_t Held = Dib.Image()->Compression();
    const DIB::TDIBPixelFormat& F = Dib.CurrentPixelFormat();
    std::printf("width %d\nheight %d\nbit count %d\ncompression %u (%s)\n", Dib.Width(),
                Dib.Height(), Dib.BitCount(), Stored, CompressionName(Stored));
    if (Held != Stored) std::printf("in memory %u (%s)\n", Held, CompressionName(Held));
    std::printf("colours %d\nmasks %08X %08X %08X\n", Dib.PaletteCount(), uint32_t(F.RedMask),
                uint32_t(F.GreenMask), uint32_t(F.BlueMask));
    return 0;
}

// The picture is held once: compressed codes are expanded into one uncompressed image, and the
// PNG writer converts and encodes it a row at a time.
void WritePng(DIB::TDIB& Dib, const std::string& OutName) {
    const uint8_t* Bits = Dib.Bits();
    Win::Gdi::TDibInfo Info;
    if (!Win::Gdi::ReadDibInfo(Dib.Image()->BitmapInfo(), Win::DIB_RGB_COLORS, Info))
        DIB::InvalidDIB();
    const Host::TPixelBuffer Buffer = Info.Describe(Bits);
    std::string Error;
    if (!DIB::SavePng(Buffer, Buffer.BoundsRect(), OutName, &Error)) throw Vcl::EStreamError(Error);
}

int Png(const std::string& FileName, const std::string& OutName) {
    CheckExtension("png", OutName, {"png"});
    const auto Picture = Load(FileName);
    if (Picture->Png)
        SavePicture(*Picture->Png, OutName);
    else
        WritePng(Picture->Dib, OutName);
    return 0;
}

// Any picture as a stored bitmap: a PNG file's pixels as its picture class holds them (palette
// pictures keep their table; alpha stays in the top byte of 32-bit pixels).
int Bmp(const std::string& FileName, const std::string& OutName) {
    CheckExtension("bmp", OutName, {"bmp", "dib"});
    SaveBitmap(*Load(FileName), OutName);
    return 0;
}

// The picture written back in the format it was read from.
int Roundtrip(const std::string& InName, const std::string& OutName) {
    const auto Picture = Load(InName);
    if (Picture->Png)
        SavePicture(*Picture->Png, OutName);
    else
        SaveBitmap(*Picture, OutName);
    return 0;
}

int RunCommand(const Tool::TArguments& Arguments) {
    if (Arguments.empty()) throw Tool::EUsage("no command given");
    const std::string Command(Arguments[0]);
    const size_t Wanted = Command == "info" ? 1 : 2;
    if (Command != "info" && Command != "png" && Command != "bmp" && Command != "roundtrip")
        throw Tool::EUsage("unknown command \"" + Command + "\"");
    if (Arguments.size() != Wanted + 1)
        throw Tool::EUsage(Command + " takes " + (Wanted == 1 ? "one file" : "two files") +
                           ", not " + std::to_string(Arguments.size() - 1));
    const std::string First(Arguments[1]);
    if (Command == "info") return Info(First);
    const std::string Second(Arguments[2]);
    if (Command == "png") return Png(First, Second);
    return Command == "bmp" ? Bmp(First, Second) : Roundtrip(First, Second);
}

} // namespace

int main(int argc, char** argv) {
    return Tool::Main(DibTool, argc, argv, RunCommand);
}
