/*
 * Maps NaN to 0, negative values to the int32_t minimum, others to the maximum.
 */
#include <flipbook/sprites/SpriteMath.h>

namespace DXSprite {

int32_t TruncToInt32Saturated(double Value) {
    if (std::isnan(Value)) return 0;
    return Value < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}

} // namespace DXSprite
