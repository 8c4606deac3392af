// The backend without output, the reference for what each call of a backend (Backend.h) must
// do: the virtual screen is all there is to see, so a present has nothing to copy and returns at
// once, as does the vertical-blank wait; both are counted. Tests and the runner script what a
// person would do (activate, show, close, repaint, resize windows; press keys, type, move the
// mouse and click: ScriptedInput.h) and read the screen back.
//
// Usage:
//     Host::THeadlessBackend& Headless = Host::Headless();   // installed unless another is
//     Headless.Deactivate();                                 // delivered when the loop next looks
//     Headless.Click(Form->Handle(), 100, 80);               // press and release, in order
//     Application->ProcessMessages();                        // ... here
//     DIB::SaveScreenPng(Win::Rect(0, 0, 100, 100), "shot.png");    // <flipbook/bitmaps/Png.h>
#pragma once

#include <flipbook/platform/backends/ScriptedInput.h>
#include <flipbook/platform/host/Backend.h>
#include <flipbook/platform/types/WinTypes.h>

#include <cstdint>
#include <functional>
#include <string>

namespace Host {

class THeadlessBackend : public TBackend, public TScriptedInput {
public:
    const char* Name() const override { return "headless"; }
    void WindowChanged(Win::HWND) override {}
    void WindowDestroyed(Win::HWND) override {}
    // Delivers the scripted events (ScriptedInput.h).
    void PumpEvents() override { Deliver(); }
    // True when scripted events wait; otherwise asks OnWait, and without it nothing more comes.
    bool WaitForEvents() override;
    // Counts the frame (and, at the vertical blank, the wait first).
    void Present(TPresentTiming Timing) override;
    void WaitForVerticalBlank() override { ++FVerticalBlankWaits; }
    // A store in the process: what was set last.
    std::string ClipboardText() override { return FClipboard; }
    void SetClipboardText(const std::string& Text) override { FClipboard = Text; }

    // Called when the message loop waits with nothing scripted. It may script events, advance
    // the clock or post messages; it answers false when nothing more will ever come.
    std::function<bool()> OnWait;

    // The frames presented and the vertical-blank waits since the process started.
    uint64_t FramesPresented() const { return FFramesPresented; }
    uint64_t VerticalBlankWaits() const { return FVerticalBlankWaits; }

    // The screen as it is now: one pixel as an RGB value (DIB::SaveScreenPng in
    // <flipbook/bitmaps/Png.h> saves a rectangle of it).
    static Win::COLORREF ScreenPixel(int32_t X, int32_t Y);

private:
    uint64_t FFramesPresented = 0;
    uint64_t FVerticalBlankWaits = 0;
    std::string FClipboard;
};

// The process's headless backend; the one in use until another backend is installed.
THeadlessBackend& Headless();
// What Host::Backend() answers while no backend is installed: Headless().
TBackend& DefaultBackend();

} // namespace Host
