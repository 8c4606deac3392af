/*
 * Holds the process-wide pointer to the installed backend and answers with the headless one while
 * that pointer is null.
 */
#include <flipbook/platform/host/Backend.h>

#include <flipbook/platform/host/headless/HeadlessBackend.h>

namespace Host {

namespace {
TBackend* Installed = nullptr;
}

TBackend& Backend() {
    return Installed != nullptr ? *Installed : Headless();
}

TBackend* InstallBackend(TBackend* Backend) {
    TBackend* Previous = &Host::Backend();
    Installed = Backend;
    return Previous;
}

} // namespace Host
