/*
 * Moves the page's queued input to the windows of the virtual screen, and the screen's pixels back
 * to the canvas. PumpEvents handles page events, then scripts, then the cursor. Changes to windows
 * or pixels only update FShown and set FDirty; ShowFrame later copies the picture once, from
 * Present or EndOfIdlePass. FShown links both directions, as it is the presenter's source and the
 * base for mapping mouse points. Open registers the backend as screen listener and as FCurrent,
 * through which the C functions at the end reach it, and the destructor undoes both.
 */
#include <flipbook/platform/backends/web/WebBackend.h>

#include <flipbook/platform/backends/Presentation.h>
#include <flipbook/platform/backends/sdlcommon/SdlKeys.h>
#include <flipbook/platform/backends/web/WebAudio.h>
#include <flipbook/platform/backends/web/WebPage.h>
#include <flipbook/platform/windows/Windows.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include <emscripten/emscripten.h>

namespace Host {

TWebBackend* TWebBackend::FCurrent = nullptr;

namespace {

// GetClientRect gives only a size here, so the client's own origin (0, 0) is mapped to the screen
// to place it.
Win::TRect ClientScreenRect(Win::HWND Window) {
    Win::TRect Client;
    Win::GetClientRect(Window, &Client);
    Win::POINT Origin = Win::Point(0, 0);
    Win::ClientToScreen(Window, &Origin);
    return Win::Bounds(Origin.X, Origin.Y, Client.Width(), Client.Height());
}

// The page's name of a standard cursor (the arrow for those it has no likeness of).
const char* CssCursorOf(uintptr_t Id) {
    switch (Id) {
    case Win::IDC_IBEAM:
        return "text";
    case Win::IDC_WAIT:
        return "wait";
    case Win::IDC_CROSS:
        return "crosshair";
    case Win::IDC_APPSTARTING:
        return "progress";
    case Win::IDC_SIZENWSE:
        return "nwse-resize";
    case Win::IDC_SIZENESW:
        return "nesw-resize";
    case Win::IDC_SIZEWE:
        return "ew-resize";
    case Win::IDC_SIZENS:
        return "ns-resize";
    case Win::IDC_SIZEALL:
        return "move";
    case Win::IDC_NO:
        return "not-allowed";
    case Win::IDC_HAND:
        return "pointer";
    case Win::IDC_HELP:
        return "help";
    default:
        return "default";
    }
}

// Numbers other than 1 and 2 count as the left button.
Win::Input::TButton ButtonOf(int32_t PageButton) {
    switch (PageButton) {
    case 1:
        return Win::Input::TButton::Middle;
    case 2:
        return Win::Input::TButton::Right;
    default:
        return Win::Input::TButton::Left;
    }
}

// Takes a string the page allocated.
std::string TakeString(char* Text) {
    // The copy has to be made before the free; nullptr becomes an empty string, which callers read
    // as "nothing to report".
    std::string Result = Text != nullptr ? Text : "";
    std::free(Text);
    return Result;
}

} // namespace

std::unique_ptr<TWebBackend> TWebBackend::Open(std::string* Error) {
    auto Fail = [Error](const std::string& Message) {
        flipbook_page_fail(Message.c_str());
        if (Error != nullptr) *Error = Message;
        return nullptr;
    };
    TPageSettings Settings;
    const std::string Refused = TakeString(flipbook_page_settings(&Settings));
    if (!Refused.empty()) return Fail(Refused);
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<TWebBackend> Backend(new TWebBackend());
    Backend->FViewportWidth = Settings.ViewportWidth;
    Backend->FViewportHeight = Settings.ViewportHeight;
    const std::string Script = TakeString(flipbook_page_input());
    if (!Script.empty() && !Backend->AddInput(Script, Error)) return Fail(*Error);
    // Clamping keeps each side within 1 to MaxSide: a page screen 0 wide is tried as 1.
    const int32_t Width = std::clamp(Settings.ScreenWidth, 1, TVirtualScreen::MaxSide);
    const int32_t Height = std::clamp(Settings.ScreenHeight, 1, TVirtualScreen::MaxSide);
    if (!Screen().SetDisplayMode(Width, Height, Settings.BitCount))
        return Fail("the screen cannot be set to " + std::to_string(Width) + " x " +
                    std::to_string(Height) + " at " + std::to_string(Settings.BitCount) + " bits");
    // UpdateCanvas passes this size to ShowsFullScreen, so it stays the page's own mode even when
    // the program later sets another.
    Backend->FDesktopWidth = Width;
    Backend->FDesktopHeight = Height;
    if (Settings.ManualClock != 0) {
        Backend->FManualClock = std::make_unique<TManualClock>();
        Backend->FStepMs = static_cast<uint32_t>(Settings.StepMs);
        Backend->FPreviousClock = InstallClock(Backend->FManualClock.get());
    }
    // The screen and FCurrent hold plain pointers to the backend, so they get them last, once no
    // step can fail.
    Screen().AddListener(Backend.get());
    FCurrent = Backend.get();
    return Backend;
}

TWebBackend::~TWebBackend() {
    Screen().RemoveListener(this);
    // The previous clock goes back in before the members are destroyed; otherwise the installed
    // clock would be the freed FManualClock.
    if (FManualClock) InstallClock(FPreviousClock);
    FCurrent = nullptr;
}

bool TWebBackend::AddInput(std::string_view Script, std::string* Error) {
    // Parsing into a local leaves FScripts untouched when the script is bad.
    TInputScript Parsed;
    if (!Parsed.Parse(Script, Error)) return false;
    FScripts.push_back(std::move(Parsed));
    return true;
}

TAudioDevice* TWebBackend::Audio() {
    // With the manual clock the sound keeps the clock's time, as in the headless runner.
    return FManualClock ? nullptr : &WebAudio();
}

void TWebBackend::SetClipboardText(const std::string& Text) {
    FClipboard = Text;
    flipbook_page_clipboard_write(Text.c_str());
}

void TWebBackend::WindowChanged(Win::HWND Window) {
    // A window is added once and keeps its place, since MainWindow picks the first match in this
    // order.
    if (std::find(FWindows.begin(), FWindows.end(), Window) == FWindows.end())
        FWindows.push_back(Window);
    Win::HWND Main = MainWindow();
    // Only the main window is fitted, but a change to any window can start or end full screen, so
    // UpdateCanvas runs for all.
    if (Window == Main) FitToViewport(Main);
    UpdateCanvas();
}

void TWebBackend::WindowDestroyed(Win::HWND Window) {
    FWindows.erase(std::remove(FWindows.begin(), FWindows.end(), Window), FWindows.end());
    UpdateCanvas();
}

Win::HWND TWebBackend::MainWindow() const {
    // The whole WS_CAPTION mask is compared because it has more than one bit; a window with only a
    // border shares one of them.
    for (Win::HWND Window : FWindows)
        if (Win::IsWindowVisible(Window) && (StyleOf(Window) & Win::WS_CAPTION) == Win::WS_CAPTION)
            return Window;
    return nullptr;
}

void TWebBackend::FitToViewport(Win::HWND Main) {
    // A sizeable window takes the viewport as its client area, as far as the screen allows, and
    // moves only as far as it must to keep that area on the screen.
    const Win::DWORD Style = StyleOf(Main);
    // Fixed-size, minimized and maximized windows keep their place, and FFitting stops a nested
    // call made while SetWindowPos below is running.
    if (FFitting || (Style & Win::WS_THICKFRAME) == 0 ||
        (Style & (Win::WS_MINIMIZE | Win::WS_MAXIMIZE)) != 0)
        return;
    const int32_t Width = std::min(FViewportWidth, Screen().Width());
    const int32_t Height = std::min(FViewportHeight, Screen().Height());
    const Win::TRect Frame = WindowScreenRect(Main);
    const Win::TRect Client = ClientScreenRect(Main);
    // Width is at most the screen's, so the upper bound is never negative. With an 800 wide client
    // on a 1024 wide screen, a Left of 300 becomes 224.
    const int32_t Left = std::clamp(Client.Left, 0, Screen().Width() - Width);
    const int32_t Top = std::clamp(Client.Top, 0, Screen().Height() - Height);
    // Leaves the window alone when the viewport is empty or the client area already fits.
    if (Width <= 0 || Height <= 0 ||
        (Client.Width() == Width && Client.Height() == Height && Client.Left == Left &&
         Client.Top == Top))
        return;
    FFitting = true;
    // SetWindowPos takes the outer frame, so the borders are added back. With the frame at 100 and
    // 648 wide, and the client at 104 and 640 wide, a client wanted at 0 and 800 wide gives a
    // frame at -4 and 808 wide.
    Win::SetWindowPos(Main, nullptr, Left - (Client.Left - Frame.Left),
                      Top - (Client.Top - Frame.Top), Width + Frame.Width() - Client.Width(),
                      Height + Frame.Height() - Client.Height(),
                      Win::SWP_NOZORDER | Win::SWP_NOACTIVATE);
    FFitting = false;
}

void TWebBackend::UpdateCanvas() {
    // Full screen the canvas shows the whole screen, scaled.
    const Win::TRect Whole{0, 0, Screen().Width(), Screen().Height()};
    bool FullScreen = false;
    for (Win::HWND Window : FWindows)
        if (Win::IsWindowVisible(Window) && ShowsFullScreen(Window, FDesktopWidth, FDesktopHeight))
            FullScreen = true;
    Win::HWND Main = MainWindow();
    // With no main window the canvas keeps its last rectangle.
    const Win::TRect Shown = FullScreen ? Whole : Main != nullptr ? ClientScreenRect(Main) : FShown;
    if (FullScreen != FFullScreen) flipbook_page_full_screen(FullScreen ? 1 : 0);
    // Compared before FShown and FFullScreen are overwritten below. A window that only moves needs
    // no new layout, just a new source rectangle.
    if (FullScreen != FFullScreen || Shown.Width() != FShown.Width() ||
        Shown.Height() != FShown.Height()) {
        const bool Centred = Main != nullptr && (StyleOf(Main) & Win::WS_THICKFRAME) == 0;
        flipbook_page_layout(Shown.Width(), Shown.Height(), FullScreen ? 1 : 0, Centred ? 1 : 0);
    }
    FFullScreen = FullScreen;
    FShown = Shown;
    FPresenter.SetSource(Shown, FullScreen);
    FDirty = true;
}

void TWebBackend::ScreenPixelsChanged(const Win::TRect& Rect) {
    // Changes outside the shown rectangle cost no redraw, and several inside it are shown together
    // by the next ShowFrame.
    if (Win::Overlap(FShown, Rect)) FDirty = true;
}

void TWebBackend::ScreenModeChanged() {
    // A new mode changes the screen's size and may change which windows count as full screen, so
    // marking the frame dirty is not enough.
    UpdateCanvas();
}

void TWebBackend::PumpEvents() {
    // Page events go first, so a resize or focus change has reached the main window before scripts
    // act on it.
    HandlePageEvents();
    DeliverScripts();
    UpdateCursor();
}

void TWebBackend::DeliverScripts() {
    Win::HWND Main = MainWindow();
    // Without a main window the scripts stay in FScripts and are tried again at the next pump.
    if (Main == nullptr) return;
    // FPasses counts finished passes, so the one now running is FPasses + 1; the first is pass 1.
    for (TInputScript& Script : FScripts)
        Script.DeliverDue(FPasses + 1, FScripted, Main);
    FScripts.erase(std::remove_if(FScripts.begin(), FScripts.end(),
                                  [](const TInputScript& Script) { return Script.Finished(); }),
                   FScripts.end());
    // Sent after every script has had its turn, so events due in the same pass share one queue.
    FScripted.Deliver();
}

Win::POINT TWebBackend::ToScreen(int32_t X, int32_t Y, int32_t BoxWidth, int32_t BoxHeight) const {
    // Windowed, one canvas pixel is one screen pixel: with FShown at (100, 50), the point (10, 20)
    // is (110, 70) on the screen.
    if (!FFullScreen) return Win::Point(FShown.Left + X, FShown.Top + Y);
    // Full screen the screen is scaled into the canvas's box, between bars.
    return FromLetterbox(X, Y, FShown.Width(), FShown.Height(), BoxWidth, BoxHeight);
}

void TWebBackend::HandlePageEvents() {
    TPageEvent Event;
    // Drains the whole queue, so all input waiting at this point is handled in the same pump.
    while (flipbook_page_next_event(&Event) != 0) {
        const auto Kind = static_cast<TPageEventKind>(Event.Kind);
        if (Kind == TPageEventKind::Key) {
            // The event is put in SDL's form so that VirtualKeyOf can translate it; NumLock is the
            // only modifier passed on.
            SDL_Keysym Key{};
            Key.scancode = static_cast<SDL_Scancode>(Event.A);
            Key.sym = Event.B;
            Key.mod = Event.E != 0 ? KMOD_NUM : KMOD_NONE;
            const TVirtualKey Virtual = VirtualKeyOf(Key);
            // A key without a virtual key is dropped.
            if (Virtual.Key != 0)
                Win::Input::Key(Virtual.Key, Virtual.ScanCode, Event.C != 0, Event.D != 0,
                                Virtual.Extended);
        } else if (Kind == TPageEventKind::Text) {
            Win::Input::Text(Event.Text);
        } else if (Kind == TPageEventKind::MouseMove || Kind == TPageEventKind::MouseButton ||
                   Kind == TPageEventKind::Wheel) {
            const Win::POINT At = ToScreen(Event.A, Event.B, Event.C, Event.D);
            Win::HWND Window = Win::WindowFromPoint(At);
            // A point over no window goes to the main window; without one, only this event is
            // skipped and the loop goes on.
            if (Window == nullptr) Window = MainWindow();
            if (Window == nullptr) continue;
            Win::POINT Client = At;
            Win::ScreenToClient(Window, &Client);
            if (Kind == TPageEventKind::MouseMove)
                Win::Input::MouseMove(Window, Client.X, Client.Y);
            else if (Kind == TPageEventKind::MouseButton)
                Win::Input::MouseButton(Window, Client.X, Client.Y, ButtonOf(Event.E),
                                        Event.F != 0);
            else if (Event.E != 0)
                Win::Input::MouseWheel(Window, Client.X, Client.Y, Event.E);
        } else if (Kind == TPageEventKind::Focus) {
            if (Win::HWND Main = MainWindow(); Main != nullptr && Win::GetActiveWindow() != Main)
                Win::SetActiveWindow(Main);
        } else if (Kind == TPageEventKind::Blur) {
            // The key-up of a key held now may never reach the canvas, so held input is released
            // here instead of staying down.
            Win::Input::ReleaseAll();
            if (Win::GetActiveWindow() != nullptr) Win::SetActiveWindow(nullptr);
        } else if (Kind == TPageEventKind::Resize) {
            FViewportWidth = Event.A;
            FViewportHeight = Event.B;
            // Without a main window the new size is only stored, and is used when one is reported
            // to WindowChanged.
            if (Win::HWND Main = MainWindow()) FitToViewport(Main);
            UpdateCanvas();
        }
    }
}

void TWebBackend::UpdateCursor() {
    const uintptr_t Id = Win::StandardCursorId(Win::GetCursor());
    const bool Shown = Win::IsCursorShown();
    // The page is called only on a change; FCursor starts at UINTPTR_MAX, which no standard cursor
    // uses, so the first call gets through.
    if (Id == FCursor && Shown == FCursorShown) return;
    FCursor = Id;
    FCursorShown = Shown;
    flipbook_page_cursor(Shown ? CssCursorOf(Id) : "none");
}

void TWebBackend::Present(TPresentTiming) {
    ShowFrame();
}

void TWebBackend::ShowFrame() {
    // Present and EndOfIdlePass can both come here in one pass; the second does nothing unless
    // something changed in between.
    if (!FDirty) return;
    FDirty = false;
    if (FPresenter.Prepare(Screen().Buffer())) FPresenter.Show();
}

void TWebBackend::EndOfIdlePass() {
    UpdateCursor();
    ShowFrame();
    ++FPasses;
    // The frame must be shown before this call, which sleeps. The count is 64-bit, so it is held
    // at INT32_MAX for the page.
    flipbook_page_end_pass(static_cast<int32_t>(std::min<int64_t>(FPasses, INT32_MAX)));
    // Runs after the sleep, so the clock moves only once another pass is asked for: with a step of
    // 10, pass 2 runs 10 ms after pass 1.
    if (FManualClock) FManualClock->Advance(FStepMs);
}

} // namespace Host

extern "C" void FlipbookWebEndOfIdlePass() {
    // Does nothing when no web backend is open or another backend is the one in use.
    if (Host::TWebBackend* Web = Host::TWebBackend::Current(); Web == &Host::Backend())
        Web->EndOfIdlePass();
}

// window.flipbook.input: adds a script's events; "" or the script's "line N: ..." message.
extern "C" EMSCRIPTEN_KEEPALIVE const char* FlipbookWebInput(const char* Script) {
    // Static, so that the returned pointer stays valid after the return; the next call overwrites
    // the text.
    static std::string Error;
    Error.clear();
    Host::TWebBackend* Web = Host::TWebBackend::Current();
    if (Web == nullptr) return "the program is not running";
    return Web->AddInput(Script != nullptr ? Script : "", &Error) ? "" : Error.c_str();
}

// window.flipbook.audio: the audio device's state (0 closed, 1 playing, 2 silent) and status.
extern "C" EMSCRIPTEN_KEEPALIVE int32_t FlipbookWebAudioState() {
    return static_cast<int32_t>(Host::AudioDevice().State());
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* FlipbookWebAudioStatus() {
    return Host::AudioDevice().Status().c_str();
}
