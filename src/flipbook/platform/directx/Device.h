// The software DirectDraw device: one object answering IDirectDraw, IDirectDraw4 and
// IDirectDraw7. It makes surfaces, palettes and clippers, changes the display mode of the virtual
// screen and marks its surfaces lost when that mode changes.
#pragma once

#include <flipbook/platform/directx/FullScreenWindow.h>
#include <flipbook/platform/directx/RefCounted.h>
#include <flipbook/platform/directx/SoftwareState.h>
#include <flipbook/platform/host/Screen.h>

#include <vector>

namespace DirectX::Software {

class TSurface;

// Lets other parts of the software DirectX (Direct3D) answer further interfaces of a device:
// QueryInterface hands them every identifier it does not know itself. The hook (declared with
// the state) answers as QueryInterface does: a counted reference in *Object, or E_NOINTERFACE.
// Returns the hook installed before.
TDeviceQueryHook SetDeviceQueryHook(TDeviceQueryHook Hook);

class TDevice final : public IDirectDraw,
                      public IDirectDraw4,
                      public IDirectDraw7,
                      public TRefCounted,
                      private Host::TScreenListener {
public:
    explicit TDevice(TDriver Driver);
    ~TDevice() override;

    // IUnknown
    HRESULT QueryInterface(REFIID Riid, void** Object) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return ReleaseObject(); }

    // The same in every version.
    HRESULT Compact() override { return DD_OK; }
    HRESULT CreateClipper(DWORD Flags, IDirectDrawClipper** Clipper, IUnknown* Outer) override;
    HRESULT CreatePalette(DWORD Flags, const PALETTEENTRY* Entries, IDirectDrawPalette** Palette,
                          IUnknown* Outer) override;
    HRESULT FlipToGDISurface() override;
    HRESULT GetCaps(DDCAPS* DriverCaps, DDCAPS* HELCaps) override;
    HRESULT GetVerticalBlankStatus(BOOL* IsInVB) override;
    HRESULT RestoreDisplayMode() override;
    HRESULT SetCooperativeLevel(HWND Wnd, DWORD Flags) override;
    HRESULT WaitForVerticalBlank(DWORD Flags, void* Event) override;

    // Version 1.
    HRESULT CreateSurface(const DDSURFACEDESC* Desc, IDirectDrawSurface** Surface,
                          IUnknown* Outer) override;
    HRESULT DuplicateSurface(IDirectDrawSurface* Original, IDirectDrawSurface** Duplicate) override;
    HRESULT EnumDisplayModes(DWORD Flags, const DDSURFACEDESC* Template, void* Context,
                             LPDDENUMMODESCALLBACK Callback) override;
    HRESULT GetDisplayMode(DDSURFACEDESC* Desc) override;
    HRESULT SetDisplayMode(DWORD Width, DWORD Height, DWORD BitCount) override;

    // Version 4.
    HRESULT CreateSurface(const DDSURFACEDESC2* Desc, IDirectDrawSurface4** Surface,
                          IUnknown* Outer) override;
    HRESULT DuplicateSurface(IDirectDrawSurface4* Original,
                             IDirectDrawSurface4** Duplicate) override;

    // Versions 4 and 7.
    HRESULT EnumDisplayModes(DWORD Flags, const DDSURFACEDESC2* Template, void* Context,
                             LPDDENUMMODESCALLBACK2 Callback) override;
    HRESULT GetDisplayMode(DDSURFACEDESC2* Desc) override;
    HRESULT SetDisplayMode(DWORD Width, DWORD Height, DWORD BitCount, DWORD RefreshRate,
                           DWORD Flags) override;
    HRESULT GetAvailableVidMem(const DDSCAPS2* Caps, DWORD* Total, DWORD* Free) override;
    HRESULT RestoreAllSurfaces() override;

    // Version 7.
    HRESULT CreateSurface(const DDSURFACEDESC2* Desc, IDirectDrawSurface7** Surface,
                          IUnknown* Outer) override;
    HRESULT DuplicateSurface(IDirectDrawSurface7* Original,
                             IDirectDrawSurface7** Duplicate) override;
    HRESULT TestCooperativeLevel() override;

    // For the surfaces.
    void SurfaceMade(TSurface* Surface);
    void SurfaceGone(TSurface* Surface);
    void LoseSurfaces();
    bool Exclusive() const { return State().ExclusiveOwner == this; }
    TDriver Driver() const { return FDriver; }

private:
    // Makes the surface (and, for a flipping chain, its back buffer) of a checked description.
    HRESULT MakeSurface(const DDSURFACEDESC2& Desc, TSurface** Surface);
    HRESULT MakeDuplicate(TSurface* Original, TSurface** Duplicate);
    // CreateSurface and DuplicateSurface for each interface version: the arguments checked, the
    // surface handed out as the caller's version. Size is the size that version's description has.
    template <class TDesc, class TInterface>
    HRESULT CreateSurfaceAs(const TDesc* Desc, DWORD Size, TInterface** Surface, IUnknown* Outer);
    template <class TInterface>
    HRESULT DuplicateSurfaceAs(TInterface* Original, TInterface** Duplicate);
    HRESULT Enumerate(DWORD Flags, const DDSURFACEDESC2* Template, void* Context,
                      LPDDENUMMODESCALLBACK Callback1, LPDDENUMMODESCALLBACK2 Callback2);

    void ScreenModeChanged() override;

    TDriver FDriver;
    bool FModeChanged = false; // SetDisplayMode was used; the mode before is FSavedMode
    TestHooks::TDisplayModeSpec FSavedMode;
    std::vector<TSurface*> FSurfaces; // live surfaces made on this device (not counted)
    TFullScreenWindow FFullScreenWindow;
};

// Surface descriptions in both versions.
DDSURFACEDESC2 ToDesc2(const DDSURFACEDESC& Desc);
DDSURFACEDESC ToDesc1(const DDSURFACEDESC2& Desc);
// The description of the current display mode.
DDSURFACEDESC2 DisplayModeDesc(int32_t Width, int32_t Height, int32_t BitCount,
                               int32_t RefreshRate);
// The pixel format of a display of BitCount bits.
DDPIXELFORMAT DisplayPixelFormat(int32_t BitCount);

} // namespace DirectX::Software
