// The software DirectDraw surface: one object answering IDirectDrawSurface, 4 and 7. Its pixels
// are the virtual screen (the primary surface) or memory of its own, shared with duplicates.
#pragma once

#include <flipbook/platform/directx/Blitter.h>
#include <flipbook/platform/directx/Clipper.h>
#include <flipbook/platform/directx/Palette.h>
#include <flipbook/platform/directx/RefCounted.h>
#include <flipbook/platform/host/PixelBuffer.h>

#include <memory>
#include <vector>

namespace DirectX::Software {

class TDevice;

// The display mode a surface was made in; a surface restores only in the same mode.
struct TModeStamp {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t BitCount = 0;
    friend bool operator==(const TModeStamp&, const TModeStamp&) = default;
};
TModeStamp CurrentMode();

// Pixel memory of one surface and its duplicates, with the derived form of keyed blits.
struct TSurfaceMemory {
    // The pixels start at a 64-byte boundary inside Storage, for whole-line vector stores.
    std::vector<uint8_t> Storage;
    uint8_t* Bytes = nullptr;
    uint64_t VideoBytes = 0; // taken from the video budget; given back with the memory
    int32_t LockCount = 0;   // a Lock or a DC is out
    uint64_t Version = 0;    // changes whenever the pixels may have changed
    // The keyed forms of the pixels, valid for RunsVersion and RunsKey: runs of opaque pixels,
    // and where blockwise copies cannot compare pixels with the key (3-byte pixels, a range of
    // key values) a mask of the key pixels, laid out as the pixels.
    bool RunsValid = false;
    uint64_t RunsVersion = 0;
    Blit::TKey RunsKey;
    std::vector<uint32_t> RowStart;
    std::vector<Blit::TRun> Runs;
    std::vector<int32_t> RunRowsBelow; // see Blit::FindRunRows
    std::vector<int32_t> RunRowsAbove;
    std::vector<uint8_t> Mask;
    // Keyed blits from this version so far; the keyed forms are remade on the second one.
    uint32_t KeyedUses = 0;

    ~TSurfaceMemory();
    void Changed() {
        ++Version;
        KeyedUses = 0;
    }
};

enum class TSurfaceKind { Primary, FrontBuffer, BackBuffer, OffScreen, ZBuffer };

class TSurface final : public IDirectDrawSurface,
                       public IDirectDrawSurface4,
                       public IDirectDrawSurface7,
                       public TRefCounted {
public:
    // Made by the device (Device.cpp) from a checked description.
    TSurface(TDevice* Device, TSurfaceKind Kind, const DDSURFACEDESC2& Desc,
             std::shared_ptr<TSurfaceMemory> Memory);
    ~TSurface() override;

    // IUnknown
    static constexpr IID ImplementationIID = MakeImplementationIID(0x0F03);

    HRESULT QueryInterface(REFIID Riid, void** Object) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return ReleaseObject(); }

    // The same in every version.
    HRESULT GetClipper(IDirectDrawClipper** Clipper) override;
    HRESULT GetColorKey(DWORD Flags, DDCOLORKEY* Key) override;
    HRESULT GetDC(HDC* DC) override;
    HRESULT GetPalette(IDirectDrawPalette** Palette) override;
    HRESULT GetPixelFormat(DDPIXELFORMAT* Format) override;
    HRESULT IsLost() override;
    HRESULT ReleaseDC(HDC DC) override;
    HRESULT Restore() override;
    HRESULT SetClipper(IDirectDrawClipper* Clipper) override;
    HRESULT SetColorKey(DWORD Flags, const DDCOLORKEY* Key) override;
    HRESULT SetPalette(IDirectDrawPalette* Palette) override;

    // Version 1.
    HRESULT AddAttachedSurface(IDirectDrawSurface* Attached) override;
    HRESULT Blt(const RECT* DestRect, IDirectDrawSurface* Source, const RECT* SrcRect, DWORD Flags,
                const DDBLTFX* BltFX) override;
    HRESULT BltFast(DWORD X, DWORD Y, IDirectDrawSurface* Source, const RECT* SrcRect,
                    DWORD Flags) override;
    HRESULT DeleteAttachedSurface(DWORD Flags, IDirectDrawSurface* Attached) override;
    HRESULT Flip(IDirectDrawSurface* Override, DWORD Flags) override;
    HRESULT GetAttachedSurface(const DDSCAPS* Caps, IDirectDrawSurface** Attached) override;
    HRESULT GetCaps(DDSCAPS* Caps) override;
    HRESULT GetSurfaceDesc(DDSURFACEDESC* Desc) override;
    HRESULT Lock(const RECT* Rect, DDSURFACEDESC* Desc, DWORD Flags, void* Event) override;
    HRESULT Unlock(void* SurfaceData) override;

