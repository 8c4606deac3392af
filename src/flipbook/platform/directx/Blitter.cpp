#include <flipbook/platform/directx/Blitter.h>

#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

// The 32-byte kernels are compiled for AVX2 and chosen at run time on processors that have it.
#if defined(__x86_64__) && defined(__GNUC__)
#define FLIPBOOK_HAS_AVX2_KERNELS 1
#define FLIPBOOK_AVX2 __attribute__((target("avx2")))
#endif

namespace DirectX::Blit {

namespace {

// One pixel of N bytes, read and written as a little-endian value.
template <int N> inline uint32_t Load(const uint8_t* P) {
    if constexpr (N == 1) return *P;
    if constexpr (N == 2) {
        uint16_t V;
        std::memcpy(&V, P, 2);
        return V;
    }
    if constexpr (N == 3) return uint32_t(P[0]) | (uint32_t(P[1]) << 8) | (uint32_t(P[2]) << 16);
    if constexpr (N == 4) {
        uint32_t V;
        std::memcpy(&V, P, 4);
        return V;
    }
}

template <int N> inline void Store(uint8_t* P, uint32_t V) {
    if constexpr (N == 1) *P = static_cast<uint8_t>(V);
    if constexpr (N == 2) {
        const uint16_t W = static_cast<uint16_t>(V);
        std::memcpy(P, &W, 2);
    }
    if constexpr (N == 3) {
        P[0] = static_cast<uint8_t>(V);
        P[1] = static_cast<uint8_t>(V >> 8);
        P[2] = static_cast<uint8_t>(V >> 16);
    }
    if constexpr (N == 4) std::memcpy(P, &V, 4);
}

// Calls Body.template operator()<N>() for the pixel size at hand.
template <typename Body> inline void ForPixelSize(int32_t BytesPerPixel, Body&& B) {
    switch (BytesPerPixel) {
    case 1:
        B.template operator()<1>();
        break;
    case 2:
        B.template operator()<2>();
        break;
    case 3:
        B.template operator()<3>();
        break;
    case 4:
        B.template operator()<4>();
        break;
    default:
        break;
    }
}

#if defined(__SSE2__)
inline __m128i Load16(const uint8_t* P) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
}

inline void Store16(uint8_t* P, __m128i V) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(P), V);
}

#endif

// Copies N bytes of a short span without a call: a few wide moves, the last one overlapping
// the one before it. Sprite rows and runs are mostly this short.
inline void CopyBytes(uint8_t* D, const uint8_t* S, size_t N) {
    if (N > 256) {
        std::memcpy(D, S, N);
        return;
    }
#if defined(__SSE2__)
    if (N >= 16) {
        const __m128i Last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(S + N - 16));
        for (size_t I = 0; I + 16 < N; I += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(D + I),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(S + I)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(D + N - 16), Last);
        return;
    }
#endif
    if (N >= 8) {
        // Without 16-byte moves (or under 16 bytes): 8-byte ones, the same way.
        uint64_t Last;
        std::memcpy(&Last, S + N - 8, 8);
        for (size_t I = 0; I + 8 < N; I += 8) {
            uint64_t Word;
            std::memcpy(&Word, S + I, 8);
            std::memcpy(D + I, &Word, 8);
        }
        std::memcpy(D + N - 8, &Last, 8);
    } else if (N >= 4) {
        uint32_t A, B;
        std::memcpy(&A, S, 4);
        std::memcpy(&B, S + N - 4, 4);
        std::memcpy(D, &A, 4);
        std::memcpy(D + N - 4, &B, 4);
    } else {
        for (size_t I = 0; I < N; ++I)
            D[I] = S[I];
    }
}

#if defined(FLIPBOOK_HAS_AVX2_KERNELS)
const bool CpuHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
// Whether the AVX2 set runs: see UseKernels.
bool HasAvx2 = [] {
    const char* Chosen = std::getenv("FLIPBOOK_BLIT_KERNELS");
    return CpuHasAvx2 && (Chosen == nullptr || std::strcmp(Chosen, "baseline") != 0);
}();

