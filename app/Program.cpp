// The demo program: one form with an animated sprite, shown in a real window (or a web page).
#include <app/Unit1.h>
#include <flipbook/platform/host/Display.h>

int main() {
    if (!Host::OpenDisplay("flipbook-demo")) return 1;
    Vcl::Application->Initialize();
    Vcl::Application->CreateForm(Unit1::Form1);
    Vcl::Application->Run();
    // Freeing the application frees the form and its components.
    delete Vcl::Application;
    return 0;
}
