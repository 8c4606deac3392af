// The row kernels behind TDirectDrawSurface::DrawAlpha: premultiplied source pixels blended onto
// one row of a target in one of the pixel layouts below.
#pragma once

#include <flipbook/directdraw/AlphaImage.h>
#include <flipbook/platform/directx/DDraw.h>

#include <cstddef>
#include <cstdint>

namespace DXDraws {

// X / 255 rounded to nearest (halves up), exact for X up to 255 * 255 + 255.
inline uint32_t Div255(uint32_t X) {
    X += 128;
    return (X + (X >> 8)) >> 8;
}

// The target layouts blending knows. 16-bit pixels widen each channel to 8 bits by repeating its
// top bits and narrow back by dropping the low ones; 24- and 32-bit ones hold blue, green, red from
// the lowest byte up. Bits outside the channels (the top bit of 5-5-5, the top byte of 32-bit
// pixels) are left as they were.
enum class TPixelLayout : uint8_t { Rgb565, Rgb555, Rgb888, Xrgb8888 };

// The layout of a surface's pixel format; false for any other (palettes, other masks).
bool PixelLayoutOf(const DirectX::DDPIXELFORMAT& Format, TPixelLayout& Layout);

// The factors a draw scales each premultiplied source pixel by, $AARRGGBB: its alpha by Opacity,
// its colour by the Tint ($00BBGGRR, as TColor) and Opacity both. $FFFFFFFF changes nothing.
uint32_t ModulateOf(uint8_t Opacity, uint32_t Tint);

// A row kernel: blends Count source pixels, read from Source on in steps of SourceStep (-1 walks a
// row backwards, for mirrored draws), onto the target pixels from Target on, each source channel
// first scaled by its factor in Modulate (ModulateOf).
using TBlendRowKernel = void (*)(uint8_t* Target, const uint32_t* Source, ptrdiff_t SourceStep,
                                 int32_t Count, uint32_t Modulate);
// The kernel for Layout and Mode from the blitter's kernel set in use (DirectX::Blit::
// ActiveKernels, chosen at start or by a test's UseKernels): Normal and Add onto 32 bits have
// 16-byte vector kernels in the baseline set where the build has SSE2 (x86-64, and pages, where
// -msse2 becomes wasm SIMD) and 32-byte ones in the AVX2 set; every other pair is the portable
// kernel. Taken once per draw.
TBlendRowKernel BlendRowKernel(TPixelLayout Layout, TBlendMode Mode);
// The same pair one pixel at a time, on every machine.
TBlendRowKernel PortableBlendRowKernel(TPixelLayout Layout, TBlendMode Mode);

} // namespace DXDraws
