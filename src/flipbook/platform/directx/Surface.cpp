/*
 * Implements the drawing surface behind three DirectDraw interface versions: many versioned
 * methods just convert their arguments and meet in shared Do functions. For a surface on the
 * screen, ScreenPixels finds the pixels in the host screen's buffer. Lock and GetDC hand out
 * pixels and raise LockCount in the surface's TSurfaceMemory; Unlock, ReleaseDC and Flip mark that
 * memory changed, which matters to the colour-key forms kept beside it. A surface remembers the
 * display mode it was made in, and a lost one can be restored in that mode alone. Back buffer,
 * Z-buffers, palette, clipper and device are held by reference count.
 */
#include <flipbook/platform/directx/Surface.h>

#include <flipbook/platform/directx/Device.h>
#include <flipbook/platform/host/Backend.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/windows/GdiDC.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace DirectX::Software {

namespace {

bool IsOnScreen(TSurfaceKind Kind) {
    return Kind == TSurfaceKind::Primary || Kind == TSurfaceKind::FrontBuffer;
}

// Hands Object out through Out (nil too) with a reference taken; Missing when there is none.
template <class TInterface, class TObject>
HRESULT HandOut(TObject* Object, TInterface** Out, HRESULT Missing) {
    *Out = Object;
    if (Object == nullptr) return Missing;
    Object->AddRef();
    return DD_OK;
}

} // namespace

// A stamp of size and depth, compared later to tell whether the screen still has the mode a
// surface was made in. The refresh rate is not part of it.
TModeStamp CurrentMode() {
    const Host::TVirtualScreen& Screen = Host::Screen();
    return TModeStamp{Screen.Width(), Screen.Height(), Screen.BitCount()};
}

TSurfaceMemory::~TSurfaceMemory() {
    // Runs when the last holder of this shared memory lets go, which is when the bytes return to
    // the budget.
    ReleaseVideoMemory(VideoBytes);
}

TSurface::TSurface(TDevice* Device, TSurfaceKind Kind, const DDSURFACEDESC2& Desc,
                   std::shared_ptr<TSurfaceMemory> Memory)
    : FDevice(Device), FKind(Kind), FDesc(Desc), FMemory(std::move(Memory)), FMode(CurrentMode()) {
    // The device must outlive its surfaces; the reference is given back at the end of the
    // destructor.
    FDevice->AddRef();
    FDevice->SurfaceMade(this);
}

TSurface::~TSurface() {
    if (FDC != nullptr) {
        Win::DeleteDC(FDC);
        --FMemory->LockCount;
    }
    // A non-empty lock rectangle means the surface is still locked. The memory is shared and may
    // live on, so the lock's count is taken back here.
    if (FLockRect.Right > FLockRect.Left) --FMemory->LockCount;
    for (TSurface* Z : FAttachedZBuffers)
        Z->Release();
    if (FBackBuffer != nullptr) FBackBuffer->Release();
    SetPalette(nullptr);
    if (FClipper != nullptr) FClipper->Release();
    // SurfaceGone comes first, because the Release after it may delete the device.
    FDevice->SurfaceGone(this);
    FDevice->Release();
}

HRESULT TSurface::QueryInterface(REFIID Riid, void** Object) {
    if (Object == nullptr) return E_POINTER;
    *Object = nullptr;
    // Blits ask this first for every source surface: compared as two 8-byte words.
    if (std::memcmp(&Riid, &ImplementationIID, sizeof(IID)) == 0) {
        *Object = this;
        // The pointer is stored as a TSurface and not as one of its interface bases, because
        // ImplementationOf casts the void pointer straight back to TSurface. Callers must not
        // release it.
        return DD_OK;
    }
    // The three interfaces are separate bases, so each answer needs its own cast: a caller would
    // otherwise read the wrong function table. IUnknown always gets the oldest interface, which
    // keeps the pointer the same on repeated queries, as COM identity demands.
    if (Riid == IID_IUnknown || Riid == IID_IDirectDrawSurface)
        *Object = static_cast<IDirectDrawSurface*>(this);
    else if (Riid == IID_IDirectDrawSurface4)
        *Object = static_cast<IDirectDrawSurface4*>(this);
    else if (Riid == IID_IDirectDrawSurface7)
        *Object = static_cast<IDirectDrawSurface7*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return DD_OK;
}

