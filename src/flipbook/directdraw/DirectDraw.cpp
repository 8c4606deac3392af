/*
 * Opens a DirectDraw device and owns what is made from it. MakeDevice obtains the interfaces and
 * reads the capabilities; the clipper, palette and surface wrappers enter themselves in this
 * object's lists when constructed and leave them when destroyed. Wrappers still listed when the
 * device goes are deleted with it, so they must live on the heap, and pointers to them held
 * elsewhere are dangling afterwards.
 */
#include <flipbook/directdraw/DirectDraw.h>

#include <flipbook/support/DXConsts.h>
#include <flipbook/directdraw/DirectDrawClipper.h>
#include <flipbook/directdraw/DirectDrawPalette.h>
#include <flipbook/directdraw/DirectDrawSurface.h>

namespace DXDraws {

namespace {

[[noreturn]] void RaiseCannotInitialize() {
    throw EDirectDrawError(Vcl::Format(DXConsts::LoadStr(DXConsts::SCannotBeInitialized),
                                       {DXConsts::LoadStr(DXConsts::SDirectDraw)}));
}

[[noreturn]] void RaiseNotMade(const char* InterfaceName) {
    throw EDirectDrawError(Vcl::Format(DXConsts::LoadStr(DXConsts::SNotMade), {InterfaceName}));
}

} // namespace

TDirectDraw::TDirectDraw(const DirectX::GUID* GUID) : TDirectDraw(GUID, true) {}

TDirectDraw::TDirectDraw(const DirectX::GUID* GUID, bool DirectX7Mode) {
    // The lists are members and the interfaces counted references: when MakeDevice raises, they
    // are released by the unwinding of this half-made object.
    MakeDevice(GUID, DirectX7Mode);
}

void TDirectDraw::MakeDevice(const DirectX::GUID* GUID, bool DirectX7Mode) {
    if (DirectX7Mode) {
        auto CreateEx = Win::ProcAs<DirectX::LPDIRECTDRAWCREATEEX>(
            DXClass::LoadDXProc("DDraw.dll", "DirectDrawCreateEx"));
        // DirectDrawCreateEx hands the interface back as an untyped pointer, hence the void* and
        // the cast below.
        void* Device = nullptr;
        if (CreateEx(GUID, &Device, DirectX::IID_IDirectDraw7, nullptr) != 0)
            RaiseCannotInitialize();
        // Attach takes over the reference the creation call already counted; an assignment would
        // count a second one and the device would never be freed.
        FDD7Interface.Attach(static_cast<DirectX::IDirectDraw7*>(Device));
        // The older interfaces are views of the same device. The wrappers create their objects
        // through IDirectDraw, so it is needed in this mode too.
        if (FDD7Interface->QueryInterface(DirectX::IID_IDirectDraw,
                                          FDDInterface.ReleaseAndGetAddressOfVoid()) != 0 ||
            FDD7Interface->QueryInterface(DirectX::IID_IDirectDraw4,
                                          FDD4Interface.ReleaseAndGetAddressOfVoid()) != 0)
            throw EDirectDrawError(DXConsts::LoadStr(DXConsts::SRequiresDirectX7));
    } else {
        // On this path FDD7Interface stays empty: DD7Interface raises, and surfaces skip their
        // query for IDirectDrawSurface7.
        auto Create = Win::ProcAs<DirectX::LPDIRECTDRAWCREATE>(
            DXClass::LoadDXProc("DDraw.dll", "DirectDrawCreate"));
        if (Create(GUID, FDDInterface.ReleaseAndGetAddressOf(), nullptr) != 0)
            RaiseCannotInitialize();
        if (FDDInterface->QueryInterface(DirectX::IID_IDirectDraw4,
                                         FDD4Interface.ReleaseAndGetAddressOfVoid()) != 0)
            throw EDirectDrawError(DXConsts::LoadStr(DXConsts::SRequiresDirectX6));
    }
    // GetCaps reads dwSize to learn which version of the structure it is given, so both sizes are
    // set before the call.
    FDriverCaps.dwSize = sizeof(DirectX::DDCAPS);
    FHELCaps.dwSize = sizeof(DirectX::DDCAPS);
    FDDInterface->GetCaps(&FDriverCaps, &FHELCaps);
}

TDirectDraw::~TDirectDraw() {
    // The wrappers' destructors reach back into this object's lists, so they run while the object
    // is still whole.
    FreeWrappers();
    // Then IDirectDraw, IDirectDraw4 and IDirectDraw7, in that order.
    FDDInterface.Reset();
    FDD4Interface.Reset();
    FDD7Interface.Reset();
}

void TDirectDraw::FreeWrappers() {
    // Last made first; each destructor takes its object out of the list.
    while (FSurfaces.Count() > 0)
        delete Surfaces(FSurfaces.Count() - 1);
    // Count is read anew on each pass because the delete has shortened the list: with three
    // palettes, indices 2, 1 and 0 go in turn.
    while (FPalettes.Count() > 0)
        delete Palettes(FPalettes.Count() - 1);
    while (FClippers.Count() > 0)
        delete Clippers(FClippers.Count() - 1);
}

DirectX::IDirectDraw* TDirectDraw::DDInterfaceOrNil(const TDirectDraw* DDraw) {
    return DDraw != nullptr ? DDraw->DDInterfaceOrNil() : nullptr;
}

DirectX::IDirectDraw7* TDirectDraw::DD7InterfaceOrNil(const TDirectDraw* DDraw) {
    return DDraw != nullptr ? DDraw->DD7InterfaceOrNil() : nullptr;
}

// Raises when the interface is missing, whereas the static DDInterfaceOrNil answers null, even for
// a null device.
DirectX::IDirectDraw* TDirectDraw::DDInterface() const {
    if (!FDDInterface) RaiseNotMade("IDirectDraw");
    return FDDInterface.Get();
}

DirectX::IDirectDraw7* TDirectDraw::DD7Interface() const {
    if (!FDD7Interface) RaiseNotMade("IDirectDraw7");
    return FDD7Interface.Get();
}

// The cast is unchecked, so FClippers must hold nothing but TDirectDrawClipper objects; the same
// goes for the two lists below.
TDirectDrawClipper* TDirectDraw::Clippers(int32_t Index) const {
    return static_cast<TDirectDrawClipper*>(FClippers.Items(Index));
}

TDirectDrawPalette* TDirectDraw::Palettes(int32_t Index) const {
    return static_cast<TDirectDrawPalette*>(FPalettes.Items(Index));
}

TDirectDrawSurface* TDirectDraw::Surfaces(int32_t Index) const {
    return static_cast<TDirectDrawSurface*>(FSurfaces.Items(Index));
}

} // namespace DXDraws
