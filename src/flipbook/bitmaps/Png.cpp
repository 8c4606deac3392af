/*
 * Encodes a rectangle of a pixel buffer as PNG through libpng, into memory or into a file. Both
 * ways clip the rectangle, choose a layout from the bit count and give Encode a sink that takes
 * the bytes as libpng produces them. Encode converts one row at a time into a single reused row
 * buffer. An error, whether from libpng or from a sink that refuses bytes, ends in a long jump
 * back to WriteImageOrFail and comes out as false with a message.
 */
#include <flipbook/bitmaps/Png.h>

#include <flipbook/platform/host/SafeFile.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/windows/GdiPixels.h>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <functional>
#include <new>

namespace DIB {

using Host::TPixelBuffer;

namespace {

bool Fail(std::string* Error, const std::string& Message) {
    if (Error) *Error = Message;
    return false;
}

// The part of Rect inside the buffer; false when nothing is left of it.
bool ClipToBuffer(const TPixelBuffer& Buffer, const Win::TRect& Rect, Win::TRect& Clipped,
                  std::string* Error) {
    if (!IsValidPixelBuffer(Buffer)) return Fail(Error, "the pixel buffer is not valid");
    // On a buffer 10 pixels wide, Left -5 and Right 20 become 0 and 10. A rectangle wholly
    // outside, or one given inside out, ends with Left >= Right or Top >= Bottom and is refused
    // below.
    Clipped = Win::TRect{std::max(Rect.Left, 0), std::max(Rect.Top, 0),
                         std::min(Rect.Right, Buffer.Width), std::min(Rect.Bottom, Buffer.Height)};
    if (Clipped.Left >= Clipped.Right || Clipped.Top >= Clipped.Bottom)
        return Fail(Error, "the rectangle holds no pixels of the buffer");
    return true;
}

// Takes the encoded bytes as they come; false when it cannot.
using TPngSink = std::function<bool(const uint8_t* Data, size_t Size)>;

// What libpng's callbacks reach through the pointers they are handed.
struct TEncoding {
    const TPngSink* Sink;
    // A plain array, so that OnError can fill it without allocating; longer texts are cut to 199
    // characters.
    char Message[200]; // why the encoder stopped
};

// How the pixels are stored: palette indexes (one a byte, packed by libpng), RGB, or RGBA.
enum class TPngLayout { Indexed, Rgb, Rgba };

// The top byte of a 32-bit pixel survives only with KeepAlpha; without it, and for the other
// depths above 8, the picture is stored as RGB.
TPngLayout LayoutOf(const TPixelBuffer& Buffer, bool KeepAlpha) {
    if (Buffer.BitCount <= 8) return TPngLayout::Indexed;
    return KeepAlpha && Buffer.BitCount == 32 ? TPngLayout::Rgba : TPngLayout::Rgb;
}

size_t BytesPerPixel(TPngLayout Layout) {
    return Layout == TPngLayout::Indexed ? 1 : Layout == TPngLayout::Rgb ? 3 : 4;
}

// libpng requires that its error handler does not return. The message is copied before the jump,
// and Encode reads it after the structures are destroyed.
[[noreturn]] void OnError(png_structp Png, png_const_charp Message) {
    auto* Encoding = static_cast<TEncoding*>(png_get_error_ptr(Png));
    std::snprintf(Encoding->Message, sizeof Encoding->Message, "%s", Message);
    png_longjmp(Png, 1);
}

// An empty handler keeps libpng from printing warnings to stderr, as its default does.
void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp Png, png_bytep Data, size_t Size) {
    auto* Encoding = static_cast<TEncoding*>(png_get_io_ptr(Png));
    // A refusal by the sink is turned into a libpng error, so the encoding stops at the first
    // bytes that could not be taken.
    if (!(*Encoding->Sink)(Data, Size)) png_error(Png, "the output could not be written");
}

// Has to be given even though it does nothing: for a null flush function libpng puts in its own,
// which takes the I/O pointer for a FILE.
void OnFlush(png_structp) {}

// X and Y are buffer coordinates, while Out is filled from its start, so it needs the clipped
// width times BytesPerPixel(Layout) bytes.
void ConvertRow(const Win::Gdi::TPixelCodec& Codec, const Win::TRect& Clipped, int32_t Y,
                TPngLayout Layout, uint8_t* Out) {
    for (int32_t X = Clipped.Left; X < Clipped.Right; ++X) {
        const uint32_t Value = Codec.Read(X, Y);
        if (Layout == TPngLayout::Indexed) {
            *Out++ = uint8_t(Value);
            continue;
        }
        const Win::Gdi::TRGB C = Codec.ToRGB(Value);
        *Out++ = C.R, *Out++ = C.G, *Out++ = C.B;
        // The alpha is taken from the raw pixel value, as the converted colour carries only red,
        // green and blue.
        if (Layout == TPngLayout::Rgba) *Out++ = uint8_t(Value >> 24);
    }
}

// The header, and for palette pictures the palette: 2^BitCount colours, indexes as deep.
void WriteHeader(png_structp Png, png_infop Info, const Win::Gdi::TPixelCodec& Codec,
                 const Win::TRect& Clipped, TPngLayout Layout) {
    const int32_t BitCount = Codec.Buffer().BitCount;
    const int Depth = Layout == TPngLayout::Indexed ? BitCount : 8;
    const int ColorType = Layout == TPngLayout::Indexed ? PNG_COLOR_TYPE_PALETTE
                          : Layout == TPngLayout::Rgb   ? PNG_COLOR_TYPE_RGB
                                                        : PNG_COLOR_TYPE_RGB_ALPHA;
    png_set_IHDR(Png, Info, png_uint_32(Clipped.Width()), png_uint_32(Clipped.Height()), Depth,
                 ColorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (Layout != TPngLayout::Indexed) return;
    png_color Colors[256];
    // LayoutOf gives Indexed only up to 8 bits, so Count is at most 256 and fits Colors; 4 bits
    // give 16 entries, one for each index a pixel can hold.
    const int Count = 1 << BitCount;
    for (int I = 0; I < Count; ++I) {
        const Win::Gdi::TRGB C = Codec.ToRGB(uint32_t(I));
        Colors[I] = png_color{C.R, C.G, C.B};
    }
    png_set_PLTE(Png, Info, Colors, Count);
}

void WriteImage(png_structp Png, png_infop Info, const Win::Gdi::TPixelCodec& Codec,
                const Win::TRect& Clipped, TPngLayout Layout, uint8_t* Row) {
    WriteHeader(Png, Info, Codec, Clipped, Layout);
    png_write_info(Png, Info);
    // ConvertRow gives one index a byte; packing makes libpng join them, leftmost pixel in the
    // high bits. At 4 bits the indexes 2 and 7 leave as the byte 0x27.
    if (Layout == TPngLayout::Indexed && Codec.Buffer().BitCount < 8) png_set_packing(Png);
    for (int32_t Y = Clipped.Top; Y < Clipped.Bottom; ++Y) {
        ConvertRow(Codec, Clipped, Y, Layout, Row);
        png_write_row(Png, Row);
    }
    png_write_end(Png, nullptr);
}

// libpng reports an error by a long jump back here, so this frame holds nothing with a
// destructor: what the encoding needs lives in the caller.
bool WriteImageOrFail(png_structp Png, png_infop Info, const Win::Gdi::TPixelCodec& Codec,
                      const Win::TRect& Clipped, TPngLayout Layout, uint8_t* Row) {
    // The first pass returns 0 and goes on; the jump from OnError arrives here with 1. libpng
    // calls that may raise an error therefore belong after this line.
    if (setjmp(png_jmpbuf(Png)) != 0) return false;
    WriteImage(Png, Info, Codec, Clipped, Layout, Row);
    return true;
}

// Encodes the clipped rectangle of Buffer row by row into Sink.
bool Encode(const TPixelBuffer& Buffer, const Win::TRect& Clipped, TPngLayout Layout,
            const TPngSink& Sink, std::string* Error) {
    const Win::Gdi::TPixelCodec Codec(Buffer);
    // Allocated before libpng's structures, so that a throw here leaves none of them behind. The
    // width is made size_t first, so the product is not computed in 32 bits.
    std::vector<uint8_t> Row(size_t(Clipped.Width()) * BytesPerPixel(Layout));
    // This text stands when a structure cannot be created and OnError was not called; otherwise
    // OnError overwrites it.
    TEncoding Encoding{&Sink, "out of memory"};
    png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &Encoding, OnError, OnWarning);
    png_infop Info = Png == nullptr ? nullptr : png_create_info_struct(Png);
    bool Written = false;
    if (Info != nullptr) {
        png_set_write_fn(Png, &Encoding, OnWrite, OnFlush);
        Written = WriteImageOrFail(Png, Info, Codec, Clipped, Layout, Row.data());
    }
    // Reached after success and failure alike; libpng accepts null structures here, so a failed
    // creation needs no path of its own.
    png_destroy_write_struct(&Png, &Info);
    if (!Written) return Fail(Error, std::string("PNG encoding failed: ") + Encoding.Message);
    return true;
}

} // namespace