void TSurface::SetBackBuffer(TSurface* Back) {
    // No reference is added, yet the destructor releases the back buffer, so this takes over one
    // the caller holds.
    FBackBuffer = Back;
}

Blit::TPixels TSurface::ScreenPixels() const {
    Blit::TPixels P{nullptr, 0, static_cast<int32_t>(FDesc.dwWidth),
                    static_cast<int32_t>(FDesc.dwHeight),
                    static_cast<int32_t>(FDesc.ddpfPixelFormat.dwRGBBitCount / 8)};
    // The null Bits returned here tell callers there are no pixels to reach; the sizes stay those
    // of the surface.
    if (CurrentMode() != FMode) return P; // the screen changed under the surface
    const Host::TPixelBuffer& Screen = Host::Screen().Buffer();
    P.Bits = static_cast<uint8_t*>(Screen.Bits);
    P.Pitch = Screen.Pitch;
    return P;
}

void TSurface::PixelsChanged(const Win::TRect& Rect) {
    if (IsOnScreen(FKind)) Host::Screen().NotifyPixelsChanged(Rect);
}

void TSurface::FinishWrite(const Win::TRect& Rect) {
    FMemory->Changed();
    PixelsChanged(Rect);
}

HRESULT TSurface::IsLost() {
    return Lost() ? DDERR_SURFACELOST : DD_OK;
}

HRESULT TSurface::Restore() {
    if (IsLost() == DD_OK) return DD_OK;
    // Only the mode the surface was made in can bring it back: one made at 640 x 480 in 8 bits
    // stays lost while the screen is at 800 x 600.
    if (CurrentMode() != FMode) return DDERR_WRONGMODE;
    FLost = false;
    FMemory->Changed();
    if (FBackBuffer != nullptr) return FBackBuffer->Restore();
    return DD_OK;
}

Host::TPixelBuffer TSurface::BufferForDC() const {
    const Blit::TPixels P = Pixels();
    Host::TPixelBuffer B;
    B.Bits = P.Bits;
    B.Width = P.Width;
    B.Height = P.Height;
    B.Pitch = P.Pitch;
    B.BitCount = static_cast<int32_t>(FDesc.ddpfPixelFormat.dwRGBBitCount);
    B.RedMask = FDesc.ddpfPixelFormat.dwRBitMask;
    B.GreenMask = FDesc.ddpfPixelFormat.dwGBitMask;
    B.BlueMask = FDesc.ddpfPixelFormat.dwBBitMask;
    if (B.BitCount == 8) {
        // Without a palette of its own an 8-bit surface shows the screen's colours.
        B.Palette =
            FPalette != nullptr ? FPalette->Entries().data() : Host::Screen().Palette().data();
        B.PaletteCount = FPalette != nullptr ? FPalette->EntryCount() : 256;
        B.PaletteLayout = Host::TPaletteLayout::PaletteEntry;
    }
    return B;
}

void TSurface::MarkLost() {
    FLost = true;
    // A DC out on the screen must not keep pointing at the pixels of the mode before.
    if (FDC != nullptr && IsOnScreen(FKind)) {
        const Host::TPixelBuffer& Screen = Host::Screen().Buffer();
        Win::SetBufferDCTarget(FDC, Screen, Win::TPoint{0, 0}, Screen.BoundsRect());
    }
}

