// The backend with real windows: one SDL window per visible top-level window, showing that
// window's area of the virtual screen (through the palette at 8 bits), updated whenever the
// window manager next looks for messages after pixels changed, or at once at a Flip. Focus, show,
// close, resize and expose events of those windows become activation, WM_WINDOWPOSCHANGED,
// WM_CLOSE, WM_SIZE and WM_PAINT; keys, typed text, mouse motion, buttons and the wheel go to the
// window manager's input routing (Win::Input), and losing the focus lets the held keys go. The
// window manager's cursor (SetCursor, ShowCursor) is shown as SDL's system cursor of the same kind.
// A window that another program destroys (another X client) is closed as if by its close box. Game
// controllers and joysticks reach the joystick functions (SdlJoysticks.h). Vertical-blank waits
// follow the display's refresh rate; a present at the vertical blank converts the frame first and
// waits just before it goes out. A window with WS_THICKFRAME can be resized by the person, up to
// the virtual screen's size; a popup without a caption has no frame, and one with WS_EX_NOACTIVATE
// (hints, menus) takes no focus. A top-level window that covers the whole virtual screen, either
// frameless or in a display mode other than the desktop's, is shown full screen on the desktop: the
// mode scaled to the display with its aspect kept, black bars beside it.
//
// Usage (a program block):
//     std::string Error;
//     auto Sdl = Host::TSdlBackend::Open(&Error);
//     if (!Sdl) { std::fprintf(stderr, "cannot open a display: %s\n", Error.c_str()); return 1; }
//     Host::TBackendScope Scope(Sdl.get());
#pragma once

#include <flipbook/platform/backends/sdl/SdlJoysticks.h>
#include <flipbook/platform/host/Backend.h>
#include <flipbook/platform/host/Screen.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace Host {

class TPresenter;

class TSdlBackend : public TBackend, private TScreenListener {
public:
    // Opens the display; nullptr, with SDL's reason in Error, when none can be opened.
    static std::unique_ptr<TSdlBackend> Open(std::string* Error = nullptr);
    ~TSdlBackend() override;
    TSdlBackend(const TSdlBackend&) = delete;
    TSdlBackend& operator=(const TSdlBackend&) = delete;

    const char* Name() const override { return "sdl"; }
    void WindowChanged(Win::HWND Window) override;
    void WindowDestroyed(Win::HWND Window) override;
    void PumpEvents() override;
    // Waits for the next SDL event (at most a tenth of a second, so that the loop can look at
    // its own queue again); always true.
    bool WaitForEvents() override;
    // Converts what changed into each window's surface, waits for the vertical blank if asked,
    // then updates the windows.
    void Present(TPresentTiming Timing) override;
    // Sleeps until the next boundary of the display's refresh period (see RefreshRate).
    void WaitForVerticalBlank() override;
    TAudioDevice* Audio() override;
    // SDL's clipboard, the desktop's.
    std::string ClipboardText() override;
    void SetClipboardText(const std::string& Text) override;

    // The display's refresh rate in Hz (60 when the display does not say).
    int32_t RefreshRate() const { return FRefreshRate; }

private:
    struct TShownWindow {
        SDL_Window* Window = nullptr;
        std::unique_ptr<TPresenter> Presenter; // shows the window's area of the screen
        Win::TRect ScreenRect;
        uint64_t SystemWindow = 0; // the X window, when SDL runs on X11
        bool Dirty = true;
        bool FullScreen = false;
    };

    TSdlBackend() = default;
    void ScreenPixelsChanged(const Win::TRect& Rect) override;
    void ScreenModeChanged() override;
    void ScreenPaletteChanged() override;
    void HandleEvent(const SDL_Event& Event);
    void HandleWindowEvent(const SDL_Event& Event);
    void HandleInputEvent(const SDL_Event& Event);
    Win::HWND FindWindow(uint32_t SdlWindowId) const;
    // A point of an SDL window in its top-level window's client area (they differ full screen).
    bool ToClient(uint32_t SdlWindowId, int32_t X, int32_t Y, Win::HWND& Window,
                  Win::POINT& Point) const;
    void ShowCurrentCursor();
    void FreeShownWindow(TShownWindow& Shown);
    // Another program destroyed the window: it is forgotten and closed as if by its close box;
    // if it stays once that was handled, it is shown anew.
    void LoseWindow(uint64_t SystemWindow);
    void ShowLostWindowsAgain();
    void MarkAllDirty();

    std::unordered_map<Win::HWND, TShownWindow> FWindows;
    std::vector<Win::HWND> FLost;
    // SDL's system cursors, made when first shown; the one on the screen.
    SDL_Cursor* FCursors[12] = {};
    uintptr_t FShownCursor = 0;
    bool FCursorShown = true;
    int32_t FRefreshRate = 60;
    int32_t FDesktopWidth = 0;
    int32_t FDesktopHeight = 0;
    // The presenters that prepared a frame in the present under way.
    std::vector<TPresenter*> FPrepared;
    // Made with the backend, gone before SDL's video is stopped.
    std::unique_ptr<TSdlJoysticks> FJoysticks;
};

} // namespace Host
