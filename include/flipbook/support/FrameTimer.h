// The frame timer: turns the application's idle time into ticks of at least Interval
// milliseconds, with a lag count, a frame rate, and a pause while the application is inactive.
//
// Usage:
//     auto* Timer = new DXClass::TDXTimer(Form);       // usually read from the form instead
//     Timer->SetInterval(10);
//     Timer->SetOnTimer(DXClass::TDXTimerEvent(this, &TForm1::DXTimer1Timer));
//     // Loaded (after reading) starts it; in code: SetEnabled(false), then SetEnabled(true).
//
// While it runs, its idle handler is Application's OnIdle and always leaves Done False, so the
// message loop keeps calling it. Each call that produces no tick reads the clock once and
// allocates nothing.
#pragma once

#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/platform/vcl/Messages.h>

#include <cstdint>

namespace DXClass {

// Sender is the timer; LagCount is how many intervals have passed, at least 1.
using TDXTimerEvent = Vcl::TEvent<Vcl::TObject*, int32_t>;

class TCustomDXTimer : public Vcl::TComponent {
public:
    explicit TCustomDXTimer(Vcl::TComponent* AOwner);
    ~TCustomDXTimer() override;
    const char* ClassName() const override { return "TCustomDXTimer"; }

    bool ActiveOnly() const { return FActiveOnly; }
    void SetActiveOnly(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    uint32_t Interval() const { return FInterval; }
    void SetInterval(uint32_t Value);
    int32_t FrameRate() const { return FFrameRate; }

    const Vcl::TNotifyEvent& OnActivate() const { return FOnActivate; }
    void SetOnActivate(const Vcl::TNotifyEvent& Value) { FOnActivate = Value; }
    const Vcl::TNotifyEvent& OnDeactivate() const { return FOnDeactivate; }
    void SetOnDeactivate(const Vcl::TNotifyEvent& Value) { FOnDeactivate = Value; }
    const TDXTimerEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(const TDXTimerEvent& Value) { FOnTimer = Value; }

    void Loaded() override;

protected:
    virtual void DoActivate();
    virtual void DoDeactivate();
    virtual void DoTimer(int32_t LagCount);

private:
    void StartTimer();
    void StopTimer();
    void HookIdle();
    void UnhookIdle();
    void IdleHandler(Vcl::TObject* Sender, bool& Done);
    bool MainWindowHook(Vcl::TMessage& Message);

    bool FActiveOnly = false;
    bool FEnabled = false;
    int32_t FFrameRate = 0;
    bool FStarted = false;
    uint32_t FInterval = 0;
    uint32_t FTickDivisor = 1;
    int32_t FRateFrameCount = 0;
    uint32_t FLastTickTime = 0;
    uint32_t FRateStartTime = 0;
    Vcl::TNotifyEvent FOnActivate;
    Vcl::TNotifyEvent FOnDeactivate;
    TDXTimerEvent FOnTimer;
};

// The frame timer with ActiveOnly, Enabled, Interval, OnActivate, OnDeactivate and OnTimer
// published (the three values with no stream default).
class TDXTimer : public TCustomDXTimer {
public:
    explicit TDXTimer(Vcl::TComponent* AOwner) : TCustomDXTimer(AOwner) {}
    const char* ClassName() const override { return "TDXTimer"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
};

} // namespace DXClass