HRESULT TSurface::GetDC(HDC* DC) {
    if (DC == nullptr) return DDERR_INVALIDPARAMS;
    *DC = nullptr;
    if (FDC != nullptr) return DDERR_DCALREADYCREATED;
    if (HRESULT Result = Usable()) return Result;
    if (FKind == TSurfaceKind::ZBuffer) return DDERR_CANTCREATEDC;
    const Host::TPixelBuffer Buffer = BufferForDC();
    Win::TDCChangeHandler OnChange;
    // Drawing through the DC bypasses FinishWrite, so an on-screen surface gets a handler that
    // reports the changed rectangles.
    if (IsOnScreen(FKind))
        OnChange = [](const Win::TRect& Rect) { Host::Screen().NotifyPixelsChanged(Rect); };
    FDC = Win::CreateBufferDC(Buffer, Win::TPoint{0, 0}, Buffer.BoundsRect(), std::move(OnChange));
    if (FDC == nullptr) return DDERR_CANTCREATEDC;
    // While the DC is out its owner can draw at any time; the raised count stops MakeKeyedForms
    // from building runs that would soon be stale.
    ++FMemory->LockCount;
    FMemory->Changed();
    *DC = FDC;
    return DD_OK;
}

HRESULT TSurface::ReleaseDC(HDC DC) {
    if (FDC == nullptr) return DDERR_NODC;
    if (DC != FDC) return DDERR_INVALIDPARAMS;
    Win::DeleteDC(FDC);
    FDC = nullptr;
    --FMemory->LockCount;
    // Marked again, because drawing may have gone on after the Changed in GetDC. The screen needs
    // no notice here, since the handler set there reports to it.
    FMemory->Changed();
    return DD_OK;
}

HRESULT TSurface::DoLock(const RECT* Rect, DDSURFACEDESC2& Desc, DWORD Flags) {
    (void)Flags; // nothing here is asynchronous: DDLOCK_WAIT never has to wait
    if (HRESULT Result = Usable()) return Result;
    const Blit::TPixels P = Pixels();
    const Win::TRect R = Rect != nullptr ? *Rect : Win::TRect{0, 0, P.Width, P.Height};
    // The rectangle is half-open and must lie inside: on a 640 pixel wide surface Right 640 passes
    // and 641 fails. Empty ones are refused, which lets a non-empty FLockRect stand for a lock.
    if (R.Left < 0 || R.Top < 0 || R.Left >= R.Right || R.Top >= R.Bottom || R.Right > P.Width ||
        R.Bottom > P.Height)
        return DDERR_INVALIDRECT;
    Desc = FDesc;
    Desc.dwFlags |= DDSD_LPSURFACE | DDSD_PITCH;
    Desc.lPitch = P.Pitch;
    Desc.lpSurface = P.At(R.Left, R.Top);
    FLockRect = R;
    ++FMemory->LockCount;
    FMemory->Changed();
    return DD_OK;
}

HRESULT TSurface::DoUnlock() {
    if (FLockRect.Right <= FLockRect.Left) return DDERR_NOTLOCKED;
    // Clearing the rectangle makes a further Unlock fail with DDERR_NOTLOCKED. The saved copy
    // tells FinishWrite which part may have changed; a lock taken just for reading counts as a
    // write too.
    const Win::TRect R = std::exchange(FLockRect, Win::TRect{});
    --FMemory->LockCount;
    FinishWrite(R);
    return DD_OK;
}

HRESULT TSurface::Lock(const RECT* Rect, DDSURFACEDESC* Desc, DWORD Flags, void* Event) {
    (void)Event;
    if (Desc == nullptr || Desc->dwSize != DDSURFACEDESC_SIZE) return DDERR_INVALIDPARAMS;
    DDSURFACEDESC2 D;
    if (HRESULT Result = DoLock(Rect, D, Flags)) return Result;
    *Desc = ToDesc1(D);
    return DD_OK;
}

HRESULT TSurface::Lock(const RECT* Rect, DDSURFACEDESC2* Desc, DWORD Flags, void* Event) {
    (void)Event;
    if (Desc == nullptr || Desc->dwSize != DDSURFACEDESC2_SIZE) return DDERR_INVALIDPARAMS;
    return DoLock(Rect, *Desc, Flags);
}

HRESULT TSurface::Unlock(void* SurfaceData) {
    (void)SurfaceData;
    return DoUnlock();
}

