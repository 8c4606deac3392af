#include <flipbook/bitmaps/HeadlessRun.h>

#include <flipbook/bitmaps/Png.h>
#include <flipbook/platform/backends/headless/HeadlessBackend.h>
#include <flipbook/platform/host/Clock.h>
#include <flipbook/support/FrameTimer.h>

#include <algorithm>

namespace Host {

namespace {

// A loop pass that brings no tick: the timer is disabled or paused (inactive with ActiveOnly).
constexpr int32_t MaxPassesWithoutTick = 1000;

DXClass::TCustomDXTimer* FrameTimerOf(Vcl::TForm* Form) {
    for (int32_t I = 0; I < Form->ComponentCount(); I++)
        if (auto* Timer = dynamic_cast<DXClass::TCustomDXTimer*>(Form->Components(I))) return Timer;
    throw Vcl::Exception("RunFrames: the form " + std::string(Form->Name()) +
                         " holds no frame timer (TDXTimer) to run its frames");
}

// The manual clock of runs without a display, installed at the reading of the clock in use so
// that timers started before see no jump.
TManualClock& FramesClock() {
    if (auto* Installed = dynamic_cast<TManualClock*>(&CurrentClock())) return *Installed;
    static TManualClock Clock;
    Clock.Set(Milliseconds());
    InstallClock(&Clock);
    return Clock;
}

} // namespace

THeadlessRun RunFrames(Vcl::TForm* Form, int64_t Frames, TInputScript* Input) {
    DXClass::TCustomDXTimer* Timer = FrameTimerOf(Form);
    TManualClock& Clock = FramesClock();
    if (!Form->Visible()) Form->Show();
    THeadlessRun Run;
    // Ticks are counted around the program's own handler, which is put back afterwards.
    const DXClass::TDXTimerEvent Handler = Timer->OnTimer();
    Timer->SetOnTimer([&](Vcl::TObject* Sender, int32_t LagCount) {
        ++Run.Frames;
        Handler(Sender, LagCount);
    });
    for (int32_t Idle = 0; Run.Frames < Frames && Idle < MaxPassesWithoutTick; Idle++) {
        if (Input != nullptr) Input->DeliverDue(Run.Frames + 1, Headless(), Form->Handle());
        Vcl::Application->ProcessMessages();
        if (Vcl::Application->Terminated()) break;
        const int64_t Before = Run.Frames;
        Clock.Advance(std::max(Timer->Interval(), 1u));
        Vcl::Application->HandleMessage();
        if (Run.Frames != Before) Idle = -1;
    }
    Timer->SetOnTimer(Handler);
    Run.Closed = Vcl::Application->Terminated();
    return Run;
}

bool SaveFormPng(Vcl::TForm* Form, const std::string& FileName, std::string* Error) {
    // The whole window: the client area and the menu bar above it.
    const Win::TPoint Origin = Form->ClientToScreen(Win::Point(0, -Form->ClientTop()));
    return DIB::SaveScreenPng(Win::Bounds(Origin.X, Origin.Y, Form->Width(), Form->Height()),
                              FileName, Error);
}

bool SaveFramePng(Vcl::TForm* Form, int64_t Frames, const std::string& FileName,
                  std::string* Error) {
    const THeadlessRun Run = RunFrames(Form, Frames, nullptr);
    if (Run.Frames < Frames) {
        if (Error != nullptr)
            *Error = "SaveFramePng: the program " +
                     std::string(Run.Closed ? "ended" : "stopped its frame timer") + " after " +
                     std::to_string(Run.Frames) + " of " + std::to_string(Frames) +
                     " frames; nothing was saved";
        return false;
    }
    return SaveFormPng(Form, FileName, Error);
}

} // namespace Host
