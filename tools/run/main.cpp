// flipbook-run: runs the demo form without a display, on the headless backend and a clock that
// advances by a fixed step on every idle pass, and reports every tick.
//
//   flipbook-run --ticks N [--step-ms MS] [--bpp B] [--png DIR [--every K]] [--input FILE]
//                [--wav FILE]
//
// Prints one line per tick, "tick=T lag=L pattern=P drawn=D": the lag count handed to OnTimer,
// the sprite's current pattern as drawn, and the engine's DrawnCount after the frame. With --png
// the form's client area is saved as DIR/tick-NNNN.png after every K-th tick. With --input the
// events of an input script (platform/backends/InputScript.h) reach the form before the
// tick they name; when they close it the run ends there. With --wav the sound that the form's
// player mixed (16-bit stereo, 48 kHz, from its initialisation on; empty when the form has none)
// is written to FILE at the end.
#include "../common/Tool.h"

#include <app/Unit1.h>
#include <flipbook/bitmaps/Png.h>
#include <flipbook/platform/host/Clock.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/host/HeadlessAudio.h>
#include <flipbook/platform/backends/headless/HeadlessBackend.h>
#include <flipbook/platform/backends/InputScript.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr Tool::TTool RunTool{
    "flipbook-run",
    "usage: flipbook-run --ticks N [--step-ms MS] [--bpp 8|16|24|32] [--png DIR [--every K]]\n"
    "                    [--input FILE] [--wav FILE]\n"
    "  --input FILE  input events, one a line at a tick: 'tick=12 key-down VK_LEFT',\n"
    "                'tick=14 click 100 80', 'text Hello', 'mouse-move X Y',\n"
    "                'mouse-down left X Y', 'wheel -1'; # starts a comment\n"};

struct TOptions {
    int64_t Ticks = -1;
    int64_t StepMs = 10;
    int64_t BitCount = 32;
    std::string PngDir;
    int64_t Every = 1;
    std::string InputFile;
    std::string WavFile;
    bool EveryGiven = false;
};

std::string Quoted(std::string_view Text) {
    return "\"" + std::string(Text) + "\"";
}

// Text as a whole number in [Min, Max]; a usage error naming the option otherwise.
int64_t Number(std::string_view Option, std::string_view Text, int64_t Min, int64_t Max) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    if (error != std::errc() || end != Text.data() + Text.size() || value < Min || value > Max)
        throw Tool::EUsage("bad " + std::string(Option) + " value " + Quoted(Text));
    return value;
}

// Every option takes one value; its rule checks the value and stores it.
struct TOptionRule {
    std::string_view Name;
    void (*Store)(std::string_view Value, TOptions& Options);
};

const TOptionRule OptionRules[] = {
    {"--ticks",
     [](std::string_view V, TOptions& O) { O.Ticks = Number("--ticks", V, 0, 100000000); }},
    {"--step-ms",
     [](std::string_view V, TOptions& O) { O.StepMs = Number("--step-ms", V, 1, 100000); }},
    {"--bpp",
     [](std::string_view V, TOptions& O) {
         O.BitCount = Number("--bpp", V, 8, 32);
         if (O.BitCount != 8 && O.BitCount != 16 && O.BitCount != 24 && O.BitCount != 32)
             throw Tool::EUsage("--bpp must be 8, 16, 24 or 32, not " + Quoted(V));
     }},
    {"--png",
     [](std::string_view V, TOptions& O) {
         if (V.empty()) throw Tool::EUsage("empty --png folder");
         O.PngDir = V;
     }},
    {"--input",
     [](std::string_view V, TOptions& O) {
         if (V.empty()) throw Tool::EUsage("empty --input file name");
         O.InputFile = V;
     }},
    {"--wav",
     [](std::string_view V, TOptions& O) {
         if (V.empty()) throw Tool::EUsage("empty --wav file name");
         O.WavFile = V;
     }},
    {"--every",
     [](std::string_view V, TOptions& O) {
         O.Every = Number("--every", V, 1, 100000000);
         O.EveryGiven = true;
     }},
};

