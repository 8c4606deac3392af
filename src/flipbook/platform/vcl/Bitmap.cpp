/*
 * Holds a bitmap and a palette handle, both owned by the object, and creates, draws, copies and
 * streams the image. New bitmap handles go through SetHandle, which frees the old one, refreshes
 * the cached size and reports the change. Reading and writing the file form is left to a pair of
 * functions installed with SetStreamFormat. Assign, ReadData and WriteData rest on that pair as
 * well, so it must be installed before any of them handles an image.
 */
#include <flipbook/platform/vcl/Bitmap.h>

#include <flipbook/platform/vcl/Canvas.h>
#include <flipbook/platform/windows/GdiBitmaps.h>
#include <flipbook/platform/windows/GdiBlit.h>
#include <flipbook/platform/windows/GdiDC.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Vcl {

namespace {

Win::BITMAP BitmapInfo(Win::HBITMAP Handle) {
    Win::BITMAP Info;
    if (Handle != nullptr)
        Win::GetObject(reinterpret_cast<Win::HGDIOBJ>(Handle), sizeof(Info), &Info);
    return Info;
}

void DeleteHandle(auto& Handle) {
    if (Handle != nullptr) Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(Handle));
    Handle = nullptr;
}

[[noreturn]] void NotSupported() {
    throw EInvalidGraphicOperation("Bitmaps cannot be transferred through the clipboard");
}

TBitmap::TStreamFormat& StreamFormat() {
    // One format serves all bitmaps. As a local static it exists from its first use, so it can be
    // installed even during static initialisation.
    static TBitmap::TStreamFormat Format{};
    return Format;
}

void RequireStreamFormat() {
    if (StreamFormat().Load == nullptr)
        throw EInvalidGraphicOperation("No reader of bitmap files is installed");
}

} // namespace

TBitmap::~TBitmap() {
    DeleteHandle(FHandle);
    DeleteHandle(FPalette);
}

void TBitmap::SetStreamFormat(const TStreamFormat& Format) {
    StreamFormat() = Format;
}

void TBitmap::SetHandle(Win::HBITMAP Value) {
    // Setting the handle already held must do nothing, or the line below would delete the bitmap
    // about to be kept.
    if (Value == FHandle) return;
    DeleteHandle(FHandle);
    FHandle = Value;
    FTransparentKey = clNone;
    FWidth = BitmapInfo(FHandle).bmWidth;
    FHeight = std::abs(BitmapInfo(FHandle).bmHeight);
    Changed(this);
}

void TBitmap::SetPalette(Win::HPALETTE Value) {
    if (Value == FPalette) return;
    DeleteHandle(FPalette);
    FPalette = Value;
    SetPaletteModified(true);
    Changed(this);
}

int32_t TBitmap::GetWidth() const {
    // The live bitmap decides while there is one; FWidth answers only for a bitmap without a
    // handle.
    return FHandle != nullptr ? BitmapInfo(FHandle).bmWidth : FWidth;
}

int32_t TBitmap::GetHeight() const {
    return FHandle != nullptr ? std::abs(BitmapInfo(FHandle).bmHeight) : FHeight;
}

void TBitmap::SetWidth(int32_t Value) {
    SetSize(Value, GetHeight());
}

void TBitmap::SetHeight(int32_t Value) {
    SetSize(GetWidth(), Value);
}

void TBitmap::SetSize(int32_t AWidth, int32_t AHeight) {
    if (AWidth <= 0 || AHeight <= 0) {
        // Must come before the sizes, which SetHandle may overwrite. Keeping them lets the sides
        // be set one by one: width 32 on an empty bitmap is only remembered, then height 16
        // creates a 32 x 16 image.
        SetHandle(nullptr);
        FWidth = std::max(AWidth, 0);
        FHeight = std::max(AHeight, 0);
        return;
    }
    Win::BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof(Win::BITMAPINFOHEADER);
    Info.bmiHeader.biWidth = AWidth;
    Info.bmiHeader.biHeight = AHeight;
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 24;
    void* Bits = nullptr;
    const Win::HBITMAP Handle =
        Win::CreateDIBSection(nullptr, &Info, Win::DIB_RGB_COLORS, &Bits, nullptr, 0);
    // Thrown before SetHandle, so a failure leaves the old image in place.
    if (Handle == nullptr) throw EOutOfResources("Out of system resources");
    SetHandle(Handle);
}

void TBitmap::Assign(TPersistent* Source) {
    if (Source == nullptr) {
        SetHandle(nullptr);
        return;
    }
    auto* Other = dynamic_cast<TBitmap*>(Source);
    if (Other == nullptr) {
        TGraphic::Assign(Source);
        return;
    }
    if (Other == this) return;
    // A copy of the pixels and the palette, through the file form.
    TMemoryStream File;
    Other->SaveToStream(&File);
    File.SetPosition(0);
    LoadFromStream(&File);
    // Comes last because SetHandle clears the key when loading installs a new bitmap.
    FTransparentKey = Other->FTransparentKey;
}

void TBitmap::Draw(TCanvas* ACanvas, const Win::TRect& Rect) {
    if (FHandle == nullptr) return;
    const Win::HDC Source = Win::CreateCompatibleDC(nullptr);
    const Win::HGDIOBJ Previous =
        Win::SelectObject(Source, reinterpret_cast<Win::HGDIOBJ>(FHandle));
    Win::StretchBlt(ACanvas->Handle(), Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Source, 0,
                    0, GetWidth(), GetHeight(), static_cast<Win::DWORD>(ACanvas->CopyMode()));
    // The bitmap must leave the device context before that is deleted: GDI does not delete a
    // bitmap that is still selected, which would defeat a later DeleteHandle.
    Win::SelectObject(Source, Previous);
    Win::DeleteDC(Source);
}

void TBitmap::LoadFromStream(TStream* Stream) {
    RequireStreamFormat();
    StreamFormat().Load(*this, Stream);
}

void TBitmap::SaveToStream(TStream* Stream) {
    RequireStreamFormat();
    StreamFormat().Save(*this, Stream);
}

void TBitmap::ReadData(TStream* Stream) {
    int32_t Size = 0;
    Stream->ReadBuffer(&Size, sizeof(Size));
    // Checked before allocating: a negative size would turn into a huge size_t, and a prefix of
    // 1000 with 200 bytes left raises EReadError.
    if (Size < 0 || Size > Stream->Size() - Stream->Position())
        throw EReadError("Stream read error");
    std::vector<uint8_t> Bytes(static_cast<size_t>(Size));
    Stream->ReadBuffer(Bytes.data(), Size);
    // The loader gets a stream of just these bytes, so the outer stream ends up right behind the
    // block however much the loader reads.
    TPointerStream File(Bytes.data(), Size);
    LoadFromStream(&File);
}

void TBitmap::WriteData(TStream* Stream) {
    // Written to memory first, because the size has to precede the data.
    TMemoryStream File;
    SaveToStream(&File);
    const int32_t Size = File.Size();
    Stream->WriteBuffer(&Size, sizeof(Size));
    Stream->WriteBuffer(File.Memory(), Size);
}

void TBitmap::LoadFromClipboardFormat(uint16_t, Win::HGLOBAL, Win::HPALETTE) {
    NotSupported();
}
void TBitmap::SaveToClipboardFormat(uint16_t&, Win::HGLOBAL&, Win::HPALETTE&) {
    NotSupported();
}

} // namespace Vcl