    // Version 4.
    HRESULT AddAttachedSurface(IDirectDrawSurface4* Attached) override;
    HRESULT Blt(const RECT* DestRect, IDirectDrawSurface4* Source, const RECT* SrcRect, DWORD Flags,
                const DDBLTFX* BltFX) override;
    HRESULT BltFast(DWORD X, DWORD Y, IDirectDrawSurface4* Source, const RECT* SrcRect,
                    DWORD Flags) override;
    HRESULT DeleteAttachedSurface(DWORD Flags, IDirectDrawSurface4* Attached) override;
    HRESULT Flip(IDirectDrawSurface4* Override, DWORD Flags) override;
    HRESULT GetAttachedSurface(const DDSCAPS2* Caps, IDirectDrawSurface4** Attached) override;

    // Versions 4 and 7.
    HRESULT GetCaps(DDSCAPS2* Caps) override;
    HRESULT GetSurfaceDesc(DDSURFACEDESC2* Desc) override;
    HRESULT Lock(const RECT* Rect, DDSURFACEDESC2* Desc, DWORD Flags, void* Event) override;
    HRESULT Unlock(const RECT* Rect) override;

    // Version 7.
    HRESULT AddAttachedSurface(IDirectDrawSurface7* Attached) override;
    HRESULT Blt(const RECT* DestRect, IDirectDrawSurface7* Source, const RECT* SrcRect, DWORD Flags,
                const DDBLTFX* BltFX) override;
    HRESULT BltFast(DWORD X, DWORD Y, IDirectDrawSurface7* Source, const RECT* SrcRect,
                    DWORD Flags) override;
    HRESULT DeleteAttachedSurface(DWORD Flags, IDirectDrawSurface7* Attached) override;
    HRESULT Flip(IDirectDrawSurface7* Override, DWORD Flags) override;
    HRESULT GetAttachedSurface(const DDSCAPS2* Caps, IDirectDrawSurface7** Attached) override;

