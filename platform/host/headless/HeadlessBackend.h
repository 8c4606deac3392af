// The backend without output: tests and the runner script what a person would do (activate,
// show, close, repaint, resize windows) and read the screen back.
//
// Usage:
//     Host::THeadlessBackend& Headless = Host::Headless();   // installed unless another is
//     Headless.Deactivate();                                 // delivered when the loop next looks
//     Application->ProcessMessages();                        // ... here
//     Headless.SaveScreenPng(Win::Rect(0, 0, 100, 100), "shot.png");
#pragma once

#include <flipbook/platform/host/Backend.h>
#include <flipbook/platform/windows/WinTypes.h>

#include <functional>
#include <string>
#include <vector>

namespace Host {

class THeadlessBackend : public TBackend {
public:
    THeadlessBackend() { FPending.reserve(16); }
    const char* Name() const override { return "headless"; }
    void WindowChanged(Win::HWND) override {}
    void WindowDestroyed(Win::HWND) override {}
    void PumpEvents() override;
    // True when scripted events wait; otherwise asks OnWait, and without it nothing more comes.
    bool WaitForEvents() override;

    // Scripted events, delivered in order the next time the window manager looks for messages.
    void Activate(Win::HWND Window); // the window becomes the active one
    void Deactivate();               // the application loses activation
    void Show(Win::HWND Window);     // shown and activated
    void Hide(Win::HWND Window);
    void Close(Win::HWND Window); // WM_CLOSE, as from the window's close box
    void Paint(Win::HWND Window); // all of the window needs repainting
    void Resize(Win::HWND Window, int32_t Width, int32_t Height);
    bool HasPendingEvents() const { return !FPending.empty(); }
    void ClearPendingEvents() { FPending.clear(); }

    // Called when the message loop waits with nothing scripted. It may script events, advance
    // the clock or post messages; it answers false when nothing more will ever come.
    std::function<bool()> OnWait;

    // The screen as it is now: one pixel as an RGB value, or a rectangle saved as PNG.
    static Win::COLORREF ScreenPixel(int32_t X, int32_t Y);
    static bool SaveScreenPng(const Win::TRect& Rect, const std::string& FileName,
                              std::string* Error = nullptr);

private:
    enum class TKind : uint8_t { Activate, Deactivate, Show, Hide, Close, Paint, Resize };
    struct TEvent {
        TKind Kind;
        Win::HWND Window;
        int32_t Width;
        int32_t Height;
    };
    void Add(TKind Kind, Win::HWND Window, int32_t Width = 0, int32_t Height = 0) {
        FPending.push_back(TEvent{Kind, Window, Width, Height});
    }
    std::vector<TEvent> FPending;
    std::vector<TEvent> FDelivering;
};

// The process's headless backend; the one in use until another backend is installed.
THeadlessBackend& Headless();

} // namespace Host
