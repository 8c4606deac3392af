/*
 * Fires a periodic event from the application's idle loop instead of a system timer. StartTimer
 * hooks IdleHandler into the application; an idle call that finds the interval passed calls
 * DoTimer. FStarted says that the timer runs, not that the hook is in place: with FActiveOnly set,
 * MainWindowHook takes the hook out on deactivation and puts it back on activation while FStarted
 * stays true.
 */
#include <flipbook/support/FrameTimer.h>

#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/TypeInfo.h>
#include <flipbook/platform/windows/Kernel.h>

#include <cmath>

namespace DXClass {

const Vcl::TClassInfo TDXTimer::ClassInfo = Vcl::Publish<TDXTimer>(
    "TDXTimer", &Vcl::TComponent::ClassInfo,
    {
        Vcl::Prop::Boolean("ActiveOnly", &TDXTimer::ActiveOnly, &TDXTimer::SetActiveOnly),
        Vcl::Prop::Boolean("Enabled", &TDXTimer::Enabled, &TDXTimer::SetEnabled),
        Vcl::Prop::Integer("Interval", &TDXTimer::Interval, &TDXTimer::SetInterval),
        Vcl::Prop::Event("OnActivate", &TDXTimer::OnActivate, &TDXTimer::SetOnActivate),
        Vcl::Prop::Event("OnDeactivate", &TDXTimer::OnDeactivate, &TDXTimer::SetOnDeactivate),
        Vcl::Prop::Event("OnTimer", &TDXTimer::OnTimer, &TDXTimer::SetOnTimer),
    });

TCustomDXTimer::TCustomDXTimer(Vcl::TComponent* AOwner) : Vcl::TComponent(AOwner) {
    FActiveOnly = true;
    FEnabled = true;
    SetInterval(1000);
    if (Vcl::Application != nullptr)
        Vcl::Application->HookMainWindow(Vcl::TWindowHook(this, &TCustomDXTimer::MainWindowHook));
}

TCustomDXTimer::~TCustomDXTimer() {
    // The idle handler and the window hook are both bound to this object, so they are taken out
    // before it goes.
    StopTimer();
    if (Vcl::Application != nullptr)
        Vcl::Application->UnhookMainWindow(Vcl::TWindowHook(this, &TCustomDXTimer::MainWindowHook));
}

void TCustomDXTimer::Loaded() {
    Vcl::TComponent::Loaded();
    // SetEnabled only records its value during loading; the start it put off happens here.
    if (!ComponentState().Contains(Vcl::csDesigning) && FEnabled) StartTimer();
}

void TCustomDXTimer::DoActivate() {
    FOnActivate(this);
}

void TCustomDXTimer::DoDeactivate() {
    FOnDeactivate(this);
}

void TCustomDXTimer::DoTimer(int32_t LagCount) {
    FOnTimer(this, LagCount);
}

void TCustomDXTimer::SetActiveOnly(bool Value) {
    if (Value == FActiveOnly) return;
    FActiveOnly = Value;
    // Switching it off while paused does not resume: the next StartTimer does.
    if (Value && FStarted && Vcl::Application != nullptr && !Vcl::Application->Active())
        UnhookIdle();
}

void TCustomDXTimer::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    if (ComponentState().Contains(Vcl::csLoading) || ComponentState().Contains(Vcl::csReading))
        return;
    if (Value)
        StartTimer();
    else
        StopTimer();
}

// The value is read as signed: one above 2147483647 counts as negative and becomes 0. FTickDivisor
// stays at least 1, so IdleHandler can divide by it at interval 0.
void TCustomDXTimer::SetInterval(uint32_t Value) {
    if (Value == FInterval) return;
    int32_t Signed = static_cast<int32_t>(Value);
    FInterval = static_cast<uint32_t>(std::max(Signed, 0));
    FTickDivisor = static_cast<uint32_t>(std::max(Signed, 1));
}

void TCustomDXTimer::StartTimer() {
    StopTimer();
    if (!FActiveOnly || (Vcl::Application != nullptr && Vcl::Application->Active())) HookIdle();
    FStarted = true;
}

void TCustomDXTimer::StopTimer() {
    if (!FStarted) return;
    UnhookIdle();
    FStarted = false;
}

void TCustomDXTimer::HookIdle() {
    // The clock restarts with each hook, so time spent paused does not show up as lag in the next
    // tick.
    FLastTickTime = Win::timeGetTime();
    FRateStartTime = Win::timeGetTime();
    if (Vcl::Application != nullptr)
        Vcl::Application->SetOnIdle(Vcl::TIdleEvent(this, &TCustomDXTimer::IdleHandler));
}

void TCustomDXTimer::UnhookIdle() {
    if (Vcl::Application != nullptr) Vcl::Application->SetOnIdle(nullptr);
}

void TCustomDXTimer::IdleHandler(Vcl::TObject*, bool& Done) {
    // Set before the early return: left true, it would let the application sleep until the next
    // message, and ticks would come late.
    Done = false;
    uint32_t Now = Win::timeGetTime();
    // Unsigned subtraction gives the right gap even when timeGetTime has wrapped past zero.
    uint32_t Elapsed = Now - FLastTickTime;
    if (Elapsed < FInterval) return;
    FLastTickTime = Now;

    // At interval 1000 a gap of 2500 ms gives 2; the other 500 ms are dropped, since FLastTickTime
    // is already Now.
    int32_t LagCount = static_cast<int32_t>(Elapsed / FTickDivisor);
    if (LagCount < 1) LagCount = 1;

    ++FRateFrameCount;
    int32_t Window = std::max(static_cast<int32_t>(Now - FRateStartTime), 1);
    // 61 ticks in 1016 ms give 61000 / 1016 = 60.04, a rate of 60.
    if (Window >= 1000) {
        // The product wraps as a 32-bit integer would; the quotient rounds half to even.
        int32_t Product = static_cast<int32_t>(static_cast<uint32_t>(FRateFrameCount) * 1000u);
        FFrameRate = static_cast<int32_t>(std::nearbyint(static_cast<double>(Product) / Window));
        FRateFrameCount = 0;
        FRateStartTime = Now;
    }
    DoTimer(LagCount);
}

bool TCustomDXTimer::MainWindowHook(Vcl::TMessage& Message) {
    if (Message.Msg == Vcl::CM_ACTIVATE) {
        DoActivate();
        if (FStarted && FActiveOnly) HookIdle();
    } else if (Message.Msg == Vcl::CM_DEACTIVATE) {
        DoDeactivate();
        if (FStarted && FActiveOnly) UnhookIdle();
    }
    return false;
}

} // namespace DXClass
