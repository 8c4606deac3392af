// The pixel loops behind Blt, BltFast and colour fills: whole rows at a time, for 1, 2, 3 and 4
// bytes per pixel. Callers have checked and clipped every rectangle; nothing here allocates.
#pragma once

#include <flipbook/platform/types/WinTypes.h>

#include <cstdint>

namespace DirectX::Blit {

// A block of pixels of one surface: rows top to bottom, Pitch bytes apart.
struct TPixels {
    uint8_t* Bits = nullptr;
    int32_t Pitch = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t BytesPerPixel = 0;

    uint8_t* At(int32_t X, int32_t Y) const {
        return Bits + intptr_t(Y) * Pitch + intptr_t(X) * BytesPerPixel;
    }
};

// Source pixels whose value V satisfies V - Low <= Span (unsigned) are transparent; a single key
// value has Span 0.
struct TKey {
    uint32_t Low = 0;
    uint32_t Span = 0;
    bool Matches(uint32_t V) const { return V - Low <= Span; }
    friend bool operator==(const TKey&, const TKey&) = default;
};

// Runs of opaque source pixels, row by row, for one key: the derived form that keyed copies of
// an unchanged source use. Row Y's runs are Runs[RowStart[Y]] .. Runs[RowStart[Y + 1] - 1].
struct TRun {
    uint16_t Start = 0;
    uint16_t Length = 0;
};

// The low bits of a value that one pixel of the given size holds.
inline uint32_t PixelMask(int32_t BytesPerPixel) {
    return BytesPerPixel >= 4 ? 0xFFFFFFFFu : (1u << (8 * BytesPerPixel)) - 1u;
}

// The blockwise copies work on vectors of 16 bytes, which x86-64 always has.
#if defined(__SSE2__)
constexpr bool HasBlockCopies = true;
#else
constexpr bool HasBlockCopies = false;
#endif

// The loops come in kernel sets: the baseline (16-byte vectors on x86-64, plain loops elsewhere)
// and, where the build has them and the processor runs them, 32-byte AVX2 loops. The widest set
// available runs, unless the environment variable FLIPBOOK_BLIT_KERNELS is "baseline" when the
// program starts; tests choose a set with UseKernels to run the loops of each.
enum class TKernels : uint8_t { Baseline, Avx2 };
bool KernelsAvailable(TKernels Kernels);
TKernels ActiveKernels();
// False, and nothing changed, for a set this build or processor does not have.
bool UseKernels(TKernels Kernels);

// Every pixel of Rect := Value.
void Fill(const TPixels& Dest, const Win::TRect& Rect, uint32_t Value);

// SrcRect of Source to (X, Y) of Dest, unscaled. Dest and Source may be the same pixels, with
// overlapping rectangles.
void Copy(const TPixels& Dest, int32_t X, int32_t Y, const TPixels& Source,
          const Win::TRect& SrcRect);

// Whether CopyKeyed works on whole blocks of 16 bytes or more for such a copy: a single key
// value, 1, 2 or 4 bytes per pixel and rows of at least 16 bytes. It then reads and writes every
// destination pixel of the rectangle, which pays for sprite-sized rows.
inline bool KeyedCopyIsBlockwise(int32_t BytesPerPixel, int32_t Width, TKey Key) {
    return HasBlockCopies && Key.Span == 0 && BytesPerPixel != 3 && Width * BytesPerPixel >= 16;
}

// As Copy, skipping source pixels that match Key (no overlap allowed).
void CopyKeyed(const TPixels& Dest, int32_t X, int32_t Y, const TPixels& Source,
               const Win::TRect& SrcRect, TKey Key);

// Whether CopyMasked works on whole blocks of 16 bytes or more: rows of 16 bytes or more. Like
// a blockwise CopyKeyed it then reads and writes every destination pixel of the rectangle.
inline bool MaskedCopyIsBlockwise(int32_t BytesPerPixel, int32_t Width) {
    return HasBlockCopies && Width * BytesPerPixel >= 16;
}

// As CopyKeyed, through the source's key mask (see BuildMask): any pixel size and any key.
void CopyMasked(const TPixels& Dest, int32_t X, int32_t Y, const TPixels& Source,
                const Win::TRect& SrcRect, const uint8_t* Mask);

// Fills Mask (Source.Pitch * Source.Height bytes, rows as in Source) with 0xFF in the bytes of
// the pixels that match Key and 0 in those of the others.
void BuildMask(const TPixels& Source, TKey Key, uint8_t* Mask);

// As CopyKeyed, through the source's runs of opaque pixels.
void CopyRuns(const TPixels& Dest, int32_t X, int32_t Y, const TPixels& Source,
              const Win::TRect& SrcRect, const uint32_t* RowStart, const TRun* Runs);

// Where the rows with runs are, from RowStart (Height + 1 entries): Below[Y] is the first row
// from Y on that has a run (Height when none has), Above[Y] one past the last row before Y that
// has one (0 when none has); both have Height + 1 entries.
void FindRunRows(const uint32_t* RowStart, int32_t Height, int32_t* Below, int32_t* Above);

// The runs of a source with the rows that have them.
struct TRunIndex {
    const uint32_t* RowStart;
    const TRun* Runs;
    const int32_t* Below;
    const int32_t* Above;
};

// SrcRect without its top and bottom rows where no run reaches into its columns (Top = Bottom
// when none is left).
Win::TRect WithoutKeyRows(const Win::TRect& SrcRect, const TRunIndex& Index);

// Fills Runs and RowStart (Height + 1 entries) from Source for Key. Runs must have room for
// Width * Height / 2 + Height runs; answers the number of runs written.
uint32_t BuildRuns(const TPixels& Source, TKey Key, uint32_t* RowStart, TRun* Runs);

// The general blit: SrcRect of Source scaled to DestRect by the nearest pixel, optionally
// mirrored and keyed, writing only the part of DestRect inside Clip. DestRect may reach outside
// Dest; Clip lies inside Dest; SrcRect lies inside Source. No overlap allowed.
struct TStretch {
    Win::TRect DestRect;
    Win::TRect Clip;
    Win::TRect SrcRect;
    bool MirrorLeftRight = false;
    bool MirrorUpDown = false;
    bool Keyed = false;
    TKey Key;
};
void Stretch(const TPixels& Dest, const TPixels& Source, const TStretch& Blit);

} // namespace DirectX::Blit
