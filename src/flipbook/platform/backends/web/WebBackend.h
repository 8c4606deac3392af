// The backend of a web page: the canvas `<canvas id="screen">` shows the client area of the
// program's main window (the first shown top-level window with a caption) as it lies on the
// virtual screen, so popups, hints and dialogs over it show where they lie. The screen takes the
// page's screen size at the depth the page asks for. A sizeable main window fills the page's
// viewport and follows its resizes; a fixed-size one keeps its size, centred. Keys, typed text,
// the mouse, the wheel and the canvas's focus become the same window messages as in the sdl
// backend; the canvas's cursor follows the window manager's. A top-level window that covers the
// whole screen (without a frame, or in a mode other than the page's) asks for the page's full
// screen and shows the screen scaled with its aspect kept.
//
// The browser's thread never blocks: after each idle pass of the application's loop the frame is
// put on the canvas and the program sleeps until the next animation frame (Host::EndOfIdlePass).
// With the page's manual clock (clock=manual) the program runs only the passes a script asks
// for, each moving the clock by a fixed step; input scripts (the headless runner's format) come
// from the page's address or from window.flipbook.input, their ticks counted in passes.
//
// The sound plays through the page's Web Audio (WebAudio.h), which the browser starts at the
// person's first key or click; the music is fed from the loop, as a page has no threads.
// window.flipbook.audio() gives the device's state and status, the page's output's state and the
// frames rendered for it.
//
// Usage: Host::OpenDisplay (Display.h), which opens this backend in a web build.
#pragma once

#include <flipbook/platform/backends/InputScript.h>
#include <flipbook/platform/backends/ScriptedInput.h>
#include <flipbook/platform/backends/web/CanvasPresenter.h>
#include <flipbook/platform/host/Backend.h>
#include <flipbook/platform/host/Clock.h>
#include <flipbook/platform/host/Screen.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Host {

class TWebBackend : public TBackend, private TScreenListener {
public:
    // Opens the page's canvas with the page's settings; nullptr, with the reason in Error (also
    // shown on the page), when the page's input script is bad or the screen cannot be set up.
    static std::unique_ptr<TWebBackend> Open(std::string* Error = nullptr);
    ~TWebBackend() override;
    TWebBackend(const TWebBackend&) = delete;
    TWebBackend& operator=(const TWebBackend&) = delete;

    const char* Name() const override { return "web"; }
    void WindowChanged(Win::HWND Window) override;
    void WindowDestroyed(Win::HWND Window) override;
    void PumpEvents() override;
    // Never waits (the wait is the animation frame after the pass); always true.
    bool WaitForEvents() override { return true; }
    // Puts what changed on the canvas now; the browser shows it at its next display frame.
    void Present(TPresentTiming Timing) override;
    // Returns at once: the browser paces the passes by its display frames.
    void WaitForVerticalBlank() override {}
    // The page's audio device, which plays through its Web Audio once the person has pressed
    // a key or clicked (the browser's rule), and is silent where the page has no Web Audio;
    // with the manual clock, the headless one (the sound keeps the clock's time).
    TAudioDevice* Audio() override;
    // A page cannot read its clipboard at once (the browser answers later, and only after the
    // person allows it): the program's clipboard is a copy kept in the process, and what it sets
    // is also written to the page's clipboard where the browser lets it (text copied in the
    // program can be pasted in other pages; text copied elsewhere does not reach the program).
    std::string ClipboardText() override { return FClipboard; }
    void SetClipboardText(const std::string& Text) override;

    // Adds an input script's events; false with "line N: ..." in Error for a bad script.
    bool AddInput(std::string_view Script, std::string* Error);
    // Ends an idle pass: shows the frame, then sleeps until the next animation frame (or, with
    // the manual clock, until the page asks for another pass).
    void EndOfIdlePass();

    // The backend that is open, if any.
    static TWebBackend* Current() { return FCurrent; }

private:
    TWebBackend() = default;
    void ScreenPixelsChanged(const Win::TRect& Rect) override;
    void ScreenModeChanged() override;
    void ScreenPaletteChanged() override { FDirty = true; }

    Win::HWND MainWindow() const;
    // The rectangle of the screen the canvas shows.
    Win::TRect ShownRect(Win::HWND Main) const;
    void FitToViewport(Win::HWND Main);
    void UpdateCanvas();
    void UpdateCursor();
    void HandlePageEvents();
    void DeliverScripts();
    // A point of the canvas (CSS pixels of its box) on the screen.
    Win::POINT ToScreen(int32_t X, int32_t Y, int32_t BoxWidth, int32_t BoxHeight) const;
    void ShowFrame();

    static TWebBackend* FCurrent;

    // Every top-level window seen, in the order first seen.
    std::vector<Win::HWND> FWindows;
    int32_t FViewportWidth = 0;
    int32_t FViewportHeight = 0;
    int32_t FDesktopWidth = 0;
    int32_t FDesktopHeight = 0;
    // What the canvas shows now.
    Win::TRect FShown;
    bool FFullScreen = false;
    bool FDirty = true;
    bool FFitting = false;
    TCanvasPresenter FPresenter; // shows FShown
    uintptr_t FCursor = UINTPTR_MAX;
    bool FCursorShown = true;

    // The manual clock, installed while the page asks for it.
    std::unique_ptr<TManualClock> FManualClock;
    TClock* FPreviousClock = nullptr;
    uint32_t FStepMs = 10;
    int64_t FPasses = 0;
    // The page's input scripts and the queue they are delivered through.
    std::vector<TInputScript> FScripts;
    TScriptedInput FScripted;
    std::string FClipboard;
};

} // namespace Host
