// The platform's display for a program's main(): real windows on the desktop, the canvas of the
// page in a web browser.
//
// Usage:
//     int main() {
//         if (!Host::OpenDisplay("my-game")) return 1;   // the reason is on standard error
//         Vcl::Application->Initialize();
//         ...
//         Vcl::Application->Run();
//
// main keeps no object with a destructor across Run: in a web page the loop hands the thread
// back to the browser between frames, which works only through plain calls.
#pragma once

#include <flipbook/platform/host/Backend.h>

#include <cstdio>
#include <memory>
#include <string>

namespace Host {

// Opens the display and installs its backend for the rest of the process; false, with
// "Program: cannot open a display: <reason>" written to standard error, when it cannot.
bool OpenDisplay(const char* Program);

// OpenDisplay for a backend class with a static Open(std::string* Error) answering a
// std::unique_ptr: the backend's library defines OpenDisplay through it.
template <typename TDisplay> bool OpenDisplayOf(const char* Program) {
    // Installed from the opening on; uninstalled and closed when the process ends.
    static struct TOpened {
        std::unique_ptr<TDisplay> Backend;
        ~TOpened() {
            if (Backend) InstallBackend(nullptr);
        }
    } Opened;
    if (Opened.Backend) return true;
    std::string Error;
    Opened.Backend = TDisplay::Open(&Error);
    if (!Opened.Backend) {
        std::fprintf(stderr, "%s: cannot open a display: %s\n", Program, Error.c_str());
        return false;
    }
    InstallBackend(Opened.Backend.get());
    return true;
}

} // namespace Host
