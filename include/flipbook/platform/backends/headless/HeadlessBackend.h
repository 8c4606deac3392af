// The backend without output: tests and the runner script what a person would do (activate,
// show, close, repaint, resize windows; press keys, type, move the mouse and click) and read the
// screen back.
//
// Usage:
//     Host::THeadlessBackend& Headless = Host::Headless();   // installed unless another is
//     Headless.Deactivate();                                 // delivered when the loop next looks
//     Headless.Click(Form->Handle(), 100, 80);               // press and release, in order
//     Application->ProcessMessages();                        // ... here
//     DIB::SaveScreenPng(Win::Rect(0, 0, 100, 100), "shot.png");    // <flipbook/bitmaps/Png.h>
#pragma once

#include <flipbook/platform/host/Backend.h>
#include <flipbook/platform/windows/UserInput.h>
#include <flipbook/platform/types/WinTypes.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Host {

class THeadlessBackend : public TBackend {
public:
    THeadlessBackend() {
        FPending.reserve(64);
        FDelivering.reserve(64);
        FPendingText.reserve(256);
        FDeliveringText.reserve(256);
    }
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

    // Scripted input, handed to the window manager (Win::Input) in order at the same time. Mouse
    // points are client coordinates of Window (any window; its top-level window is searched for
    // the window under the cursor). Deactivate releases the keys still held first.
    void KeyDown(int VirtualKey, bool Repeat = false) { Key(VirtualKey, true, Repeat); }
    void KeyUp(int VirtualKey) { Key(VirtualKey, false); }
    // Extended: the key of the numeric keypad's Enter, where VK_RETURN alone is the main one.
    void Key(int VirtualKey, bool Down, bool Repeat = false, bool Extended = false);
    void Text(std::string_view Utf8);
    void MouseMove(Win::HWND Window, int32_t X, int32_t Y);
    void MouseButton(Win::HWND Window, int32_t X, int32_t Y, Win::Input::TButton Button, bool Down);
    void Click(Win::HWND Window, int32_t X, int32_t Y,
               Win::Input::TButton Button = Win::Input::TButton::Left) {
        MouseButton(Window, X, Y, Button, true);
        MouseButton(Window, X, Y, Button, false);
    }
    void MouseWheel(Win::HWND Window, int32_t X, int32_t Y, int32_t Delta);

    bool HasPendingEvents() const { return !FPending.empty(); }
    void ClearPendingEvents() {
        FPending.clear();
        FPendingText.clear();
    }

    // Called when the message loop waits with nothing scripted. It may script events, advance
    // the clock or post messages; it answers false when nothing more will ever come.
    std::function<bool()> OnWait;

    // The screen as it is now: one pixel as an RGB value (DIB::SaveScreenPng in
    // <flipbook/bitmaps/Png.h> saves a rectangle of it).
    static Win::COLORREF ScreenPixel(int32_t X, int32_t Y);

private:
    enum class TKind : uint8_t {
        Activate,
        Deactivate,
        Show,
        Hide,
        Close,
        Paint,
        Resize,
        Key,
        Text,
        MouseMove,
        MouseButton,
        MouseWheel
    };
    struct TEvent {
        TKind Kind;
        Win::HWND Window = nullptr;
        int32_t X = 0;      // or the width
        int32_t Y = 0;      // or the height
        int32_t Code = 0;   // the virtual key, the wheel's delta, or where the text starts
        int32_t Length = 0; // of the text
        Win::Input::TButton Button = Win::Input::TButton::Left;
        bool Down = false;
        bool Repeat = false;
        bool Extended = false;
    };
    void Add(const TEvent& Event) { FPending.push_back(Event); }
    void Deliver(const TEvent& Event);
    std::vector<TEvent> FPending;
    std::vector<TEvent> FDelivering;
    // The characters of the Text events, one after the other.
    std::string FPendingText;
    std::string FDeliveringText;
};

// The process's headless backend; the one in use until another backend is installed.
THeadlessBackend& Headless();
// What Host::Backend() answers while no backend is installed: Headless().
TBackend& DefaultBackend();

} // namespace Host
