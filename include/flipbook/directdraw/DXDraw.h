// The display control: a windowed control that owns a DirectDraw device, presents its back
// surface in its own area of the screen (or full screen by page flipping), keeps the surfaces
// alive across surface loss and tells registered components about every stage of its life.
//
// Usage:
//     auto* DXDraw = new DXDraws::TDXDraw(Form);        // on a form; initialises when first shown
//     DXDraw->SetParent(Form);
//     DXDraw->AttachNotify(DXDraws::TDXDrawNotifyProc(this, &TMine::DXDrawNotify));
//     DXDraw->CheckedSurface().FillColor(Vcl::clNavy);     // draw into the back surface ...
//     DXDraw->Flip();                                     // ... and present it
//
// The surfaces exist only while the control is initialised: AutoInitialize initialises it when
// the form is first shown, which is after the form's OnCreate. Draw from OnInitialize, a frame
// timer, or after Initialize; Surface() and Primary() are nil before (and after Finalize).
//
// AutoSize starts True: the surface then takes the control's size (when the form is read and
// whenever the control is resized) and a stored SurfaceWidth / SurfaceHeight is overwritten.
// For a fixed-size frame scaled to a resizable window, store AutoSize = False with
// Align = alClient and doStretch, and map the mouse with ClientToSurface.
#pragma once

#include <flipbook/bitmaps/DIBColors.h>
#include <flipbook/directdraw/DXDraw3DObjects.h>
#include <flipbook/directdraw/DXDrawDisplay.h>
#include <flipbook/directdraw/DXDrawNotify.h>
#include <flipbook/directdraw/DXDrawOptions.h>
#include <flipbook/platform/directx/DDraw.h>
#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/Events.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/SysUtils.h>

#include <cstdint>
#include <memory>

namespace DXClass {
class TControlSubClass;
}

namespace DXDraws {

class TDirectDraw;
class TDirectDrawClipper;
class TDirectDrawPalette;
class TDirectDrawSurface;
class TDXDrawDriver;

class EDXDrawError : public Vcl::Exception {
public:
    using Vcl::Exception::Exception;
    const char* ClassName() const override { return "EDXDrawError"; }
};

// A surface of the control asked for while the control is not initialised.
class EDXDrawNotInitialized : public EDXDrawError {
public:
    using EDXDrawError::EDXDrawError;
    const char* ClassName() const override { return "EDXDrawNotInitialized"; }
};

// The Direct3D objects (D3D ... Viewport) come from TDXDraw3DObjects; the 3D set-up fills them.
class TCustomDXDraw : public Vcl::TCustomControl, public TDXDraw3DObjects {
public:
    explicit TCustomDXDraw(Vcl::TComponent* AOwner);
    // Finalises (the events still fire), sends dnDestroying, and lets go of the form. A subclass
    // that overrides the Do methods calls Finalize in its own destructor, while it is whole.
    ~TCustomDXDraw() override;
    const char* ClassName() const override { return "TCustomDXDraw"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }

    // Sets up device, driver and surfaces (finalising first); raises EDXDrawError "Form not
    // found" without a form among the parents. Any failure finalises and re-raises.
    void Initialize();
    // Tears everything down again, with its events and notifications; a no-op when idle.
    void Finalize();
    // Presents the back surface; does nothing unless initialised, idle and ReadyToDraw. A back
    // surface whose canvas still holds its DC is busy, so the frame is not shown (the primary's
    // ResultCode says why): such a Flip is counted in HeldCanvasFlips and, the first time in a
    // run, said on standard error.
    void Flip();
    // The Flips that found the back surface's canvas holding its DC (Canvas()->Release() was
    // not called after drawing text or lines).
    int32_t HeldCanvasFlips() const { return FHeldCanvasFlips; }
    // True when the surfaces can be drawn on; restores lost surfaces on the way.
    bool ReadyToDraw();
    // Restores lost surfaces, re-applies the palette and sends dnRestoreSurface.
    void Restore();
    // Changes the surface size; an initialised windowed control re-makes its back surface.
    void SetSize(int32_t AWidth, int32_t AHeight);

