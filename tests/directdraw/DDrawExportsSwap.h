// Swaps the exports of "DDraw.dll" for a test's own (a machine with an older DirectX, say) and
// puts the real ones back afterwards.
#pragma once

#include <flipbook/platform/windows/Kernel.h>

#include <vector>

namespace WrapperTests {

class TDDrawExportsSwap {
public:
    explicit TDDrawExportsSwap(std::vector<Win::TModuleExport> Exports);
    ~TDDrawExportsSwap();
    TDDrawExportsSwap(const TDDrawExportsSwap&) = delete;
    TDDrawExportsSwap& operator=(const TDDrawExportsSwap&) = delete;
};

} // namespace WrapperTests
