/*
 * Marks fully transparent pixels by a colour instead of by their alpha. Both entry points work in
 * two passes: the first collects the colours of everything with a non-zero alpha, the second
 * writes a key colour outside that set over everything with alpha 0. Colours are compared at 5
 * bits a channel, so the key stays distinct when the picture is reduced to that depth. With
 * nothing transparent the data is left alone and the result is clNone.
 */
#include <flipbook/bitmaps/AlphaKey.h>

#include <bitset>
#include <memory>

namespace DIB {

namespace {

constexpr uint32_t ColorCount5 = 1u << 15;
constexpr uint32_t Magenta5 = 31u << 10 | 31u; // red and blue full, green 0

// The colours used, 5 bits a channel: red in bits 10-14, green 5-9, blue 0-4.
using TUsedColors = std::bitset<ColorCount5>;

uint32_t Color5(uint8_t Red, uint8_t Green, uint8_t Blue) {
    return uint32_t(Red >> 3) << 10 | uint32_t(Green >> 3) << 5 | uint32_t(Blue >> 3);
}

uint8_t Widen5(uint32_t Value) {
    // Repeating the top bits below makes 31 become 255 rather than 248; 16 becomes 132, and
    // shifting right by 3 gives back 16.
    return uint8_t(Value << 3 | Value >> 2);
}

Win::RGBQUAD ChooseKey(const TUsedColors& Used) {
    uint32_t Key = Magenta5;
    // The search starts at magenta, 31775, and wraps to 0 after 32767. If all 32768 colours are
    // used, the key stays magenta.
    for (uint32_t Step = 0; Step < ColorCount5; ++Step) {
        const uint32_t Candidate = (Magenta5 + Step) % ColorCount5;
        if (!Used.test(Candidate)) {
            Key = Candidate;
            break;
        }
    }
    return RGBQuad(Widen5(Key >> 10 & 31), Widen5(Key >> 5 & 31), Widen5(Key & 31));
}

Vcl::TColor AsColor(const Win::RGBQUAD& Key) {
    return Vcl::TColor(uint32_t(Key.rgbRed) | uint32_t(Key.rgbGreen) << 8 |
                       uint32_t(Key.rgbBlue) << 16);
}

} // namespace

Vcl::TColor KeyTransparentPixels(uint8_t* BGRA, size_t PixelCount) {
    auto Used = std::make_unique<TUsedColors>();
    bool AnyTransparent = false;
    for (size_t I = 0; I < PixelCount; ++I) {
        const uint8_t* P = BGRA + I * 4;
        if (P[3] == 0)
            AnyTransparent = true;
        else
            Used->set(Color5(P[2], P[1], P[0]));
    }
    if (!AnyTransparent) return Vcl::clNone;
    const Win::RGBQUAD Key = ChooseKey(*Used);
    for (size_t I = 0; I < PixelCount; ++I) {
        uint8_t* P = BGRA + I * 4;
        // The alpha byte keeps its 0; only the colour changes.
        if (P[3] == 0) P[0] = Key.rgbBlue, P[1] = Key.rgbGreen, P[2] = Key.rgbRed;
    }
    return AsColor(Key);
}

// Table and Alpha must both hold at least Count entries.
Vcl::TColor KeyTransparentEntries(TRGBQuads& Table, const uint8_t* Alpha, int32_t Count) {
    TUsedColors Used;
    bool AnyTransparent = false;
    for (int32_t I = 0; I < Count; ++I) {
        const Win::RGBQUAD& E = Table[size_t(I)];
        if (Alpha[I] == 0)
            AnyTransparent = true;
        else
            Used.set(Color5(E.rgbRed, E.rgbGreen, E.rgbBlue));
    }
    if (!AnyTransparent) return Vcl::clNone;
    const Win::RGBQUAD Key = ChooseKey(Used);
    for (int32_t I = 0; I < Count; ++I)
        if (Alpha[I] == 0) Table[size_t(I)] = Key;
    return AsColor(Key);
}

} // namespace DIB