// Bytes (64 or more) bytes at P := the 4-byte Pattern repeated. After one unaligned store the
// rest goes in aligned stores, so that no store straddles two cache lines; those take the
// pattern turned by the bytes skipped to reach the alignment, so any start works.
FLIPBOOK_AVX2 void FillPatternAvx2(uint8_t* P, size_t Bytes, uint32_t Pattern) {
    const __m256i Wide = _mm256_set1_epi32(static_cast<int>(Pattern));
    uint8_t* const End = P + Bytes;
    const size_t Skip = (32 - reinterpret_cast<uintptr_t>(P) % 32) % 32;
    const __m256i Turned =
        _mm256_set1_epi32(static_cast<int>(std::rotr(Pattern, int(Skip % 4) * 8)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(P), Wide);
    P += Skip;
    for (; End - P >= 128; P += 128) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(P), Turned);
        _mm256_store_si256(reinterpret_cast<__m256i*>(P + 32), Turned);
        _mm256_store_si256(reinterpret_cast<__m256i*>(P + 64), Turned);
        _mm256_store_si256(reinterpret_cast<__m256i*>(P + 96), Turned);
    }
    for (; End - P >= 32; P += 32)
        _mm256_store_si256(reinterpret_cast<__m256i*>(P), Turned);
    // The last 32 bytes start Bytes - 32 bytes in: the pattern turned by Bytes % 4.
    if (P < End)
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(End - 32),
            _mm256_set1_epi32(static_cast<int>(std::rotr(Pattern, int(Bytes % 4) * 8))));
}

// Rows of 32 to 256 bytes, each as 32-byte moves with the last one overlapping.
FLIPBOOK_AVX2 void CopyRowsAvx2(uint8_t* D, int32_t DPitch, const uint8_t* S, int32_t SPitch,
                                int32_t Rows, size_t Bytes) {
    for (int32_t R = 0; R < Rows; ++R, D += DPitch, S += SPitch) {
        const __m256i Last = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(S + Bytes - 32));
        for (size_t I = 0; I + 32 < Bytes; I += 32)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(D + I),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(S + I)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(D + Bytes - 32), Last);
    }
}
#endif

// Count pixels of 2 or 4 bytes at P := V, with the widest stores available.
template <int N> inline void FillWide(uint8_t* P, size_t Count, uint32_t V) {
    size_t Bytes = Count * N;
    [[maybe_unused]] const uint32_t Pattern = N == 2 ? (V & 0xFFFF) * 0x00010001u : V;
#if defined(FLIPBOOK_HAS_AVX2_KERNELS)
    if (HasAvx2 && Bytes >= 64) {
        FillPatternAvx2(P, Bytes, Pattern);
        return;
    }
#endif
#if defined(__SSE2__)
    const __m128i Wide = _mm_set1_epi32(static_cast<int>(Pattern));
    while (Bytes >= 64) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(P), Wide);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(P + 16), Wide);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(P + 32), Wide);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(P + 48), Wide);
        P += 64;
        Bytes -= 64;
    }
    while (Bytes >= 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(P), Wide);
        P += 16;
        Bytes -= 16;
    }
#endif
    for (; Bytes >= N; Bytes -= N, P += N)
        Store<N>(P, V);
}

// A 3-byte pixel repeated sixteen times. A store at offset O of a span of the pixel takes the
// bytes from Bytes + O % 3 on: the ones whose phase in a pixel is that of O.
struct TPattern24 {
    uint8_t Bytes[48];
    explicit TPattern24(uint32_t V) {
        for (size_t I = 0; I < 16; ++I)
            Store<3>(Bytes + I * 3, V);
    }
};

#if defined(FLIPBOOK_HAS_AVX2_KERNELS)
// Rows of Bytes (32 or more) bytes, Pitch apart, := the pattern in 32-byte stores: per row one
// unaligned, then aligned ones (no store straddles two cache lines), each with the phase of its
// offset in the row.
FLIPBOOK_AVX2 void FillRows24Avx2(uint8_t* P, int32_t Pitch, int32_t Rows, size_t Bytes,
                                  const TPattern24& Pattern) {
    __m256i Phase[3];
    for (int K = 0; K < 3; ++K)
        Phase[K] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Pattern.Bytes + K));
    const size_t LastAt = Bytes - 32;
    const __m256i Last = Phase[LastAt % 3];
    for (int32_t R = 0; R < Rows; ++R, P += Pitch) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(P), Phase[0]);
        size_t O = (32 - reinterpret_cast<uintptr_t>(P) % 32) % 32;
        // Offsets O, O + 32 and O + 64 have the phases O % 3, then 2 and 1 further on.
        const size_t First = O % 3;
        const __m256i A = Phase[First], B = Phase[(First + 2) % 3], C = Phase[(First + 1) % 3];
        for (; O + 96 <= Bytes; O += 96) {
            _mm256_store_si256(reinterpret_cast<__m256i*>(P + O), A);
            _mm256_store_si256(reinterpret_cast<__m256i*>(P + O + 32), B);
            _mm256_store_si256(reinterpret_cast<__m256i*>(P + O + 64), C);
        }
        if (O + 32 <= Bytes) _mm256_store_si256(reinterpret_cast<__m256i*>(P + O), A), O += 32;
        if (O + 32 <= Bytes) _mm256_store_si256(reinterpret_cast<__m256i*>(P + O), B), O += 32;
        if (O < Bytes) _mm256_storeu_si256(reinterpret_cast<__m256i*>(P + LastAt), Last);
    }
}
#endif

