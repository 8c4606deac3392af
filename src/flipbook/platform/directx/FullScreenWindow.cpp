/*
 * Stretches a program's top-level window over the whole screen and later puts its style and bounds
 * back. SetWindow picks the window, Cover may run again after further mode changes, and Restore
 * undoes them in one step, with FCovered telling whether there is anything to undo.
 */
#include <flipbook/platform/directx/FullScreenWindow.h>

namespace DirectX::Software {

void TFullScreenWindow::SetWindow(Win::HWND Window, bool MayChange) {
    while (Win::GetParent(Window) != nullptr)
        Window = Win::GetParent(Window);
    // Restore works on FWindow, so it must run before the new handle replaces the old one.
    if (Window != FWindow) Restore();
    FWindow = Window;
    FMayChange = MayChange;
}

void TFullScreenWindow::Cover() {
    if (!FMayChange || !Win::IsWindow(FWindow)) return;
    // Saved on the first Cover alone: a second one would record the covering popup as the
    // original.
    if (!FCovered) {
        Win::GetWindowRect(FWindow, &FBounds);
        FStyle = Win::GetWindowLongPtrA(FWindow, Win::GWL_STYLE);
        FCovered = true;
    }
    constexpr Win::DWORD Frame = Win::WS_CAPTION | Win::WS_THICKFRAME | Win::WS_SYSMENU |
                                 Win::WS_MINIMIZEBOX | Win::WS_MAXIMIZEBOX | Win::WS_MINIMIZE |
                                 Win::WS_MAXIMIZE;
    const auto Style = static_cast<Win::DWORD>(FStyle);
    Win::SetWindowLongPtrA(FWindow, Win::GWL_STYLE,
                           static_cast<Win::LONG_PTR>((Style & ~Frame) | Win::WS_POPUP));
    Win::SetWindowPos(FWindow, Win::HWND_TOP, 0, 0, Win::GetSystemMetrics(Win::SM_CXSCREEN),
                      Win::GetSystemMetrics(Win::SM_CYSCREEN), Win::SWP_NOACTIVATE);
    Win::SetForegroundWindow(FWindow);
}

void TFullScreenWindow::Restore() {
    if (!FCovered) return;
    FCovered = false;
    if (!Win::IsWindow(FWindow)) return;
    Win::SetWindowLongPtrA(FWindow, Win::GWL_STYLE, FStyle);
    Win::SetWindowPos(FWindow, nullptr, FBounds.Left, FBounds.Top, FBounds.Width(),
                      FBounds.Height(), Win::SWP_NOZORDER | Win::SWP_NOACTIVATE);
}

} // namespace DirectX::Software
