// The software DirectDraw clipper: blits onto the primary surface that holds it stay inside the
// client area of its window on the screen.
#pragma once

#include <flipbook/platform/directx/RefCounted.h>

namespace DirectX::Software {

class TClipper final : public IDirectDrawClipper, public TRefCounted {
public:
    static constexpr IID ImplementationIID = MakeImplementationIID(0x0F02);

    HRESULT QueryInterface(REFIID Riid, void** Object) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return ReleaseObject(); }

    HRESULT GetHWnd(HWND* Wnd) override;
    HRESULT SetHWnd(DWORD Flags, HWND Wnd) override;

    HWND Window() const { return FWnd; }

private:
    HWND FWnd = nullptr;
};

// The client area of Wnd in screen coordinates; false when there is no such window or it is not
// visible (nothing may be drawn then).
bool WindowClientOnScreen(HWND Wnd, Win::TRect& Rect);

} // namespace DirectX::Software