// Bytes bytes at P := the pattern, P being the start of a pixel: plain wide stores, as a memset
// would make them.
inline void FillPattern24(uint8_t* P, size_t Bytes, const TPattern24& Pattern) {
#if defined(FLIPBOOK_HAS_AVX2_KERNELS)
    if (HasAvx2 && Bytes >= 32) {
        FillRows24Avx2(P, 0, 1, Bytes, Pattern);
        return;
    }
#endif
#if defined(__SSE2__)
    if (Bytes >= 16) {
        // Offsets 0, 16 and 32 of every 48 have the phases 0, 1 and 2.
        const __m128i Phase[3] = {Load16(Pattern.Bytes), Load16(Pattern.Bytes + 1),
                                  Load16(Pattern.Bytes + 2)};
        size_t O = 0;
        for (; O + 48 <= Bytes; O += 48) {
            Store16(P + O, Phase[0]);
            Store16(P + O + 16, Phase[1]);
            Store16(P + O + 32, Phase[2]);
        }
        for (; O + 16 <= Bytes; O += 16)
            Store16(P + O, Phase[O % 3]);
        if (O < Bytes) Store16(P + Bytes - 16, Phase[(Bytes - 16) % 3]);
        return;
    }
#endif
    for (size_t O = 0; O < Bytes; O += 48)
        std::memcpy(P + O, Pattern.Bytes, Bytes - O < 48 ? Bytes - O : 48);
}

inline void FillSpan(uint8_t* P, size_t Count, int32_t BytesPerPixel, uint32_t V) {
    switch (BytesPerPixel) {
    case 1:
        std::memset(P, static_cast<int>(V & 0xFF), Count);
        break;
    case 2:
        if ((V & 0xFF) == ((V >> 8) & 0xFF))
            std::memset(P, static_cast<int>(V & 0xFF), Count * 2);
        else
            FillWide<2>(P, Count, V);
        break;
    case 3:
        FillPattern24(P, Count * 3, TPattern24(V));
        break;
    case 4:
        FillWide<4>(P, Count, V);
        break;
    default:
        break;
    }
}

// Copies one row of Count pixels, skipping the keyed ones.
template <int N>
inline void KeyedRow(uint8_t* D, const uint8_t* S, int32_t Count, uint32_t Low, uint32_t Span) {
    for (int32_t i = 0; i < Count; ++i, D += N, S += N) {
        const uint32_t V = Load<N>(S);
        if (V - Low > Span) Store<N>(D, V);
    }
}

#if defined(__SSE2__)
// Keyed copies of whole blocks of 16 bytes (32 with AVX2): each block of the destination becomes
// the source except in the lanes that a key policy says to keep. A row's last block overlaps the
// one before it unless the row is a whole number of blocks; it is blended before anything of the
// row is written, so that it sees the same destination pixels and its reads do not wait for the
// stores they overlap. The policies: the lanes whose source pixel equals the key, or the lanes
// that the source's mask (0xFF for a key pixel, else 0) marks.
template <int N> inline __m128i KeyLanes(__m128i S, __m128i Key) {
    if constexpr (N == 1) return _mm_cmpeq_epi8(S, Key);
    if constexpr (N == 2) return _mm_cmpeq_epi16(S, Key);
    if constexpr (N == 4) return _mm_cmpeq_epi32(S, Key);
}

inline __m128i Broadcast128(int32_t N, uint32_t Key) {
    return N == 1   ? _mm_set1_epi8(static_cast<char>(Key))
           : N == 2 ? _mm_set1_epi16(static_cast<short>(Key))
                    : _mm_set1_epi32(static_cast<int>(Key));
}

template <int N> struct TKeyEquals16 {
    __m128i Key;
    __m128i operator()(__m128i Src, const uint8_t*) const { return KeyLanes<N>(Src, Key); }
};

