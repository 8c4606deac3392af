// The display control's surface size: what it reports, how it is set, and how it follows the
// control's own size.
#include <flipbook/directdraw/DXDraw.h>

#include <flipbook/directdraw/DXDrawDriver.h>
#include <flipbook/directdraw/DirectDrawSurface.h>

namespace DXDraws {

int32_t TCustomDXDraw::SurfaceWidth() const {
    return TDirectDrawSurface::SurfaceInterfaceOrNil(FSurface) != nullptr ? FSurface->Width()
                                                                          : FSurfaceWidth;
}

int32_t TCustomDXDraw::SurfaceHeight() const {
    return TDirectDrawSurface::SurfaceInterfaceOrNil(FSurface) != nullptr ? FSurface->Height()
                                                                          : FSurfaceHeight;
}

void TCustomDXDraw::SetSurfaceWidth(int32_t Value) {
    if (ComponentState().Contains(Vcl::csLoading) || ComponentState().Contains(Vcl::csReading))
        FSurfaceWidth = Value;
    else
        SetSize(Value, SurfaceHeight());
}

void TCustomDXDraw::SetSurfaceHeight(int32_t Value) {
    if (ComponentState().Contains(Vcl::csLoading) || ComponentState().Contains(Vcl::csReading))
        FSurfaceHeight = Value;
    else
        SetSize(SurfaceWidth(), Value);
}

void TCustomDXDraw::SetSize(int32_t AWidth, int32_t AHeight) {
    if ((AWidth == SurfaceWidth() && AHeight == SurfaceHeight()) || FBusy) return;
    if (FInitialized) {
        bool Resized;
        try {
            Resized = FDriverObject->SetSize(AWidth, AHeight);
        } catch (...) {
            Finalize();
            throw;
        }
        if (!Resized) return;
    } else {
        FSurfaceWidth = AWidth;
        FSurfaceHeight = AHeight;
    }
    Notify(dnSurfaceSize);
}

void TCustomDXDraw::SetAutoSize(bool Value) {
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    if (FAutoSize) SetSize(Width(), Height());
}

void TCustomDXDraw::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
    Vcl::TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FAutoSize && !FBusy) SetSize(AWidth, AHeight);
}

void TCustomDXDraw::Loaded() {
    Vcl::TCustomControl::Loaded();
    if (FAutoSize) {
        FSurfaceWidth = Width();
        FSurfaceHeight = Height();
    }
    Notify(dnSurfaceSize);
    // Without a form among the parents there is no first showing to wait for; Initialize then
    // reports that no form was found.
    if (FAutoInitialize && !ComponentState().Contains(Vcl::csDesigning) && FFormHook == nullptr)
        Initialize();
}

} // namespace DXDraws
