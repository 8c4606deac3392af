/*
 * Wraps a DirectDraw clipper, which limits blits to the visible part of a window. The constructor
 * makes the interface at once or raises, and the device, which lists the wrapper, must outlive it.
 */
#include <flipbook/directdraw/DirectDrawClipper.h>

#include <flipbook/support/DXConsts.h>
#include <flipbook/directdraw/DirectDraw.h>

namespace DXDraws {

TDirectDrawClipper::TDirectDrawClipper(TDirectDraw* ADDraw) : FDDraw(ADDraw) {
    FDDraw->FClippers.Add(this);
    // No destructor runs for an object whose constructor raises, so the entry just added has to be
    // taken out by hand.
    try {
        FDDraw->SetResultCode(FDDraw->DDInterface()->CreateClipper(
            0, FClipperInterface.ReleaseAndGetAddressOf(), nullptr));
        if (FDDraw->ResultCode() != 0)
            throw EDirectDrawClipperError(Vcl::Format(DXConsts::LoadStr(DXConsts::SCannotBeMade),
                                                      {DXConsts::LoadStr(DXConsts::SClipper)}));
    } catch (...) {
        // The half-made object leaves the device's list before the error goes on.
        FDDraw->FClippers.Remove(this);
        throw;
    }
}

TDirectDrawClipper::~TDirectDrawClipper() {
    FDDraw->FClippers.Remove(this);
    FClipperInterface.Reset();
}

// Can be called again with a new handle when the window is re-created; the surfaces keep the same
// clipper.
void TDirectDrawClipper::SetHandle(Win::HWND Wnd) {
    SetResultCode(ClipperInterface()->SetHWnd(0, Wnd));
}

DirectX::IDirectDrawClipper*
TDirectDrawClipper::ClipperInterfaceOrNil(const TDirectDrawClipper* Clipper) {
    return Clipper != nullptr ? Clipper->ClipperInterfaceOrNil() : nullptr;
}

DirectX::IDirectDrawClipper* TDirectDrawClipper::ClipperInterface() const {
    if (!FClipperInterface)
        throw EDirectDrawClipperError(
            Vcl::Format(DXConsts::LoadStr(DXConsts::SNotMade), {"IDirectDrawClipper"}));
    return FClipperInterface.Get();
}

} // namespace DXDraws
