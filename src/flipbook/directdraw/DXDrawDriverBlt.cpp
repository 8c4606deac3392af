/*
 * Shows frames by copying an off-screen back surface onto the primary surface, clipped to the
 * control's window. Initialize makes the primary surface, clipper and palette once and ends with
 * CreateBackSurface. SetSize runs that last step again on its own, between the finalize and
 * initialize notifications, so a resize keeps the other objects. The effective options are updated
 * along the way to show where the back surface was placed.
 */
#include <flipbook/directdraw/DXDrawDriver.h>

#include <flipbook/support/DXConsts.h>
#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/DirectDraw.h>
#include <flipbook/directdraw/DirectDrawClipper.h>
#include <flipbook/directdraw/DirectDrawPalette.h>
#include <flipbook/directdraw/DirectDrawSurface.h>
#include <flipbook/directdraw/Finally.h>
#include <flipbook/platform/host/Backend.h>

#include <algorithm>

namespace DXDraws {

void TDXDrawDriverBlt::Initialize() {
    TDirectDraw* DDraw = FDXDraw->FDDraw;

    // The object goes into the control's field before creation is tried, so Finalize can free it
    // when RaiseCannotBeMade throws.
    FDXDraw->FPrimary = new TDirectDrawSurface(DDraw);
    DirectX::DDSURFACEDESC PrimaryDesc{};
    PrimaryDesc.dwSize = 108;
    PrimaryDesc.dwFlags = DirectX::DDSD_CAPS;
    PrimaryDesc.ddsCaps.dwCaps = DirectX::DDSCAPS_PRIMARYSURFACE;
    if (!FDXDraw->FPrimary->CreateSurface(PrimaryDesc))
        RaiseCannotBeMade(DXConsts::SPrimarySurface);

    // Only the wrapper is made here. CreateBackSurface gives it an interface and can replace that
    // later while FSurface stays the same object.
    FDXDraw->FSurface = new TDirectDrawSurface(DDraw);

    // Blits onto the primary stay inside the visible part of the control's own window.
    FDXDraw->FClipper = new TDirectDrawClipper(DDraw);
    FDXDraw->FClipper->SetHandle(FDXDraw->Handle());
    FDXDraw->FPrimary->SetClipper(FDXDraw->FClipper);

    Win::DWORD PaletteCaps = DirectX::DDPCAPS_8BIT | DirectX::DDPCAPS_INITIALIZE;
    if (FDXDraw->FEffectiveOptions.Contains(doAllowPalette256))
        PaletteCaps |= DirectX::DDPCAPS_ALLOW256;
    // Must come before CreateBackSurface, which sets this palette on the new surface.
    CreatePalette(PaletteCaps);
    FDXDraw->FPrimary->SetPalette(FDXDraw->FPalette);

    CreateBackSurface();
}

void TDXDrawDriverBlt::CreateBackSurface() {
    TDirectDrawSurface* Surface = FDXDraw->FSurface;
    // The previous surface is let go before the new one is requested, so the two needn't fit in
    // memory together.
    Surface->SetSurfaceInterface(nullptr);
    // Cleared here and set again below from the surface actually obtained. The request itself is
    // read from FOptions, so one fallback to system memory doesn't bind later resizes.
    FDXDraw->FEffectiveOptions.Exclude(doSystemMemory);

    DirectX::DDSURFACEDESC Desc{};
    Desc.dwSize = 108;
    Desc.dwFlags = DirectX::DDSD_CAPS | DirectX::DDSD_HEIGHT | DirectX::DDSD_WIDTH;
    // A control of zero width still gets a surface one pixel wide.
    Desc.dwWidth = static_cast<Win::DWORD>(std::max(FDXDraw->FSurfaceWidth, 1));
    Desc.dwHeight = static_cast<Win::DWORD>(std::max(FDXDraw->FSurfaceHeight, 1));
    Desc.ddsCaps.dwCaps = DirectX::DDSCAPS_OFFSCREENPLAIN;
    if (FDXDraw->FOptions.Contains(doSystemMemory))
        Desc.ddsCaps.dwCaps |= DirectX::DDSCAPS_SYSTEMMEMORY;
    if (FDXDraw->FEffectiveOptions.Contains(do3D)) Desc.ddsCaps.dwCaps |= DirectX::DDSCAPS_3DDEVICE;

    // DirectDraw prefers video memory; when that is full, system memory is the fallback.
    if (!Surface->CreateSurface(Desc)) {
        Desc.ddsCaps.dwCaps |= DirectX::DDSCAPS_SYSTEMMEMORY;
        if (!Surface->CreateSurface(Desc)) RaiseCannotBeMade(DXConsts::SSurface);
    }
    // Effective options tell where the back surface really lies.
    if ((Surface->SurfaceDesc().ddsCaps.dwCaps & DirectX::DDSCAPS_VIDEOMEMORY) == 0)
        FDXDraw->FEffectiveOptions.Include(doSystemMemory);

    // The palette belonged to the previous interface, so each new surface needs it set again.
    Surface->SetPalette(FDXDraw->FPalette);
    Surface->Fill(0);
    // The 3D objects are built on this surface, so they come last and are made anew after each
    // resize.
    if (FDXDraw->FEffectiveOptions.Contains(do3D)) Initialize3D();
}

Win::TRect TDXDrawDriverBlt::DestinationRect(const Win::TPoint& ClientOrigin, int32_t ControlWidth,
                                             int32_t ControlHeight, int32_t SurfaceWidth,
                                             int32_t SurfaceHeight, bool Stretch, bool Center) {
    if (Stretch) return Win::Bounds(ClientOrigin.X, ClientOrigin.Y, ControlWidth, ControlHeight);
    Win::TPoint P = ClientOrigin;
    if (Center) {
        // Truncating division: the offset is negative when the surface is the larger.
        P.X += (ControlWidth - SurfaceWidth) / 2;
        // A control 300 high with a surface 400 high gives -50, so equal parts are cut off above
        // and below. At 301 the difference is -99 and the offset -49.
        P.Y += (ControlHeight - SurfaceHeight) / 2;
    }
    return Win::Bounds(P.X, P.Y, SurfaceWidth, SurfaceHeight);
}

void TDXDrawDriverBlt::Flip() {
    TDirectDrawSurface* Surface = FDXDraw->FSurface;
    TDXDrawOptions Effective = FDXDraw->FEffectiveOptions;
    // The primary surface covers the whole screen, so the control's origin is converted to screen
    // coordinates first.
    Win::TRect DestRect =
        DestinationRect(FDXDraw->ClientToScreen(Win::Point(0, 0)), FDXDraw->Width(),
                        FDXDraw->Height(), Surface->Width(), Surface->Height(),
                        Effective.Contains(doStretch), Effective.Contains(doCenter));

    DirectX::DDBLTFX BltFX{};
    BltFX.dwSize = 100;
    // The source is the whole surface; when the destination has another size, the blit does the
    // scaling.
    Win::TRect SrcRect = Surface->ClientRect();
    FDXDraw->FPrimary->Blt(&DestRect, &SrcRect, DirectX::DDBLT_WAIT, BltFX, Surface);
    // The frame is on the screen: it is shown now, at the vertical blank when asked.
    Host::Backend().Present(Effective.Contains(doWaitVBlank) ? Host::TPresentTiming::AtVerticalBlank
                                                             : Host::TPresentTiming::Now);
}

bool TDXDrawDriverBlt::SetSize(int32_t AWidth, int32_t AHeight) {
    FDXDraw->FSurfaceWidth = std::max(AWidth, 1);
    FDXDraw->FSurfaceHeight = std::max(AHeight, 1);
    // While this count is above zero, AttachNotify leaves out dnRestoreSurface. The guard lowers
    // it again even if making the surface throws.
    ++FDXDraw->FNotifySequenceCount;
    TFinally SequenceDone([this] { --FDXDraw->FNotifySequenceCount; });
    // Unlike the control's Finalize, the notification goes out before the event here.
    FDXDraw->Notify(dnFinalizeSurface);
    if (FDXDraw->FInitializeSurfaceFired) {
        // Cleared before the event runs, so a callback detached by the handler isn't sent
        // dnFinalizeSurface a second time. It also stays false if CreateBackSurface throws.
        FDXDraw->FInitializeSurfaceFired = false;
        FDXDraw->DoFinalizeSurface();
    }
    CreateBackSurface();
    FDXDraw->Notify(dnInitializeSurface);
    // Set only after the registered callbacks have been told, so AttachNotify replays
    // dnInitializeSurface just to those that join afterwards.
    FDXDraw->FInitializeSurfaceFired = true;
    FDXDraw->DoInitializeSurface();
    return true;
}

} // namespace DXDraws
