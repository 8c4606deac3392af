#include <flipbook/platform/backends/sdl/SdlBackend.h>

#include <flipbook/platform/backends/Presentation.h>
#include <flipbook/platform/backends/sdl/SdlSurfacePresenter.h>
#include <flipbook/platform/backends/sdl/SdlX11.h>
#include <flipbook/platform/backends/sdlcommon/SdlAudio.h>
#include <flipbook/platform/backends/sdlcommon/SdlKeys.h>
#include <flipbook/platform/windows/Windows.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace Host {

namespace {

constexpr uint32_t WaitSliceMs = 100;

// The flags a window is made with; those of a window that takes no activation (hints, menus)
// cannot change later.
uint32_t CreationFlags(Win::HWND Window) {
    const Win::DWORD Style = StyleOf(Window);
    const auto ExStyle = static_cast<Win::DWORD>(Win::GetWindowLongPtrA(Window, Win::GWL_EXSTYLE));
    uint32_t Flags = SDL_WINDOW_HIDDEN;
    if (IsBorderless(Style)) Flags |= SDL_WINDOW_BORDERLESS;
    if ((ExStyle & Win::WS_EX_NOACTIVATE) != 0)
        Flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
    return Flags;
}

// SDL's system cursor for a standard cursor (the arrow for those it has no likeness of).
SDL_SystemCursor SystemCursorOf(uintptr_t Id) {
    switch (Id) {
    case Win::IDC_IBEAM:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case Win::IDC_WAIT:
        return SDL_SYSTEM_CURSOR_WAIT;
    case Win::IDC_CROSS:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case Win::IDC_APPSTARTING:
        return SDL_SYSTEM_CURSOR_WAITARROW;
    case Win::IDC_SIZENWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case Win::IDC_SIZENESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case Win::IDC_SIZEWE:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case Win::IDC_SIZENS:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case Win::IDC_SIZEALL:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case Win::IDC_NO:
        return SDL_SYSTEM_CURSOR_NO;
    case Win::IDC_HAND:
        return SDL_SYSTEM_CURSOR_HAND;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

std::optional<Win::Input::TButton> ButtonOf(uint8_t SdlButton) {
    switch (SdlButton) {
    case SDL_BUTTON_LEFT:
        return Win::Input::TButton::Left;
    case SDL_BUTTON_RIGHT:
        return Win::Input::TButton::Right;
    case SDL_BUTTON_MIDDLE:
        return Win::Input::TButton::Middle;
    default:
        return std::nullopt;
    }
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
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<TSdlBackend> Backend(new TSdlBackend());
    SDL_DisplayMode Mode;
    if (SDL_GetDesktopDisplayMode(0, &Mode) == 0) {
        if (Mode.refresh_rate > 0) Backend->FRefreshRate = Mode.refresh_rate;
        Backend->FDesktopWidth = Mode.w;
        Backend->FDesktopHeight = Mode.h;
    }
    Screen().AddListener(Backend.get());
    Backend->FJoysticks = std::make_unique<TSdlJoysticks>();
    X11::StartWatching();
    SDL_StartTextInput();
    return Backend;
}

TSdlBackend::~TSdlBackend() {
    Screen().RemoveListener(this);
    for (auto& [Handle, Shown] : FWindows)
        FreeShownWindow(Shown);
    for (SDL_Cursor* Cursor : FCursors)
        if (Cursor != nullptr) SDL_FreeCursor(Cursor);
    X11::StopWatching();
    FJoysticks.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TAudioDevice* TSdlBackend::Audio() {
    return &SdlAudio();
}

std::string TSdlBackend::ClipboardText() {
    char* Text = SDL_GetClipboardText(); // "" when empty or on failure, never nullptr
    std::string Result = Text != nullptr ? Text : "";
    SDL_free(Text);
    return Result;
}

void TSdlBackend::SetClipboardText(const std::string& Text) {
    SDL_SetClipboardText(Text.c_str());
}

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
        SDL_Window* Created = SDL_CreateWindow(Title, Rect.Left, Rect.Top, Rect.Width(),
                                               Rect.Height(), CreationFlags(Window));
        if (Created == nullptr) return; // stays unseen; the program goes on without it
        It = FWindows.emplace(Window, TShownWindow{}).first;
        It->second.Window = Created;
        It->second.Presenter = std::make_unique<TSdlSurfacePresenter>(Created);
        It->second.SystemWindow = X11::Watch(Created);
    }
    TShownWindow& Shown = It->second;
    SDL_SetWindowTitle(Shown.Window, Title);
    // Full screen the mode fills the display, scaled with its aspect kept.
    const Win::DWORD Style = StyleOf(Window);
    const bool FullScreen = ShowsFullScreen(Window, FDesktopWidth, FDesktopHeight);
    if (FullScreen != Shown.FullScreen) {
        SDL_SetWindowFullscreen(Shown.Window, FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        SDL_Rect Display;
        if (FullScreen &&
            SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(Shown.Window), &Display) == 0)
            X11::CoverDisplay(Shown.Window, Display.x, Display.y, Display.w, Display.h);
        Shown.FullScreen = FullScreen;
        Shown.ScreenRect = Win::TRect{}; // the size and place are set again below
    }
    if (!FullScreen) {
        SDL_SetWindowBordered(Shown.Window, IsBorderless(Style) ? SDL_FALSE : SDL_TRUE);
        SDL_SetWindowResizable(Shown.Window,
                               (Style & Win::WS_THICKFRAME) != 0 ? SDL_TRUE : SDL_FALSE);
        // The window shows its part of the screen: it cannot be made larger than the screen.
        SDL_SetWindowMaximumSize(Shown.Window, Screen().Width(), Screen().Height());
    }
    if (!FullScreen &&
        (Rect.Width() != Shown.ScreenRect.Width() || Rect.Height() != Shown.ScreenRect.Height()))
        SDL_SetWindowSize(Shown.Window, Rect.Width(), Rect.Height());
    if (!FullScreen && (Rect.Left != Shown.ScreenRect.Left || Rect.Top != Shown.ScreenRect.Top))
        SDL_SetWindowPosition(Shown.Window, Rect.Left, Rect.Top);
    Shown.ScreenRect = Rect;
    Shown.Presenter->SetSource(Rect, FullScreen);
    Shown.Dirty = true;
    const bool Minimized = (SDL_GetWindowFlags(Shown.Window) & SDL_WINDOW_MINIMIZED) != 0;
    if ((Style & Win::WS_MINIMIZE) != 0) {
        if (!Minimized) SDL_MinimizeWindow(Shown.Window);
        return;
    }
    if (Minimized) SDL_RestoreWindow(Shown.Window);
    SDL_ShowWindow(Shown.Window);
    if (FullScreen) SDL_RaiseWindow(Shown.Window);
}

void TSdlBackend::WindowDestroyed(Win::HWND Window) {
    auto It = FWindows.find(Window);
    if (It == FWindows.end()) return;
    FreeShownWindow(It->second);
    FWindows.erase(It);
}

void TSdlBackend::FreeShownWindow(TShownWindow& Shown) {
    X11::Unwatch(Shown.SystemWindow);
    Shown.Presenter.reset();
    SDL_DestroyWindow(Shown.Window);
}

void TSdlBackend::PumpEvents() {
    ShowLostWindowsAgain();
    X11::Settle();
    SDL_Event Event;
    while (SDL_PollEvent(&Event) != 0)
        HandleEvent(Event);
    while (uint64_t Lost = X11::TakeLostWindow())
        LoseWindow(Lost);
    ShowCurrentCursor();
    Present(TPresentTiming::Now);
}

bool TSdlBackend::WaitForEvents() {
    ShowCurrentCursor();
    Present(TPresentTiming::Now);
    if (!X11::WaitForEvents(WaitSliceMs)) SDL_WaitEventTimeout(nullptr, WaitSliceMs);
    return true;
}

void TSdlBackend::LoseWindow(uint64_t SystemWindow) {
    for (auto It = FWindows.begin(); It != FWindows.end(); ++It) {
        if (It->second.SystemWindow != SystemWindow) continue;
        const Win::HWND Handle = It->first;
        // The dead X window stays watched: what SDL still asks about it, now or later, fails
        // quietly.
        It->second.Presenter.reset();
        SDL_DestroyWindow(It->second.Window);
        FWindows.erase(It);
        FLost.push_back(Handle);
        Win::PostMessageA(Handle, Win::WM_CLOSE, 0, 0);
        return;
    }
}

void TSdlBackend::ShowLostWindowsAgain() {
    // A lost window comes back once its WM_CLOSE was handled, if it is still there.
    auto Settled = [this](Win::HWND Handle) {
        if (!Win::IsWindow(Handle)) return true;
        Win::MSG Pending;
        if (Win::PeekMessageA(&Pending, Handle, Win::WM_CLOSE, Win::WM_CLOSE, Win::PM_NOREMOVE))
            return false;
        if (FWindows.find(Handle) == FWindows.end()) WindowChanged(Handle);
        return true;
    };
    FLost.erase(std::remove_if(FLost.begin(), FLost.end(), Settled), FLost.end());
}

void TSdlBackend::ShowCurrentCursor() {
    const uintptr_t Id = Win::StandardCursorId(Win::GetCursor());
    const bool Shown = Win::IsCursorShown();
    if (Id == FShownCursor && Shown == FCursorShown) return;
    if (Shown && Id != FShownCursor) {
        const SDL_SystemCursor Kind = SystemCursorOf(Id);
        SDL_Cursor*& Cursor = FCursors[Kind];
        if (Cursor == nullptr) Cursor = SDL_CreateSystemCursor(Kind);
        if (Cursor != nullptr) SDL_SetCursor(Cursor);
        FShownCursor = Id;
    }
    if (Shown != FCursorShown) SDL_ShowCursor(Shown ? SDL_ENABLE : SDL_DISABLE);
    FCursorShown = Shown;
}

Win::HWND TSdlBackend::FindWindow(uint32_t SdlWindowId) const {
    for (const auto& [Handle, Shown] : FWindows)
        if (SDL_GetWindowID(Shown.Window) == SdlWindowId) return Handle;
    return nullptr;
}

bool TSdlBackend::ToClient(uint32_t SdlWindowId, int32_t X, int32_t Y, Win::HWND& Window,
                           Win::POINT& Point) const {
    Window = FindWindow(SdlWindowId);
    if (Window == nullptr) return false;
    const TShownWindow& Shown = FWindows.at(Window);
    Point = Win::Point(X, Y);
    if (!Shown.FullScreen) return true;
    // Full screen the mode is scaled to the display, between bars.
    int Width = 0, Height = 0;
    SDL_GetWindowSize(Shown.Window, &Width, &Height);
    Point = FromLetterbox(X, Y, Shown.ScreenRect.Width(), Shown.ScreenRect.Height(), Width, Height);
    return true;
}

void TSdlBackend::HandleEvent(const SDL_Event& Event) {
    if (FJoysticks->Handle(Event)) return;
    switch (Event.type) {
    case SDL_QUIT:
        // The session asks the program to end (a signal, the desktop): every window is closed
        // as if by its close box; with none shown the loop just ends.
        for (const auto& [Handle, Shown] : FWindows)
            Win::PostMessageA(Handle, Win::WM_CLOSE, 0, 0);
        if (FWindows.empty()) Win::PostQuitMessage(0);
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(Event);
        break;
    default:
        HandleInputEvent(Event);
        break;
    }
}

void TSdlBackend::HandleInputEvent(const SDL_Event& Event) {
    Win::HWND Window = nullptr;
    Win::POINT At;
    switch (Event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const TVirtualKey Key = VirtualKeyOf(Event.key.keysym);
        if (Key.Key != 0)
            Win::Input::Key(Key.Key, Key.ScanCode, Event.type == SDL_KEYDOWN, Event.key.repeat != 0,
                            Key.Extended);
        break;
    }
    case SDL_TEXTINPUT:
        Win::Input::Text(Event.text.text);
        break;
    case SDL_MOUSEMOTION:
        if (ToClient(Event.motion.windowID, Event.motion.x, Event.motion.y, Window, At))
            Win::Input::MouseMove(Window, At.X, At.Y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const std::optional<Win::Input::TButton> Button = ButtonOf(Event.button.button);
        if (Button && ToClient(Event.button.windowID, Event.button.x, Event.button.y, Window, At))
            Win::Input::MouseButton(Window, At.X, At.Y, *Button, Event.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_MOUSEWHEEL: {
        float Notches = Event.wheel.preciseY;
        if (Event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) Notches = -Notches;
        const auto Delta = static_cast<int>(std::lround(Notches * Win::WHEEL_DELTA));
        if (Delta != 0 &&
            ToClient(Event.wheel.windowID, Event.wheel.mouseX, Event.wheel.mouseY, Window, At))
            Win::Input::MouseWheel(Window, At.X, At.Y, Delta);
        break;
    }
    default:
        break;
    }
}

void TSdlBackend::HandleWindowEvent(const SDL_Event& Event) {
    Win::HWND Window = FindWindow(Event.window.windowID);
    if (Window == nullptr) return;
    switch (Event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // Hints and menus show without taking the activation.
        if ((Win::GetWindowLongPtrA(Window, Win::GWL_EXSTYLE) & Win::WS_EX_NOACTIVATE) == 0)
            Win::SetActiveWindow(Window);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (Win::GetActiveWindow() == Window) {
            Win::Input::ReleaseAll();
            Win::SetActiveWindow(nullptr);
        }
        break;
    case SDL_WINDOWEVENT_SHOWN:
        Win::SetWindowPos(Window, nullptr, 0, 0, 0, 0,
                          Win::SWP_SHOWWINDOW | Win::SWP_NOMOVE | Win::SWP_NOSIZE |
                              Win::SWP_NOZORDER | Win::SWP_NOACTIVATE);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Win::PostMessageA(Window, Win::WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // The person resized the window. Full screen the display decides the size instead, and
        // an event that the window's size has moved past since is stale (from full screen).
        const TShownWindow& Shown = FWindows[Window];
        int Width = 0, Height = 0;
        SDL_GetWindowSize(Shown.Window, &Width, &Height);
        if (Shown.FullScreen || Width != Event.window.data1 || Height != Event.window.data2) break;
        // Without a window manager nothing keeps a fixed-size window from being resized: it
        // gets its size back.
        if ((StyleOf(Window) & Win::WS_THICKFRAME) == 0)
            SDL_SetWindowSize(Shown.Window, Shown.ScreenRect.Width(), Shown.ScreenRect.Height());
        else
            Win::SetWindowPos(Window, nullptr, 0, 0, Width, Height,
                              Win::SWP_NOMOVE | Win::SWP_NOZORDER | Win::SWP_NOACTIVATE);
        break;
    }
    case SDL_WINDOWEVENT_EXPOSED:
        FWindows[Window].Dirty = true;
        Win::InvalidateRect(Window, nullptr, Win::TRUE);
        break;
    default:
        break;
    }
}

void TSdlBackend::ScreenPixelsChanged(const Win::TRect& Rect) {
    for (auto& [Handle, Shown] : FWindows)
        if (Win::Overlap(Shown.ScreenRect, Rect)) Shown.Dirty = true;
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

void TSdlBackend::ScreenPaletteChanged() {
    MarkAllDirty();
}

void TSdlBackend::MarkAllDirty() {
    for (auto& [Handle, Shown] : FWindows)
        Shown.Dirty = true;
}

void TSdlBackend::Present(TPresentTiming Timing) {
    // All the work on the frames is done before the wait, so that they go out as it ends.
    FPrepared.clear();
    for (auto& [Handle, Shown] : FWindows) {
        if (!Shown.Dirty) continue;
        Shown.Dirty = false;
        if (Shown.Presenter->Prepare(Screen().Buffer())) FPrepared.push_back(Shown.Presenter.get());
    }
    // A loop paced by its flips keeps the display's pace even when nothing changed.
    if (Timing == TPresentTiming::AtVerticalBlank) WaitForVerticalBlank();
    for (TPresenter* Presenter : FPrepared)
        Presenter->Show();
}

void TSdlBackend::WaitForVerticalBlank() {
    // The next refresh boundary of a display that refreshes FRefreshRate times a second.
    using namespace std::chrono;
    auto Period = duration_cast<steady_clock::duration>(duration<double>(1.0 / FRefreshRate));
    auto Now = steady_clock::now().time_since_epoch();
    std::this_thread::sleep_until(steady_clock::time_point((Now / Period + 1) * Period));
}

} // namespace Host