struct TKeyMask16 {
    std::ptrdiff_t ToMask; // from a source pixel to its mask bytes
    __m128i operator()(__m128i, const uint8_t* S) const { return Load16(S + ToMask); }
};

template <class TKeep>
inline __m128i Blend16(const uint8_t* S, const uint8_t* D, const TKeep& Keep) {
    const __m128i Src = Load16(S);
    const __m128i Kept = Keep(Src, S);
    return _mm_or_si128(_mm_and_si128(Kept, Load16(D)), _mm_andnot_si128(Kept, Src));
}

// Rows of Bytes (16 or more) bytes each.
template <class TKeep>
void BlendRows16(uint8_t* D, int32_t DPitch, const uint8_t* S, int32_t SPitch, int32_t Rows,
                 size_t Bytes, TKeep Keep) {
    const size_t LastAt = Bytes - 16;
    if (Bytes <= 32) {
        // Sprite rows: two blocks, both blended before either is stored.
        for (int32_t R = 0; R < Rows; ++R, D += DPitch, S += SPitch) {
            const __m128i First = Blend16(S, D, Keep);
            const __m128i Last = Blend16(S + LastAt, D + LastAt, Keep);
            Store16(D, First);
            Store16(D + LastAt, Last);
        }
        return;
    }
    for (int32_t R = 0; R < Rows; ++R, D += DPitch, S += SPitch) {
        const __m128i Last = Blend16(S + LastAt, D + LastAt, Keep);
        for (size_t I = 0; I < LastAt; I += 16)
            Store16(D + I, Blend16(S + I, D + I, Keep));
        Store16(D + LastAt, Last);
    }
}

#if defined(FLIPBOOK_HAS_AVX2_KERNELS)
FLIPBOOK_AVX2 inline __m256i Load32(const uint8_t* P) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P));
}

// BlendRows16 for processors with AVX2: one blend instruction instead of three.
template <class TKeep>
FLIPBOOK_AVX2 void BlendRows16Avx2(uint8_t* D, int32_t DPitch, const uint8_t* S, int32_t SPitch,
                                   int32_t Rows, size_t Bytes, TKeep Keep) {
    const size_t LastAt = Bytes - 16;
    const auto Blend = [&](const uint8_t* From, const uint8_t* To) FLIPBOOK_AVX2 {
        const __m128i Src = Load16(From);
        return _mm_blendv_epi8(Src, Load16(To), Keep(Src, From));
    };
    if (Bytes <= 32) {
        for (int32_t R = 0; R < Rows; ++R, D += DPitch, S += SPitch) {
            const __m128i First = Blend(S, D);
            const __m128i Last = Blend(S + LastAt, D + LastAt);
            Store16(D, First);
            Store16(D + LastAt, Last);
        }
        return;
    }
    for (int32_t R = 0; R < Rows; ++R, D += DPitch, S += SPitch) {
        const __m128i Last = Blend(S + LastAt, D + LastAt);
        for (size_t I = 0; I < LastAt; I += 16)
            Store16(D + I, Blend(S + I, D + I));
        Store16(D + LastAt, Last);
    }
}

// Made inside the AVX2 functions from plain arguments: 32-byte vectors do not cross from code
// built without AVX2 (the calling conventions differ).
template <int N> struct TKeyEquals32 {
    __m256i Key;
    FLIPBOOK_AVX2 explicit TKeyEquals32(uint32_t Value) {
        if constexpr (N == 1) Key = _mm256_set1_epi8(static_cast<char>(Value));
        if constexpr (N == 2) Key = _mm256_set1_epi16(static_cast<short>(Value));
        if constexpr (N == 4) Key = _mm256_set1_epi32(static_cast<int>(Value));
    }
    FLIPBOOK_AVX2 __m256i operator()(__m256i Src, const uint8_t*) const {
        if constexpr (N == 1) return _mm256_cmpeq_epi8(Src, Key);
        if constexpr (N == 2) return _mm256_cmpeq_epi16(Src, Key);
        if constexpr (N == 4) return _mm256_cmpeq_epi32(Src, Key);
    }
};

struct TKeyMask32 {
    std::ptrdiff_t ToMask;
    FLIPBOOK_AVX2 explicit TKeyMask32(std::ptrdiff_t Value) : ToMask(Value) {}
    FLIPBOOK_AVX2 __m256i operator()(__m256i, const uint8_t* S) const { return Load32(S + ToMask); }
};

