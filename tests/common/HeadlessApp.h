// A fresh application on the headless backend and a manual clock, for tests that run forms and
// the message loop step by step.
//
//     HeadlessApp::TScope App(1000);            // clock starts at 1000 ms
//     Vcl::Application->CreateForm(Form);
//     Form->Show();  App.Run();                  // every message there now
//     App.Clock().Advance(10);  App.Idle();      // one pass of the loop with an empty queue
//     EXPECT_EQ(Win::WindowCount(), App.WindowsBefore() + 1);
//
// Header only: every test program compiles tests/common.
#pragma once

#include <flipbook/platform/host/Clock.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/backends/headless/HeadlessBackend.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/windows/Windows.h>

#include <cstdint>

namespace HeadlessApp {

// Drops whatever a previous test left queued (posted messages, WM_QUIT, scripted events).
inline void DrainQueue() {
    Host::Headless().ClearPendingEvents();
    Win::MSG Msg;
    while (Win::PeekMessageA(&Msg, nullptr, 0, 0, Win::PM_REMOVE)) {
        if (Msg.message == Win::WM_PAINT) Win::ValidateRect(Msg.hwnd, nullptr);
    }
}

class TScope {
public:
    explicit TScope(uint32_t ClockStart = 0) : FClock(ClockStart) {
        Host::Headless().OnWait = nullptr;
        Host::Screen().Reset();
        DrainQueue();
        delete Vcl::Application;
        Vcl::Application = new Vcl::TApplication(nullptr);
        Vcl::Application->Initialize();
        FWindowsBefore = Win::WindowCount();
    }
    ~TScope() {
        delete Vcl::Application;
        Vcl::Application = new Vcl::TApplication(nullptr);
        DrainQueue();
        Host::Headless().OnWait = nullptr;
        Host::Screen().Reset();
    }
    TScope(const TScope&) = delete;
    TScope& operator=(const TScope&) = delete;

    Host::TManualClock& Clock() { return FClock.Clock(); }
    // Windows that existed once the application window was made.
    size_t WindowsBefore() const { return FWindowsBefore; }

    // Handles every message there now (scripted events included).
    void Run() { Vcl::Application->ProcessMessages(); }
    // One pass of the loop that finds the queue empty: the idle handler runs.
    void Idle() {
        Run();
        Vcl::Application->HandleMessage();
    }

private:
    Host::TManualClockScope FClock;
    size_t FWindowsBefore = 0;
};

} // namespace HeadlessApp
