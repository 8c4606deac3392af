// TTimer: OnTimer every Interval milliseconds, through a window timer (Win::SetTimer) whose
// WM_TIMER the application's message loop delivers. Beside the display control's frame timer
// (which runs once a frame), it is the one for slow things: a blinking caret, a clock, an
// autosave.
//
// Usage:
//     auto* Blink = new Vcl::TTimer(Form);  Blink->SetInterval(500);
//     Blink->SetOnTimer([](Vcl::TObject*) { ... });
//
// The timer runs while Enabled (the default), Interval is not 0 and OnTimer is set; changing
// any of them starts the period again. A late loop gives one OnTimer, not one per period
// missed. EOutOfResources when the timer's window cannot be made.
#pragma once

#include <flipbook/platform/vcl/Components.h>
#include <flipbook/platform/vcl/ControlTypes.h>

#include <flipbook/platform/types/WinTypes.h>

namespace Vcl {

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    const char* ClassName() const override { return "TTimer"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    uint32_t Interval() const { return FInterval; }
    void SetInterval(uint32_t Value);
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(const TNotifyEvent& Value);

    // Whether the window timer runs now.
    bool Running() const { return FRunning; }

protected:
    // Fires OnTimer.
    virtual void Timer();

private:
    static Win::LRESULT WindowProcedure(Win::HWND Window, Win::UINT Msg, Win::WPARAM WParam,
                                        Win::LPARAM LParam);
    void UpdateTimer();

    Win::HWND FWindow = nullptr;
    bool FEnabled = true;
    bool FRunning = false;
    uint32_t FInterval = 1000;
    TNotifyEvent FOnTimer;
};

} // namespace Vcl
