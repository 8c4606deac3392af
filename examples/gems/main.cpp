// flipbook-example-gems: the example game in a real window or a web page; or, with --frames,
// without a display for a number of frames (driven by an input script), printing how it stands.
//
//   flipbook-example-gems
//   flipbook-example-gems --frames N [--input FILE] [--png FILE]
#include "GemsForm.h"

#include <flipbook/bitmaps/Png.h>
#include <flipbook/platform/host/Clock.h>
#include <flipbook/platform/host/Display.h>
#include <flipbook/platform/backends/headless/HeadlessBackend.h>
#include <flipbook/platform/backends/headless/InputScript.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

int RunInWindow() {
    if (!Host::OpenDisplay("flipbook-example-gems")) return 1;
    Gems::TGameForm* Form = nullptr;
    Vcl::Application->Initialize();
    Vcl::Application->CreateForm(Form);
    Vcl::Application->Run();
    delete Vcl::Application;
    return 0;
}

// The clock moves one timer interval per pass of the loop; the script's ticks are frames.
int RunWithoutDisplay(long Frames, const std::string& InputFile, const std::string& PngFile) {
    Host::TInputScript Input;
    std::string Error;
    if (!InputFile.empty() && !Input.Load(InputFile, &Error)) {
        std::fprintf(stderr, "flipbook-example-gems: %s\n", Error.c_str());
        return 2;
    }
    Host::TManualClockScope Clock;
    Gems::TGameForm* Form = nullptr;
    Vcl::Application->Initialize();
    Vcl::Application->CreateForm(Form);
    Form->Show();
    long Frame = 0;
    Form->Timer->SetOnTimer([&](Vcl::TObject* Sender, int32_t Lag) {
        Form->TimerTimer(Sender, Lag);
        ++Frame;
    });
    for (long Pass = 0; Frame < Frames && Pass < (Frames + 1) * 1000; ++Pass) {
        Input.DeliverDue(Frame + 1, Host::Headless(), Form->Handle());
        Vcl::Application->ProcessMessages();
        if (Vcl::Application->Terminated()) break;
        Vcl::Application->HandleMessage();
        Clock.Clock().Advance(16);
    }
    const bool Closed = Vcl::Application->Terminated();
    std::printf("frames=%ld score=%d lives=%d ship=%d,%d%s\n", Frame, Form->Score(), Form->Lives(),
                int(Form->Ship()->X()), int(Form->Ship()->Y()), Closed ? " closed" : "");
    int Status = 0;
    if (!PngFile.empty() && !Closed) {
        const Win::TPoint Origin = Form->ClientToScreen(Win::Point(0, 0));
        if (!DIB::SaveScreenPng(
                Win::Bounds(Origin.X, Origin.Y, Form->ClientWidth(), Form->ClientHeight()), PngFile,
                &Error)) {
            std::fprintf(stderr, "flipbook-example-gems: %s\n", Error.c_str());
            Status = 1;
        }
    }
    delete Vcl::Application;
    return Status;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 1) return RunInWindow();
    long Frames = -1;
    std::string InputFile, PngFile;
    for (int I = 1; I + 1 < argc; I += 2) {
        const std::string_view Option = argv[I];
        if (Option == "--frames")
            Frames = std::strtol(argv[I + 1], nullptr, 10);
        else if (Option == "--input")
            InputFile = argv[I + 1];
        else if (Option == "--png")
            PngFile = argv[I + 1];
        else
            Frames = -1, I = argc;
    }
    if (Frames <= 0 || argc % 2 == 0) {
        std::fprintf(stderr,
                     "usage: flipbook-example-gems [--frames N [--input FILE] [--png FILE]]\n");
        return 2;
    }
    return RunWithoutDisplay(Frames, InputFile, PngFile);
}
