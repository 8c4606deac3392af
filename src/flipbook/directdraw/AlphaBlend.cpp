#include <flipbook/directdraw/AlphaBlend.h>

#include <algorithm>
#include <cstring>

#include <flipbook/platform/directx/Blitter.h>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

// The 32-byte kernels are compiled for AVX2 and run where the blitter's AVX2 set runs.
#if defined(__x86_64__) && defined(__GNUC__)
#define FLIPBOOK_ALPHA_AVX2 1
#define FLIPBOOK_AVX2 __attribute__((target("avx2")))
#endif

namespace DXDraws {

uint32_t ModulateOf(uint8_t Opacity, uint32_t Tint) {
    const uint32_t B = (Tint >> 16) & 0xFF, G = (Tint >> 8) & 0xFF, R = Tint & 0xFF;
    return uint32_t{Opacity} << 24 | Div255(R * Opacity) << 16 | Div255(G * Opacity) << 8 |
           Div255(B * Opacity);
}

bool PixelLayoutOf(const DirectX::DDPIXELFORMAT& Format, TPixelLayout& Layout) {
    const Win::DWORD R = Format.dwRBitMask, G = Format.dwGBitMask, B = Format.dwBBitMask;
    switch (Format.dwRGBBitCount) {
    case 16:
        if (R == 0xF800 && G == 0x07E0 && B == 0x001F) {
            Layout = TPixelLayout::Rgb565;
            return true;
        }
        if (R == 0x7C00 && G == 0x03E0 && B == 0x001F) {
            Layout = TPixelLayout::Rgb555;
            return true;
        }
        return false;
    case 24:
    case 32:
        if (R != 0xFF0000 || G != 0x00FF00 || B != 0x0000FF) return false;
        Layout = Format.dwRGBBitCount == 24 ? TPixelLayout::Rgb888 : TPixelLayout::Xrgb8888;
        return true;
    default:
        return false;
    }
}

namespace {

// One channel of a target value D (0-255) under a source channel C and alpha A, premultiplied.
template <TBlendMode Mode> uint32_t BlendChannel(uint32_t D, uint32_t C, uint32_t A) {
    if constexpr (Mode == TBlendMode::Normal) return C + Div255(D * (255 - A));
    if constexpr (Mode == TBlendMode::Add) return std::min<uint32_t>(255, D + C);
    if constexpr (Mode == TBlendMode::Multiply) return Div255(D * (255 - A + C));
    if constexpr (Mode == TBlendMode::Subtract) return D > C ? D - C : 0;
}

// A $00RRGGBB target under a premultiplied $AARRGGBB source.
template <TBlendMode Mode> uint32_t BlendPixel(uint32_t D, uint32_t S) {
    const uint32_t A = S >> 24;
    return BlendChannel<Mode>((D >> 16) & 0xFF, (S >> 16) & 0xFF, A) << 16 |
           BlendChannel<Mode>((D >> 8) & 0xFF, (S >> 8) & 0xFF, A) << 8 |
           BlendChannel<Mode>(D & 0xFF, S & 0xFF, A);
}

// Div255 of two 8-bit values at once, held in the low bytes of the two 16-bit halves of Lanes,
// each multiplied by F (0-255) first. Exactly Div255 on each: no half carries into the other.
uint32_t MulDiv255Lanes(uint32_t Lanes, uint32_t F) {
    const uint32_t T = Lanes * F + 0x00800080;
    return ((T + ((T >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
}

// Each channel of S scaled by the same channel of Modulate ($AARRGGBB factors, 255 keeps).
uint32_t Modulated(uint32_t S, uint32_t Modulate) {
    if ((Modulate & 0xFFFFFF) == (Modulate >> 24) * 0x010101u) // an opacity alone
        return MulDiv255Lanes(S & 0x00FF00FF, Modulate >> 24) |
               MulDiv255Lanes((S >> 8) & 0x00FF00FF, Modulate >> 24) << 8;
    uint32_t Result = 0;
    for (int Shift = 0; Shift < 32; Shift += 8)
        Result |= Div255((S >> Shift & 0xFF) * (Modulate >> Shift & 0xFF)) << Shift;
    return Result;
}

// Normal mode onto a 32-bit pixel, red with blue and green alone in one multiply each; the top
// byte is kept.
uint32_t BlendNormal32(uint32_t D, uint32_t S) {
    const uint32_t Remaining = 255 - (S >> 24);
    const uint32_t RedBlue = MulDiv255Lanes(D & 0x00FF00FF, Remaining) + (S & 0x00FF00FF);
    const uint32_t Green = MulDiv255Lanes((D >> 8) & 0xFF, Remaining) + ((S >> 8) & 0xFF);
    return (D & 0xFF000000) | RedBlue | Green << 8;
}

template <TPixelLayout Layout> constexpr size_t BytesPerPixel() {
    if constexpr (Layout == TPixelLayout::Rgb888) return 3;
    if constexpr (Layout == TPixelLayout::Xrgb8888) return 4;
    return 2;
}

uint32_t Widen5(uint32_t V) {
    return V << 3 | V >> 2;
}
uint32_t Widen6(uint32_t V) {
    return V << 2 | V >> 4;
}

// The target pixel at P as $00RRGGBB.
template <TPixelLayout Layout> uint32_t Load(const uint8_t* P) {
    if constexpr (Layout == TPixelLayout::Rgb888) {
        return uint32_t{P[0]} | uint32_t{P[1]} << 8 | uint32_t{P[2]} << 16;
    } else if constexpr (Layout == TPixelLayout::Xrgb8888) {
        uint32_t V;
        std::memcpy(&V, P, 4);
        return V & 0xFFFFFF;
    } else {
        uint16_t V;
        std::memcpy(&V, P, 2);
        if constexpr (Layout == TPixelLayout::Rgb565)
            return Widen5(V >> 11) << 16 | Widen6((V >> 5) & 0x3F) << 8 | Widen5(V & 0x1F);
        return Widen5((V >> 10) & 0x1F) << 16 | Widen5((V >> 5) & 0x1F) << 8 | Widen5(V & 0x1F);
    }
}

template <TPixelLayout Layout> void Store(uint8_t* P, uint32_t C) {
    if constexpr (Layout == TPixelLayout::Rgb888) {
        P[0] = static_cast<uint8_t>(C);
        P[1] = static_cast<uint8_t>(C >> 8);
        P[2] = static_cast<uint8_t>(C >> 16);
    } else if constexpr (Layout == TPixelLayout::Xrgb8888) {
        uint32_t V;
        std::memcpy(&V, P, 4);
        V = (V & 0xFF000000) | C;
        std::memcpy(P, &V, 4);
    } else {
        const uint32_t R = (C >> 16) & 0xFF, G = (C >> 8) & 0xFF, B = C & 0xFF;
        uint16_t V;
        if constexpr (Layout == TPixelLayout::Rgb565) {
            V = static_cast<uint16_t>((R >> 3) << 11 | (G >> 2) << 5 | B >> 3);
        } else {
            std::memcpy(&V, P, 2);
            V = static_cast<uint16_t>((V & 0x8000) | (R >> 3) << 10 | (G >> 3) << 5 | B >> 3);
        }
        std::memcpy(P, &V, 2);
    }
}

template <TPixelLayout Layout, TBlendMode Mode>
void BlendRowOf(uint8_t* Target, const uint32_t* Source, ptrdiff_t SourceStep, int32_t Count,
                uint32_t Modulate) {
    for (int32_t I = 0; I < Count; I++, Target += BytesPerPixel<Layout>(), Source += SourceStep) {
        uint32_t S = *Source;
        if (Modulate != 0xFFFFFFFF) S = Modulated(S, Modulate);
        if (S == 0) continue; // nothing of it shows, whatever the mode
        if (Mode == TBlendMode::Normal && S >> 24 == 255) {
            Store<Layout>(Target, S & 0xFFFFFF);
            continue;
        }
        if constexpr (Layout == TPixelLayout::Xrgb8888 && Mode == TBlendMode::Normal) {
            uint32_t D;
            std::memcpy(&D, Target, 4);
            D = BlendNormal32(D, S);
            std::memcpy(Target, &D, 4);
        } else {
            Store<Layout>(Target, BlendPixel<Mode>(Load<Layout>(Target), S));
        }
    }
}

#if defined(__SSE2__)
// The small vector steps are inlined into the row loops whatever the compiler would choose: a
// call for every four pixels costs as much as their blend.
#define FLIPBOOK_INLINE inline __attribute__((always_inline))

const __m128i Top = _mm_set1_epi32(static_cast<int>(0xFF000000u));

// Div255 of each 16-bit lane of X (each at most 255 * 255): (T + (T >> 8)) >> 8 of T = X + 128
// is T * 257 >> 16 over that range.
FLIPBOOK_INLINE __m128i Div255Lanes(__m128i X) {
    return _mm_mulhi_epu16(_mm_add_epi16(X, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Four premultiplied pixels, each channel scaled by its factor in O (b, g, r, a, twice over).
FLIPBOOK_INLINE __m128i Modulated4(__m128i S, __m128i O) {
    const __m128i Zero = _mm_setzero_si128();
    const __m128i Lo = Div255Lanes(_mm_mullo_epi16(_mm_unpacklo_epi8(S, Zero), O));
    const __m128i Hi = Div255Lanes(_mm_mullo_epi16(_mm_unpackhi_epi8(S, Zero), O));
    return _mm_packus_epi16(Lo, Hi);
}

// Four pixels of Normal mode onto 32-bit targets, their top bytes kept. Each target channel is
// multiplied once in its own 16-bit lane, blue and red of each pixel by 255 - a (the source's top
// byte inverted, in both halves of the pixel), green by 255 - a and the top byte by 255, which
// keeps it; Div255Lanes divides, and the premultiplied source (its top byte cleared) is added.
FLIPBOOK_INLINE __m128i BlendNormal32x4(__m128i D, __m128i S) {
    const __m128i Low = _mm_set1_epi32(0x00FF00FF);
    const __m128i Remaining = _mm_srli_epi32(_mm_xor_si128(S, _mm_set1_epi32(-1)), 24);
    const __m128i BlueRed = _mm_or_si128(Remaining, _mm_slli_epi32(Remaining, 16));
    const __m128i GreenTop = _mm_or_si128(Remaining, _mm_set1_epi32(0x00FF0000));
    const __m128i Even = Div255Lanes(_mm_mullo_epi16(_mm_and_si128(D, Low), BlueRed));
    const __m128i Odd = Div255Lanes(_mm_mullo_epi16(_mm_srli_epi16(D, 8), GreenTop));
    // c + d * (1 - a) stays within a byte, as c is at most a.
    return _mm_add_epi8(_mm_or_si128(Even, _mm_slli_epi16(Odd, 8)), _mm_andnot_si128(Top, S));
}

// Four pixels of Add mode onto 32-bit targets, their top bytes kept: each channel saturates.
FLIPBOOK_INLINE __m128i BlendAdd32x4(__m128i D, __m128i S) {
    return _mm_or_si128(_mm_andnot_si128(Top, _mm_adds_epu8(D, S)), _mm_and_si128(Top, D));
}

// Four source pixels from pixel I of a row on, read in steps of SourceStep (1 or -1).
FLIPBOOK_INLINE __m128i LoadSource4(const uint32_t* Source, int32_t I, ptrdiff_t SourceStep) {
    if (SourceStep > 0) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source + I));
    const __m128i S = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source - I - 3));
    return _mm_shuffle_epi32(S, _MM_SHUFFLE(0, 1, 2, 3));
}

// The factors of Modulate (ModulateOf) as Modulated4 takes them.
__m128i Factors4(uint32_t Modulate) {
    const auto Factor = [Modulate](int Shift) {
        return static_cast<int16_t>(Modulate >> Shift & 0xFF);
    };
    return _mm_setr_epi16(Factor(0), Factor(8), Factor(16), Factor(24), Factor(0), Factor(8),
                          Factor(16), Factor(24));
}

// Four pixels of Mode onto the target pixels at P, their source S already modulated.
template <TBlendMode Mode> FLIPBOOK_INLINE void Blend32x4(uint8_t* P, __m128i S) {
    auto* At = reinterpret_cast<__m128i*>(P);
    const __m128i D = _mm_loadu_si128(At);
    _mm_storeu_si128(At, Mode == TBlendMode::Add ? BlendAdd32x4(D, S) : BlendNormal32x4(D, S));
}

// Normal or Add mode onto 32-bit targets eight pixels at a time, then four, the rest one at a
// time. Four source pixels that are all 0 (a sprite's clear corners) leave the target alone.
template <TBlendMode Mode>
void BlendRow32Sse2(uint8_t* Target, const uint32_t* Source, ptrdiff_t SourceStep, int32_t Count,
                    uint32_t Modulate) {
    const bool Modulates = Modulate != 0xFFFFFFFF;
    const __m128i O = Modulates ? Factors4(Modulate) : _mm_setzero_si128();
    const auto Load = [&](int32_t I) {
        const __m128i S = LoadSource4(Source, I, SourceStep);
        return Modulates ? Modulated4(S, O) : S;
    };
    int32_t I = 0;
    for (; I + 8 <= Count; I += 8) {
        const __m128i S0 = Load(I), S1 = Load(I + 4);
        const __m128i Clear = _mm_cmpeq_epi32(_mm_or_si128(S0, S1), _mm_setzero_si128());
        if (_mm_movemask_epi8(Clear) == 0xFFFF) continue;
        Blend32x4<Mode>(Target + 4 * I, S0);
        Blend32x4<Mode>(Target + 4 * I + 16, S1);
    }
    if (I + 4 <= Count) {
        Blend32x4<Mode>(Target + 4 * I, Load(I));
        I += 4;
    }
    if (I < Count)
        BlendRowOf<TPixelLayout::Xrgb8888, Mode>(Target + 4 * I, Source + I * SourceStep,
                                                 SourceStep, Count - I, Modulate);
}
#endif

#if defined(FLIPBOOK_ALPHA_AVX2)
// The same eight pixels at a time, each 128-bit half as the 16-byte kernels do it.
FLIPBOOK_AVX2 __m256i Div255Lanes8(__m256i X) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(X, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

FLIPBOOK_AVX2 __m256i Modulated8(__m256i S, __m256i O) {
    const __m256i Zero = _mm256_setzero_si256();
    const __m256i Lo = Div255Lanes8(_mm256_mullo_epi16(_mm256_unpacklo_epi8(S, Zero), O));
    const __m256i Hi = Div255Lanes8(_mm256_mullo_epi16(_mm256_unpackhi_epi8(S, Zero), O));
    return _mm256_packus_epi16(Lo, Hi);
}

FLIPBOOK_AVX2 __m256i KeepTop8(__m256i Blended, __m256i D) {
    const __m256i Top8 = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm256_or_si256(_mm256_andnot_si256(Top8, Blended), _mm256_and_si256(Top8, D));
}

// Eight pixels of Normal mode onto 32-bit targets: 255 - a of each pixel (its top byte inverted)
// is spread over its four 16-bit channels by one byte shuffle per half.
FLIPBOOK_AVX2 __m256i BlendNormal32x8(__m256i D, __m256i S) {
    const __m256i Zero = _mm256_setzero_si256();
    const __m256i Inverse = _mm256_xor_si256(S, _mm256_set1_epi32(-1));
    const __m256i SpreadLo =
        _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3,
                         -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m256i SpreadHi = _mm256_add_epi8(SpreadLo, _mm256_set1_epi16(8));
    const __m256i Lo = Div255Lanes8(
        _mm256_mullo_epi16(_mm256_unpacklo_epi8(D, Zero), _mm256_shuffle_epi8(Inverse, SpreadLo)));
    const __m256i Hi = Div255Lanes8(
        _mm256_mullo_epi16(_mm256_unpackhi_epi8(D, Zero), _mm256_shuffle_epi8(Inverse, SpreadHi)));
    return KeepTop8(_mm256_add_epi8(_mm256_packus_epi16(Lo, Hi), S), D);
}

FLIPBOOK_AVX2 __m256i LoadSource8(const uint32_t* Source, int32_t I, ptrdiff_t SourceStep) {
    if (SourceStep > 0) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Source + I));
    const __m256i S = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Source - I - 7));
    return _mm256_permutevar8x32_epi32(S, _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
}

// Normal or Add mode onto 32-bit targets eight pixels at a time, the rest as the 16-byte kernel
// does them.
template <TBlendMode Mode>
FLIPBOOK_AVX2 void BlendRow32Avx2(uint8_t* Target, const uint32_t* Source, ptrdiff_t SourceStep,
                                  int32_t Count, uint32_t Modulate) {
    const __m256i O = Modulate != 0xFFFFFFFF ? _mm256_broadcastsi128_si256(Factors4(Modulate))
                                             : _mm256_setzero_si256();
    int32_t I = 0;
    for (; I + 8 <= Count; I += 8) {
        __m256i S = LoadSource8(Source, I, SourceStep);
        if (Modulate != 0xFFFFFFFF) S = Modulated8(S, O);
        auto* P = reinterpret_cast<__m256i*>(Target + 4 * I);
        if constexpr (Mode == TBlendMode::Add) {
            const __m256i D = _mm256_loadu_si256(P);
            _mm256_storeu_si256(P, KeepTop8(_mm256_adds_epu8(D, S), D));
            continue;
        }
        _mm256_storeu_si256(P, BlendNormal32x8(_mm256_loadu_si256(P), S));
    }
    // The compiler leaves the upper halves dirty on a tail call: the 16-byte code after it would
    // then pay for every instruction.
    _mm256_zeroupper();
    if (I < Count)
        BlendRow32Sse2<Mode>(Target + 4 * I, Source + I * SourceStep, SourceStep, Count - I,
                             Modulate);
}
#endif

template <TPixelLayout Layout> constexpr TBlendRowKernel KernelFor(TBlendMode Mode) {
    switch (Mode) {
    case TBlendMode::Add:
        return BlendRowOf<Layout, TBlendMode::Add>;
    case TBlendMode::Multiply:
        return BlendRowOf<Layout, TBlendMode::Multiply>;
    case TBlendMode::Subtract:
        return BlendRowOf<Layout, TBlendMode::Subtract>;
    default:
        return BlendRowOf<Layout, TBlendMode::Normal>;
    }
}

} // namespace

TBlendRowKernel BlendRowKernel(TPixelLayout Layout, TBlendMode Mode) {
#if defined(__SSE2__)
    if (Layout == TPixelLayout::Xrgb8888 &&
        (Mode == TBlendMode::Normal || Mode == TBlendMode::Add)) {
#if defined(FLIPBOOK_ALPHA_AVX2)
        if (DirectX::Blit::ActiveKernels() == DirectX::Blit::TKernels::Avx2)
            return Mode == TBlendMode::Add ? BlendRow32Avx2<TBlendMode::Add>
                                           : BlendRow32Avx2<TBlendMode::Normal>;
#endif
        return Mode == TBlendMode::Add ? BlendRow32Sse2<TBlendMode::Add>
                                       : BlendRow32Sse2<TBlendMode::Normal>;
    }
#endif
    return PortableBlendRowKernel(Layout, Mode);
}

TBlendRowKernel PortableBlendRowKernel(TPixelLayout Layout, TBlendMode Mode) {
    switch (Layout) {
    case TPixelLayout::Rgb565:
        return KernelFor<TPixelLayout::Rgb565>(Mode);
    case TPixelLayout::Rgb555:
        return KernelFor<TPixelLayout::Rgb555>(Mode);
    case TPixelLayout::Rgb888:
        return KernelFor<TPixelLayout::Rgb888>(Mode);
    default:
        return KernelFor<TPixelLayout::Xrgb8888>(Mode);
    }
}

} // namespace DXDraws
