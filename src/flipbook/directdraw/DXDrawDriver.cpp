/*
 * Creates the DirectDraw device for a presentation driver and tears down the surfaces, clipper and
 * palette that the driver puts into the control's fields. The constructor settles the driver and
 * makes the device, and the destructor runs Finalize before deleting it, since those objects were
 * made from it.
 */
#include <flipbook/directdraw/DXDrawDriver.h>

#include <flipbook/support/DXConsts.h>
#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/DirectDraw.h>
#include <flipbook/directdraw/DirectDrawClipper.h>
#include <flipbook/directdraw/DirectDrawPalette.h>
#include <flipbook/directdraw/DirectDrawSurface.h>

namespace DXDraws {

namespace {

// Deleting null does nothing, so teardown also works after an Initialize that stopped halfway.
template <class T> void FreeAndNil(T*& Object) {
    delete Object;
    Object = nullptr;
}

} // namespace

TDXDrawDriver::TDXDrawDriver(TCustomDXDraw* ADXDraw) : FDXDraw(ADXDraw) {
    // The tests read what was asked for, not what is in effect.
    TDXDrawOptions Options = FDXDraw->FOptions;
    bool SelectedDriver = Options.Contains(doFullScreen) && Options.Contains(doHardware) &&
                          !Options.Contains(doSystemMemory);
    if (Options.Contains(doFullScreen) && Options.Contains(do3D) && Options.Contains(doHardware) &&
        !Options.Contains(doSystemMemory))
        SelectDriver3D(Options.Contains(doSelectDriver), !FDXDraw->FDisplay->FixedBitCount());
    // Driver() is read only now because SelectDriver3D may just have changed it. Null stands for
    // the primary display driver.
    FDXDraw->FDDraw = new TDirectDraw(SelectedDriver ? FDXDraw->Driver() : nullptr,
                                      Options.Contains(doDirectX7Mode));
}

TDXDrawDriver::~TDXDrawDriver() {
    Finalize();
    FreeAndNil(FDXDraw->FDDraw);
}

void TDXDrawDriver::Finalize() {
    Finalize3D();
    FreeAndNil(FDXDraw->FClipper);
    FreeAndNil(FDXDraw->FPalette);
    FreeAndNil(FDXDraw->FSurface);
    FreeAndNil(FDXDraw->FPrimary);
    FinalizeRetainedModeRoots();
}

bool TDXDrawDriver::SetSize(int32_t, int32_t) {
    return false;
}

bool TDXDrawDriver::Restore() {
    // The first failure ends the call before anything is drawn. Restoring brings back a surface's
    // memory but not its pixels, hence the two fills.
    if (!TDirectDrawSurface::Restore(FDXDraw->FPrimary)) return false;
    if (!TDirectDrawSurface::Restore(FDXDraw->FSurface)) return false;
    FDXDraw->FPrimary->Fill(0);
    FDXDraw->FSurface->Fill(0);
    return true;
}

void TDXDrawDriver::CreatePalette(Win::DWORD Caps) {
    DIB::TPaletteEntries Entries;
    MakePaletteEntries(FDXDraw->ColorTable, FDXDraw->FEffectiveOptions.Contains(doAllowPalette256),
                       Entries);
    // Stored in the control before the palette is created, so Finalize can free it if creation
    // throws.
    FDXDraw->FPalette = new TDirectDrawPalette(FDXDraw->FDDraw);
    FDXDraw->FPalette->CreatePalette(Caps, Entries.data());
}

void TDXDrawDriver::RaiseCannotBeMade(int32_t ObjectNameId) {
    throw EDXDrawError(
        Vcl::Format(DXConsts::LoadStr(DXConsts::SCannotBeMade), {DXConsts::LoadStr(ObjectNameId)}));
}

} // namespace DXDraws
