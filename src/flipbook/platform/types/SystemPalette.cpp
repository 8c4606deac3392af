/*
 * Builds the 256-colour system palette once and hands out the same constant table on every call.
 * Static colours fill both ends, with a colour cube and a grey ramp between them.
 */
#include <flipbook/platform/types/SystemPalette.h>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace Win {

namespace {

std::array<PALETTEENTRY, 256> MakeSystemPalette() {
    std::array<PALETTEENTRY, 256> P{};
    // The 20 static colours: ten at each end.
    const PALETTEENTRY Low[10] = {{0, 0, 0},       {128, 0, 0},    {0, 128, 0},   {128, 128, 0},
                                  {0, 0, 128},     {128, 0, 128},  {0, 128, 128}, {192, 192, 192},
                                  {192, 220, 192}, {166, 202, 240}};
    const PALETTEENTRY High[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                                   {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                                   {0, 255, 255},   {255, 255, 255}};
    std::copy(std::begin(Low), std::end(Low), P.begin());
    std::copy(std::begin(High), std::end(High), P.begin() + 246);
    // Between them a 6 x 6 x 6 colour cube (entries 10-225) and 20 greys (226-245).
    size_t I = 10;
    // Blue runs fastest, so a cube colour sits at 10 + 36 * R + 6 * G + B. Pure red (5, 0, 0) is
    // entry 190, with a level of 5 * 51 = 255.
    for (int R = 0; R < 6; ++R)
        for (int G = 0; G < 6; ++G)
            for (int B = 0; B < 6; ++B)
                P[I++] = PALETTEENTRY{BYTE(R * 51), BYTE(G * 51), BYTE(B * 51), 0};
    for (int Grey = 1; Grey <= 20; ++Grey) {
        // Dividing by 21 leaves out black and white, which the static colours already hold: the
        // levels run from 12 to 242.
        const BYTE Level = BYTE(Grey * 255 / 21);
        P[I++] = PALETTEENTRY{Level, Level, Level, 0};
    }
    return P;
}

} // namespace

const std::array<PALETTEENTRY, 256>& SystemPalette() {
    static const std::array<PALETTEENTRY, 256> Palette = MakeSystemPalette();
    return Palette;
}

} // namespace Win
