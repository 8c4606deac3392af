// The twenty static colours every system palette holds: entries 0 to 9 and 246 to 255, as
// written by hand (red, green, blue; no flags), for tests that compare them whole.
#pragma once

#include <flipbook/platform/types/GdiTypes.h>

#include <array>
#include <utility>

namespace StaticColors {

// (palette index, entry)
inline const std::array<std::pair<int, Win::PALETTEENTRY>, 20> Entries = {{
    {0, {0, 0, 0, 0}},         {1, {128, 0, 0, 0}},       {2, {0, 128, 0, 0}},
    {3, {128, 128, 0, 0}},     {4, {0, 0, 128, 0}},       {5, {128, 0, 128, 0}},
    {6, {0, 128, 128, 0}},     {7, {192, 192, 192, 0}},   {8, {192, 220, 192, 0}},
    {9, {166, 202, 240, 0}},   {246, {255, 251, 240, 0}}, {247, {160, 160, 164, 0}},
    {248, {128, 128, 128, 0}}, {249, {255, 0, 0, 0}},     {250, {0, 255, 0, 0}},
    {251, {255, 255, 0, 0}},   {252, {0, 0, 255, 0}},     {253, {255, 0, 255, 0}},
    {254, {0, 255, 255, 0}},   {255, {255, 255, 255, 0}},
}};

} // namespace StaticColors
