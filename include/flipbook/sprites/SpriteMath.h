// Conversions of sprite coordinates that stay defined for any value a program can store.
//
//     int32_t Left = DXSprite::TruncToInt32(AbsoluteX());   // toward zero, saturated, NaN -> 0
//     int32_t Right = DXSprite::ClampToInt32(int64_t{Left} + Width());
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace DXSprite {

// Clamps a 64-bit result of adding or subtracting two 32-bit values into the 32-bit range, so
// that coordinates far out of any surface stay far out instead of wrapping around.
constexpr int32_t ClampToInt32(int64_t Value) {
    constexpr int64_t Lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t Hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(Value < Lo ? Lo : (Value > Hi ? Hi : Value));
}

// A + B clamped into the 32-bit range: ClampToInt32(int64_t{A} + B), with one test.
inline int32_t AddClamped(int32_t A, int32_t B) {
    int32_t Sum;
    if (__builtin_add_overflow(A, B, &Sum)) [[unlikely]]
        return B > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    return Sum;
}

// Truncates toward zero. Positions beyond the 32-bit range saturate and NaN gives 0: a plain
// cast would be undefined there.
[[gnu::cold]] int32_t TruncToInt32Saturated(double Value);
inline int32_t TruncToInt32(double Value) {
#if defined(__SSE2__)
    // The processor's truncation answers INT32_MIN for anything outside the range and for NaN:
    // one test then sends those (and INT32_MIN itself, which the slow path also gives) aside.
    const int32_t Truncated = _mm_cvttsd_si32(_mm_set_sd(Value));
    if (Truncated != std::numeric_limits<int32_t>::min()) [[likely]]
        return Truncated;
#else
    // Inside the range (NaN fails both tests) the cast is defined and truncates toward zero.
    if (Value > -2147483649.0 && Value < 2147483648.0) [[likely]]
        return static_cast<int32_t>(Value);
#endif
    return TruncToInt32Saturated(Value);
}

} // namespace DXSprite
