// The guide's picture of alpha drawing: the blends, fades, tints, turns and scales that image
// sprites draw with, on a surface of a device on a headless screen.
#pragma once

#include <string>

namespace Pictures {

// Draws the picture at Bits (16, 24 or 32) bits per pixel and saves it as a PNG file; raises
// std::runtime_error when it cannot.
void SaveAlphaPicture(int Bits, const std::string& File);

} // namespace Pictures
