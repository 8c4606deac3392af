// TDirectDrawClipper: a DirectDraw clipper made on a TDirectDraw device.
//
// Usage:
//     auto* Clipper = new DXDraws::TDirectDrawClipper(DDraw);   // raises "%s cannot be made"
//     Clipper->SetHandle(Wnd);              // blits onto a surface holding it clip to Wnd
//     Surface->SetClipper(Clipper);
#pragma once

#include <flipbook/platform/directx/DDraw.h>
#include <flipbook/support/DirectX.h>

namespace DXDraws {

class TDirectDraw;

class TDirectDrawClipper : public DXClass::TDirectX {
public:
    explicit TDirectDrawClipper(TDirectDraw* ADDraw);
    ~TDirectDrawClipper() override;

    const char* ClassName() const override { return "TDirectDrawClipper"; }

    TDirectDraw* DDraw() const { return FDDraw; }

    // Write-only property Handle: clip to the visible region of Wnd.
    void SetHandle(Win::HWND Wnd);

    DirectX::IDirectDrawClipper* ClipperInterfaceOrNil() const { return FClipperInterface.Get(); }
    static DirectX::IDirectDrawClipper* ClipperInterfaceOrNil(const TDirectDrawClipper* Clipper);
    // Raises EDirectDrawClipperError "%s not made" when there is no clipper.
    DirectX::IDirectDrawClipper* ClipperInterface() const;

private:
    TDirectDraw* FDDraw;
    DirectX::ComPtr<DirectX::IDirectDrawClipper> FClipperInterface;
};

} // namespace DXDraws
