/*
 * Opens the program's display with TWebBackend as the backend type.
 */
#include <flipbook/platform/host/Display.h>

#include <flipbook/platform/backends/web/WebBackend.h>

namespace Host {

bool OpenDisplay(const char* Program) {
    return OpenDisplayOf<TWebBackend>(Program);
}

} // namespace Host