template <class TKeep>
FLIPBOOK_AVX2 inline __m256i Blend32(const uint8_t* S, const uint8_t* D, const TKeep& Keep) {
    const __m256i Src = Load32(S);
    return _mm256_blendv_epi8(Src, Load32(D), Keep(Src, S));
}

// Rows of Bytes (32 or more) bytes each.
template <class TKeep, class TArgument>
FLIPBOOK_AVX2 void BlendRows32(uint8_t* D, int32_t DPitch, const uint8_t* S, int32_t SPitch,
                               int32_t Rows, size_t Bytes, TArgument Argument) {
    const TKeep Keep(Argument);
    const size_t LastAt = Bytes - 32;
    const auto Store = [](uint8_t* P, __m256i V)
                           FLIPBOOK_AVX2 { _mm256_storeu_si256(reinterpret_cast<__m256i*>(P), V); };
    if (Bytes <= 64) {
        // Sprite rows: two or four blocks (overlapping where the row is shorter), all blended
        // before any is stored, without a loop.
        for (int32_t R = 0; R < Rows; ++R, D += DPitch, S += SPitch) {
            const __m256i First = Blend32(S, D, Keep);
            const __m256i Last = Blend32(S + LastAt, D + LastAt, Keep);
            Store(D, First);
            Store(D + LastAt, Last);
        }
        return;
    }
    if (Bytes <= 128) {
        const size_t ThirdAt = Bytes - 64;
        for (int32_t R = 0; R < Rows; ++R, D += DPitch, S += SPitch) {
            const __m256i B0 = Blend32(S, D, Keep);
            const __m256i B1 = Blend32(S + 32, D + 32, Keep);
            const __m256i B2 = Blend32(S + ThirdAt, D + ThirdAt, Keep);
            const __m256i B3 = Blend32(S + LastAt, D + LastAt, Keep);
            Store(D, B0);
            Store(D + 32, B1);
            Store(D + ThirdAt, B2);
            Store(D + LastAt, B3);
        }
        return;
    }
    for (int32_t R = 0; R < Rows; ++R, D += DPitch, S += SPitch) {
        const __m256i Last = Blend32(S + LastAt, D + LastAt, Keep);
        for (size_t I = 0; I < LastAt; I += 32)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(D + I), Blend32(S + I, D + I, Keep));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(D + LastAt), Last);
    }
}

#endif
#endif // __SSE2__

// The blockwise keyed copy of a rectangle whose rows hold 16 bytes or more. Every row is done
// whole: skipping keyed ends row by row costs more in mispredicted branches than it saves.
void KeyedBlockwise(const TPixels& Dest, int32_t X, int32_t Y, const TPixels& Source,
                    const Win::TRect& SrcRect, uint32_t Low) {
#if defined(__SSE2__)
    const int32_t H = SrcRect.Bottom - SrcRect.Top;
    const size_t Bytes = size_t(SrcRect.Right - SrcRect.Left) * size_t(Source.BytesPerPixel);
    uint8_t* D = Dest.At(X, Y);
    const uint8_t* S = Source.At(SrcRect.Left, SrcRect.Top);
    ForPixelSize(Source.BytesPerPixel, [&]<int N>() {
        if constexpr (N != 3) {
#if defined(FLIPBOOK_HAS_AVX2_KERNELS)
            if (HasAvx2) {
                if (Bytes >= 32)
                    BlendRows32<TKeyEquals32<N>>(D, Dest.Pitch, S, Source.Pitch, H, Bytes, Low);
                else
                    BlendRows16Avx2(D, Dest.Pitch, S, Source.Pitch, H, Bytes,
                                    TKeyEquals16<N>{Broadcast128(N, Low)});
                return;
            }
#endif
            BlendRows16(D, Dest.Pitch, S, Source.Pitch, H, Bytes,
                        TKeyEquals16<N>{Broadcast128(N, Low)});
        }
    });
#else
    (void)Dest, (void)X, (void)Y, (void)Source, (void)SrcRect, (void)Low;
#endif
}

// Nearest source index of destination offset I of a span of DestLen pixels taken from SrcLen.
inline int32_t NearestSource(int32_t I, int32_t DestLen, int32_t SrcLen) {
    return static_cast<int32_t>(((int64_t(I) * 2 + 1) * SrcLen) / (int64_t(DestLen) * 2));
}

} // namespace

bool KernelsAvailable(TKernels Kernels) {
#if defined(FLIPBOOK_HAS_AVX2_KERNELS)
    if (Kernels == TKernels::Avx2) return CpuHasAvx2;
#endif
    return Kernels == TKernels::Baseline;
}

