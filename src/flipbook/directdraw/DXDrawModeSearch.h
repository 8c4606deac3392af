// The search for a substitute display mode when the exact one cannot be set.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace DXDraws {

struct TDisplayModeSize {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t BitCount = 0;
    friend bool operator==(const TDisplayModeSize&, const TDisplayModeSize&) = default;
};

// How far a substitute for the requested mode may differ.
struct TDisplayModeRules {
    bool RatioRequired = false; // the same aspect ratio exactly
    bool FixedSize = false;     // exactly the requested size, else at least it
    bool FixedBitCount = false; // exactly the requested depth, else any acceptable one
};

// The best substitute for Request among Modes (sorted by width, height and depth): the smallest
// fitting width, then the smallest fitting height, then the deepest acceptable depth of that
// size, replaced by the requested depth whenever that size offers it. Nothing when no mode fits.
std::optional<TDisplayModeSize> BestDisplayMode(const std::vector<TDisplayModeSize>& Modes,
                                                TDisplayModeSize Request, TDisplayModeRules Rules);

// 8, 16, 24 or 32 bits.
bool IsDisplayBitCount(int32_t BitCount);

} // namespace DXDraws
