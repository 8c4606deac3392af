/*
 * Makes TSdlBackend the backend that OpenDisplay opens, through OpenDisplayOf.
 */
#include <flipbook/platform/host/Display.h>

#include <flipbook/platform/backends/sdl/SdlBackend.h>

namespace Host {

bool OpenDisplay(const char* Program) {
    return OpenDisplayOf<TSdlBackend>(Program);
}

} // namespace Host
