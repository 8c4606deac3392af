/*
 * Holds a picture as a GDI bitmap and measures, replaces and draws it through GDI calls. The
 * handle is the only record of the picture: width and height are read from it each time, and a
 * null handle means empty. Every replacement, a change of size included, goes through SetHandle,
 * which deletes the old bitmap and reports the change.
 */
#include <flipbook/platform/vcl/Bitmap.h>

#include <flipbook/platform/vcl/Canvas.h>
#include <flipbook/platform/windows/GdiBitmaps.h>
#include <flipbook/platform/windows/GdiBlit.h>
#include <flipbook/platform/windows/GdiDC.h>

#include <cstdlib>

namespace Vcl {

namespace {

Win::BITMAP BitmapInfo(Win::HBITMAP Handle) {
    Win::BITMAP Info;
    if (Handle != nullptr)
        Win::GetObject(reinterpret_cast<Win::HGDIOBJ>(Handle), sizeof(Info), &Info);
    return Info;
}

// Serves bitmaps and palettes alike. The handle comes by reference, so the member is null
// afterwards and cannot be deleted twice.
void DeleteHandle(auto& Handle) {
    if (Handle != nullptr) Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(Handle));
    Handle = nullptr;
}

[[noreturn]] void NotSupported() {
    throw EInvalidGraphicOperation("Bitmaps are kept in memory only and cannot be transferred");
}

} // namespace

TBitmap::~TBitmap() {
    DeleteHandle(FHandle);
    DeleteHandle(FPalette);
}

void TBitmap::SetHandle(Win::HBITMAP Value) {
    // Setting the same handle again must end here, or the bitmap would be deleted and then kept.
    if (Value == FHandle) return;
    DeleteHandle(FHandle);
    FHandle = Value;
    Changed(this);
}

void TBitmap::SetPalette(Win::HPALETTE Value) {
    if (Value == FPalette) return;
    DeleteHandle(FPalette);
    FPalette = Value;
    // Marked before Changed, so whoever is notified already sees the palette as modified.
    SetPaletteModified(true);
    Changed(this);
}

int32_t TBitmap::GetWidth() const {
    return BitmapInfo(FHandle).bmWidth;
}

int32_t TBitmap::GetHeight() const {
    // GDI gives a top-down bitmap a negative height, so -240 is reported as 240.
    return std::abs(BitmapInfo(FHandle).bmHeight);
}

void TBitmap::SetWidth(int32_t Value) {
    SetSize(Value, GetHeight());
}

void TBitmap::SetHeight(int32_t Value) {
    SetSize(GetWidth(), Value);
}

// The old picture is not copied over. A width or height of 0 or less leaves the bitmap empty.
void TBitmap::SetSize(int32_t AWidth, int32_t AHeight) {
    if (AWidth <= 0 || AHeight <= 0) {
        SetHandle(nullptr);
        return;
    }
    Win::BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof(Win::BITMAPINFOHEADER);
    Info.bmiHeader.biWidth = AWidth;
    // A positive height makes the rows run bottom-up in memory.
    Info.bmiHeader.biHeight = AHeight;
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 24;
    void* Bits = nullptr;
    const Win::HBITMAP Handle =
        Win::CreateDIBSection(nullptr, &Info, Win::DIB_RGB_COLORS, &Bits, nullptr, 0);
    // Thrown before SetHandle, so the old picture is still in place after a failure.
    if (Handle == nullptr) throw EOutOfResources("Out of system resources");
    SetHandle(Handle);
}

void TBitmap::Assign(TPersistent* Source) {
    if (Source == nullptr) {
        SetHandle(nullptr);
        return;
    }
    TGraphic::Assign(Source);
}

// Stretches the whole bitmap to fill Rect, combining it by the canvas's copy mode. An empty bitmap
// draws nothing.
void TBitmap::Draw(TCanvas* ACanvas, const Win::TRect& Rect) {
    if (FHandle == nullptr) return;
    const Win::HDC Source = Win::CreateCompatibleDC(nullptr);
    const Win::HGDIOBJ Previous =
        Win::SelectObject(Source, reinterpret_cast<Win::HGDIOBJ>(FHandle));
    Win::StretchBlt(ACanvas->Handle(), Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Source, 0,
                    0, GetWidth(), GetHeight(), static_cast<Win::DWORD>(ACanvas->CopyMode()));
    // The bitmap is taken out of the DC before the DC goes, as GDI lets a bitmap be selected into
    // only one DC at a time and does not delete one that is selected.
    Win::SelectObject(Source, Previous);
    Win::DeleteDC(Source);
}

void TBitmap::LoadFromStream(TStream*) {
    NotSupported();
}
void TBitmap::SaveToStream(TStream*) {
    NotSupported();
}
void TBitmap::LoadFromClipboardFormat(uint16_t, Win::HGLOBAL, Win::HPALETTE) {
    NotSupported();
}
void TBitmap::SaveToClipboardFormat(uint16_t&, Win::HGLOBAL&, Win::HPALETTE&) {
    NotSupported();
}

} // namespace Vcl
