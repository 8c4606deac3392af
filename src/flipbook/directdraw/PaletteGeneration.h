// A count of palette changes in the process: every palette made or changed through the
// wrappers, and every palette attached to a surface, moves it on. Pixel values worked out for a
// colour stay valid while it stands still.
#pragma once

#include <cstdint>

namespace DXDraws {

uint64_t PaletteGeneration();
void PaletteChanged();

} // namespace DXDraws
