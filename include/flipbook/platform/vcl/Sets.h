// A Pascal-style set of a small enumeration, held as a bit mask (bit n is the enumerator of
// ordinal n).
//
// Usage:
//     enum TFlag { fA, fB, fC };
//     Vcl::TSet<TFlag> S{fA, fC};
//     S.Include(fB); S.Exclude(fA); if (S.Contains(fC)) ...
//     S = S + TSet<TFlag>{fA};  S.Mask() == 0b111
#pragma once

#include <cstdint>
#include <initializer_list>

namespace Vcl {

template <class TEnum> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<TEnum> Members) {
        for (TEnum Member : Members)
            Include(Member);
    }
    static constexpr TSet FromMask(uint32_t Mask) {
        TSet Result;
        Result.FMask = Mask;
        return Result;
    }

    constexpr uint32_t Mask() const { return FMask; }
    constexpr bool Contains(TEnum Member) const { return (FMask & Bit(Member)) != 0; }
    constexpr bool Empty() const { return FMask == 0; }
    constexpr void Include(TEnum Member) { FMask |= Bit(Member); }
    constexpr void Exclude(TEnum Member) { FMask &= ~Bit(Member); }

    friend constexpr TSet operator+(TSet A, TSet B) { return FromMask(A.FMask | B.FMask); }
    friend constexpr TSet operator-(TSet A, TSet B) { return FromMask(A.FMask & ~B.FMask); }
    friend constexpr TSet operator*(TSet A, TSet B) { return FromMask(A.FMask & B.FMask); }
    friend constexpr bool operator==(TSet A, TSet B) = default;

private:
    static constexpr uint32_t Bit(TEnum Member) { return 1u << static_cast<unsigned>(Member); }
    uint32_t FMask = 0;
};

} // namespace Vcl
