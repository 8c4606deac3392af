// A program that only runs headless: it links the framework without the SDL2 host, draws one
// sprite on a headless screen and checks the version header against the package version.
#include <flipbook/Version.h>
#include <flipbook/bitmaps/DIB.h>
#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/vcl/Forms.h>

#include <cstdio>

static_assert(FLIPBOOK_VERSION_MAJOR == PACKAGE_VERSION_MAJOR &&
                  FLIPBOOK_VERSION_MINOR == PACKAGE_VERSION_MINOR &&
                  FLIPBOOK_VERSION_PATCH == PACKAGE_VERSION_PATCH,
              "<flipbook/Version.h> and the CMake package disagree");

int main() {
    Host::Screen().SetDisplayMode(640, 480, 32);
    auto* Form = new Vcl::TForm(nullptr);
    Form->SetBounds(0, 0, 200, 150);
    auto* Display = new DXDraws::TDXDraw(Form);
    Display->SetParent(Form);
    Display->SetBounds(0, 0, 160, 120);
    Form->Show();
    Display->Initialize();
    const bool Ready = Display->Initialized();
    if (Ready) {
        Display->Surface()->FillColor(0x0000FF);
        Display->Flip();
    }
    std::printf("headless %s: display %s\n", FLIPBOOK_VERSION_STRING,
                Ready ? "initialised" : "not initialised");
    delete Form;
    return Ready ? 0 : 1;
}