HRESULT TSurface::Unlock(const RECT* Rect) {
    (void)Rect;
    return DoUnlock();
}

HRESULT TSurface::GetSurfaceDesc(DDSURFACEDESC* Desc) {
    if (Desc == nullptr || Desc->dwSize != DDSURFACEDESC_SIZE) return DDERR_INVALIDPARAMS;
    DDSURFACEDESC2 D;
    // The DDSURFACEDESC2 overload checks dwSize, so it must be set first; its result is ignored
    // because these arguments satisfy it.
    D.dwSize = DDSURFACEDESC2_SIZE;
    GetSurfaceDesc(&D);
    *Desc = ToDesc1(D);
    return DD_OK;
}

HRESULT TSurface::GetSurfaceDesc(DDSURFACEDESC2* Desc) {
    if (Desc == nullptr || Desc->dwSize != DDSURFACEDESC2_SIZE) return DDERR_INVALIDPARAMS;
    *Desc = FDesc;
    if (FHasSourceKey) {
        Desc->dwFlags |= DDSD_CKSRCBLT;
        Desc->ddckCKSrcBlt = DDCOLORKEY{FSourceKey.Low, FSourceKey.Low + FSourceKey.Span};
    }
    if (FHasDestKey) {
        Desc->dwFlags |= DDSD_CKDESTBLT;
        Desc->ddckCKDestBlt = DDCOLORKEY{FDestKey.Low, FDestKey.Low + FDestKey.Span};
    }
    return DD_OK;
}

HRESULT TSurface::GetCaps(DDSCAPS* Caps) {
    if (Caps == nullptr) return DDERR_INVALIDPARAMS;
    Caps->dwCaps = FDesc.ddsCaps.dwCaps;
    return DD_OK;
}

HRESULT TSurface::GetCaps(DDSCAPS2* Caps) {
    if (Caps == nullptr) return DDERR_INVALIDPARAMS;
    *Caps = FDesc.ddsCaps;
    return DD_OK;
}

HRESULT TSurface::GetPixelFormat(DDPIXELFORMAT* Format) {
    if (Format == nullptr || Format->dwSize != DDPIXELFORMAT_SIZE) return DDERR_INVALIDPARAMS;
    *Format = FDesc.ddpfPixelFormat;
    return DD_OK;
}

HRESULT TSurface::SetColorKey(DWORD Flags, const DDCOLORKEY* Key) {
    const DWORD Which =
        Flags & (DDCKEY_SRCBLT | DDCKEY_DESTBLT | DDCKEY_SRCOVERLAY | DDCKEY_DESTOVERLAY);
    if ((Which & (DDCKEY_SRCOVERLAY | DDCKEY_DESTOVERLAY)) != 0) return DDERR_UNSUPPORTED;
    if (Which != DDCKEY_SRCBLT && Which != DDCKEY_DESTBLT) return DDERR_INVALIDPARAMS;
    bool& Has = Which == DDCKEY_SRCBLT ? FHasSourceKey : FHasDestKey;
    Blit::TKey& Stored = Which == DDCKEY_SRCBLT ? FSourceKey : FDestKey;
    if (Key == nullptr) {
        Has = false;
    } else {
        const uint32_t Mask = Blit::PixelMask(Pixels().BytesPerPixel);
        const uint32_t Low = Key->dwColorSpaceLowValue & Mask;
        // Without DDCKEY_COLORSPACE the high value is ignored and the key is one colour, with span
        // 0. With it, 16 to 31 is stored as low 16 and span 15; a high value below the low one
        // would wrap and is refused before the old key changes.
        const uint32_t High =
            (Flags & DDCKEY_COLORSPACE) != 0 ? Key->dwColorSpaceHighValue & Mask : Low;
        if (High < Low) return DDERR_INVALIDPARAMS;
        Has = true;
        Stored = Blit::TKey{Low, High - Low};
    }
    if (Which == DDCKEY_SRCBLT) {
        // The keyed forms were made for the old key.
        FMemory->RunsValid = false;
        if (Has) MakeKeyedForms();
    }
    return DD_OK;
}

