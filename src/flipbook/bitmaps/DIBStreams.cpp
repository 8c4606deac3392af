// The stored forms of a TDIB: the body, the "BM" file wrapping and the CF_DIB clipboard block.
#include <flipbook/bitmaps/DIBGraphic.h>

#include <flipbook/bitmaps/GlobalMemoryStream.h>
#include <flipbook/platform/vcl/Filer.h>
#include <flipbook/platform/windows/GdiDC.h>
#include <flipbook/platform/types/GdiTypes.h>
#include <flipbook/platform/windows/Kernel.h>

#include <cstring>

namespace DIB {

namespace {
constexpr Win::WORD FileType = 0x4D42; // "BM"
constexpr int32_t FileHeaderSize = sizeof(Win::BITMAPFILEHEADER);
} // namespace

void TDIB::ReadData(Vcl::TStream* Stream) {
    ReadBody(Stream, TDIBReadOptions{});
}

// The new image is asked for the same kind of memory as the current one. The alpha mask that the
// image's ReadData returns is not used here.
void TDIB::ReadBody(Vcl::TStream* Stream, const TDIBReadOptions& Options) {
    const bool InGlobalMemory = FImage->InGlobalMemory();
    SwitchToNewImage(
        [&](TDIBSharedImage& Image) { Image.ReadData(Stream, InGlobalMemory, Options); });
}

void TDIB::WriteData(Vcl::TStream* Stream) {
    if (FImage->Size() == 0) return;
    // GDI may still hold batched drawing; without the flush the bits written below could lack it.
    if (FImage->Handle() != nullptr) Win::GdiFlush();
    Stream->WriteBuffer(FImage->BitmapInfo(), FImage->BitmapInfoSize());
    // The header's size covers both cases: the length of the codes for run-length images, the full
    // rows for others.
    Stream->WriteBuffer(FImage->Bits(),
                        static_cast<int32_t>(FImage->BitmapInfo()->bmiHeader.biSizeImage));
}

void TDIB::LoadFromStream(Vcl::TStream* Stream) {
    Win::BITMAPFILEHEADER Header;
    const int32_t Got = Stream->Read(&Header, FileHeaderSize);
    // An empty stream leaves the current picture as it is, whereas an empty body in ReadData makes
    // it empty.
    if (Got == 0) return;
    if (Got != FileHeaderSize || Header.bfType != FileType) InvalidDIB();
    TDIBReadOptions Options;
    // The file counts the offset from its own start, the reader from the body after the 14-byte
    // file header: 1078 becomes 1064, the block size of an 8-bit image with a full table.
    Options.PixelOffset = int64_t(Header.bfOffBits) - FileHeaderSize;
    ReadBody(Stream, Options);
}

void TDIB::SaveToStream(Vcl::TStream* Stream) {
    if (Empty()) return;
    Win::BITMAPFILEHEADER Header;
    Header.bfType = FileType;
    Header.bfOffBits = static_cast<Win::DWORD>(FileHeaderSize + FImage->BitmapInfoSize());
    Header.bfSize = Header.bfOffBits + FImage->BitmapInfo()->bmiHeader.biSizeImage;
    Stream->WriteBuffer(&Header, FileHeaderSize);
    WriteData(Stream);
}

// The block holds a body without a file header, so it goes to ReadData; the format and palette
// arguments are ignored.
void TDIB::LoadFromClipboardFormat(uint16_t, Win::HGLOBAL AData, Win::HPALETTE) {
    TGlobalMemoryStream Stream(AData);
    ReadData(&Stream);
}

// The block is allocated here and handed over through AData without being freed. No palette goes
// with it, as the body contains the colour table.
void TDIB::SaveToClipboardFormat(uint16_t& AFormat, Win::HGLOBAL& AData, Win::HPALETTE& APalette) {
    AFormat = Win::CF_DIB;
    APalette = nullptr;
    Vcl::TMemoryStream Stream;
    WriteData(&Stream);
    AData = Win::GlobalAlloc(Win::GHND, size_t(Stream.Size()));
    if (AData == nullptr) throw Vcl::EOutOfMemory("Out of memory");
    void* Memory = Win::GlobalLock(AData);
    // An empty picture writes nothing and gives an empty block.
    if (Stream.Size() > 0) std::memcpy(Memory, Stream.Memory(), size_t(Stream.Size()));
    Win::GlobalUnlock(AData);
}

// Besides the body in Data, a stored TDIB may carry the file form under "DIB": read when present,
// never written.
void TDIB::DefineProperties(Vcl::TFiler* Filer) {
    TGraphic::DefineProperties(Filer);
    Filer->DefineBinaryProperty(
        "DIB", [this](Vcl::TStream* Stream) { LoadFromStream(Stream); }, nullptr, false);
}

} // namespace DIB