    // For the device.
    TSurfaceKind Kind() const { return FKind; }
    TDevice* Device() const { return FDevice; }
    const DDSURFACEDESC2& Desc() const { return FDesc; }
    const std::shared_ptr<TSurfaceMemory>& Memory() const { return FMemory; }
    const Blit::TKey* SourceKey() const { return FHasSourceKey ? &FSourceKey : nullptr; }
    TPalette* AttachedPalette() const { return FPalette; }
    void MarkLost();
    // The back buffer of a flipping chain (its front holds it).
    void SetBackBuffer(TSurface* Back);
    // The pixels as the blitter sees them; Bits is null when they are not reachable (lost).
    Blit::TPixels Pixels() const {
        if (FKind == TSurfaceKind::Primary || FKind == TSurfaceKind::FrontBuffer)
            return ScreenPixels();
        return Blit::TPixels{FMemory->Bytes, FDesc.lPitch, static_cast<int32_t>(FDesc.dwWidth),
                             static_cast<int32_t>(FDesc.dwHeight),
                             static_cast<int32_t>(FDesc.ddpfPixelFormat.dwRGBBitCount / 8)};
    }
    // Tells the screen that pixels in Rect (surface coordinates) changed, for the primary.
    void PixelsChanged(const Win::TRect& Rect);

private:
    HRESULT DoBlt(const RECT* DestRect, TSurface* Source, bool SourceGiven, const RECT* SrcRect,
                  DWORD Flags, const DDBLTFX* BltFX);
    HRESULT DoBltFast(DWORD X, DWORD Y, TSurface* Source, bool SourceGiven, const RECT* SrcRect,
                      DWORD Flags);
    HRESULT DoFlip(TSurface* Override, bool OverrideGiven, DWORD Flags);
    HRESULT DoAddAttached(TSurface* Attached);
    HRESULT DoDeleteAttached(DWORD Flags, TSurface* Attached, bool AttachedGiven);
    TSurface* FindAttached(DWORD Caps) const;
    // The attached surface that Caps asks for, as the caller's version, with a reference taken.
    template <class TCaps, class TInterface>
    HRESULT DoGetAttached(const TCaps* Caps, TInterface** Attached);
    HRESULT DoLock(const RECT* Rect, DDSURFACEDESC2& Desc, DWORD Flags);
    HRESULT DoUnlock();
    // Whether the surface can be drawn on now: DD_OK, DDERR_SURFACELOST or DDERR_SURFACEBUSY.
    HRESULT Usable() const {
        if (Lost()) return DDERR_SURFACELOST;
        if (FMemory->LockCount > 0) return DDERR_SURFACEBUSY;
        return DD_OK;
    }
    // Lost by a mode change or a test; a surface on the screen also when the screen's mode is not
    // the one it was made in (the screen may have changed without telling this device).
    bool Lost() const { return FLost || (OnScreen() && CurrentMode() != FMode); }
    bool OnScreen() const {
        return FKind == TSurfaceKind::Primary || FKind == TSurfaceKind::FrontBuffer;
    }
    // Rectangles that a blit may write inside.
    struct TClipRects {
        const Win::TRect* Rects;
        size_t Count;
    };
    // Where the clipper lets a blit write: the visible region of its window on the screen, else
    // the whole surface. Valid until the next blit.
    TClipRects ClipperRects();
    // The copy from Source's SrcRect to DestRect inside Clip, with Key (or none) and mirroring.
    // D and S are the pixels of this surface and of Source.
    HRESULT CopyFrom(const Blit::TPixels& D, TSurface& Source, Blit::TPixels S,
                     const Win::TRect& DestRect, const Win::TRect& Clip, const Win::TRect& SrcRect,
                     const Blit::TKey* Key, bool MirrorLeftRight, bool MirrorUpDown);
    // The same inside each of Clips (several, or none).
    HRESULT CopyFromEach(const Blit::TPixels& D, TSurface& Source, Blit::TPixels S,
                         const Win::TRect& DestRect, TClipRects Clips, const Win::TRect& SrcRect,
                         const Blit::TKey* Key, bool MirrorLeftRight, bool MirrorUpDown);
    // The copy of an unscaled, unmirrored rectangle that lies inside both surfaces and does not
    // overlap itself when keyed; Key nil copies every pixel. Keyed copies go blockwise (through
    // the key mask where pixels cannot be compared) or through the runs of opaque pixels.
    void CopyUnscaled(const Blit::TPixels& D, TSurface& Source, const Blit::TPixels& S, int32_t X,
                      int32_t Y, const Win::TRect& SrcRect, const Blit::TKey* Key);
    // Whether the keyed forms are those of the pixels as they are and of Key.
    bool KeyedFormsFit(const Blit::TKey& Key) const {
        const TSurfaceMemory& M = *FMemory;
        return M.RunsValid && M.RunsVersion == M.Version && M.RunsKey == Key;
    }
    // Makes the keyed forms for the source key: their room once, when the key is set, so that
    // no blit allocates; the forms themselves whenever no lock or DC is out.
    void MakeKeyedForms();
    // On the second keyed copy with the source key since the pixels changed: remakes the keyed
    // forms (in the room made with the key) and answers whether they fit now.
    bool MakeKeyedFormsOnReuse(const Blit::TKey& Key);
    Blit::TPixels ScreenPixels() const;
    Host::TPixelBuffer BufferForDC() const;
    void FinishWrite(const Win::TRect& Rect);

    TDevice* FDevice; // counted reference
    TSurfaceKind FKind;
    DDSURFACEDESC2 FDesc;
    std::shared_ptr<TSurfaceMemory> FMemory;
    TModeStamp FMode;
    bool FLost = false;
    bool FHasSourceKey = false;
    Blit::TKey FSourceKey;
    bool FHasDestKey = false;
    Blit::TKey FDestKey;
    TPalette* FPalette = nullptr; // counted references
    TClipper* FClipper = nullptr;
    TSurface* FBackBuffer = nullptr;
    std::vector<TSurface*> FAttachedZBuffers;
    HDC FDC = nullptr;
    Win::TRect FLockRect;
};

} // namespace DirectX::Software
