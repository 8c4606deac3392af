/*
 * Turns scripted window events into calls on the window manager, standing in for a person at the
 * screen. The scripting methods only queue an event; PumpEvents later takes the whole queue and
 * carries it out in order. WaitForEvents tells the message loop whether anything is left to come,
 * and the screen is read back through a screen DC or its pixel buffer.
 */
#include <flipbook/platform/host/headless/HeadlessBackend.h>

#include <flipbook/platform/host/Png.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/windows/Windows.h>

namespace Host {

void THeadlessBackend::PumpEvents() {
    // Events scripted while these are delivered wait for the next pump.
    FDelivering.swap(FPending);
    // After the swap this holds the old FDelivering, normally empty. If an exception cut an
    // earlier delivery short, its events are dropped here instead of running again.
    FPending.clear();
    for (const TEvent& Event : FDelivering) {
        switch (Event.Kind) {
        case TKind::Activate:
            Win::SetActiveWindow(Event.Window);
            break;
        case TKind::Deactivate:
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
            // SWP_NOMOVE makes the two zeros for the position count for nothing, so just the size
            // changes.
            Win::SetWindowPos(Event.Window, nullptr, 0, 0, Event.Width, Event.Height,
                              Win::SWP_NOMOVE | Win::SWP_NOZORDER | Win::SWP_NOACTIVATE);
            break;
        }
    }
    FDelivering.clear();
}

bool THeadlessBackend::WaitForEvents() {
    if (!FPending.empty()) return true;
    // Calling an empty std::function throws, so an unset OnWait is answered with false.
    return OnWait ? OnWait() : false;
}

void THeadlessBackend::Activate(Win::HWND Window) {
    Add(TKind::Activate, Window);
}
void THeadlessBackend::Deactivate() {
    Add(TKind::Deactivate, nullptr);
}
void THeadlessBackend::Show(Win::HWND Window) {
    Add(TKind::Show, Window);
}
void THeadlessBackend::Hide(Win::HWND Window) {
    Add(TKind::Hide, Window);
}
void THeadlessBackend::Close(Win::HWND Window) {
    Add(TKind::Close, Window);
}
void THeadlessBackend::Paint(Win::HWND Window) {
    Add(TKind::Paint, Window);
}
void THeadlessBackend::Resize(Win::HWND Window, int32_t Width, int32_t Height) {
    Add(TKind::Resize, Window, Width, Height);
}

Win::COLORREF THeadlessBackend::ScreenPixel(int32_t X, int32_t Y) {
    // A null window asks for the DC of the whole screen, so X and Y are screen coordinates.
    Win::HDC DC = Win::GetDC(nullptr);
    Win::COLORREF Color = Win::GetPixel(DC, X, Y);
    Win::ReleaseDC(nullptr, DC);
    return Color;
}

bool THeadlessBackend::SaveScreenPng(const Win::TRect& Rect, const std::string& FileName,
                                     std::string* Error) {
    return SavePng(Screen().Buffer(), Rect, FileName, Error);
}

THeadlessBackend& Headless() {
    static THeadlessBackend Instance;
    return Instance;
}

} // namespace Host
