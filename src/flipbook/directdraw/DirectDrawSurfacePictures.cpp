// Loading pictures into a TDirectDrawSurface and copying it out to a TDIB.
#include <flipbook/directdraw/DirectDrawSurface.h>

#include <flipbook/bitmaps/DIB.h>
#include <flipbook/directdraw/DirectDraw.h>
#include <flipbook/platform/windows/Gdi.h>

#include <memory>

namespace DXDraws {

void TDirectDrawSurface::CopyGraphic(Vcl::TGraphic* Graphic) {
    // No graphic to copy is taken as no picture at all: the surface is released.
    if (Graphic == nullptr) {
        SetSurfaceInterface(nullptr);
        return;
    }
    CopyGraphicRect(Graphic, 0, 0, Win::Bounds(0, 0, Graphic->Width(), Graphic->Height()));
}

// Resizes the surface to AWidth by AHeight, where a 0 stands for the matching side of SrcRect,
// then picks a way to draw: a straight stretch from a TDIB, a shifted draw when no scaling is
// needed, or a detour through a temporary TDIB.
void TDirectDrawSurface::CopyGraphicRect(Vcl::TGraphic* Graphic, int32_t AWidth, int32_t AHeight,
                                         const Win::TRect& SrcRect) {
    if (AWidth == 0) AWidth = SrcRect.Width();
    if (AHeight == 0) AHeight = SrcRect.Height();
    SetSize(AWidth, AHeight);

    if (auto* Source = dynamic_cast<DIB::TDIB*>(Graphic)) {
        Win::StretchBlt(Canvas()->Handle(), 0, 0, AWidth, AHeight, Source->Canvas()->Handle(),
                        SrcRect.Left, SrcRect.Top, SrcRect.Width(), SrcRect.Height(), Win::SRCCOPY);
        // DirectDraw keeps a surface locked while its device context is out, so each branch gives
        // the context back as soon as it has drawn.
        Canvas()->Release();
    } else if (AWidth == SrcRect.Width() && AHeight == SrcRect.Height()) {
        // The whole graphic is drawn shifted, so that the corner of SrcRect lands on 0, 0: with
        // Left at 16 it starts at -16.
        Canvas()->Draw(-SrcRect.Left, -SrcRect.Top, Graphic);
        Canvas()->Release();
    } else {
        // StretchDraw takes a whole graphic, so the wanted part is first cut out unscaled into a
        // 24-bit TDIB of its own.
        auto Temp = std::make_unique<DIB::TDIB>();
        Temp->SetSize(SrcRect.Width(), SrcRect.Height(), 24);
        Temp->Canvas()->Draw(-SrcRect.Left, -SrcRect.Top, Graphic);
        Canvas()->StretchDraw(Win::Bounds(0, 0, AWidth, AHeight), Temp.get());
        Canvas()->Release();
    }
}

void TDirectDrawSurface::Assign(Vcl::TPersistent* Source) {
    if (Source == nullptr) {
        SetSurfaceInterface(nullptr);
    } else if (auto* Graphic = dynamic_cast<Vcl::TGraphic*>(Source)) {
        CopyGraphic(Graphic);
    } else if (auto* Picture = dynamic_cast<Vcl::TPicture*>(Source)) {
        CopyGraphic(Picture->Graphic()); // an empty picture releases the surface
    } else if (auto* Other = dynamic_cast<TDirectDrawSurface*>(Source)) {
        if (Other->SurfaceInterfaceOrNil() == nullptr) {
            SetSurfaceInterface(nullptr);
            return;
        }
        // DuplicateSurface makes a second surface object over the same pixel memory, so later
        // drawing on either shows in both. If it fails, this surface keeps what it had, and the
        // error is found in FDDraw's result code.
        DirectX::ComPtr<DirectX::IDirectDrawSurface> Dup;
        FDDraw->SetResultCode(FDDraw->DDInterface()->DuplicateSurface(
            Other->SurfaceInterfaceOrNil(), Dup.ReleaseAndGetAddressOf()));
        if (FDDraw->ResultCode() == 0) SetSurfaceInterface(Dup.Get());
    } else {
        TDirectX::Assign(Source);
    }
}

void TDirectDrawSurface::AssignTo(Vcl::TPersistent* Dest) {
    auto* Target = dynamic_cast<DIB::TDIB*>(Dest);
    if (Target == nullptr) {
        TDirectX::AssignTo(Dest);
        return;
    }
    Target->SetSize(Width(), Height(), 24);
    Target->Canvas()->CopyRect(Win::Rect(0, 0, Target->Width(), Target->Height()), Canvas(),
                               ClientRect());
    Canvas()->Release();
}

} // namespace DXDraws