// Out keeps its old content when the rectangle is refused, but is cleared before encoding; after a
// failed encoding it may hold the first part of a file.
bool EncodePng(const TPixelBuffer& Buffer, const Win::TRect& Rect, std::vector<uint8_t>& Out,
               std::string* Error, bool KeepAlpha) {
    Win::TRect Clipped;
    if (!ClipToBuffer(Buffer, Rect, Clipped, Error)) return false;
    Out.clear();
    const TPngSink Append = [&Out](const uint8_t* Data, size_t Size) {
        // An exception must not pass through libpng's C frames, so running out of memory becomes a
        // refusal that OnWrite reports.
        try {
            Out.insert(Out.end(), Data, Data + Size);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    };
    return Encode(Buffer, Clipped, LayoutOf(Buffer, KeepAlpha), Append, Error);
}

bool SavePng(const TPixelBuffer& Buffer, const Win::TRect& Rect, const std::string& FileName,
             std::string* Error) {
    Win::TRect Clipped;
    if (!ClipToBuffer(Buffer, Rect, Clipped, Error)) return false;
    Host::TSafeFile File(FileName);
    const TPngSink Write = [&File](const uint8_t* Data, size_t Size) {
        return File.Write(Data, Size);
    };
    // The order matters: nothing is encoded for a file that has already failed, and Commit is
    // reached only once the whole picture has been written.
    if (!File.Failed() && Encode(Buffer, Clipped, LayoutOf(Buffer, false), Write, Error) &&
        File.Commit())
        return true;
    // A file error says more than the encoder's note that its output was refused.
    if (File.Failed()) Fail(Error, File.Error());
    return false;
}

bool SaveScreenPng(const Win::TRect& Rect, const std::string& FileName, std::string* Error) {
    return SavePng(Host::Screen().Buffer(), Rect, FileName, Error);
}

} // namespace DIB
