#include <flipbook/platform/host/Png.h>

#include <flipbook/platform/windows/GdiPixels.h>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Host {

namespace {

bool Fail(std::string* Error, const std::string& Message) {
    if (Error) *Error = Message;
    return false;
}

// The clipped rectangle's pixels as packed RGB rows; false when nothing is left of it.
bool ToRGB(const TPixelBuffer& Buffer, const Win::TRect& Rect, std::vector<uint8_t>& Pixels,
           Win::TRect& Clipped, std::string* Error) {
    if (!IsValidPixelBuffer(Buffer)) return Fail(Error, "the pixel buffer is not valid");
    Clipped = Win::TRect{std::max(Rect.Left, 0), std::max(Rect.Top, 0),
                         std::min(Rect.Right, Buffer.Width), std::min(Rect.Bottom, Buffer.Height)};
    if (Clipped.Left >= Clipped.Right || Clipped.Top >= Clipped.Bottom)
        return Fail(Error, "the rectangle holds no pixels of the buffer");
    const Win::Gdi::TPixelCodec Codec(Buffer);
    Pixels.resize(size_t(Clipped.Width()) * size_t(Clipped.Height()) * 3);
    uint8_t* Out = Pixels.data();
    for (int32_t Y = Clipped.Top; Y < Clipped.Bottom; ++Y)
        for (int32_t X = Clipped.Left; X < Clipped.Right; ++X) {
            const Win::Gdi::TRGB C = Codec.ToRGB(Codec.Read(X, Y));
            *Out++ = C.R, *Out++ = C.G, *Out++ = C.B;
        }
    return true;
}

png_image DescribeImage(const Win::TRect& Clipped) {
    png_image Image;
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    Image.width = png_uint_32(Clipped.Width());
    Image.height = png_uint_32(Clipped.Height());
    Image.format = PNG_FORMAT_RGB;
    return Image;
}

} // namespace

bool EncodePng(const TPixelBuffer& Buffer, const Win::TRect& Rect, std::vector<uint8_t>& Out,
               std::string* Error) {
    std::vector<uint8_t> Pixels;
    Win::TRect Clipped;
    if (!ToRGB(Buffer, Rect, Pixels, Clipped, Error)) return false;
    png_image Image = DescribeImage(Clipped);
    png_alloc_size_t Size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&Image, nullptr, &Size, 0, Pixels.data(), 0, nullptr)) {
        const std::string Message = Image.message;
        png_image_free(&Image);
        return Fail(Error, "PNG encoding failed: " + Message);
    }
    Out.resize(Size);
    if (!png_image_write_to_memory(&Image, Out.data(), &Size, 0, Pixels.data(), 0, nullptr)) {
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
    if (!EncodePng(Buffer, Rect, Encoded, Error)) return false;
    std::FILE* File = std::fopen(FileName.c_str(), "wb");
    if (!File) return Fail(Error, "cannot open \"" + FileName + "\" for writing");
    const bool Written = std::fwrite(Encoded.data(), 1, Encoded.size(), File) == Encoded.size();
    const bool Closed = std::fclose(File) == 0;
    if (!Written || !Closed) return Fail(Error, "cannot write \"" + FileName + "\"");
    return true;
}

} // namespace Host
