#include <flipbook/bitmaps/PngReader.h>

#include <flipbook/bitmaps/PictureLimit.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

namespace DIB {

namespace {

constexpr size_t SignatureSize = 8;
// Deflate gives at most 1032 bytes for each byte of compressed data; a file that claims more
// pixel data than that is refused before any pixel memory is taken.
constexpr uint64_t MostInflation = 1032;
// Pixel memory, like a stored bitmap's, must fit the 31-bit size fields of the images it feeds.
constexpr uint64_t MostPixelBytes = INT32_MAX;
// Text, profiles and other ancillary chunks: no more memory than this for any one of them.
constexpr png_alloc_size_t MostChunkBytes = 8 * 1024 * 1024;

// Ancillary chunks that would change the stored values (gamma, chromaticities, colour profiles)
// or that a picture has no use for: their CRC is checked, their content is passed over.
constexpr png_byte IgnoredChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0"
                                     "pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0sTER\0tEXt\0tIME\0zTXt";
constexpr int IgnoredChunkCount = int(sizeof(IgnoredChunks) / 5);

// Everything that lives across the setjmp of Decode, so that a longjmp leaves nothing behind in
// Decode's own frame.
struct TDecodeState {
    const uint8_t* Data = nullptr;
    size_t Size = 0;
    size_t Position = 0;
    uint64_t IdatBytes = 0;
    std::string Error;
    TPixelTarget Target;
    std::vector<png_bytep> Rows;
};

void OnError(png_structp Png, png_const_charp Message) {
    auto* State = static_cast<TDecodeState*>(png_get_error_ptr(Png));
    State->Error = Message;
    png_longjmp(Png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp Png, png_bytep Into, size_t Count) {
    auto* State = static_cast<TDecodeState*>(png_get_io_ptr(Png));
    if (Count > State->Size - State->Position) png_error(Png, "the file is truncated");
    std::memcpy(Into, State->Data + State->Position, Count);
    State->Position += Count;
}

uint32_t BigEndian32(const uint8_t* P) {
    return uint32_t(P[0]) << 24 | uint32_t(P[1]) << 16 | uint32_t(P[2]) << 8 | uint32_t(P[3]);
}

// The bytes of compressed pixel data the chunks before IEND claim (libpng reads nothing after
// it); a cut chunk counts what is there.
uint64_t CountIdatBytes(const uint8_t* Data, size_t Size) {
    uint64_t Total = 0;
    size_t At = SignatureSize;
    while (Size - At >= 12) {
        const uint64_t Length = BigEndian32(Data + At);
        if (std::memcmp(Data + At + 4, "IEND", 4) == 0) break;
        const bool Idat = std::memcmp(Data + At + 4, "IDAT", 4) == 0;
        const uint64_t Available = Size - At - 12;
        if (Idat) Total += Length < Available ? Length : Available;
        if (Length >= Available) break;
        At += 12 + size_t(Length);
    }
    return Total;
}

int32_t AlignedRowBytes(uint64_t Width, int32_t BitCount) {
    return int32_t((Width * uint64_t(BitCount) + 31) / 32 * 4);
}

// The transforms that turn every layout into a stored bitmap's: indexes as stored (2 bits are
// widened to nibbles afterwards, in place), everything else blue-green-red, with an alpha
// sample when the file has alpha or a tRNS key, 16-bit samples scaled to 8 bits, rounded
// (libpng's scaling is round(V / 257) for every V).
void SetTransforms(png_structp Png, png_infop Info, int ColorType, int Depth) {
    const bool HasKey = png_get_valid(Png, Info, PNG_INFO_tRNS) != 0;
    if (ColorType != PNG_COLOR_TYPE_PALETTE) {
        if (Depth == 16) png_set_scale_16(Png);
        if (ColorType == PNG_COLOR_TYPE_GRAY && Depth < 8) png_set_expand_gray_1_2_4_to_8(Png);
        if (HasKey) png_set_tRNS_to_alpha(Png);
        if ((ColorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(Png);
        png_set_bgr(Png);
    }
    png_set_interlace_handling(Png);
    png_read_update_info(Png, Info);
}

void ReadPalette(png_structp Png, png_infop Info, TDecodedPng& Out) {
    png_colorp Colors = nullptr;
    int Count = 0;
    if (!png_get_PLTE(Png, Info, &Colors, &Count)) png_error(Png, "the palette is missing");
    Out.Palette.resize(size_t(Count));
    Out.PaletteAlpha.assign(size_t(Count), 255);
    for (int I = 0; I < Count; ++I)
        Out.Palette[size_t(I)] = Win::RGBQUAD{Colors[I].blue, Colors[I].green, Colors[I].red, 0};
    png_bytep Alpha = nullptr;
    int AlphaCount = 0;
    if (png_get_tRNS(Png, Info, &Alpha, &AlphaCount, nullptr) && Alpha != nullptr)
        for (int I = 0; I < AlphaCount && I < Count; ++I)
            Out.PaletteAlpha[size_t(I)] = Alpha[I];
}

// A row of 2-bit indexes widened in place to 4-bit ones, from the right: output byte B takes
// input byte B / 2, which no byte written before it has overwritten.
void WidenTwoBitRow(uint8_t* Row, int32_t Width) {
    for (int32_t B = (Width + 1) / 2 - 1; B >= 0; --B) {
        const uint8_t In = Row[B / 2];
        const int Shift = (B % 2) != 0 ? 0 : 4; // the byte's first two pixels, or its last two
        const uint8_t First = (In >> (Shift + 2)) & 3, Second = (In >> Shift) & 3;
        Row[B] = uint8_t(First << 4 | (2 * B + 1 < Width ? Second : 0));
    }
}

// The bytes of the widest row libpng's transforms may need before narrowing (16-bit samples,
// four of them), which it allocates before reading.
uint64_t WidestRowBytes(uint64_t Width, int ColorType) {
    return Width * (ColorType == PNG_COLOR_TYPE_PALETTE ? 1 : 8);
}

// The libpng part; nothing in this frame needs destroying when an error jumps back to setjmp.
bool Decode(png_structp Png, png_infop Info, TDecodeState& State, TDecodedPng& Out) {
    if (setjmp(png_jmpbuf(Png))) return false;
    png_set_read_fn(Png, &State, ReadBytes);
    png_set_crc_action(Png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_keep_unknown_chunks(Png, PNG_HANDLE_CHUNK_NEVER, IgnoredChunks, IgnoredChunkCount);
    png_set_chunk_malloc_max(Png, MostChunkBytes);
    png_set_user_limits(Png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_read_info(Png, Info);

    png_uint_32 Width = 0, Height = 0;
    int Depth = 0, ColorType = 0;
    png_get_IHDR(Png, Info, &Width, &Height, &Depth, &ColorType, nullptr, nullptr, nullptr);
    if (!DIB::PictureSizeAllowed(Width, Height) ||
        WidestRowBytes(Width, ColorType) > MostPixelBytes)
        png_error(Png, DIB::PictureTooLargeMessage);
    const uint64_t StoredRowBytes =
        (uint64_t(Width) * png_get_channels(Png, Info) * uint64_t(Depth) + 7) / 8;
    if ((StoredRowBytes + 1) * Height > State.IdatBytes * MostInflation)
        png_error(Png, "the image is larger than its compressed data can hold");

    const bool Palette = ColorType == PNG_COLOR_TYPE_PALETTE;
    if (Palette) ReadPalette(Png, Info, Out);
    SetTransforms(Png, Info, ColorType, Depth);
    Out.BitCount = Palette ? (Depth == 1   ? 1
                              : Depth <= 4 ? 4
                                           : 8)
                           : png_get_channels(Png, Info) * 8;
    Out.RowBytes = AlignedRowBytes(Width, Out.BitCount);
    if (uint64_t(Out.RowBytes) * Height > MostPixelBytes ||
        uint64_t(png_get_rowbytes(Png, Info)) > uint64_t(Out.RowBytes))
        png_error(Png, DIB::PictureTooLargeMessage);
    Out.Width = int32_t(Width);
    Out.Height = int32_t(Height);

    // The rows go straight to the caller's memory, cleared first (libpng leaves the padding).
    const TRowsAt At = State.Target(Out);
    State.Rows.resize(Height);
    for (png_uint_32 Y = 0; Y < Height; ++Y) {
        State.Rows[Y] = At.Top + ptrdiff_t(Y) * At.Step;
        std::memset(State.Rows[Y], 0, size_t(Out.RowBytes));
    }
    png_read_image(Png, State.Rows.data());
    png_read_end(Png, nullptr);
    Out.FileBytes = State.Position;
    if (Palette && Depth == 2)
        for (png_bytep Row : State.Rows)
            WidenTwoBitRow(Row, Out.Width);
    return true;
}

} // namespace

bool IsPngSignature(const uint8_t* Data, size_t Size) {
    return Size >= SignatureSize && png_sig_cmp(Data, 0, SignatureSize) == 0;
}

bool DecodePng(const uint8_t* Data, size_t Size, TDecodedPng& Out, std::string& Error,
               TPixelTarget Target) {
    Out = TDecodedPng{};
    if (!IsPngSignature(Data, Size)) {
        Error = "not a PNG file";
        return false;
    }
    TDecodeState State;
    State.Data = Data;
    State.Size = Size;
    State.IdatBytes = CountIdatBytes(Data, Size);
    State.Target = std::move(Target);
    png_structp Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &State, OnError, OnWarning);
    png_infop Info = Png != nullptr ? png_create_info_struct(Png) : nullptr;
    bool Done = false;
    State.Error = "out of memory";
    if (Info != nullptr) {
        try {
            Done = Decode(Png, Info, State, Out);
        } catch (const std::bad_alloc&) {
            State.Error = "out of memory";
        } catch (const std::exception& E) {
            State.Error = E.what(); // the target's memory could not be had
        }
    }
    png_destroy_read_struct(&Png, &Info, nullptr);
    if (!Done) {
        Error = State.Error;
        Out = TDecodedPng{};
    }
    return Done;
}

} // namespace DIB
