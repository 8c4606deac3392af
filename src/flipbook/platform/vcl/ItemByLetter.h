// What the list box and the combo box share: finding an item by the letter typed. Internal to
// the component layer.
#pragma once

#include <flipbook/platform/vcl/Strings.h>

#include <cstdint>

namespace Vcl {

// The next item after Current (-1 for none) whose text starts with Key, in either case,
// wrapping round to Current itself; -1 when none does or Key is a control character.
int32_t NextItemByLetter(const TStrings& Items, int32_t Current, char Key);

} // namespace Vcl
