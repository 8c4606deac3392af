/*
 * A graphic that keeps its pixels in a bitmap, with a flag for alpha and a transparent key beside
 * it, and reads and writes them as PNG streams. Loading decodes straight into the rows of a
 * separate bitmap, derives the key from the alpha, and only then replaces the held picture. Saving
 * describes the bitmap's rows to the encoder without copying them. Loading, assigning and resizing
 * finish by calling Changed.
 */
#include <flipbook/bitmaps/PngImage.h>

#include <flipbook/bitmaps/AlphaKey.h>
#include <flipbook/bitmaps/Png.h>
#include <flipbook/bitmaps/PngReader.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace DIB {

namespace {

// The decoded size, colour table and bit count given to Bitmap; its rows, bottom row first, are
// where the decoder puts the pixels.
TRowsAt PrepareBitmap(TDIB& Bitmap, const TDecodedPng& Png) {
    // Starts zeroed, so entries beyond a short palette are defined.
    TRGBQuads Table{};
    for (size_t I = 0; I < Png.Palette.size() && I < Table.size(); ++I)
        Table[I] = Png.Palette[I];
    Bitmap.SetPixelFormat(PixelFormatFromBits(8, 8, 8));
    Bitmap.SetColorTable(Table);
    Bitmap.SetSize(Png.Width, Png.Height, Png.BitCount);
    Bitmap.Bits(); // its own pixels
    return {Bitmap.TopRowBits(), Bitmap.RowStep()};
}

// The pixels as the encoder reads them; compressed codes are expanded first.
Host::TPixelBuffer Describe(TDIB& Bitmap) {
    Bitmap.Bits();
    // The description only points at the bitmap's pixels, so it must be used before the bitmap
    // changes.
    Host::TPixelBuffer Buffer;
    const TDIBSharedImage& Image = *Bitmap.Image();
    Buffer.Width = Bitmap.Width();
    Buffer.Height = Bitmap.Height();
    Buffer.BitCount = Bitmap.BitCount();
    Buffer.Bits = Bitmap.TopRowBits();
    Buffer.Pitch = Bitmap.RowStep();
    Buffer.RedMask = uint32_t(Image.PixelFormat().RedMask);
    Buffer.GreenMask = uint32_t(Image.PixelFormat().GreenMask);
    Buffer.BlueMask = uint32_t(Image.PixelFormat().BlueMask);
    Buffer.Palette = Image.ColorTable().data();
    // 4 bits give 16 entries and 8 bits 256. Deeper pictures are capped at 256, which also keeps
    // the shift within an int.
    Buffer.PaletteCount = 1 << std::min(Buffer.BitCount, 8);
    Buffer.PaletteLayout = Host::TPaletteLayout::RGBQuad;
    return Buffer;
}

} // namespace

void TPngImage::Assign(Vcl::TPersistent* Source) {
    if (auto* Other = dynamic_cast<TPngImage*>(Source)) {
        // Assigning an image to itself changes nothing, so Changed is not called.
        if (Other == this) return;
        FBitmap.Assign(&Other->FBitmap);
        FHasAlpha = Other->FHasAlpha;
        FTransparentKey = Other->FTransparentKey;
    } else {
        FBitmap.Assign(Source);
        // Without the flag, SaveToStream writes a 32-bit bitmap from another source as plain RGB.
        FHasAlpha = false;
        FTransparentKey = Vcl::clNone;
    }
    Changed(this);
}

void TPngImage::Draw(Vcl::TCanvas* ACanvas, const Win::TRect& Rect) {
    FBitmap.Draw(ACanvas, Rect);
}

void TPngImage::SetWidth(int32_t Value) {
    FBitmap.SetWidth(Value);
    Changed(this);
}

void TPngImage::SetHeight(int32_t Value) {
    FBitmap.SetHeight(Value);
    Changed(this);
}

void TPngImage::LoadFromStream(Vcl::TStream* Stream) {
    const int32_t Start = Stream->Position();
    // A position past the end gives an empty buffer, not a negative count turned into a huge size;
    // the decoder then refuses it as not a PNG file.
    std::vector<uint8_t> Bytes(size_t(std::max(Stream->Size() - Start, 0)));
    Stream->ReadBuffer(Bytes.data(), int32_t(Bytes.size()));
    TDecodedPng Png;
    std::string Error;
    // Decoded apart from FBitmap, so that a damaged file leaves the current picture as it was.
    TDIB Loaded;
    if (!DecodePng(Bytes.data(), Bytes.size(), Png, Error,
                   [&Loaded](const TDecodedPng& Header) { return PrepareBitmap(Loaded, Header); }))
        throw Vcl::EInvalidGraphic(Vcl::Format("PNG image is invalid (%s)", {Error}));
    // The read above took everything to the end of the stream. This goes back to the first byte
    // after the PNG: a start of 100 and 250 file bytes give 350.
    Stream->SetPosition(Start + int32_t(Png.FileBytes));

    // Stays clNone for 24-bit pictures, which have no alpha.
    Vcl::TColor Key = Vcl::clNone;
    // Rows of 32-bit pixels need no padding, so the whole picture can be passed as one run of
    // Width * Height pixels.
    if (Png.BitCount == 32)
        Key = KeyTransparentPixels(Loaded.Bits(), size_t(Png.Width) * size_t(Png.Height));
    else if (!Png.Palette.empty()) {
        Key = KeyTransparentEntries(Loaded.ColorTable(), Png.PaletteAlpha.data(),
                                    int32_t(std::min<size_t>(Png.PaletteAlpha.size(), 256)));
        Loaded.UpdatePalette();
    }
    FBitmap.Assign(&Loaded);
    FHasAlpha = Png.BitCount == 32;
    FTransparentKey = Key;
    Changed(this);
}

void TPngImage::SaveToStream(Vcl::TStream* Stream) {
    // An empty image writes no bytes and raises no error.
    if (Empty()) return;
    std::vector<uint8_t> Encoded;
    std::string Error;
    const Host::TPixelBuffer Buffer = Describe(FBitmap);
    // The picture is encoded in memory first, so a failure here puts nothing into the stream.
    if (!EncodePng(Buffer, Buffer.BoundsRect(), Encoded, &Error, FHasAlpha))
        throw Vcl::EInvalidGraphicOperation(Vcl::Format("Cannot save PNG image (%s)", {Error}));
    Stream->WriteBuffer(Encoded.data(), int32_t(Encoded.size()));
}

void TPngImage::LoadFromClipboardFormat(uint16_t, Win::HGLOBAL, Win::HPALETTE) {
    throw Vcl::EInvalidGraphicOperation("PNG images have no clipboard format");
}

void TPngImage::SaveToClipboardFormat(uint16_t&, Win::HGLOBAL&, Win::HPALETTE&) {
    throw Vcl::EInvalidGraphicOperation("PNG images have no clipboard format");
}

} // namespace DIB