TKernels ActiveKernels() {
#if defined(FLIPBOOK_HAS_AVX2_KERNELS)
    if (HasAvx2) return TKernels::Avx2;
#endif
    return TKernels::Baseline;
}

bool UseKernels(TKernels Kernels) {
    if (!KernelsAvailable(Kernels)) return false;
#if defined(FLIPBOOK_HAS_AVX2_KERNELS)
    HasAvx2 = Kernels == TKernels::Avx2;
#endif
    return true;
}

void Fill(const TPixels& Dest, const Win::TRect& Rect, uint32_t Value) {
    const int32_t W = Rect.Right - Rect.Left;
    const int32_t H = Rect.Bottom - Rect.Top;
    if (W <= 0 || H <= 0) return;
    const int32_t Bpp = Dest.BytesPerPixel;
    Value &= PixelMask(Bpp);
    // A fill of whole rows whose padding holds whole pixels is one span.
    if (Rect.Left == 0 && W == Dest.Width && Dest.Pitch > 0 && Dest.Pitch % Bpp == 0) {
        FillSpan(Dest.At(0, Rect.Top), size_t(Dest.Pitch / Bpp) * size_t(H - 1) + size_t(W), Bpp,
                 Value);
        return;
    }
    if (Bpp == 3) {
        // Rows that do not line up with the pixels of the row before: each row is a span.
        const TPattern24 Pattern(Value);
#if defined(FLIPBOOK_HAS_AVX2_KERNELS)
        if (HasAvx2 && W >= 11) {
            FillRows24Avx2(Dest.At(Rect.Left, Rect.Top), Dest.Pitch, H, size_t(W) * 3, Pattern);
            return;
        }
#endif
        for (int32_t Y = Rect.Top; Y < Rect.Bottom; ++Y)
            FillPattern24(Dest.At(Rect.Left, Y), size_t(W) * 3, Pattern);
        return;
    }
    for (int32_t Y = Rect.Top; Y < Rect.Bottom; ++Y)
        FillSpan(Dest.At(Rect.Left, Y), size_t(W), Bpp, Value);
}

void Copy(const TPixels& Dest, int32_t X, int32_t Y, const TPixels& Source,
          const Win::TRect& SrcRect) {
    const int32_t H = SrcRect.Bottom - SrcRect.Top;
    const size_t RowBytes = size_t(SrcRect.Right - SrcRect.Left) * size_t(Source.BytesPerPixel);
    if (H <= 0 || RowBytes == 0) return;
    const uint8_t* S = Source.At(SrcRect.Left, SrcRect.Top);
    uint8_t* D = Dest.At(X, Y);
    const bool Overlap = Dest.Bits == Source.Bits;
    if (Overlap && D > S) {
        // Moving down (or right on the same row): walk the rows bottom up.
        for (int32_t R = H - 1; R >= 0; --R)
            std::memmove(D + intptr_t(R) * Dest.Pitch, S + intptr_t(R) * Source.Pitch, RowBytes);
        return;
    }
    if (Overlap) {
        for (int32_t R = 0; R < H; ++R, D += Dest.Pitch, S += Source.Pitch)
            std::memmove(D, S, RowBytes);
        return;
    }
#if defined(FLIPBOOK_HAS_AVX2_KERNELS)
    if (HasAvx2 && RowBytes >= 32 && RowBytes <= 256) {
        CopyRowsAvx2(D, Dest.Pitch, S, Source.Pitch, H, RowBytes);
        return;
    }
#endif
    for (int32_t R = 0; R < H; ++R, D += Dest.Pitch, S += Source.Pitch)
        CopyBytes(D, S, RowBytes);
}

void CopyKeyed(const TPixels& Dest, int32_t X, int32_t Y, const TPixels& Source,
               const Win::TRect& SrcRect, TKey Key) {
    const int32_t W = SrcRect.Right - SrcRect.Left;
    const int32_t H = SrcRect.Bottom - SrcRect.Top;
    if (W <= 0 || H <= 0) return;
    const uint32_t Low = Key.Low & PixelMask(Source.BytesPerPixel);
    if (KeyedCopyIsBlockwise(Source.BytesPerPixel, W, Key)) {
        KeyedBlockwise(Dest, X, Y, Source, SrcRect, Low);
        return;
    }
    ForPixelSize(Source.BytesPerPixel, [&]<int N>() {
        const uint8_t* S = Source.At(SrcRect.Left, SrcRect.Top);
        uint8_t* D = Dest.At(X, Y);
        for (int32_t R = 0; R < H; ++R, D += Dest.Pitch, S += Source.Pitch)
            KeyedRow<N>(D, S, W, Low, Key.Span);
    });
}

