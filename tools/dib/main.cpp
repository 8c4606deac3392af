// flipbook-dib: looks at, converts and rewrites stored bitmaps with the framework's own reader
// and writer.
//
//     flipbook-dib info FILE            size, bit count, compression, colours, pixel format masks
//     flipbook-dib png FILE OUT.png     decodes FILE and writes it as a PNG
//     flipbook-dib roundtrip IN OUT     reads IN and writes it back as OUT
//
// Errors print the system's own message and exit with 1; a wrong command line exits with 2.
#include <flipbook/bitmaps/DIB.h>
#include <flipbook/platform/host/Png.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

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

int Info(const std::string& FileName) {
    DIB::TDIB Dib;
    Dib.LoadFromFile(FileName);
    const DIB::TDIBPixelFormat& F = Dib.CurrentPixelFormat();
    const uint32_t Compression = Dib.Image()->Compression();
    std::printf("width %d\nheight %d\nbit count %d\ncompression %u (%s)\ncolours %d\n"
                "masks %08X %08X %08X\n",
                Dib.Width(), Dib.Height(), Dib.BitCount(), Compression,
                CompressionName(Compression), Dib.PaletteCount(), uint32_t(F.RedMask),
                uint32_t(F.GreenMask), uint32_t(F.BlueMask));
    return 0;
}

int Png(const std::string& FileName, const std::string& OutName) {
    DIB::TDIB Dib;
    Dib.LoadFromFile(FileName);
    if (Dib.Empty()) throw Vcl::EInvalidGraphic("The file holds no picture");
    DIB::TDIB Rgb;
    Rgb.SetSize(Dib.Width(), Dib.Height(), 24);
    std::memset(Rgb.Bits(), 0, size_t(Rgb.Size()));
    Rgb.Canvas()->Draw(0, 0, &Dib);
    Host::TPixelBuffer Buffer;
    Buffer.Bits = Rgb.TopRowBits();
    Buffer.Width = Rgb.Width();
    Buffer.Height = Rgb.Height();
    Buffer.Pitch = Rgb.RowStep();
    Buffer.BitCount = 24;
    std::string Error;
    if (!Host::SavePng(Buffer, Buffer.BoundsRect(), OutName, &Error))
        throw Vcl::EStreamError("Cannot write " + OutName + ": " + Error);
    return 0;
}

int Roundtrip(const std::string& InName, const std::string& OutName) {
    DIB::TDIB Dib;
    Dib.LoadFromFile(InName);
    Dib.SaveToFile(OutName);
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: flipbook-dib info FILE\n"
                         "       flipbook-dib png FILE OUT.png\n"
                         "       flipbook-dib roundtrip IN OUT\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::string Command = argc > 1 ? argv[1] : "";
    try {
        if (Command == "info" && argc == 3) return Info(argv[2]);
        if (Command == "png" && argc == 4) return Png(argv[2], argv[3]);
        if (Command == "roundtrip" && argc == 4) return Roundtrip(argv[2], argv[3]);
    } catch (const Vcl::Exception& E) {
        std::fprintf(stderr, "flipbook-dib: %s\n", E.Message().c_str());
        return 1;
    } catch (const std::exception& E) {
        std::fprintf(stderr, "flipbook-dib: %s\n", E.what());
        return 1;
    }
    return Usage();
}
