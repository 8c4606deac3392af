/*
 * Shows the program's windows on a real desktop by keeping one SDL window for each of them in
 * FWindows. The window manager reports changes through WindowChanged and WindowDestroyed, and the
 * screen reports drawing through the listener methods, which only mark windows dirty. PumpEvents
 * passes SDL's events back as window manager calls and then lets Present copy the dirty windows'
 * part of the screen. Open must succeed first, as it starts SDL's video and puts in the hooks that
 * the destructor takes out.
 */
#include <flipbook/platform/host/sdl/SdlBackend.h>

#include <flipbook/platform/directx/VerticalBlank.h>
#include <flipbook/platform/windows/GdiPixels.h>
#include <flipbook/platform/windows/Windows.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace Host {

namespace {

// Upper limit of one wait, so the message loop gets control back at least about ten times a second
// even when SDL has no events.
constexpr uint32_t WaitSliceMs = 100;

Win::TRect WindowScreenRect(Win::HWND Window) {
    Win::TRect Rect;
    Win::GetWindowRect(Window, &Rect);
    return Rect;
}

bool Overlap(const Win::TRect& A, const Win::TRect& B) {
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

} // namespace

std::unique_ptr<TSdlBackend> TSdlBackend::Open(std::string* Error) {
    // The screen is drawn in software and copied to the window as it is: the display's own
    // framebuffer (shared memory on X11) does that best, with no OpenGL context to make first.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (Error != nullptr) *Error = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers whose windows nobody sees; a program shown
    // through them would run unseen for ever.
    const char* Driver = SDL_GetCurrentVideoDriver();
    if (Driver == nullptr || std::strcmp(Driver, "offscreen") == 0 ||
        std::strcmp(Driver, "dummy") == 0) {
        if (Error != nullptr)
            *Error = std::string("no display is available (SDL offers only its ") +
                     (Driver != nullptr ? Driver : "unknown") + " driver)";
        // No backend exists yet whose destructor would do this, so the successful
        // SDL_InitSubSystem is undone by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<TSdlBackend> Backend(new TSdlBackend());
    SDL_DisplayMode Mode;
    if (SDL_GetDesktopDisplayMode(0, &Mode) == 0) {
        // SDL reports 0 for an unknown rate. The member's initial value then stays, as
        // WaitForVerticalBlank divides by it.
        if (Mode.refresh_rate > 0) Backend->FRefreshRate = Mode.refresh_rate;
        Backend->FDesktopWidth = Mode.w;
        Backend->FDesktopHeight = Mode.h;
    }
    Screen().AddListener(Backend.get());
    TSdlBackend* Self = Backend.get();
    // The hook holds a plain pointer. Returning the unique_ptr moves ownership but not the object,
    // so the pointer holds until the destructor puts the previous wait back.
    Backend->FPreviousVerticalBlankWait =
        DirectX::SetVerticalBlankWait([Self] { Self->WaitForVerticalBlank(); });
    return Backend;
}

// The hooks go first, so neither the screen nor a vertical blank wait can reach a backend that is
// half taken down. SDL's video is shut down last, after the windows that depend on it.
TSdlBackend::~TSdlBackend() {
    DirectX::SetVerticalBlankWait(FPreviousVerticalBlankWait);
    Screen().RemoveListener(this);
    for (auto& [Handle, Shown] : FWindows) {
        SDL_FreeSurface(Shown.Source);
        SDL_DestroyWindow(Shown.Window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Brings the SDL window in line with the window's present visibility, title, place and size,
// creating it when first needed. A hidden or empty window keeps its SDL window, merely hidden, so
// that showing it again needs no new one.
void TSdlBackend::WindowChanged(Win::HWND Window) {
    Win::TRect Rect = WindowScreenRect(Window);
    bool Wanted = Win::IsWindowVisible(Window) && Rect.Width() > 0 && Rect.Height() > 0;
    auto It = FWindows.find(Window);
    if (!Wanted) {
        if (It != FWindows.end()) SDL_HideWindow(It->second.Window);
        return;
    }
    char Title[256];
    Win::GetWindowTextA(Window, Title, sizeof(Title));
    if (It == FWindows.end()) {
        // Created hidden, so that mode, size and position are settled before SDL_ShowWindow at the
        // end.
        SDL_Window* Created = SDL_CreateWindow(Title, Rect.Left, Rect.Top, Rect.Width(),
                                               Rect.Height(), SDL_WINDOW_HIDDEN);
        if (Created == nullptr) return; // stays unseen; the program goes on without it
        It = FWindows.emplace(Window, TShownWindow{}).first;
        It->second.Window = Created;
    }
    TShownWindow& Shown = It->second;
    SDL_SetWindowTitle(Shown.Window, Title);
    // Full screen is for a window that covers the screen exactly while the screen's mode differs
    // from the desktop's. On a 1920x1080 desktop, a 640x480 window at 0,0 on a 640x480 screen goes
    // full screen; a 1920x1080 window on a 1920x1080 screen stays an ordinary window.
    bool FullScreen = Rect.Left == 0 && Rect.Top == 0 && Rect.Width() == Screen().Width() &&
                      Rect.Height() == Screen().Height() &&
                      (Screen().Width() != FDesktopWidth || Screen().Height() != FDesktopHeight);
    if (FullScreen != Shown.FullScreen) {
        if (FullScreen) {
            // SDL_WINDOW_FULLSCREEN switches to the window's display mode, so it is set
            // beforehand. The zeroed fields leave pixel format and refresh rate to SDL.
            SDL_DisplayMode Mode{};
            Mode.w = Rect.Width();
            Mode.h = Rect.Height();
            SDL_SetWindowDisplayMode(Shown.Window, &Mode);
        }
        SDL_SetWindowFullscreen(Shown.Window, FullScreen ? SDL_WINDOW_FULLSCREEN : 0);
        Shown.FullScreen = FullScreen;
    }
    if (Rect.Width() != Shown.ScreenRect.Width() || Rect.Height() != Shown.ScreenRect.Height()) {
        if (!FullScreen) SDL_SetWindowSize(Shown.Window, Rect.Width(), Rect.Height());
        // The surface only points into Pixels, which assign may move, so it is freed first and
        // made anew over the new memory. A row is four bytes a pixel: 640 pixels give a pitch of
        // 2560.
        SDL_FreeSurface(Shown.Source);
        Shown.Pixels.assign(static_cast<size_t>(Rect.Width()) * Rect.Height(), 0);
        Shown.Source =
            SDL_CreateRGBSurfaceWithFormatFrom(Shown.Pixels.data(), Rect.Width(), Rect.Height(), 32,
                                               Rect.Width() * 4, SDL_PIXELFORMAT_RGB888);
    }
    if (!FullScreen && (Rect.Left != Shown.ScreenRect.Left || Rect.Top != Shown.ScreenRect.Top))
        SDL_SetWindowPosition(Shown.Window, Rect.Left, Rect.Top);
    // Stored only now, as the size and position tests above compare with the old rectangle.
    Shown.ScreenRect = Rect;
    Shown.Dirty = true;
    SDL_ShowWindow(Shown.Window);
}

void TSdlBackend::WindowDestroyed(Win::HWND Window) {
    auto It = FWindows.find(Window);
    if (It == FWindows.end()) return;
    // The surface goes before erase, which frees the Pixels it points into.
    SDL_FreeSurface(It->second.Source);
    SDL_DestroyWindow(It->second.Window);
    FWindows.erase(It);
}

// The whole event queue is emptied before presenting, so several changes to one window cost a
// single copy.
void TSdlBackend::PumpEvents() {
    SDL_Event Event;
    while (SDL_PollEvent(&Event) != 0)
        HandleEvent(Event);
    Present();
}

bool TSdlBackend::WaitForEvents() {
    // Presents first, so that the latest drawing is visible while the program sleeps.
    Present();
    // With a null event SDL leaves what arrived in its queue, where the next PumpEvents finds it.
    SDL_WaitEventTimeout(nullptr, WaitSliceMs);
    return true;
}

// Returns nullptr for an id that is not in FWindows, such as that of a late event about a window
// already destroyed; HandleEvent then ignores the event.
Win::HWND TSdlBackend::FindWindow(uint32_t SdlWindowId) const {
    for (const auto& [Handle, Shown] : FWindows)
        if (SDL_GetWindowID(Shown.Window) == SdlWindowId) return Handle;
    return nullptr;
}

void TSdlBackend::HandleEvent(const SDL_Event& Event) {
    if (Event.type == SDL_QUIT) {
        // The session asks the program to end (a signal, the desktop): every window is closed
        // as if by its close box; with none shown the loop just ends.
        for (const auto& [Handle, Shown] : FWindows)
            Win::PostMessageA(Handle, Win::WM_CLOSE, 0, 0);
        if (FWindows.empty()) Win::PostQuitMessage(0);
        return;
    }
    if (Event.type != SDL_WINDOWEVENT) return;
    Win::HWND Window = FindWindow(Event.window.windowID);
    if (Window == nullptr) return;
    switch (Event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Win::SetActiveWindow(Window);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // When focus moves between two of the program's windows, the other may already be active.
        // Clearing the active window regardless would undo that.
        if (Win::GetActiveWindow() == Window) Win::SetActiveWindow(nullptr);
        break;
    case SDL_WINDOWEVENT_SHOWN:
        // The flags leave size, place, order and activation alone; only visibility is set.
        Win::SetWindowPos(Window, nullptr, 0, 0, 0, 0,
                          Win::SWP_SHOWWINDOW | Win::SWP_NOMOVE | Win::SWP_NOSIZE |
                              Win::SWP_NOZORDER | Win::SWP_NOACTIVATE);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Win::PostMessageA(Window, Win::WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // FindWindow took the handle from FWindows, so the lookup adds no entry. In full screen
        // the size follows the display mode and is not passed on to the program.
        if (!FWindows[Window].FullScreen)
            Win::SetWindowPos(Window, nullptr, 0, 0, Event.window.data1, Event.window.data2,
                              Win::SWP_NOMOVE | Win::SWP_NOZORDER | Win::SWP_NOACTIVATE);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // Dirty has the present screen content copied again, while InvalidateRect asks the program
        // to repaint the window.
        FWindows[Window].Dirty = true;
        Win::InvalidateRect(Window, nullptr, Win::TRUE);
        break;
    default:
        break;
    }
}

// Called for drawing anywhere on the screen, so it does no copying; many small changes are
// gathered until the next Present.
void TSdlBackend::ScreenPixelsChanged(const Win::TRect& Rect) {
    for (auto& [Handle, Shown] : FWindows)
        if (Overlap(Shown.ScreenRect, Rect)) Shown.Dirty = true;
}

void TSdlBackend::ScreenModeChanged() {
    // Full-screen windows depend on the mode.
    std::vector<Win::HWND> Handles;
    for (auto& [Handle, Shown] : FWindows)
        Handles.push_back(Handle);
    for (Win::HWND Handle : Handles)
        WindowChanged(Handle);
    MarkAllDirty();
}

// A new palette can change the colours shown while the stored pixel values stay the same, so every
// window is copied again.
void TSdlBackend::ScreenPaletteChanged() {
    MarkAllDirty();
}

void TSdlBackend::MarkAllDirty() {
    for (auto& [Handle, Shown] : FWindows)
        Shown.Dirty = true;
}

void TSdlBackend::Present() {
    for (auto& [Handle, Shown] : FWindows)
        if (Shown.Dirty && Shown.Source != nullptr) Present(Shown);
}

// Converts the window's part of the screen to 32-bit colour in Pixels, then blits that to the SDL
// window. Parts beyond the screen become black: with R.Left at -10, the first ten places of a row
// are 0 and screen column 0 lands in Row[10].
void TSdlBackend::Present(TShownWindow& Shown) {
    Shown.Dirty = false;
    const TPixelBuffer& Buffer = Screen().Buffer();
    Win::Gdi::TPixelCodec Codec(Buffer);
    const Win::TRect& R = Shown.ScreenRect;
    int32_t Width = R.Width();
    for (int32_t Y = R.Top; Y < R.Bottom; ++Y) {
        uint32_t* Row = Shown.Pixels.data() + static_cast<size_t>(Y - R.Top) * Width;
        for (int32_t X = R.Left; X < R.Right; ++X) {
            uint32_t Color = 0;
            if (X >= 0 && Y >= 0 && X < Buffer.Width && Y < Buffer.Height) {
                Win::Gdi::TRGB C = Codec.ToRGB(Codec.Read(X, Y));
                // Packed as SDL_PIXELFORMAT_RGB888 expects: red 0x12, green 0x34 and blue 0x56
                // give 0x00123456.
                Color = (uint32_t(C.R) << 16) | (uint32_t(C.G) << 8) | C.B;
            }
            Row[X - R.Left] = Color;
        }
    }
    // Fetched at each presentation, as SDL invalidates the window surface when the window's size
    // changes. The blit converts to whatever format it has.
    SDL_Surface* Target = SDL_GetWindowSurface(Shown.Window);
    if (Target == nullptr) return;
    SDL_BlitSurface(Shown.Source, nullptr, Target, nullptr);
    SDL_UpdateWindowSurface(Shown.Window);
}

void TSdlBackend::WaitForVerticalBlank() const {
    // The next refresh boundary of a display that refreshes FRefreshRate times a second.
    using namespace std::chrono;
    // Boundaries are whole multiples of the period since the clock's epoch, so no state is kept
    // and missed ones are skipped. At 50 Hz the period is 20 ms: at 50 ms the division gives 2,
    // and the sleep ends at 3 * 20 = 60 ms. Exactly on a boundary it waits for the following one.
    auto Period = duration_cast<steady_clock::duration>(duration<double>(1.0 / FRefreshRate));
    auto Now = steady_clock::now().time_since_epoch();
    std::this_thread::sleep_until(steady_clock::time_point((Now / Period + 1) * Period));
}

} // namespace Host
