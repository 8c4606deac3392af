/*
 * Runs the life of a DirectDraw drawing control: Initialize picks a flipping or blitting driver,
 * sets the cooperative level and display mode, lets the driver make the surfaces and then
 * announces them, and Finalize undoes this in reverse. Flip and Restore work only between the two.
 * FInitialized, FBusy and FFinalizePending are the shared state that decides which calls go
 * through, so handlers that call back into the control are turned away while it is changing. A
 * lost surface is noticed in ReadyToDraw, which goes through Restore before drawing goes on.
 */
#include <flipbook/directdraw/DXDraw.h>

#include <flipbook/support/DXConsts.h>
#include <flipbook/directdraw/DXDrawDriver.h>
#include <flipbook/directdraw/DirectDraw.h>
#include <flipbook/directdraw/DirectDrawSurface.h>
#include <flipbook/directdraw/Finally.h>
#include <flipbook/platform/host/Warnings.h>
#include <flipbook/platform/windows/Windows.h>
#include <flipbook/support/ControlSubClass.h>

#include <exception>

namespace DXDraws {

namespace {

// The control's name in messages; its class for one made in code without a name.
std::string NameForMessages(const TCustomDXDraw& DXDraw) {
    return DXDraw.Name().empty() ? std::string(DXDraw.ClassName()) : DXDraw.Name();
}

} // namespace

// AutoInitialize and AutoSize start True by their initialisers.
TCustomDXDraw::TCustomDXDraw(Vcl::TComponent* AOwner) : Vcl::TCustomControl(AOwner) {
    FDisplay = std::make_unique<TDXDrawDisplay>(this);
    SetOptions({doAllowReboot, doWaitVBlank, doCenter, doDirectX7Mode, doHardware, doSelectDriver});

    // The colour tables start as the screen's current 256 system colours, so there is a usable
    // palette before the application sets its own.
    DIB::TPaletteEntries SystemPalette{};
    Win::HDC DC = Win::GetDC(nullptr);
    Win::GetSystemPaletteEntries(DC, 0, 256, SystemPalette.data());
    Win::ReleaseDC(nullptr, DC);
    DIB::PaletteEntriesToRGBQuads(SystemPalette, ColorTable);
    FallbackColorTable = ColorTable;

    // Through SetBounds, so that the surface size follows (100 x 0, then 100 x 100).
    SetWidth(100);
    SetHeight(100);
    SetParentColor(false);
    SetColor(Vcl::clBtnFace);
}

TCustomDXDraw::~TCustomDXDraw() {
    // A destructor cannot pass exceptions on: what the handlers raise while the control goes is
    // dropped, after every teardown step has run.
    try {
        Finalize();
    } catch (...) {
    }
    try {
        Notify(dnDestroying);
    } catch (...) {
    }
    // The display object goes after Finalize, which still calls ClearModes on it.
    FDisplay.reset();
    FFormHook.reset();
}

void TCustomDXDraw::Initialize() {
    FInitializeEntered = true;
    // Initializing twice is allowed: the earlier state is torn down first, and on a control never
    // initialized this returns at once.
    Finalize();
    if (FParentForm == nullptr) throw EDXDrawError(DXConsts::LoadStr(DXConsts::SFormNotFound));

    try {
        // Runs before the driver is chosen and while FInitialized is still false, so options a
        // handler sets here take full effect in the choices below.
        DoInitializing();
        FBusy = true;
        TFinally NotBusy([this] { FBusy = false; });
        // Set only after DoInitializing: if that handler raises, nothing has been built and the
        // Finalize in the catch block does nothing. From here on a failure gets the whole
        // teardown.
        FFinalizePending = true;
        Notify(dnInitializing);
        if (FEffectiveOptions.Contains(doFlip))
            FDriverObject = std::make_unique<TDXDrawDriverFlip>(this);
        else
            FDriverObject = std::make_unique<TDXDrawDriverBlt>(this);
        // Comes before the mode change, because DirectDraw changes the display mode only for a
        // window that holds the exclusive level.
        ApplyCooperativeLevel();
        if (FEffectiveOptions.Contains(doFullScreen) &&
            !FDisplay->ChangeDisplayMode(FDisplay->Width(), FDisplay->Height(),
                                         FDisplay->BitCount()))
            throw EDXDrawError(
                Vcl::Format(DXConsts::LoadStr(DXConsts::SDisplayModeCannotChange),
                            {FDisplay->Width(), FDisplay->Height(), FDisplay->BitCount()}));
        // Must precede the driver's Initialize, so that an automatically sized surface takes the
        // control's present size.
        if (FAutoSize) {
            FSurfaceWidth = Width();
            FSurfaceHeight = Height();
        }
        FDriverObject->Initialize();
    } catch (...) {
        // FBusy has already been reset by NotBusy as the try block was left; Finalize sets it
        // again for its own run.
        Finalize();
        throw;
    }

    FInitialized = true;
    {
        // Counts the nesting of this announcement sequence; SequenceDone lowers it again even when
        // a handler raises.
        ++FNotifySequenceCount;
        TFinally SequenceDone([this] { --FNotifySequenceCount; });
        Notify(dnSurfaceSize);
        Notify(dnInitialize);
        // Set before the handler is called, so an OnInitialize that raises halfway is still paired
        // with OnFinalize later. FInitializeSurfaceFired follows the same rule.
        FInitializeFired = true;
        DoInitialize();
        Notify(dnInitializeSurface);
        FInitializeSurfaceFired = true;
        DoInitializeSurface();
    }
    // Loads the palettes and fires the restore handlers, so an application can fill its surfaces
    // in one place for both the first start and a later loss.
    Restore();
}

void TCustomDXDraw::Finalize() {
    if (!FFinalizePending) return;
    // The next initialisation starts from the last real size.
    FSurfaceWidth = SurfaceWidth();
    FSurfaceHeight = SurfaceHeight();
    FDisplay->ClearModes();
    // Flip, ReadyToDraw and Restore return early from here on, so handlers cannot draw through
    // them during teardown.
    FBusy = true;

    // Every step runs whatever the handlers raise; the first exception goes on afterwards.
    std::exception_ptr Raised;
    auto Step = [&Raised](auto&& Action) {
        try {
            Action();
        } catch (...) {
            if (!Raised) Raised = std::current_exception();
        }
    };
    Step([this] {
        // Only a surface that was announced is taken back, and the flag falls before the call so
        // the handler does not run twice for one initialisation.
        if (FInitializeSurfaceFired) {
            FInitializeSurfaceFired = false;
            DoFinalizeSurface();
        }
    });
    Step([this] { Notify(dnFinalizeSurface); });
    Step([this] {
        if (FInitializeFired) {
            FInitializeFired = false;
            DoFinalize();
        }
    });
    Step([this] { Notify(dnFinalize); });

    FFinalizePending = false;
    // Has to be false before SetOptions, which then recomputes the effective options from the
    // request as for a fresh start. The driver goes last, after the handlers have run.
    FInitialized = false;
    SetOptions(FOptions);
    FDriverObject.reset();
    FBusy = false;
    if (Raised) std::rethrow_exception(Raised);
}

void TCustomDXDraw::Flip() {
    if (!FInitialized || FBusy || !ReadyToDraw()) return;
    // The flip is still passed to the driver; the counter rises each time, while the warning is
    // keyed to appear once.
    if (FSurface->CanvasHeld()) {
        ++FHeldCanvasFlips;
        Host::WarnOnce("Flip/held canvas",
                       Vcl::Format("Flip: the back surface's canvas of %s is still held, so the "
                                   "frame is not shown; call Canvas()->Release() before Flip",
                                   {NameForMessages(*this)}));
    }
    FDriverObject->Flip();
}

TDirectDrawSurface& TCustomDXDraw::Require(TDirectDrawSurface* Value, const char* What) const {
    // Turns a null surface into an exception naming the control and member, such as
    // "DXDraw1.Surface", instead of a null dereference in the caller.
    if (Value == nullptr)
        throw EDXDrawNotInitialized(
            Vcl::Format("%s.%s is not initialized yet: draw from OnInitialize or after Initialize",
                        {NameForMessages(*this), What}));
    return *Value;
}

TDirectDrawSurface& TCustomDXDraw::CheckedSurface() const {
    return Require(FSurface, "Surface");
}

TDirectDrawSurface& TCustomDXDraw::CheckedPrimary() const {
    return Require(FPrimary, "Primary");
}

bool TCustomDXDraw::ReadyToDraw() {
    if (!FInitialized || FBusy || TDirectDrawSurface::SurfaceInterfaceOrNil(FPrimary) == nullptr)
        return false;
    Win::HRESULT PrimaryState = FPrimary->SurfaceInterface()->IsLost();
    Win::HRESULT SurfaceState = FSurface->SurfaceInterface()->IsLost();
    // Only loss counts; any other answer is taken as "not lost".
    if (PrimaryState != DirectX::DDERR_SURFACELOST && SurfaceState != DirectX::DDERR_SURFACELOST)
        return true;
    Restore();
    // A restore handler may have finalised the control.
    if (!FInitialized) return false;
    // Asked again because restoring can fail. This time only DD_OK counts, stricter than the first
    // test, where any answer but loss was accepted.
    PrimaryState = FPrimary->SurfaceInterface()->IsLost();
    SurfaceState = FSurface->SurfaceInterface()->IsLost();
    return PrimaryState == DirectX::DD_OK && SurfaceState == DirectX::DD_OK;
}

void TCustomDXDraw::Restore() {
    if (!FInitialized || FBusy) return;
    // Keeps a restore handler that calls Flip or ReadyToDraw from starting another restore inside
    // this one.
    FBusy = true;
    TFinally NotBusy([this] { FBusy = false; });
    // When the driver cannot bring the surfaces back, palettes and handlers are left alone; a
    // later ReadyToDraw tries again.
    if (!FDriverObject->Restore()) return;
    FPrimary->SetPalette(FPalette);
    FSurface->SetPalette(FPalette);
    // The fallback colours are in force while the handlers run. ColorTable is read only
    // afterwards, so a handler may load new colours into it and have them applied.
    ApplyColorTable(FallbackColorTable);
    Notify(dnRestoreSurface);
    DoRestoreSurface();
    ApplyColorTable(ColorTable);
}

void TCustomDXDraw::SetOptions(TDXDrawOptions Value) {
    FOptions = Value;
    // FOptions keeps the request as given, while FEffectiveOptions holds what is in force. Once
    // initialized, the new value is merged with the current effective set rather than replacing it
    // outright.
    FEffectiveOptions = FInitialized ? EffectiveOptionsWhileInitialized(FEffectiveOptions, Value)
                                     : EffectiveOptionsBeforeInitialize(Value);
}

void TCustomDXDraw::SetDriver(const DirectX::GUID* Value) {
    // DirectDraw's special driver values are small integers, never addresses of a GUID: only a
    // readable pointer is copied.
    if (Win::IsBadHugeReadPtr(Value, sizeof(DirectX::GUID)) == 0) {
        // FDriver then points at the control's own copy, so the caller's GUID need not outlive
        // this call.
        FDriverGUID = *Value;
        FDriver = &FDriverGUID;
    } else {
        FDriver = Value;
    }
}

void TCustomDXDraw::ApplyCooperativeLevel() {
    // The form's window is used when there is one, since exclusive mode needs a top-level window.
    // The three optional full-screen flags have no effect in a window.
    Win::HWND Window = FParentForm != nullptr ? FParentForm->Handle() : Handle();
    Win::DWORD Flags = DirectX::DDSCL_NORMAL;
    if (FEffectiveOptions.Contains(doFullScreen)) {
        Flags = DirectX::DDSCL_EXCLUSIVE | DirectX::DDSCL_FULLSCREEN | DirectX::DDSCL_ALLOWMODEX;
        if (FEffectiveOptions.Contains(doNoWindowChange)) Flags |= DirectX::DDSCL_NOWINDOWCHANGES;
        if (FEffectiveOptions.Contains(doAllowReboot)) Flags |= DirectX::DDSCL_ALLOWREBOOT;
    }
    FDDraw->SetResultCode(FDDraw->DDInterface()->SetCooperativeLevel(Window, Flags));
}

// While the control is destroyed with its form, the form's handlers are not called: the
// program's class derived from the form is gone.
void TCustomDXDraw::DoFinalize() {
    if (FOnFinalize && !ComponentState().Contains(Vcl::csDestroying)) FOnFinalize(this);
}
void TCustomDXDraw::DoFinalizeSurface() {
    if (FOnFinalizeSurface && !ComponentState().Contains(Vcl::csDestroying))
        FOnFinalizeSurface(this);
}
void TCustomDXDraw::DoInitialize() {
    if (FOnInitialize) FOnInitialize(this);
}
void TCustomDXDraw::DoInitializeSurface() {
    if (FOnInitializeSurface) FOnInitializeSurface(this);
}
void TCustomDXDraw::DoInitializing() {
    if (FOnInitializing) FOnInitializing(this);
}
void TCustomDXDraw::DoRestoreSurface() {
    if (FOnRestoreSurface) FOnRestoreSurface(this);
}

} // namespace DXDraws
