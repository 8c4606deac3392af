// Showing and hiding a popup window.
#include <flipbook/platform/vcl/PopupWindow.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

// Places a popup at a screen rectangle, moved so that it stays on the primary screen, and shows or
// hides it without activating it.
void TPopupWindow::ShowAt(const Win::TRect& Rect) {
    Win::HDC ScreenDC = Win::GetDC(nullptr);
    const int32_t ScreenWidth = Win::GetDeviceCaps(ScreenDC, Win::HORZRES);
    const int32_t ScreenHeight = Win::GetDeviceCaps(ScreenDC, Win::VERTRES);
    Win::ReleaseDC(nullptr, ScreenDC);
    const int32_t W = Rect.Right - Rect.Left;
    const int32_t H = Rect.Bottom - Rect.Top;
    // The outer max wins when the popup is wider than the screen, which pins its left edge to 0.
    // On a screen 1024 wide, W 200 and Left 900 give X 824.
    const int32_t X = std::max(0, std::min(Rect.Left, ScreenWidth - W));
    const int32_t Y = std::max(0, std::min(Rect.Top, ScreenHeight - H));
    SetBounds(X, Y, W, H);
    Win::SetWindowPos(Handle(), Win::HWND_TOP, X, Y, W, H,
                      Win::SWP_SHOWWINDOW | Win::SWP_NOACTIVATE);
    Invalidate();
}

void TPopupWindow::HideWindow() {
    if (HandleAllocated())
        Win::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                          Win::SWP_HIDEWINDOW | Win::SWP_NOACTIVATE | Win::SWP_NOMOVE |
                              Win::SWP_NOSIZE | Win::SWP_NOZORDER);
}

} // namespace Vcl
