// TDirectDrawSurfaceCanvas: the GDI canvas over a surface's device context. The DC is taken when
// the canvas first needs a handle and given back by Release.
#pragma once

#include <flipbook/platform/vcl/Graphics.h>
#include <flipbook/platform/types/WinTypes.h>

namespace DXDraws {

class TDirectDrawSurface;

class TDirectDrawSurfaceCanvas : public Vcl::TCanvas {
public:
    explicit TDirectDrawSurfaceCanvas(TDirectDrawSurface* ASurface);
    ~TDirectDrawSurfaceCanvas() override;

    const char* ClassName() const override { return "TDirectDrawSurfaceCanvas"; }

    // Gives the surface's DC back; a later drawing call takes a new one.
    void Release();
    // True between the drawing call that took the DC and Release.
    bool HoldsDC() const;

protected:
    void CreateHandle() override;

private:
    Win::HDC FDC = nullptr;
    TDirectDrawSurface* FSurface;
};

} // namespace DXDraws
