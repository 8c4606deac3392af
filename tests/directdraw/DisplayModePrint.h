// Display modes as "640x480x8" in test failure messages.
#pragma once

#include <flipbook/directdraw/DXDrawModeSearch.h>

#include <ostream>

namespace DXDraws {
inline void PrintTo(const TDisplayModeSize& Mode, std::ostream* Out) {
    *Out << Mode.Width << "x" << Mode.Height << "x" << Mode.BitCount;
}
} // namespace DXDraws
