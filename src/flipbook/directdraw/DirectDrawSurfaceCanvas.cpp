/*
 * Lends a surface's GDI device context to a canvas. CreateHandle fetches it and keeps it in FDC if
 * GetDC succeeds. Release hands it back, and the destructor goes through Release before it clears
 * the surface's FCanvas.
 */
#include <flipbook/directdraw/DirectDrawSurfaceCanvas.h>

#include <flipbook/directdraw/DirectDrawSurface.h>

namespace DXDraws {

TDirectDrawSurfaceCanvas::TDirectDrawSurfaceCanvas(TDirectDrawSurface* ASurface)
    : FSurface(ASurface) {}

TDirectDrawSurfaceCanvas::~TDirectDrawSurfaceCanvas() {
    Release();
    FSurface->FCanvas = nullptr;
}

void TDirectDrawSurfaceCanvas::CreateHandle() {
    // The strict accessor: drawing on the canvas of an empty surface raises "%s not made".
    Win::HDC DC = nullptr;
    FSurface->SetResultCode(FSurface->SurfaceInterface()->GetDC(&DC));
    if (FSurface->ResultCode() != 0) return;
    FDC = DC;
    SetHandle(FDC);
}

bool TDirectDrawSurfaceCanvas::HoldsDC() const {
    return FDC != nullptr;
}

void TDirectDrawSurfaceCanvas::Release() {
    if (!FSurface->SurfaceInterfaceOrNil() || FDC == nullptr) return;
    // The canvas drops the handle before the context goes back to the surface.
    SetHandle(nullptr);
    FSurface->SurfaceInterfaceOrNil()->ReleaseDC(FDC);
    FDC = nullptr;
}

} // namespace DXDraws
