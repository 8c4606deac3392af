#include <flipbook/platform/host/Backend.h>

#include <cstdio>
#include <cstdlib>

namespace Host {

// The backend in use while none is installed, the headless one. Its library lies above the window
// system and so above the host: the host refers to it weakly, and a program gets it by linking
// that library (the CMake package and flipbook.pc link it always).
TBackend& DefaultBackend() __attribute__((weak));

namespace {
TBackend* Installed = nullptr;

TBackend& NoInstalledBackend() {
    if (DefaultBackend != nullptr) return DefaultBackend();
    std::fputs("flipbook: no backend is installed and the headless one is not linked: link "
               "flipbook::flipbook_platform (or flipbook_backends)\n",
               stderr);
    std::abort();
}
} // namespace

#ifdef __EMSCRIPTEN__
// Defined by the web backend's library when a program links it.
extern "C" void FlipbookWebEndOfIdlePass() __attribute__((weak));
#endif

TBackend& Backend() {
    return Installed != nullptr ? *Installed : NoInstalledBackend();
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