    // Registration: Attach replays the current state to the new callback; Detach sends it the
    // teardown it would otherwise miss; Notify calls every callback, the last attached first.
    void AttachNotify(const TDXDrawNotifyProc& NotifyEvent);
    void DetachNotify(const TDXDrawNotifyProc& NotifyEvent);
    void Notify(TDXDrawNotification NotifyType);

    // The back surface everything draws into, and the visible one: nil until the control is
    // initialised (for AutoInitialize, until the form is first shown: after OnCreate).
    TDirectDrawSurface* Surface() const { return FSurface; }
    TDirectDrawSurface* Primary() const { return FPrimary; }
    // The same surfaces for drawing: while there is none, EDXDrawNotInitialized "Screen.Surface
    // is not initialized yet: draw from OnInitialize or after Initialize".
    TDirectDrawSurface& CheckedSurface() const;
    TDirectDrawSurface& CheckedPrimary() const;
    // A point of the control's client area (a mouse position) on the back surface, and back, by
    // the presentation's placement: scaled with doStretch, offset with doCenter, as it is
    // without either. Points outside the frame map outside the surface; nothing is clamped.
    Win::TPoint ClientToSurface(const Win::TPoint& P) const;
    Win::TPoint SurfaceToClient(const Win::TPoint& P) const;
    TDirectDraw* DDraw() const { return FDDraw; }
    TDirectDrawPalette* Palette() const { return FPalette; }
    TDirectDrawClipper* Clipper() const { return FClipper; }
    TDirectDrawSurface* ZBuffer() const { return FZBuffer; }
    bool Initialized() const { return FInitialized; }
    TDXDrawOptions EffectiveOptions() const { return FEffectiveOptions; }

    // The DirectDraw driver for the next device; nil is the primary display driver. A readable
    // GUID is copied; anything else (nil, DirectDraw's small special values) is kept as given.
    const DirectX::GUID* Driver() const { return FDriver; }
    void SetDriver(const DirectX::GUID* Value);

    bool AutoInitialize() const { return FAutoInitialize; }
    void SetAutoInitialize(bool Value) { FAutoInitialize = Value; }
    // True after construction (see the top of this file); False keeps SurfaceWidth and
    // SurfaceHeight whatever the control's size.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TDXDrawDisplay* Display() const { return FDisplay.get(); }
    void SetDisplay(TDXDrawDisplay* Value) { FDisplay->Assign(Value); }
    TDXDrawOptions Options() const { return FOptions; }
    void SetOptions(TDXDrawOptions Value);
    int32_t SurfaceWidth() const;
    void SetSurfaceWidth(int32_t Value);
    int32_t SurfaceHeight() const;
    void SetSurfaceHeight(int32_t Value);

    const Vcl::TNotifyEvent& OnFinalize() const { return FOnFinalize; }
    void SetOnFinalize(const Vcl::TNotifyEvent& Value) { FOnFinalize = Value; }
    const Vcl::TNotifyEvent& OnFinalizeSurface() const { return FOnFinalizeSurface; }
    void SetOnFinalizeSurface(const Vcl::TNotifyEvent& Value) { FOnFinalizeSurface = Value; }
    const Vcl::TNotifyEvent& OnInitialize() const { return FOnInitialize; }
    void SetOnInitialize(const Vcl::TNotifyEvent& Value) { FOnInitialize = Value; }
    const Vcl::TNotifyEvent& OnInitializeSurface() const { return FOnInitializeSurface; }
    void SetOnInitializeSurface(const Vcl::TNotifyEvent& Value) { FOnInitializeSurface = Value; }
    const Vcl::TNotifyEvent& OnInitializing() const { return FOnInitializing; }
    void SetOnInitializing(const Vcl::TNotifyEvent& Value) { FOnInitializing = Value; }
    const Vcl::TNotifyEvent& OnRestoreSurface() const { return FOnRestoreSurface; }
    void SetOnRestoreSurface(const Vcl::TNotifyEvent& Value) { FOnRestoreSurface = Value; }

