#include <flipbook/directdraw/DXDrawDriver.h>

#include <flipbook/support/DXConsts.h>
#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/DirectDraw.h>
#include <flipbook/directdraw/DirectDrawClipper.h>
#include <flipbook/directdraw/DirectDrawPalette.h>
#include <flipbook/directdraw/DirectDrawSurface.h>

namespace DXDraws {

void TDXDrawDriverFlip::Initialize() {
    TDirectDraw* DDraw = FDXDraw->FDDraw;

    DirectX::DDSURFACEDESC PrimaryDesc{};
    PrimaryDesc.dwSize = 108;
    PrimaryDesc.dwFlags = DirectX::DDSD_CAPS | DirectX::DDSD_BACKBUFFERCOUNT;
    PrimaryDesc.dwBackBufferCount = 1;
    PrimaryDesc.ddsCaps.dwCaps =
        DirectX::DDSCAPS_PRIMARYSURFACE | DirectX::DDSCAPS_FLIP | DirectX::DDSCAPS_COMPLEX;
    if (FDXDraw->FEffectiveOptions.Contains(do3D))
        PrimaryDesc.ddsCaps.dwCaps |= DirectX::DDSCAPS_3DDEVICE;

    FDXDraw->FPrimary = new TDirectDrawSurface(DDraw);
    if (!FDXDraw->FPrimary->CreateSurface(PrimaryDesc))
        RaiseCannotBeMade(DXConsts::SPrimarySurface);

    // Without a back buffer the surface stays empty; the next lost-surface check then fails
    // loudly ("%s not made") instead of drawing nowhere.
    FDXDraw->FSurface = new TDirectDrawSurface(DDraw);
    DirectX::DDSCAPS BackBufferCaps{DirectX::DDSCAPS_BACKBUFFER};
    DirectX::ComPtr<DirectX::IDirectDrawSurface> BackBuffer;
    if (FDXDraw->FPrimary->SurfaceInterface()->GetAttachedSurface(
            &BackBufferCaps, BackBuffer.ReleaseAndGetAddressOf()) == DirectX::DD_OK)
        FDXDraw->FSurface->SetSurfaceInterface(BackBuffer.Get());

    FDXDraw->FEffectiveOptions.Exclude(doSystemMemory);
    if ((FDXDraw->FSurface->SurfaceDesc().ddsCaps.dwCaps & DirectX::DDSCAPS_SYSTEMMEMORY) != 0)
        FDXDraw->FEffectiveOptions.Include(doSystemMemory);

    // Not bound to a window here; the control binds it when its window is re-created.
    FDXDraw->FClipper = new TDirectDrawClipper(DDraw);

    Win::DWORD PaletteCaps = DirectX::DDPCAPS_8BIT;
    if (FDXDraw->FOptions.Contains(doAllowPalette256)) PaletteCaps |= DirectX::DDPCAPS_ALLOW256;
    CreatePalette(PaletteCaps);
    FDXDraw->FPrimary->SetPalette(FDXDraw->FPalette);
    FDXDraw->FSurface->SetPalette(FDXDraw->FPalette);

    if (FDXDraw->FEffectiveOptions.Contains(do3D)) Initialize3D();
}

void TDXDrawDriverFlip::Flip() {
    TDirectDrawSurface* Primary = FDXDraw->FPrimary;
    // Only the active form flips; otherwise the frame is skipped and counts as done.
    if (FDXDraw->FParentForm != nullptr && FDXDraw->FParentForm->Active())
        Primary->SetResultCode(Primary->SurfaceInterface()->Flip(nullptr, DirectX::DDFLIP_WAIT));
    else
        Primary->SetResultCode(DirectX::DD_OK);
}

} // namespace DXDraws
