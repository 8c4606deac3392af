/*
 * Registers the given exports under the name DDraw.dll for as long as the object lives; the
 * destructor registers the three DirectX functions there again, whatever the module held before.
 */
#include "DDrawExportsSwap.h"

#include <flipbook/platform/directx/DDraw.h>

namespace WrapperTests {

TDDrawExportsSwap::TDDrawExportsSwap(std::vector<Win::TModuleExport> Exports) {
    Win::RegisterModule("DDraw.dll", std::move(Exports));
}

TDDrawExportsSwap::~TDDrawExportsSwap() {
    Win::RegisterModule("DDraw.dll",
                        {{"DirectDrawCreate", Win::AsProc(&DirectX::DirectDrawCreate)},
                         {"DirectDrawCreateEx", Win::AsProc(&DirectX::DirectDrawCreateEx)},
                         {"DirectDrawEnumerateA", Win::AsProc(&DirectX::DirectDrawEnumerateA)}});
}

} // namespace WrapperTests