    // The colours the palette is made from and holds after a restore, and the ones it holds
    // while the restore notifications run. Both start as the system palette.
    DIB::TRGBQuads ColorTable{};
    DIB::TRGBQuads FallbackColorTable{};

    void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
    void SetParent(Vcl::TWinControl* AParent) override;
    // After the form is read: announces the surface size, and without a form to wait for
    // initialises at once (when AutoInitialize is set).
    void Loaded() override;

protected:
    virtual void DoFinalize();
    virtual void DoFinalizeSurface();
    virtual void DoInitialize();
    virtual void DoInitializeSurface();
    virtual void DoInitializing();
    virtual void DoRestoreSurface();

    void Paint() override;
    bool PaletteChanged(bool Foreground) override;
    void WndProc(Vcl::TMessage& Message) override;

private:
    friend class TDXDrawDriver;
    friend class TDXDrawDriverBlt;
    friend class TDXDrawDriverFlip;
    friend class TDXDraw3DSetup;

    void ApplyCooperativeLevel();
    void ApplyColorTable(const DIB::TRGBQuads& Table);
    void ParentFormHook(Vcl::TMessage& Message, const Vcl::TWndMethod& DefWindowProc);
    void WMCreate();
    void ShowGDISurface();
    void PaintDesignTime();
    TDirectDrawSurface& Require(TDirectDrawSurface* Value, const char* What) const;
    // Where the presentation puts the back surface, relative to the client origin.
    Win::TRect FrameRect() const;

    TDXDrawNotifyList FNotifyList;
    bool FAutoInitialize = true;
    bool FAutoSize = true;
    bool FInitializeFired = false;
    bool FInitializeSurfaceFired = false;
    Vcl::TCustomForm* FParentForm = nullptr;
    bool FInitialized = false;
    bool FInitializeEntered = false;
    bool FFinalizePending = false;
    bool FBusy = false;
    std::unique_ptr<DXClass::TControlSubClass> FFormHook;
    TDXDrawOptions FEffectiveOptions;
    TDXDrawOptions FOptions;
    Vcl::TNotifyEvent FOnFinalize;
    Vcl::TNotifyEvent FOnFinalizeSurface;
    Vcl::TNotifyEvent FOnInitialize;
    Vcl::TNotifyEvent FOnInitializeSurface;
    Vcl::TNotifyEvent FOnInitializing;
    Vcl::TNotifyEvent FOnRestoreSurface;
    int32_t FNotifySequenceCount = 0;
    std::unique_ptr<TDXDrawDriver> FDriverObject;
    const DirectX::GUID* FDriver = nullptr;
    DirectX::GUID FDriverGUID{};
    TDirectDraw* FDDraw = nullptr;
    std::unique_ptr<TDXDrawDisplay> FDisplay;
    TDirectDrawClipper* FClipper = nullptr;
    TDirectDrawPalette* FPalette = nullptr;
    TDirectDrawSurface* FPrimary = nullptr;
    TDirectDrawSurface* FSurface = nullptr;
    int32_t FSurfaceWidth = 0;
    int32_t FSurfaceHeight = 0;
    TDirectDrawSurface* FZBuffer = nullptr;
    int32_t FHeldCanvasFlips = 0;
};

// The same control with its properties published for the form reader.
class TDXDraw : public TCustomDXDraw {
public:
    explicit TDXDraw(Vcl::TComponent* AOwner);
    ~TDXDraw() override;
    const char* ClassName() const override { return "TDXDraw"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
};

// Fills 256 palette entries from Table: unless AllowPalette256, the 20 static colours (entries
// 0-9 and 246-255) come from the system palette; every entry is flagged read-only (0x40).
void MakePaletteEntries(const DIB::TRGBQuads& Table, bool AllowPalette256,
                        DIB::TPaletteEntries& Entries);

} // namespace DXDraws