void CopyMasked(const TPixels& Dest, int32_t X, int32_t Y, const TPixels& Source,
                const Win::TRect& SrcRect, const uint8_t* Mask) {
    const int32_t W = SrcRect.Right - SrcRect.Left;
    const int32_t H = SrcRect.Bottom - SrcRect.Top;
    if (W <= 0 || H <= 0) return;
    const int32_t Bpp = Source.BytesPerPixel;
    const size_t Bytes = size_t(W) * size_t(Bpp);
    uint8_t* D = Dest.At(X, Y);
    const uint8_t* S = Source.At(SrcRect.Left, SrcRect.Top);
    const std::ptrdiff_t ToMask = Mask - Source.Bits;
#if defined(__SSE2__)
    if (MaskedCopyIsBlockwise(Bpp, W)) {
#if defined(FLIPBOOK_HAS_AVX2_KERNELS)
        if (HasAvx2) {
            if (Bytes >= 32)
                BlendRows32<TKeyMask32>(D, Dest.Pitch, S, Source.Pitch, H, Bytes, ToMask);
            else
                BlendRows16Avx2(D, Dest.Pitch, S, Source.Pitch, H, Bytes, TKeyMask16{ToMask});
            return;
        }
#endif
        BlendRows16(D, Dest.Pitch, S, Source.Pitch, H, Bytes, TKeyMask16{ToMask});
        return;
    }
#endif
    for (int32_t R = 0; R < H; ++R, D += Dest.Pitch, S += Source.Pitch)
        for (size_t I = 0; I < Bytes; I += size_t(Bpp))
            if (*(S + ToMask + I) == 0) std::memcpy(D + I, S + I, size_t(Bpp));
}

void BuildMask(const TPixels& Source, TKey Key, uint8_t* Mask) {
    const uint32_t Low = Key.Low & PixelMask(Source.BytesPerPixel);
    ForPixelSize(Source.BytesPerPixel, [&]<int N>() {
        for (int32_t Y = 0; Y < Source.Height; ++Y) {
            const uint8_t* S = Source.Bits + intptr_t(Y) * Source.Pitch;
            uint8_t* M = Mask + intptr_t(Y) * Source.Pitch;
            for (int32_t X = 0; X < Source.Width; ++X, S += N, M += N)
                std::memset(M, Load<N>(S) - Low <= Key.Span ? 0xFF : 0, N);
        }
    });
}

void CopyRuns(const TPixels& Dest, int32_t X, int32_t Y, const TPixels& Source,
              const Win::TRect& SrcRect, const uint32_t* RowStart, const TRun* Runs) {
    const int32_t Bpp = Source.BytesPerPixel;
    const int32_t Left = SrcRect.Left;
    const int32_t Right = SrcRect.Right;
    uint8_t* DestRow = Dest.At(X, Y); // where source column Left lands on this row
    for (int32_t SY = SrcRect.Top; SY < SrcRect.Bottom; ++SY, DestRow += Dest.Pitch) {
        const uint8_t* SrcRow = Source.Bits + intptr_t(SY) * Source.Pitch;
        const TRun* Run = Runs + RowStart[SY];
        const TRun* End = Runs + RowStart[SY + 1];
        for (; Run != End; ++Run) {
            int32_t Start = Run->Start;
            int32_t Stop = Start + Run->Length;
            if (Stop <= Left) continue;
            if (Start >= Right) break;
            if (Start < Left) Start = Left;
            if (Stop > Right) Stop = Right;
            CopyBytes(DestRow + intptr_t(Start - Left) * Bpp, SrcRow + intptr_t(Start) * Bpp,
                      size_t(Stop - Start) * size_t(Bpp));
        }
    }
}

void FindRunRows(const uint32_t* RowStart, int32_t Height, int32_t* Below, int32_t* Above) {
    Below[Height] = Height;
    for (int32_t Y = Height - 1; Y >= 0; --Y)
        Below[Y] = RowStart[Y] != RowStart[Y + 1] ? Y : Below[Y + 1];
    Above[0] = 0;
    for (int32_t Y = 1; Y <= Height; ++Y)
        Above[Y] = RowStart[Y - 1] != RowStart[Y] ? Y : Above[Y - 1];
}

