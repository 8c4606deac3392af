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
    // Opened once and installed from then on. The screen is made while the backend opens, so
    // it outlives the backend, which closes when the process ends.
    struct TOpened {
        std::unique_ptr<TDisplay> Backend;
        explicit TOpened(const char* Name) {
            std::string Error;
            Backend = TDisplay::Open(&Error);
            if (Backend)
                InstallBackend(Backend.get());
            else
                std::fprintf(stderr, "%s: cannot open a display: %s\n", Name, Error.c_str());
        }
        ~TOpened() {
            if (Backend) InstallBackend(nullptr);
        }
        TOpened(const TOpened&) = delete;
        TOpened& operator=(const TOpened&) = delete;
    };
    static TOpened Opened(Program);
    return Opened.Backend != nullptr;
}

} // namespace Host
