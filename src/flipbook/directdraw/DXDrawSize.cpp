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

namespace {

// Division rounding toward minus infinity, so that points left of or above the frame map to
// negative coordinates one pixel at a time.
int64_t FloorDiv(int64_t A, int64_t B) {
    const int64_t Q = A / B;
    return (A % B != 0 && (A < 0) != (B < 0)) ? Q - 1 : Q;
}

// The pixel whose centre lies at pixel I's centre when Length pixels are spread over Across:
// the stretching blit's own sampling.
int32_t Scale(int32_t I, int32_t Length, int32_t Across) {
    return static_cast<int32_t>(FloorDiv((int64_t{I} * 2 + 1) * Across, int64_t{Length} * 2));
}

} // namespace

Win::TRect TCustomDXDraw::FrameRect() const {
    return TDXDrawDriverBlt::DestinationRect(Win::Point(0, 0), Width(), Height(), SurfaceWidth(),
                                             SurfaceHeight(), FEffectiveOptions.Contains(doStretch),
                                             FEffectiveOptions.Contains(doCenter));
}

Win::TPoint TCustomDXDraw::ClientToSurface(const Win::TPoint& P) const {
    const Win::TRect Frame = FrameRect();
    const int32_t FrameW = Frame.Right - Frame.Left, FrameH = Frame.Bottom - Frame.Top;
    if (FrameW <= 0 || FrameH <= 0) return Win::Point(0, 0);
    return Win::Point(Scale(P.X - Frame.Left, FrameW, SurfaceWidth()),
                      Scale(P.Y - Frame.Top, FrameH, SurfaceHeight()));
}

Win::TPoint TCustomDXDraw::SurfaceToClient(const Win::TPoint& P) const {
    const Win::TRect Frame = FrameRect();
    const int32_t SW = SurfaceWidth(), SH = SurfaceHeight();
    if (SW <= 0 || SH <= 0) return Win::Point(Frame.Left, Frame.Top);
    return Win::Point(Frame.Left + Scale(P.X, SW, Frame.Right - Frame.Left),
                      Frame.Top + Scale(P.Y, SH, Frame.Bottom - Frame.Top));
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
