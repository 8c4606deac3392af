#include <flipbook/directdraw/DXDrawModeSearch.h>

#include <algorithm>
#include <limits>

namespace DXDraws {

namespace {

// A substitute of another depth is fine when both are above 8 bits or it is at least as deep.
bool BitCountAcceptable(int32_t ModeBitCount, int32_t BitCount) {
    return (ModeBitCount > 8 && BitCount > 8) || ModeBitCount >= BitCount;
}

bool Fits(const TDisplayModeSize& Mode, const TDisplayModeSize& Request,
          const TDisplayModeRules& Rules) {
    if (Rules.RatioRequired &&
        int64_t{Mode.Width} * Request.Height != int64_t{Request.Width} * Mode.Height)
        return false;
    if (Rules.FixedSize ? (Mode.Width != Request.Width || Mode.Height != Request.Height)
                        : (Mode.Width < Request.Width || Mode.Height < Request.Height))
        return false;
    return Rules.FixedBitCount ? Mode.BitCount == Request.BitCount
                               : BitCountAcceptable(Mode.BitCount, Request.BitCount);
}

} // namespace

bool IsDisplayBitCount(int32_t BitCount) {
    return BitCount == 8 || BitCount == 16 || BitCount == 24 || BitCount == 32;
}

std::optional<TDisplayModeSize> BestDisplayMode(const std::vector<TDisplayModeSize>& Modes,
                                                TDisplayModeSize Request, TDisplayModeRules Rules) {
    TDisplayModeSize Best{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
                          Request.BitCount};
    bool Found = false;
    // Only strictly larger modes are passed over, so among equal sizes the last one wins.
    for (const TDisplayModeSize& Mode : Modes) {
        if (Mode.Width > Best.Width || Mode.Height > Best.Height) continue;
        if (!Fits(Mode, Request, Rules)) continue;
        Best = Mode;
        Found = true;
    }
    if (!Found) return std::nullopt;
    if (Best.BitCount != Request.BitCount &&
        std::find(Modes.begin(), Modes.end(),
                  TDisplayModeSize{Best.Width, Best.Height, Request.BitCount}) != Modes.end())
        Best.BitCount = Request.BitCount;
    return Best;
}

} // namespace DXDraws