void TSurface::MakeKeyedForms() {
    // The screen changes behind DirectDraw's back (window DCs), so it keeps no keyed forms.
    if (IsOnScreen(FKind) || FKind == TSurfaceKind::ZBuffer) return;
    TSurfaceMemory& M = *FMemory;
    const Blit::TPixels S = Pixels();
    M.RowStart.resize(size_t(S.Height) + 1);
    M.RunRowsBelow.resize(size_t(S.Height) + 1);
    M.RunRowsAbove.resize(size_t(S.Height) + 1);
    // Runs in a row have at least one pixel between them, so a row of width W holds at most (W +
    // 1) / 2: 3 for width 5. The array is sized for that worst case in every row.
    M.Runs.resize(size_t(S.Height) * size_t((S.Width + 1) / 2));
    const bool Masked = S.BytesPerPixel == 3 || FSourceKey.Span != 0;
    M.Mask.resize(Masked ? size_t(S.Pitch) * size_t(S.Height) : 0);
    // The buffers have their size by now, but the pixels may change while locked or be out of
    // reach, so nothing is built from them.
    if (M.LockCount > 0 || S.Bits == nullptr) return;
    Blit::BuildRuns(S, FSourceKey, M.RowStart.data(), M.Runs.data());
    Blit::FindRunRows(M.RowStart.data(), S.Height, M.RunRowsBelow.data(), M.RunRowsAbove.data());
    if (Masked) Blit::BuildMask(S, FSourceKey, M.Mask.data());
    // Version and key are recorded with the runs, so a later change of either can be told from
    // what they were built for.
    M.RunsValid = true;
    M.RunsVersion = M.Version;
    M.RunsKey = FSourceKey;
}

bool TSurface::MakeKeyedFormsOnReuse(const Blit::TKey& Key) {
    // The count goes up only when the key is the surface's own source key, since the tests before
    // it stop first. The first such use returns false and the second builds the forms, so a single
    // keyed use does not pay for them.
    if (!FHasSourceKey || !(Key == FSourceKey) || ++FMemory->KeyedUses < 2) return false;
    MakeKeyedForms();
    return KeyedFormsFit(Key);
}

HRESULT TSurface::GetColorKey(DWORD Flags, DDCOLORKEY* Key) {
    if (Key == nullptr || (Flags != DDCKEY_SRCBLT && Flags != DDCKEY_DESTBLT))
        return DDERR_INVALIDPARAMS;
    const bool Has = Flags == DDCKEY_SRCBLT ? FHasSourceKey : FHasDestKey;
    const Blit::TKey& Stored = Flags == DDCKEY_SRCBLT ? FSourceKey : FDestKey;
    if (!Has) return DDERR_COLORKEYNOTSET;
    *Key = DDCOLORKEY{Stored.Low, Stored.Low + Stored.Span};
    return DD_OK;
}

HRESULT TSurface::SetPalette(IDirectDrawPalette* Palette) {
    TPalette* P = ImplementationOf<TPalette>(Palette);
    if (Palette != nullptr && P == nullptr) return DDERR_INVALIDOBJECT;
    if (P != nullptr && FDesc.ddpfPixelFormat.dwRGBBitCount != 8) return DDERR_NOTPALETTIZED;
    if (P == FPalette) return DD_OK;
    const bool ShowsPalette = IsOnScreen(FKind) && FDesc.ddpfPixelFormat.dwRGBBitCount == 8;
    if (P != nullptr) {
        P->AddRef();
        if (ShowsPalette) P->AttachPrimary();
    }
    if (TPalette* Old = std::exchange(FPalette, P)) {
        if (ShowsPalette) Old->DetachPrimary();
        Old->Release();
    }
    if (ShowsPalette && P != nullptr) P->ShowOnScreen();
    // BufferForDC points into the palette's entries, so a DC that is out has to be given the new
    // ones.
    if (FDC != nullptr) {
        const Host::TPixelBuffer Buffer = BufferForDC();
        Win::SetBufferDCTarget(FDC, Buffer, Win::TPoint{0, 0}, Buffer.BoundsRect());
    }
    return DD_OK;
}

