// flipbook-example-gems: the example game in a real window or a web page; or, with --frames,
// without a display for a number of frames (driven by an input script), printing how it stands.
//
//   flipbook-example-gems
//   flipbook-example-gems --frames N [--input FILE] [--png FILE]
#include "GemsForm.h"

#include <flipbook/bitmaps/HeadlessRun.h>
#include <flipbook/platform/host/Display.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Each pass of the loop is one tick of the frame timer; the script's ticks are frames.
int RunWithoutDisplay(long Frames, const std::string& InputFile, const std::string& PngFile) {
    Host::TInputScript Input;
    std::string Error;
    if (!InputFile.empty() && !Input.Load(InputFile, &Error)) {
        std::fprintf(stderr, "flipbook-example-gems: %s\n", Error.c_str());
        return 2;
    }
    Gems::TGameForm* Form = nullptr;
    Vcl::Application->Initialize();
    Vcl::Application->CreateForm(Form);
    const Host::THeadlessRun Run = Host::RunFrames(Form, Frames, &Input);
    std::printf("frames=%ld score=%d lives=%d ship=%d,%d%s\n", long(Run.Frames), Form->Score(),
                Form->Lives(), int(Form->Ship()->X()), int(Form->Ship()->Y()),
                Run.Closed ? " closed" : "");
    int Status = 0;
    if (!PngFile.empty() && !Run.Closed && !Host::SaveFormPng(Form, PngFile, &Error)) {
        std::fprintf(stderr, "flipbook-example-gems: %s\n", Error.c_str());
        Status = 1;
    }
    delete Vcl::Application;
    // The report is the program's answer: one that did not reach standard output is a failure.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "flipbook-example-gems: cannot write standard output: %s\n",
                     std::strerror(errno != 0 ? errno : EIO));
        Status = 1;
    }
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
