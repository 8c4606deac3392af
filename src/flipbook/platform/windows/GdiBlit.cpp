/*
 * Copies and scales pixels between device contexts, draws DIBs into them, and reads or writes
 * single pixels. The block transfers end in StretchPixels, with the source passed as a
 * TStretchSource: BitBlt and PatBlt go through StretchBlt, while StretchDIBits first turns a
 * caller's DIB block into such a source. Handles are looked up on each call and the pixels behind
 * a DC are resolved anew, so nothing is kept between calls. Failure is reported by the return
 * value: FALSE, 0 or CLR_INVALID.
 */
#include <flipbook/platform/windows/GdiBlit.h>

#include <flipbook/platform/windows/GdiDibInfo.h>
#include <flipbook/platform/windows/GdiPixels.h>
#include <flipbook/platform/windows/GdiRle.h>
#include <flipbook/platform/windows/GdiStretch.h>

#include <new>
#include <vector>

namespace Win {

using namespace Gdi;

namespace {

// The readable pixels of a DC used as a source.
bool SourceOf(HDC Handle, TStretchSource& Source) {
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    TTarget Target;
    if (!DC || !ResolveTarget(*DC, Target)) return false;
    Source.Buffer = Target.Buffer;
    Source.Readable = Target.Clip;
    Source.Origin = Target.Origin;
    return true;
}

// The pixels DC draws to and the buffer position of its logical point X, Y; false when DC is nil,
// has nothing to draw into, or the point lies outside its clip rectangle.
bool PixelOf(const TDCObject* DC, int X, int Y, TTarget& Target, int32_t& BX, int32_t& BY) {
    if (!DC || !ResolveTarget(*DC, Target)) return false;
    // Summed in 64 bits because a logical point near the int limits plus the origin could overflow
    // 32 bits. Narrowing is fine after the clip test, which leaves only values inside the clip.
    const int64_t PX = int64_t(X) + Target.Origin.X, PY = int64_t(Y) + Target.Origin.Y;
    if (PX < Target.Clip.Left || PX >= Target.Clip.Right || PY < Target.Clip.Top ||
        PY >= Target.Clip.Bottom)
        return false;
    BX = int32_t(PX);
    BY = int32_t(PY);
    return true;
}

} // namespace

BOOL StretchBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SourceX, int SourceY,
                int SourceWidth, int SourceHeight, DWORD Rop) {
    TDCObject* DC = Find<TDCObject>(AsObject(Dest));
    if (!DC) return FALSE;
    TStretchSource From;
    // The source handle is looked at only when the raster operation reads a source, so a plain
    // fill may pass nullptr there.
    const bool UsesSource = RopUsesSource(Rop);
    if (UsesSource && !SourceOf(Source, From)) return FALSE;
    return StretchPixels(*DC, TExtent{X, Y, Width, Height}, UsesSource ? &From : nullptr,
                         TExtent{SourceX, SourceY, SourceWidth, SourceHeight}, Rop)
               ? TRUE
               : FALSE;
}

BOOL BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SourceX, int SourceY,
            DWORD Rop) {
    // Passing the same width and height for both rectangles makes this the one-to-one case of
    // StretchBlt.
    return StretchBlt(Dest, X, Y, Width, Height, Source, SourceX, SourceY, Width, Height, Rop);
}

BOOL PatBlt(HDC Dest, int X, int Y, int Width, int Height, DWORD Rop) {
    // There is no source to offer here, so an operation that needs one is refused before
    // StretchBlt is asked to look up a null DC.
    if (RopUsesSource(Rop)) return FALSE;
    return StretchBlt(Dest, X, Y, Width, Height, nullptr, 0, 0, 0, 0, Rop);
}