HRESULT TSurface::GetPalette(IDirectDrawPalette** Palette) {
    if (Palette == nullptr) return DDERR_INVALIDPARAMS;
    return HandOut(FPalette, Palette, DDERR_NOPALETTEATTACHED);
}

HRESULT TSurface::SetClipper(IDirectDrawClipper* Clipper) {
    TClipper* C = ImplementationOf<TClipper>(Clipper);
    if (Clipper != nullptr && C == nullptr) return DDERR_INVALIDOBJECT;
    // The new reference is taken first: if the same clipper is set again while this surface holds
    // its last reference, releasing first would delete it.
    if (C != nullptr) C->AddRef();
    if (TClipper* Old = std::exchange(FClipper, C)) Old->Release();
    return DD_OK;
}

HRESULT TSurface::GetClipper(IDirectDrawClipper** Clipper) {
    if (Clipper == nullptr) return DDERR_INVALIDPARAMS;
    return HandOut(FClipper, Clipper, DDERR_NOCLIPPERATTACHED);
}

// ---- Attached surfaces and flipping -------------------------------------------------------

TSurface* TSurface::FindAttached(DWORD Caps) const {
    // One matching bit is enough and other caps are ignored, so a request naming both a back
    // buffer and a Z-buffer gets the back buffer when there is one.
    if ((Caps & (DDSCAPS_BACKBUFFER | DDSCAPS_FLIP)) != 0 && FBackBuffer != nullptr)
        return FBackBuffer;
    if ((Caps & DDSCAPS_ZBUFFER) != 0 && !FAttachedZBuffers.empty())
        return FAttachedZBuffers.front();
    return nullptr;
}

template <class TCaps, class TInterface>
HRESULT TSurface::DoGetAttached(const TCaps* Caps, TInterface** Attached) {
    if (Caps == nullptr || Attached == nullptr) return DDERR_INVALIDPARAMS;
    return HandOut(FindAttached(Caps->dwCaps), Attached, DDERR_NOTFOUND);
}

HRESULT TSurface::GetAttachedSurface(const DDSCAPS* Caps, IDirectDrawSurface** Attached) {
    return DoGetAttached(Caps, Attached);
}

HRESULT TSurface::GetAttachedSurface(const DDSCAPS2* Caps, IDirectDrawSurface4** Attached) {
    return DoGetAttached(Caps, Attached);
}

HRESULT TSurface::GetAttachedSurface(const DDSCAPS2* Caps, IDirectDrawSurface7** Attached) {
    return DoGetAttached(Caps, Attached);
}

HRESULT TSurface::DoAddAttached(TSurface* Attached) {
    if (Attached == nullptr) return DDERR_INVALIDOBJECT;
    if (Attached->Kind() != TSurfaceKind::ZBuffer || Attached->Desc().dwWidth != FDesc.dwWidth ||
        Attached->Desc().dwHeight != FDesc.dwHeight)
        return DDERR_CANNOTATTACHSURFACE;
    if (std::find(FAttachedZBuffers.begin(), FAttachedZBuffers.end(), Attached) !=
        FAttachedZBuffers.end())
        return DDERR_SURFACEALREADYATTACHED;
    Attached->AddRef();
    FAttachedZBuffers.push_back(Attached);
    return DD_OK;
}

HRESULT TSurface::DoDeleteAttached(DWORD Flags, TSurface* Attached, bool AttachedGiven) {
    if (Flags != 0) return DDERR_INVALIDPARAMS;
    // AttachedGiven tells a null argument, which detaches all Z-buffers, from a foreign surface,
    // whose Attached is also null but which must end in DDERR_SURFACENOTATTACHED.
    if (!AttachedGiven) {
        for (TSurface* Z : FAttachedZBuffers)
            Z->Release();
        FAttachedZBuffers.clear();
        return DD_OK;
    }
    if (Attached != nullptr && Attached == FBackBuffer) return DDERR_CANNOTDETACHSURFACE;
    auto It = std::find(FAttachedZBuffers.begin(), FAttachedZBuffers.end(), Attached);
    if (Attached == nullptr || It == FAttachedZBuffers.end()) return DDERR_SURFACENOTATTACHED;
    // Erased first, because the Release may delete the surface.
    FAttachedZBuffers.erase(It);
    Attached->Release();
    return DD_OK;
}

