// flipbook-example-gems: the example game in a real window, opening on its title screen, or a
// web page; or, with --frames, without a display for a number of frames (driven by an input
// script), printing how it stands. Without a display the game starts at the first frame, so that
// scripts and recorded frames need not pass the title screen; --title shows it first there too
// (a script's "key VK_RETURN" plays, "key VK_ESCAPE" quits).
//
//   flipbook-example-gems
//   flipbook-example-gems --frames N [--title] [--input FILE] [--png FILE]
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

// The web page starts playing at once: its checks compare its frames with those of the run
// without a display from the first frame.
#ifdef __EMSCRIPTEN__
constexpr bool WindowShowsTitle = false;
#else
constexpr bool WindowShowsTitle = true;
#endif

int RunInWindow() {
    if (!Host::OpenDisplay("flipbook-example-gems")) return 1;
    Gems::TGameForm* Form = nullptr;
    Vcl::Application->Initialize();
    Vcl::Application->CreateForm(Form);
    if (WindowShowsTitle) {
        Form->Show();
        Form->ShowTitle();
    }
    Vcl::Application->Run();
    delete Vcl::Application;
    return 0;
}

// Each pass of the loop is one tick of the frame timer; the script's ticks are frames.
int RunWithoutDisplay(long Frames, bool Title, const std::string& InputFile,
                      const std::string& PngFile) {
    Host::TInputScript Input;
    std::string Error;
    if (!InputFile.empty() && !Input.Load(InputFile, &Error)) {
        std::fprintf(stderr, "flipbook-example-gems: %s\n", Error.c_str());
        return 2;
    }
    Gems::TGameForm* Form = nullptr;
    Vcl::Application->Initialize();
    Vcl::Application->CreateForm(Form);
    if (Title) {
        Form->Show();
        Form->ShowTitle();
    }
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
    bool Title = false, Usable = true;
    std::string InputFile, PngFile;
    for (int I = 1; I < argc && Usable; ++I) {
        const std::string_view Option = argv[I];
        if (Option == "--title") {
            Title = true;
            continue;
        }
        Usable = I + 1 < argc;
        if (!Usable) break;
        const char* Value = argv[++I];
        if (Option == "--frames")
            Frames = std::strtol(Value, nullptr, 10);
        else if (Option == "--input")
            InputFile = Value;
        else if (Option == "--png")
            PngFile = Value;
        else
            Usable = false;
    }
    if (!Usable || Frames <= 0) {
        std::fprintf(stderr, "usage: flipbook-example-gems [--frames N [--title] [--input FILE] "
                             "[--png FILE]]\n");
        return 2;
    }
    return RunWithoutDisplay(Frames, Title, InputFile, PngFile);
}
