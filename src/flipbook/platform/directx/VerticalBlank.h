// How long WaitForVerticalBlank and waiting flips wait: a host backend that shows the screen
// installs a wait that follows its display's refresh; without one (headless) nothing waits.
#pragma once

#include <functional>

namespace DirectX {

// Installs the wait (an empty function: no waiting) and returns the previous one.
std::function<void()> SetVerticalBlankWait(std::function<void()> Wait);

} // namespace DirectX