HRESULT TSurface::AddAttachedSurface(IDirectDrawSurface* Attached) {
    return DoAddAttached(ImplementationOf<TSurface>(Attached));
}
HRESULT TSurface::AddAttachedSurface(IDirectDrawSurface4* Attached) {
    return DoAddAttached(ImplementationOf<TSurface>(Attached));
}
HRESULT TSurface::AddAttachedSurface(IDirectDrawSurface7* Attached) {
    return DoAddAttached(ImplementationOf<TSurface>(Attached));
}
HRESULT TSurface::DeleteAttachedSurface(DWORD Flags, IDirectDrawSurface* Attached) {
    return DoDeleteAttached(Flags, ImplementationOf<TSurface>(Attached), Attached != nullptr);
}
HRESULT TSurface::DeleteAttachedSurface(DWORD Flags, IDirectDrawSurface4* Attached) {
    return DoDeleteAttached(Flags, ImplementationOf<TSurface>(Attached), Attached != nullptr);
}
HRESULT TSurface::DeleteAttachedSurface(DWORD Flags, IDirectDrawSurface7* Attached) {
    return DoDeleteAttached(Flags, ImplementationOf<TSurface>(Attached), Attached != nullptr);
}

HRESULT TSurface::DoFlip(TSurface* Override, bool OverrideGiven, DWORD Flags) {
    if (FKind != TSurfaceKind::FrontBuffer || FBackBuffer == nullptr) return DDERR_NOTFLIPPABLE;
    // A foreign Override arrives as null with OverrideGiven set, so it fails here instead of
    // passing as no override.
    if (OverrideGiven && Override != FBackBuffer) return DDERR_INVALIDPARAMS;
    if (HRESULT Result = Usable()) return Result;
    if (HRESULT Result = FBackBuffer->Usable()) return Result;
    // The front buffer is the screen: the two buffers trade their pixels, and the frame is shown
    // (at the vertical blank unless told not to wait).
    const Blit::TPixels Front = Pixels();
    const Blit::TPixels Back = FBackBuffer->Pixels();
    // Rows are swapped one by one over their visible bytes, since the two pitches may differ: 640
    // pixels of 2 bytes swap 1280 bytes a row.
    const size_t RowBytes = size_t(Front.Width) * size_t(Front.BytesPerPixel);
    for (int32_t Y = 0; Y < Front.Height; ++Y)
        std::swap_ranges(Front.At(0, Y), Front.At(0, Y) + RowBytes, Back.At(0, Y));
    FBackBuffer->FinishWrite(Win::TRect{0, 0, Back.Width, Back.Height});
    FinishWrite(Win::TRect{0, 0, Front.Width, Front.Height});
    // Present comes after both FinishWrite calls, so the screen has been told that its whole area
    // changed before the frame is shown.
    Host::Backend().Present((Flags & DDFLIP_NOVSYNC) != 0 ? Host::TPresentTiming::Now
                                                          : Host::TPresentTiming::AtVerticalBlank);
    return DD_OK;
}

HRESULT TSurface::Flip(IDirectDrawSurface* Override, DWORD Flags) {
    return DoFlip(ImplementationOf<TSurface>(Override), Override != nullptr, Flags);
}
HRESULT TSurface::Flip(IDirectDrawSurface4* Override, DWORD Flags) {
    return DoFlip(ImplementationOf<TSurface>(Override), Override != nullptr, Flags);
}
HRESULT TSurface::Flip(IDirectDrawSurface7* Override, DWORD Flags) {
    return DoFlip(ImplementationOf<TSurface>(Override), Override != nullptr, Flags);
}

} // namespace DirectX::Software
