// A form with one frame timer, read from its own form resource, that records what the timer
// does. Shared by the timer tests and the real-window test.
#pragma once

#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/support/FrameTimer.h>

#include <functional>
#include <vector>

class TTimerTestForm : public Vcl::TForm {
public:
    explicit TTimerTestForm(Vcl::TComponent* AOwner) : Vcl::TForm(AOwner) {}
    const char* ClassName() const override { return "TTimerTestForm"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }

    DXClass::TDXTimer* DXTimer1 = nullptr;

    // What happened, in order: 'C' for FormCreate, 'A'/'D' for activation, lag counts of ticks.
    std::vector<int32_t> Ticks;
    std::vector<char> Events;
    std::function<void(int32_t)> OnTick; // extra work per tick

    void FormCreate(Vcl::TObject* Sender);
    void DXTimer1Timer(Vcl::TObject* Sender, int32_t LagCount);
    void DXTimer1Activate(Vcl::TObject* Sender);
    void DXTimer1Deactivate(Vcl::TObject* Sender);
};

// Left, Top, Width, Height and Color of the stored form.
constexpr int32_t TimerTestFormLeft = 40;
constexpr int32_t TimerTestFormTop = 30;
constexpr int32_t TimerTestFormWidth = 200;
constexpr int32_t TimerTestFormHeight = 120;
constexpr Vcl::TColor TimerTestFormColor = 0x0033CC66; // $00BBGGRR