// Answers the number of source rows asked for, without its sign, or 0 on failure. The DIB header
// is checked even when the raster operation reads no source.
int StretchDIBits(HDC Dest, int X, int Y, int Width, int Height, int SourceX, int SourceY,
                  int SourceWidth, int SourceHeight, const void* Bits, const BITMAPINFO* Info,
                  UINT Usage, DWORD Rop) {
    TDCObject* DC = Find<TDCObject>(AsObject(Dest));
    TDibInfo Dib;
    if (!DC || !ReadDibInfo(Info, Usage, Dib)) return 0;
    const bool UsesSource = RopUsesSource(Rop);
    if (UsesSource && !Bits) return 0;

    // Codes are expanded for the drawing only; pixels no code reaches draw as colour 0.
    std::vector<uint8_t> Expanded;
    if (UsesSource && Dib.Compressed()) {
        const int64_t Bytes = int64_t(Dib.RowBytes) * Dib.Height;
        // The expander is given SizeImage as the length of the codes, so a header that leaves it 0
        // cannot be used. The size limit is tested on the 64-bit product before memory is asked
        // for.
        if (Dib.SizeImage == 0 || Bytes > MaxBitmapBytes) return 0;
        try {
            Expanded.assign(size_t(Bytes), 0);
        } catch (const std::bad_alloc&) {
            // An allocation failure becomes the ordinary 0 result instead of an exception crossing
            // this API.
            return 0;
        }
        ExpandRle(static_cast<const uint8_t*>(Bits), Dib.SizeImage, Dib.BitCount, Expanded.data(),
                  Dib.RowBytes, Dib.Height);
        // From here on the expanded copy stands in for the caller's bits. Expanded is declared
        // outside this block because From will point into it until StretchPixels returns.
        Bits = Expanded.data();
    }
    TStretchSource From;
    if (UsesSource) {
        // The buffer points at the colour table inside Dib, so Dib too has to live until the
        // drawing is done.
        From.Buffer = Dib.Describe(Bits);
        if (!Host::IsValidPixelBuffer(From.Buffer)) return 0;
        From.Readable = From.Buffer.BoundsRect();
    }
    // Rows stored bottom row first are addressed from the bottom: turn the rectangle into top-down
    // rows, keeping the direction of its height.
    TExtent SourceRect{SourceX, SourceY, SourceWidth, SourceHeight};
    // With Height 10, SourceY 2 and SourceHeight 3, the start is 10 - 2 - 3 = 5, and top-down rows
    // 5, 6, 7 are stored rows 4, 3, 2. With SourceY 4 and SourceHeight -3 it is 10 - 4 + 3 - 2 =
    // 7, and rows 7, 6, 5 counted back from there are the same three.
    if (!Dib.TopDown)
        SourceRect.Y = SourceHeight >= 0 ? int64_t(Dib.Height) - SourceY - SourceHeight
                                         : int64_t(Dib.Height) - SourceY - SourceHeight - 2;
    if (!StretchPixels(*DC, TExtent{X, Y, Width, Height}, UsesSource ? &From : nullptr, SourceRect,
                       Rop))
        return 0;
    return SourceHeight < 0 ? -SourceHeight : SourceHeight;
}

COLORREF SetPixel(HDC Handle, int X, int Y, COLORREF Color) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    TTarget Target;
    int32_t BX = 0, BY = 0;
    if (!PixelOf(DC, X, Y, Target, BX, BY)) return CLR_INVALID;
    const TPixelCodec Out(Target.Buffer);
    const uint32_t Value = Out.FromRGB(ResolveColor(*DC, Color));
    Out.Write(BX, BY, Value);
    NotifyChanged(*DC, TRect{BX, BY, BX + 1, BY + 1});
    // The answer is converted back from the stored value, so it is the colour the pixel format
    // could hold, which may differ from the one asked for.
    const TRGB Set = Out.ToRGB(Value);
    return RGB(Set.R, Set.G, Set.B);
}

COLORREF GetPixel(HDC Handle, int X, int Y) {
    TTarget Target;
    int32_t BX = 0, BY = 0;
    if (!PixelOf(Find<TDCObject>(AsObject(Handle)), X, Y, Target, BX, BY)) return CLR_INVALID;
    const TPixelCodec In(Target.Buffer);
    const TRGB Color = In.ToRGB(In.Read(BX, BY));
    return RGB(Color.R, Color.G, Color.B);
}

} // namespace Win
