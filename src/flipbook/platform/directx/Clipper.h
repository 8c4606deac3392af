// The software DirectDraw clipper: blits onto the primary surface that holds it stay inside the
// visible region of its window on the screen.
#pragma once

#include <flipbook/platform/directx/RefCounted.h>

#include <vector>

namespace DirectX::Software {

class TClipper final : public IDirectDrawClipper, public TRefCounted {
public:
    static constexpr IID ImplementationIID = MakeImplementationIID(0x0F02);

    HRESULT QueryInterface(REFIID Riid, void** Object) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return ReleaseObject(); }

    HRESULT GetClipList(const RECT* Clip, RGNDATA* ClipList, DWORD* Size) override;
    HRESULT GetHWnd(HWND* Wnd) override;
    HRESULT SetHWnd(DWORD Flags, HWND Wnd) override;

    HWND Window() const { return FWnd; }
    // The rectangles a blit onto a surface with the given area may reach: on the screen the
    // window's visible region cut to Area (none when the window is hidden or gone); elsewhere,
    // or without a window, Area itself. Valid until the next call; the storage is kept.
    const std::vector<Win::TRect>& ClipRects(const Win::TRect& Area, bool OnScreen);

private:
    HWND FWnd = nullptr;
    std::vector<Win::TRect> FRects;
};

} // namespace DirectX::Software
