// flipbook-run: runs the demo form without a display, on the headless backend and a clock that
// advances by a fixed step on every idle pass, and reports every tick.
//
//   flipbook-run --ticks N [--step-ms MS] [--bpp B] [--png DIR [--every K]] [--wav FILE]
//
// Prints one line per tick, "tick=T lag=L pattern=P drawn=D": the lag count handed to OnTimer,
// the sprite's current pattern as drawn, and the engine's DrawnCount after the frame. With --png
// the form's client area is saved as DIR/tick-NNNN.png after every K-th tick. With --wav the
// sound that the form's player mixed (16-bit stereo, 48 kHz, from its initialisation on; empty
// when the form has none) is written to FILE at the end.
#include <flipbook/app/Unit1.h>
#include <flipbook/platform/host/Clock.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/host/headless/HeadlessAudio.h>
#include <flipbook/platform/host/headless/HeadlessBackend.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct TOptions {
    int64_t Ticks = -1;
    int64_t StepMs = 10;
    int64_t BitCount = 32;
    std::string PngDir;
    int64_t Every = 1;
    std::string WavFile;
};

// A whole number in [Min, Max], or nothing.
std::optional<int64_t> ParseNumber(std::string_view Text, int64_t Min, int64_t Max) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    if (error != std::errc() || end != Text.data() + Text.size() || value < Min || value > Max)
        return std::nullopt;
    return value;
}

bool Fail(const std::string& Message) {
    std::fprintf(stderr, "flipbook-run: %s\n", Message.c_str());
    std::fprintf(stderr,
                 "usage: flipbook-run --ticks N [--step-ms MS] [--bpp 8|16|24|32] [--png DIR "
                 "[--every K]] [--wav FILE]\n");
    return false;
}

bool ParseOptions(int argc, char** argv, TOptions& Options) {
    bool everyGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view name = argv[i];
        if (i + 1 >= argc) return Fail("missing value after " + std::string(name));
        std::string_view value = argv[++i];
        std::optional<int64_t> number;
        if (name == "--ticks") {
            if (!(number = ParseNumber(value, 0, 100000000))) return Fail("bad --ticks value");
            Options.Ticks = *number;
        } else if (name == "--step-ms") {
            if (!(number = ParseNumber(value, 1, 100000))) return Fail("bad --step-ms value");
            Options.StepMs = *number;
        } else if (name == "--bpp") {
            number = ParseNumber(value, 8, 32);
            if (!number || (*number != 8 && *number != 16 && *number != 24 && *number != 32))
                return Fail("--bpp must be 8, 16, 24 or 32");
            Options.BitCount = *number;
        } else if (name == "--png") {
            if (value.empty()) return Fail("empty --png folder");
            Options.PngDir = value;
        } else if (name == "--wav") {
            if (value.empty()) return Fail("empty --wav file name");
            Options.WavFile = value;
        } else if (name == "--every") {
            if (!(number = ParseNumber(value, 1, 100000000))) return Fail("bad --every value");
            Options.Every = *number;
            everyGiven = true;
        } else {
            return Fail("unknown option " + std::string(name));
        }
    }
    if (Options.Ticks < 0) return Fail("--ticks is required");
    if (everyGiven && Options.PngDir.empty()) return Fail("--every needs --png");
    return true;
}

bool SaveClientArea(Vcl::TCustomForm* Form, const std::string& Dir, int64_t Tick) {
    Win::TPoint origin = Form->ClientToScreen(Win::Point(0, 0));
    Win::TRect client = Form->ClientRect();
    char name[32];
    std::snprintf(name, sizeof name, "/tick-%04lld.png", static_cast<long long>(Tick));
    std::string error;
    if (Host::THeadlessBackend::SaveScreenPng(
            Win::Bounds(origin.X, origin.Y, client.Width(), client.Height()), Dir + name, &error))
        return true;
    std::fprintf(stderr, "flipbook-run: cannot write %s%s: %s\n", Dir.c_str(), name, error.c_str());
    return false;
}

int Run(const TOptions& Options) {
    Host::TManualClockScope clock;
    Host::Screen().SetDisplayMode(Host::Screen().Width(), Host::Screen().Height(),
                                  static_cast<int32_t>(Options.BitCount));

    if (!Options.WavFile.empty()) Host::HeadlessAudio().StartCapture();
    Vcl::Application->Initialize();
    Vcl::Application->CreateForm(Unit1::Form1);
    Unit1::TForm1* form = Unit1::Form1;

    // Every tick still runs the form's own handler; the runner only looks afterwards.
    int64_t ticks = 0;
    bool saved = true;
    form->DXTimer1->SetOnTimer([&](Vcl::TObject* Sender, int32_t LagCount) {
        form->DXTimer1Timer(Sender, LagCount);
        ++ticks;
        std::printf("tick=%lld lag=%d pattern=%d drawn=%d\n", static_cast<long long>(ticks),
                    LagCount, Unit1::Sprite->CurrentPattern(),
                    form->DXSpriteEngine1->Engine()->DrawnCount());
        if (!Options.PngDir.empty() && ticks % Options.Every == 0)
            saved = saved && SaveClientArea(form, Options.PngDir, ticks);
    });

    // The message loop of a running program, one idle pass at a time: handle what is queued,
    // then one pass with an empty queue runs the idle handler; then the clock moves on.
    form->Show();
    const int64_t maxIdlePasses = (Options.Ticks + 1) * 100000;
    for (int64_t pass = 0; ticks < Options.Ticks && saved; ++pass) {
        Vcl::Application->ProcessMessages();
        if (Vcl::Application->Terminated()) break;
        if (pass > maxIdlePasses) {
            std::fprintf(stderr, "flipbook-run: the timer stopped ticking\n");
            return 1;
        }
        Vcl::Application->HandleMessage();
        clock.Clock().Advance(static_cast<uint32_t>(Options.StepMs));
    }
    std::string error;
    if (!Options.WavFile.empty() && !Host::HeadlessAudio().SaveWav(Options.WavFile, &error)) {
        std::fprintf(stderr, "flipbook-run: %s\n", error.c_str());
        return 1;
    }
    return saved && ticks == Options.Ticks ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    TOptions options;
    if (!ParseOptions(argc, argv, options)) return 2;
    try {
        return Run(options);
    } catch (const std::exception& E) {
        std::fprintf(stderr, "flipbook-run: %s\n", E.what());
        return 1;
    }
}
