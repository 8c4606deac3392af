// The demo program: one form with an animated sprite, shown in a real window.
#include <flipbook/app/Unit1.h>
#include <flipbook/platform/host/sdl/SdlBackend.h>

#include <cstdio>
#include <string>

int main() {
    std::string Error;
    auto Display = Host::TSdlBackend::Open(&Error);
    if (!Display) {
        std::fprintf(stderr, "flipbook-demo: cannot open a display: %s\n", Error.c_str());
        return 1;
    }
    Host::TBackendScope UseDisplay(Display.get());

    Vcl::Application->Initialize();
    Vcl::Application->CreateForm(Unit1::Form1);
    Vcl::Application->Run();
    // Freeing the application frees the form and its components.
    delete Vcl::Application;
    return 0;
}
