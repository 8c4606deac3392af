/*
 * Turns a rectangle of a pixel buffer into a PNG, in memory or in a file, through libpng's
 * simplified write API. EncodePng clips the rectangle, unpacks its pixels into packed rows,
 * describes them to libpng and encodes them; SavePng writes that result to disk. Buffers of up to
 * 8 bits per pixel stay palette images, deeper ones become RGB or RGBA.
 */
#include <flipbook/platform/host/Png.h>

#include <flipbook/platform/windows/GdiPixels.h>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Host {

namespace {

// Always returns false, so a caller can report and leave in one statement; a null Error drops the
// message.
bool Fail(std::string* Error, const std::string& Message) {
    if (Error) *Error = Message;
    return false;
}

// The part of Rect inside the buffer; false when nothing is left of it.
bool ClipToBuffer(const TPixelBuffer& Buffer, const Win::TRect& Rect, Win::TRect& Clipped,
                  std::string* Error) {
    if (!IsValidPixelBuffer(Buffer)) return Fail(Error, "the pixel buffer is not valid");
    Clipped = Win::TRect{std::max(Rect.Left, 0), std::max(Rect.Top, 0),
                         std::min(Rect.Right, Buffer.Width), std::min(Rect.Bottom, Buffer.Height)};
    // A rectangle outside the buffer comes out with crossed edges: Left 120, Right 150 in a buffer
    // 100 wide gives 120 and 100.
    if (Clipped.Left >= Clipped.Right || Clipped.Top >= Clipped.Bottom)
        return Fail(Error, "the rectangle holds no pixels of the buffer");
    return true;
}

// The clipped rectangle's pixels as packed rows: palette indexes with the palette as RGB
// triples in Colormap, or RGB (RGBA with the top byte of 32-bit pixels) values.
void ToPixels(const TPixelBuffer& Buffer, const Win::TRect& Clipped, bool KeepAlpha,
              std::vector<uint8_t>& Pixels, std::vector<uint8_t>& Colormap) {
    const Win::Gdi::TPixelCodec Codec(Buffer);
    const bool Indexed = Buffer.BitCount <= 8;
    const size_t Channels = Indexed ? 1 : KeepAlpha ? 4 : 3;
    // Sized exactly, as the loop writes through a bare pointer: 10 x 4 pixels take 40 bytes
    // indexed, 120 as RGB, 160 as RGBA.
    Pixels.resize(size_t(Clipped.Width()) * size_t(Clipped.Height()) * Channels);
    uint8_t* Out = Pixels.data();
    for (int32_t Y = Clipped.Top; Y < Clipped.Bottom; ++Y)
        for (int32_t X = Clipped.Left; X < Clipped.Right; ++X) {
            const uint32_t Value = Codec.Read(X, Y);
            if (Indexed) {
                *Out++ = uint8_t(Value);
                continue;
            }
            const Win::Gdi::TRGB C = Codec.ToRGB(Value);
            *Out++ = C.R, *Out++ = C.G, *Out++ = C.B;
            if (KeepAlpha) *Out++ = uint8_t(Value >> 24);
        }
    if (!Indexed) return;
    // One entry for each value the depth can hold, 16 (48 bytes) at 4 bits, matching
    // colormap_entries in DescribeImage.
    const int32_t Count = 1 << Buffer.BitCount;
    Colormap.clear();
    for (int32_t I = 0; I < Count; ++I) {
        const Win::Gdi::TRGB C = Codec.ToRGB(uint32_t(I));
        Colormap.insert(Colormap.end(), {C.R, C.G, C.B});
    }
}

png_image DescribeImage(const Win::TRect& Clipped, const TPixelBuffer& Buffer, bool KeepAlpha) {
    png_image Image;
    // libpng expects the structure zeroed, its opaque pointer included, and the version set before
    // use.
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    Image.width = png_uint_32(Clipped.Width());
    Image.height = png_uint_32(Clipped.Height());
    Image.format = KeepAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (Buffer.BitCount <= 8) {
        Image.format = PNG_FORMAT_RGB_COLORMAP;
        Image.colormap_entries = png_uint_32(1) << Buffer.BitCount;
    }
    return Image;
}

} // namespace

bool EncodePng(const TPixelBuffer& Buffer, const Win::TRect& Rect, std::vector<uint8_t>& Out,
               std::string* Error, bool KeepAlpha) {
    Win::TRect Clipped;
    if (!ClipToBuffer(Buffer, Rect, Clipped, Error)) return false;
    // Settled before ToPixels and DescribeImage, which must agree on the bytes per pixel.
    KeepAlpha = KeepAlpha && Buffer.BitCount == 32;
    std::vector<uint8_t> Pixels;
    std::vector<uint8_t> Colormap;
    ToPixels(Buffer, Clipped, KeepAlpha, Pixels, Colormap);
    png_image Image = DescribeImage(Clipped, Buffer, KeepAlpha);
    const void* Map = Colormap.empty() ? nullptr : Colormap.data();
    png_alloc_size_t Size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&Image, nullptr, &Size, 0, Pixels.data(), 0, Map)) {
        const std::string Message = Image.message;
        png_image_free(&Image);
        return Fail(Error, "PNG encoding failed: " + Message);
    }
    Out.resize(Size);
    // Size goes in as the room in Out and comes back as the bytes written; the row stride of 0
    // means packed rows.
    if (!png_image_write_to_memory(&Image, Out.data(), &Size, 0, Pixels.data(), 0, Map)) {
        const std::string Message = Image.message;
        png_image_free(&Image);
        return Fail(Error, "PNG encoding failed: " + Message);
    }
    Out.resize(Size);
    return true;
}

bool SavePng(const TPixelBuffer& Buffer, const Win::TRect& Rect, const std::string& FileName,
             std::string* Error) {
    std::vector<uint8_t> Encoded;
    // Encoding comes before fopen, which truncates, so a failed encoding leaves an existing file
    // alone.
    if (!EncodePng(Buffer, Rect, Encoded, Error)) return false;
    std::FILE* File = std::fopen(FileName.c_str(), "wb");
    if (!File) return Fail(Error, "cannot open \"" + FileName + "\" for writing");
    const bool Written = std::fwrite(Encoded.data(), 1, Encoded.size(), File) == Encoded.size();
    // Closed even after a short write; closing flushes buffered bytes, so its failure counts as a
    // failed write.
    const bool Closed = std::fclose(File) == 0;
    if (!Written || !Closed) return Fail(Error, "cannot write \"" + FileName + "\"");
    return true;
}

} // namespace Host