Win::TRect WithoutKeyRows(const Win::TRect& SrcRect, const TRunIndex& Index) {
    // Whether row Y, which has runs, has one that reaches into the rectangle's columns.
    const auto Opaque = [&](int32_t Y) {
        for (uint32_t I = Index.RowStart[Y]; I < Index.RowStart[Y + 1]; ++I) {
            const TRun& Run = Index.Runs[I];
            if (Run.Start >= SrcRect.Right) return false;
            if (Run.Start + Run.Length > SrcRect.Left) return true;
        }
        return false;
    };
    int32_t Top = SrcRect.Top, Bottom = SrcRect.Bottom;
    // Rows without runs are passed over at once; rows with runs elsewhere one by one.
    while ((Top = Index.Below[Top]) < Bottom && !Opaque(Top))
        ++Top;
    if (Top >= Bottom) return Win::TRect{SrcRect.Left, Top, SrcRect.Right, Top};
    while ((Bottom = Index.Above[Bottom]) > Top && !Opaque(Bottom - 1))
        --Bottom;
    return Win::TRect{SrcRect.Left, Top, SrcRect.Right, Bottom};
}

uint32_t BuildRuns(const TPixels& Source, TKey Key, uint32_t* RowStart, TRun* Runs) {
    uint32_t Count = 0;
    const uint32_t Low = Key.Low & PixelMask(Source.BytesPerPixel);
    ForPixelSize(Source.BytesPerPixel, [&]<int N>() {
        for (int32_t Y = 0; Y < Source.Height; ++Y) {
            RowStart[Y] = Count;
            const uint8_t* S = Source.Bits + intptr_t(Y) * Source.Pitch;
            int32_t X = 0;
            while (X < Source.Width) {
                while (X < Source.Width && Load<N>(S + intptr_t(X) * N) - Low <= Key.Span)
                    ++X;
                const int32_t Start = X;
                while (X < Source.Width && Load<N>(S + intptr_t(X) * N) - Low > Key.Span)
                    ++X;
                if (X > Start)
                    Runs[Count++] =
                        TRun{static_cast<uint16_t>(Start), static_cast<uint16_t>(X - Start)};
            }
        }
    });
    RowStart[Source.Height] = Count;
    return Count;
}

void Stretch(const TPixels& Dest, const TPixels& Source, const TStretch& B) {
    const int32_t DW = B.DestRect.Right - B.DestRect.Left;
    const int32_t DH = B.DestRect.Bottom - B.DestRect.Top;
    const int32_t SW = B.SrcRect.Right - B.SrcRect.Left;
    const int32_t SH = B.SrcRect.Bottom - B.SrcRect.Top;
    const int32_t X0 = B.Clip.Left > B.DestRect.Left ? B.Clip.Left : B.DestRect.Left;
    const int32_t X1 = B.Clip.Right < B.DestRect.Right ? B.Clip.Right : B.DestRect.Right;
    const int32_t Y0 = B.Clip.Top > B.DestRect.Top ? B.Clip.Top : B.DestRect.Top;
    const int32_t Y1 = B.Clip.Bottom < B.DestRect.Bottom ? B.Clip.Bottom : B.DestRect.Bottom;
    if (DW <= 0 || DH <= 0 || SW <= 0 || SH <= 0 || X0 >= X1 || Y0 >= Y1) return;
    const uint32_t Low = B.Key.Low & PixelMask(Source.BytesPerPixel);
    const uint32_t Span = B.Key.Span;
    const bool Keyed = B.Keyed;
    ForPixelSize(Source.BytesPerPixel, [&]<int N>() {
        for (int32_t Y = Y0; Y < Y1; ++Y) {
            int32_t SY = NearestSource(Y - B.DestRect.Top, DH, SH);
            if (B.MirrorUpDown) SY = SH - 1 - SY;
            const uint8_t* SrcRow = Source.At(B.SrcRect.Left, B.SrcRect.Top + SY);
            uint8_t* D = Dest.At(X0, Y);
            for (int32_t X = X0; X < X1; ++X, D += N) {
                int32_t SX =
                    SW == DW ? X - B.DestRect.Left : NearestSource(X - B.DestRect.Left, DW, SW);
                if (B.MirrorLeftRight) SX = SW - 1 - SX;
                const uint32_t V = Load<N>(SrcRow + intptr_t(SX) * N);
                if (!Keyed || V - Low > Span) Store<N>(D, V);
            }
        }
    });
}

} // namespace DirectX::Blit
