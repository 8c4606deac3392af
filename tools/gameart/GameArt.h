// The example game's sprite sheets, drawn in code: a ship with a flickering flame, a spinning
// mine, a twinkling gem and the burst a click makes. All share one 256-colour palette whose
// entry 0, black, is the transparent colour.
#pragma once

#include <flipbook/bitmaps/DIB.h>

#include <string>
#include <vector>

namespace GameArt {

struct TSheet {
    std::string Name;
    int32_t PatternWidth = 0;
    int32_t PatternHeight = 0;
    int32_t Frames = 0;
};

// The sheets in the order the form stores them.
const std::vector<TSheet>& Sheets();

// Draws a sheet: Frames patterns side by side, 8 bits deep, in the shared palette.
void Draw(const TSheet& Sheet, DIB::TDIB& Picture);

} // namespace GameArt
