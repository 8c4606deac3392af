#include <flipbook/platform/host/Backend.h>

#include <flipbook/platform/backends/headless/HeadlessBackend.h>

namespace Host {

namespace {
TBackend* Installed = nullptr;
}

#ifdef __EMSCRIPTEN__
// Defined by the web backend's library when a program links it.
extern "C" void FlipbookWebEndOfIdlePass() __attribute__((weak));
#endif

TBackend& Backend() {
    return Installed != nullptr ? *Installed : Headless();
}

TBackend* InstallBackend(TBackend* Backend) {
    TBackend* Previous = &Host::Backend();
    Installed = Backend;
    return Previous;
}

void EndOfIdlePass() {
#ifdef __EMSCRIPTEN__
    if (FlipbookWebEndOfIdlePass != nullptr) FlipbookWebEndOfIdlePass();
#endif
}

} // namespace Host
