// The demo's stored picture: five frames of a spinning gold coin on a 167 x 35, 8-bit bitmap.
#pragma once

#include <cstdint>
#include <vector>

namespace Art {

constexpr int PictureWidth = 167;
constexpr int PictureHeight = 35;
constexpr int PatternWidth = 28;
constexpr int PatternHeight = 32;
constexpr int FrameCount = 5;
constexpr uint8_t TransparentIndex = 34; // blue 255, green 136, red 0
constexpr int ShadeCount = 33;           // entries 1 to 33: the coin's gold ramp

// Colour indices, top row first: PictureHeight rows of PictureWidth bytes.
std::vector<uint8_t> DrawPicture();

// The stored body: 40-byte header, 256-entry colour table, rows bottom row first.
std::vector<uint8_t> MakeDIBBody();

// The picture item's Data property: a length byte, the class name "TDIB", then the body.
std::vector<uint8_t> MakePictureData();

} // namespace Art
