// The part of the screen that a clipper's window lets blits reach.
#include <flipbook/platform/directx/Clipper.h>
#include <flipbook/platform/windows/User.h>

#include <algorithm>

namespace DirectX::Software {

namespace {

bool ClientOnScreen(HWND Wnd, Win::TRect& Rect) {
    Win::RECT Client;
    Win::POINT Origin{0, 0};
    if (!Win::GetClientRect(Wnd, &Client) || !Win::ClientToScreen(Wnd, &Origin)) return false;
    Rect = Win::Bounds(Origin.X, Origin.Y, Client.Width(), Client.Height());
    return true;
}

} // namespace

// The visible region is taken as the window's client area cut by the client areas of its
// parents; other windows lying on top of it are not subtracted.
bool WindowClientOnScreen(HWND Wnd, Win::TRect& Rect) {
    if (!Win::IsWindow(Wnd) || !Win::IsWindowVisible(Wnd) || !ClientOnScreen(Wnd, Rect))
        return false;
    for (HWND Parent = Win::GetParent(Wnd); Parent != nullptr; Parent = Win::GetParent(Parent)) {
        Win::TRect Outer;
        if (!ClientOnScreen(Parent, Outer)) return false;
        Rect = Win::TRect{std::max(Rect.Left, Outer.Left), std::max(Rect.Top, Outer.Top),
                          std::min(Rect.Right, Outer.Right), std::min(Rect.Bottom, Outer.Bottom)};
    }
    return Rect.Left < Rect.Right && Rect.Top < Rect.Bottom;
}

} // namespace DirectX::Software
