// TTimer: its window, its window timer and OnTimer.
#include <flipbook/platform/vcl/Timer.h>

#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/PublishedClass.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

namespace {
constexpr const char* TimerClassName = "FlipbookTimer";
// Timer ids are separate for each window and each TTimer has its own window, so one id serves them
// all.
constexpr Win::UINT_PTR TimerId = 1;
} // namespace

const TClassInfo TTimer::ClassInfo =
    Publish<TTimer>("TTimer", &TComponent::ClassInfo,
                    {
                        Prop::Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true),
                        Prop::Integer("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000),
                        Prop::Event("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer),
                    });

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    // The window class is registered once, when the first timer is made. If that fails, creating
    // the window fails too and the constructor throws there.
    static const bool ClassRegistered = [] {
        Win::WNDCLASSA Class;
        Class.lpfnWndProc = &TTimer::WindowProcedure;
        Class.lpszClassName = TimerClassName;
        return Win::RegisterClassA(&Class) != 0;
    }();
    (void)ClassRegistered;
    FWindow = Win::CreateWindowExA(0, TimerClassName, "", Win::WS_POPUP, 0, 0, 0, 0, nullptr,
                                   nullptr, nullptr, nullptr);
    if (FWindow == nullptr) throw EOutOfResources("Error creating a timer's window");
    // Messages sent while the window is being created arrive before this pointer is set;
    // WindowProcedure finds null and leaves them to the default handling.
    Win::SetWindowLongPtrA(FWindow, Win::GWLP_USERDATA, reinterpret_cast<Win::LONG_PTR>(this));
}

TTimer::~TTimer() {
    Win::DestroyWindow(FWindow); // its timer goes with it
}

Win::LRESULT TTimer::WindowProcedure(Win::HWND Window, Win::UINT Msg, Win::WPARAM WParam,
                                     Win::LPARAM LParam) {
    auto* Self = reinterpret_cast<TTimer*>(Win::GetWindowLongPtrA(Window, Win::GWLP_USERDATA));
    if (Self == nullptr || Msg != Win::WM_TIMER)
        return Win::DefWindowProcA(Window, Msg, WParam, LParam);
    // An exception from OnTimer must not travel up through the system code that called this
    // procedure, so it is handed over here.
    try {
        Self->Timer();
    } catch (const std::exception& E) {
        HandleWindowException(E);
    }
    return 0;
}

void TTimer::SetEnabled(bool Value) {
    // Setting the same value again leaves the running countdown alone; a real change starts it
    // anew.
    if (Value == FEnabled) return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(uint32_t Value) {
    if (Value == FInterval) return;
    FInterval = Value;
    UpdateTimer();
}

// Unlike the other setters this doesn't compare, so assigning a handler restarts the countdown
// even if it is the same one. An empty handler stops the timer.
void TTimer::SetOnTimer(const TNotifyEvent& Value) {
    FOnTimer = Value;
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    // The old timer goes first in all cases, then a new one starts if the component is enabled,
    // the interval is above zero and there is a handler. Setting the properties in any order thus
    // ends in the same state.
    Win::KillTimer(FWindow, TimerId);
    FRunning = FEnabled && FInterval != 0 && static_cast<bool>(FOnTimer);
    if (FRunning) Win::SetTimer(FWindow, TimerId, FInterval, nullptr);
}

void TTimer::Timer() {
    FOnTimer(this);
}

} // namespace Vcl
