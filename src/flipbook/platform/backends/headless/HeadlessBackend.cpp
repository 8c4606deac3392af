#include <flipbook/platform/backends/headless/HeadlessBackend.h>

#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/windows/Windows.h>

namespace Host {

void THeadlessBackend::PumpEvents() {
    // Events scripted while these are delivered wait for the next pump.
    FDelivering.swap(FPending);
    FDeliveringText.swap(FPendingText);
    FPending.clear();
    FPendingText.clear();
    for (const TEvent& Event : FDelivering)
        Deliver(Event);
    FDelivering.clear();
    FDeliveringText.clear();
}

void THeadlessBackend::Deliver(const TEvent& Event) {
    switch (Event.Kind) {
    case TKind::Activate:
        Win::SetActiveWindow(Event.Window);
        break;
    case TKind::Deactivate:
        Win::Input::ReleaseAll();
        Win::SetActiveWindow(nullptr);
        break;
    case TKind::Show:
        Win::ShowWindow(Event.Window, Win::SW_SHOW);
        break;
    case TKind::Hide:
        Win::ShowWindow(Event.Window, Win::SW_HIDE);
        break;
    case TKind::Close:
        Win::PostMessageA(Event.Window, Win::WM_CLOSE, 0, 0);
        break;
    case TKind::Paint:
        Win::InvalidateRect(Event.Window, nullptr, Win::TRUE);
        break;
    case TKind::Resize:
        Win::SetWindowPos(Event.Window, nullptr, 0, 0, Event.X, Event.Y,
                          Win::SWP_NOMOVE | Win::SWP_NOZORDER | Win::SWP_NOACTIVATE);
        break;
    case TKind::Key:
        Win::Input::Key(Event.Code, 0, Event.Down, Event.Repeat, Event.Extended);
        break;
    case TKind::Text:
        Win::Input::Text(
            std::string_view(FDeliveringText)
                .substr(static_cast<size_t>(Event.Code), static_cast<size_t>(Event.Length)));
        break;
    case TKind::MouseMove:
        Win::Input::MouseMove(Event.Window, Event.X, Event.Y);
        break;
    case TKind::MouseButton:
        Win::Input::MouseButton(Event.Window, Event.X, Event.Y, Event.Button, Event.Down);
        break;
    case TKind::MouseWheel:
        Win::Input::MouseWheel(Event.Window, Event.X, Event.Y, Event.Code);
        break;
    }
}

bool THeadlessBackend::WaitForEvents() {
    if (!FPending.empty()) return true;
    return OnWait ? OnWait() : false;
}

void THeadlessBackend::Activate(Win::HWND Window) {
    Add({TKind::Activate, Window});
}
void THeadlessBackend::Deactivate() {
    Add({TKind::Deactivate});
}
void THeadlessBackend::Show(Win::HWND Window) {
    Add({TKind::Show, Window});
}
void THeadlessBackend::Hide(Win::HWND Window) {
    Add({TKind::Hide, Window});
}
void THeadlessBackend::Close(Win::HWND Window) {
    Add({TKind::Close, Window});
}
void THeadlessBackend::Paint(Win::HWND Window) {
    Add({TKind::Paint, Window});
}
void THeadlessBackend::Resize(Win::HWND Window, int32_t Width, int32_t Height) {
    Add({TKind::Resize, Window, Width, Height});
}

void THeadlessBackend::Key(int VirtualKey, bool Down, bool Repeat, bool Extended) {
    TEvent Event{TKind::Key};
    Event.Code = VirtualKey;
    Event.Down = Down;
    Event.Repeat = Repeat;
    Event.Extended = Extended;
    Add(Event);
}

void THeadlessBackend::Text(std::string_view Utf8) {
    TEvent Event{TKind::Text};
    Event.Code = static_cast<int32_t>(FPendingText.size());
    Event.Length = static_cast<int32_t>(Utf8.size());
    FPendingText.append(Utf8);
    Add(Event);
}

void THeadlessBackend::MouseMove(Win::HWND Window, int32_t X, int32_t Y) {
    Add({TKind::MouseMove, Window, X, Y});
}

void THeadlessBackend::MouseButton(Win::HWND Window, int32_t X, int32_t Y,
                                   Win::Input::TButton Button, bool Down) {
    TEvent Event{TKind::MouseButton, Window, X, Y};
    Event.Button = Button;
    Event.Down = Down;
    Add(Event);
}

void THeadlessBackend::MouseWheel(Win::HWND Window, int32_t X, int32_t Y, int32_t Delta) {
    TEvent Event{TKind::MouseWheel, Window, X, Y};
    Event.Code = Delta;
    Add(Event);
}

Win::COLORREF THeadlessBackend::ScreenPixel(int32_t X, int32_t Y) {
    Win::HDC DC = Win::GetDC(nullptr);
    Win::COLORREF Color = Win::GetPixel(DC, X, Y);
    Win::ReleaseDC(nullptr, DC);
    return Color;
}

THeadlessBackend& Headless() {
    static THeadlessBackend Instance;
    return Instance;
}

TBackend& DefaultBackend() {
    return Headless();
}

} // namespace Host