TOptions ParseOptions(const Tool::TArguments& Arguments) {
    TOptions options;
    for (size_t i = 0; i < Arguments.size(); ++i) {
        const std::string_view name = Arguments[i];
        const auto rule = std::find_if(std::begin(OptionRules), std::end(OptionRules),
                                       [&](const TOptionRule& R) { return R.Name == name; });
        if (rule == std::end(OptionRules))
            throw Tool::EUsage(name.starts_with("-") ? "unknown option " + std::string(name)
                                                     : "unexpected argument " + Quoted(name));
        if (i + 1 == Arguments.size())
            throw Tool::EUsage("missing value after " + std::string(name));
        rule->Store(Arguments[++i], options);
    }
    if (options.Ticks < 0) throw Tool::EUsage("--ticks is required");
    if (options.EveryGiven && options.PngDir.empty()) throw Tool::EUsage("--every needs --png");
    return options;
}

// Saves the form's client area as DIR/tick-NNNN.png; the reason when that fails, else nothing.
std::string SaveClientArea(Vcl::TCustomForm* Form, const std::string& Dir, int64_t Tick) {
    Win::TPoint origin = Form->ClientToScreen(Win::Point(0, 0));
    Win::TRect client = Form->ClientRect();
    char name[32];
    std::snprintf(name, sizeof name, "/tick-%04lld.png", static_cast<long long>(Tick));
    std::string error;
    DIB::SaveScreenPng(Win::Bounds(origin.X, origin.Y, client.Width(), client.Height()), Dir + name,
                       &error);
    return error;
}

int Run(const TOptions& Options, Host::TInputScript& Input) {
    Host::TManualClockScope clock;
    Host::Screen().SetDisplayMode(Host::Screen().Width(), Host::Screen().Height(),
                                  static_cast<int32_t>(Options.BitCount));

    if (!Options.WavFile.empty()) Host::HeadlessAudio().StartCapture();
    Vcl::Application->Initialize();
    Vcl::Application->CreateForm(Unit1::Form1);
    Unit1::TForm1* form = Unit1::Form1;

    // Every tick still runs the form's own handler; the runner only looks afterwards. A report
    // or picture that cannot be written stops the run.
    int64_t ticks = 0;
    std::string failure;
    form->DXTimer1->SetOnTimer([&](Vcl::TObject* Sender, int32_t LagCount) {
        form->DXTimer1Timer(Sender, LagCount);
        ++ticks;
        if (std::printf("tick=%lld lag=%d pattern=%d drawn=%d\n", static_cast<long long>(ticks),
                        LagCount, Unit1::Sprite->CurrentPattern(),
                        form->DXSpriteEngine1->Engine()->DrawnCount()) < 0)
            failure = std::string("cannot write standard output: ") + std::strerror(errno);
        else if (!Options.PngDir.empty() && ticks % Options.Every == 0)
            failure = SaveClientArea(form, Options.PngDir, ticks);
    });

    // The message loop of a running program, one idle pass at a time: handle what is queued,
    // then one pass with an empty queue runs the idle handler; then the clock moves on.
    form->Show();
    const int64_t maxIdlePasses = (Options.Ticks + 1) * 100000;
    bool closedByInput = false;
    for (int64_t pass = 0; ticks < Options.Ticks && failure.empty(); ++pass) {
        Input.DeliverDue(ticks + 1, Host::Headless(), form->Handle());
        Vcl::Application->ProcessMessages();
        // A form that the input closed ends the run there; that is no failure.
        if (Vcl::Application->Terminated()) {
            closedByInput = !Options.InputFile.empty();
            break;
        }
        if (pass > maxIdlePasses) throw std::runtime_error("the timer stopped ticking");
        Vcl::Application->HandleMessage();
        clock.Clock().Advance(static_cast<uint32_t>(Options.StepMs));
    }
    if (!failure.empty()) throw std::runtime_error(failure);
    if (!closedByInput && ticks != Options.Ticks)
        throw std::runtime_error("the program ended after " + std::to_string(ticks) + " ticks");
    std::string error;
    if (!Options.WavFile.empty() && !Host::HeadlessAudio().SaveWav(Options.WavFile, &error))
        throw std::runtime_error(error);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return Tool::Main(RunTool, argc, argv, [](const Tool::TArguments& Arguments) {
        const TOptions Options = ParseOptions(Arguments);
        Host::TInputScript Input;
        std::string Error;
        if (!Options.InputFile.empty() && !Input.Load(Options.InputFile, &Error)) {
            std::fprintf(stderr, "flipbook-run: %s\n", Error.c_str());
            return 2;
        }
        return Run(Options, Input);
    });
}
