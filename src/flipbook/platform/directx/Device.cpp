/*
 * Implements the software DirectDraw device: it checks the caller's arguments, makes surfaces,
 * palettes and clippers, and drives the host's virtual screen. The three interface versions meet
 * in shared code, where version 1 descriptions are widened to the newer layout before the work and
 * narrowed again for the answer. A device listens to the screen, so a mode change comes back to it
 * and marks the surfaces on its list lost until they are restored. Exclusive ownership, the device
 * list, the mode list and the query hook live in the process-wide state shared by the devices, so
 * the destructor must take the device out of it again.
 */
#include <flipbook/platform/directx/Device.h>

#include <flipbook/platform/directx/Surface.h>
#include <flipbook/platform/host/Backend.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

namespace DirectX::Software {

namespace {

// Keeps pitch arithmetic well inside int32_t: the widest row is 16384 * 4 = 65536 bytes. A 16384 x
// 16384 surface at 32 bits comes to exactly MaxSurfaceBytes and so still passes the size check.
constexpr int32_t MaxSurfaceSide = 16384;
constexpr uint64_t MaxSurfaceBytes = uint64_t(1) << 30;

// Rounds each row up to a multiple of four bytes. Five pixels at 24 bits need 15 bytes: (15 + 3) &
// ~3 gives 16.
int32_t RowPitch(int32_t Width, int32_t BitCount) {
    return ((Width * (BitCount / 8)) + 3) & ~3;
}

// DirectDraw callers state the layout they were built for in dwSize, so a mismatch means the other
// fields cannot be read as this version. Null counts as a mismatch.
template <typename Desc> bool HasSize(const Desc* D, DWORD Size) {
    return D != nullptr && D->dwSize == Size;
}

// The pixel format of an off-screen description, checked; false for one this blitter lacks.
bool CheckedPixelFormat(const DDPIXELFORMAT& F, DDPIXELFORMAT& Out) {
    // The size is checked before any other field is believed.
    if (F.dwSize != DDPIXELFORMAT_SIZE) return false;
    Out = F;
    // Palettised formats often carry DDPF_RGB as well, so this test comes first. The masks mean
    // nothing for palette indices and are cleared, whatever the caller left in them.
    if ((F.dwFlags & DDPF_PALETTEINDEXED8) != 0) {
        if (F.dwRGBBitCount != 8) return false;
        Out.dwRBitMask = Out.dwGBitMask = Out.dwBBitMask = Out.dwRGBAlphaBitMask = 0;
        return true;
    }
    if ((F.dwFlags & DDPF_RGB) == 0 ||
        (F.dwFlags & (DDPF_PALETTEINDEXED1 | DDPF_PALETTEINDEXED2 | DDPF_PALETTEINDEXED4 |
                      DDPF_FOURCC | DDPF_ZBUFFER)) != 0)
        return false;
    // Only exact mask triples pass, so a format with red and blue swapped is refused even though
    // its bit count is supported.
    const auto Masks = [&](DWORD R, DWORD G, DWORD B) {
        return F.dwRBitMask == R && F.dwGBitMask == G && F.dwBBitMask == B;
    };
    switch (F.dwRGBBitCount) {
    case 16:
        // 16-bit pixels come in two layouts, 5-6-5 and 5-5-5.
        return Masks(0xF800, 0x07E0, 0x001F) || Masks(0x7C00, 0x03E0, 0x001F);
    case 24:
        return Masks(0xFF0000, 0x00FF00, 0x0000FF);
    case 32:
        return Masks(0xFF0000, 0x00FF00, 0x0000FF);
    default:
        return false;
    }
}

// Memory for a surface of Bytes bytes in video memory (budget permitting) or system memory.
HRESULT MakeMemory(uint64_t Bytes, bool SystemMemory, std::shared_ptr<TSurfaceMemory>& Memory) {
    // The size limit comes before the reservation, so an oversized request never touches the video
    // memory budget.
    if (Bytes > MaxSurfaceBytes) return DDERR_OUTOFMEMORY;
    if (!SystemMemory && !ReserveVideoMemory(Bytes)) return DDERR_OUTOFVIDEOMEMORY;
    try {
        Memory = std::make_shared<TSurfaceMemory>();
        // Records how much of the budget this block holds; zero for system memory, which reserved
        // nothing.
        Memory->VideoBytes = SystemMemory ? 0 : Bytes;
        constexpr size_t Alignment = 64;
        // Up to 63 spare bytes leave room to move the start to a 64-byte boundary. If Start % 64
        // is 16, the offset is 48; if it is 0, the outer remainder turns 64 into 0.
        Memory->Storage.resize(size_t(Bytes) + Alignment - 1);
        const uintptr_t Start = reinterpret_cast<uintptr_t>(Memory->Storage.data());
        Memory->Bytes = Memory->Storage.data() + ((Alignment - Start % Alignment) % Alignment);
    } catch (const std::bad_alloc&) {
        // If the block was never made, nothing has recorded the reservation and it is given back
        // here. Once Memory exists, the amount is kept in its VideoBytes, so releasing it here too
        // would count it twice.
        if (!Memory && !SystemMemory) ReleaseVideoMemory(Bytes);
        Memory.reset();
        return DDERR_OUTOFMEMORY;
    }
    return DD_OK;
}

// The conditional binds more loosely than |, so the answer is either the system flag alone or both
// video flags together.
DWORD MemoryCaps(bool SystemMemory) {
    return SystemMemory ? DDSCAPS_SYSTEMMEMORY : DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM;
}

// Copies the fields both surface description versions have (all but the size and the flags).
template <class TFrom, class TTo> void CopySharedDescFields(const TFrom& S, TTo& D) {
    D.dwHeight = S.dwHeight;
    D.dwWidth = S.dwWidth;
    D.lPitch = S.lPitch;
    D.dwBackBufferCount = S.dwBackBufferCount;
    // In the DirectDraw layout this field shares its storage with dwRefreshRate and
    // dwZBufferBitDepth, so this one assignment carries those values across too.
    D.dwMipMapCount = S.dwMipMapCount;
    D.dwAlphaBitDepth = S.dwAlphaBitDepth;
    D.lpSurface = S.lpSurface;
    D.ddckCKDestOverlay = S.ddckCKDestOverlay;
    D.ddckCKDestBlt = S.ddckCKDestBlt;
    D.ddckCKSrcOverlay = S.ddckCKSrcOverlay;
    D.ddckCKSrcBlt = S.ddckCKSrcBlt;
    D.ddpfPixelFormat = S.ddpfPixelFormat;
    D.ddsCaps.dwCaps = S.ddsCaps.dwCaps;
}

// A description in the newest layout, which the surfaces keep.
DDSURFACEDESC2 AsDesc2(const DDSURFACEDESC& Desc) {
    return ToDesc2(Desc);
}
// Newer descriptions pass through by reference without a copy; the overload above returns a
// temporary, which lives until the end of the caller's full expression.
const DDSURFACEDESC2& AsDesc2(const DDSURFACEDESC2& Desc) {
    return Desc;
}

} // namespace

DDPIXELFORMAT DisplayPixelFormat(int32_t BitCount) {
    DDPIXELFORMAT F;
    F.dwSize = DDPIXELFORMAT_SIZE;
    F.dwFlags = DDPF_RGB;
    F.dwRGBBitCount = static_cast<DWORD>(BitCount);
    switch (BitCount) {
    case 8:
        F.dwFlags |= DDPF_PALETTEINDEXED8;
        break;
    case 16:
        F.dwRBitMask = 0xF800;
        F.dwGBitMask = 0x07E0;
        F.dwBBitMask = 0x001F;
        break;
    // Covers 24 and 32 bits, which share the same colour masks; for 32 bits the top byte is not
    // described.
    default:
        F.dwRBitMask = 0xFF0000;
        F.dwGBitMask = 0x00FF00;
        F.dwBBitMask = 0x0000FF;
        break;
    }
    return F;
}

DDSURFACEDESC2 DisplayModeDesc(int32_t Width, int32_t Height, int32_t BitCount,
                               int32_t RefreshRate) {
    DDSURFACEDESC2 D;
    D.dwSize = DDSURFACEDESC2_SIZE;
    D.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
    D.dwWidth = static_cast<DWORD>(Width);
    D.dwHeight = static_cast<DWORD>(Height);
    // This is the computed pitch. Callers describing the real screen replace it with the pitch of
    // the screen buffer.
    D.lPitch = RowPitch(Width, BitCount);
    D.dwRefreshRate = static_cast<DWORD>(RefreshRate);
    D.ddpfPixelFormat = DisplayPixelFormat(BitCount);
    return D;
}

DDSURFACEDESC2 ToDesc2(const DDSURFACEDESC& S) {
    DDSURFACEDESC2 D;
    D.dwSize = DDSURFACEDESC2_SIZE;
    D.dwFlags = S.dwFlags;
    CopySharedDescFields(S, D);
    return D;
}

// The inverse of ToDesc2 for the shared fields. The texture stage flag is dropped because the
// version 1 layout has no field for it to announce.
DDSURFACEDESC ToDesc1(const DDSURFACEDESC2& S) {
    DDSURFACEDESC D;
    D.dwSize = DDSURFACEDESC_SIZE;
    D.dwFlags = S.dwFlags & ~DDSD_TEXTURESTAGE;
    CopySharedDescFields(S, D);
    return D;
}

// The hook is process-wide and serves every device. The previous one is returned so that a caller
// can put it back; null is accepted and makes unknown interfaces answer E_NOINTERFACE.
TDeviceQueryHook SetDeviceQueryHook(TDeviceQueryHook Hook) {
    return std::exchange(State().DeviceQueryHook, Hook);
}

// Both registrations keep a plain pointer to this device, so the destructor has to undo each of
// them.
TDevice::TDevice(TDriver Driver) : FDriver(Driver) {
    State().Devices.push_back(this);
    Host::Screen().AddListener(this);
}

TDevice::~TDevice() {
    // Comes first, so that the mode change RestoreDisplayMode may cause is not reported to a
    // device that is being taken apart.
    Host::Screen().RemoveListener(this);
    RestoreDisplayMode();
    TState& S = State();
    // Without this the state would keep a dangling owner, and other devices would be refused
    // exclusive mode from then on.
    if (S.ExclusiveOwner == this) S.ExclusiveOwner = nullptr;
    S.Devices.erase(std::remove(S.Devices.begin(), S.Devices.end(), this), S.Devices.end());
}

// IUnknown is answered with the IDirectDraw pointer each time, since COM compares objects by that
// address; it stays available even while IDirectDraw is hidden. A hook takes its own reference, so
// its branch returns before the AddRef below.
HRESULT TDevice::QueryInterface(REFIID Riid, void** Object) {
    if (Object == nullptr) return E_POINTER;
    *Object = nullptr;
    const TState& S = State();
    if (Riid == IID_IUnknown || (Riid == IID_IDirectDraw && !S.HideDirectDraw))
        *Object = static_cast<IDirectDraw*>(this);
    else if (Riid == IID_IDirectDraw4 && !S.HideDirectDraw4)
        *Object = static_cast<IDirectDraw4*>(this);
    else if (Riid == IID_IDirectDraw7)
        *Object = static_cast<IDirectDraw7*>(this);
    else
        return S.DeviceQueryHook != nullptr ? S.DeviceQueryHook(*this, Riid, Object)
                                            : E_NOINTERFACE;
    AddRef();
    return DD_OK;
}

HRESULT TDevice::CreateClipper(DWORD Flags, IDirectDrawClipper** Clipper, IUnknown* Outer) {
    if (Outer != nullptr) return CLASS_E_NOAGGREGATION;
    if (Clipper == nullptr || Flags != 0) return DDERR_INVALIDPARAMS;
    *Clipper = nullptr;
    // Failure injected by the tests: a non-zero result is returned as is, after the out pointer
    // has been cleared.
    if (HRESULT Fail = Failure(TestHooks::TFailPoint::CreateClipper)) return Fail;
    *Clipper = new TClipper;
    return DD_OK;
}

HRESULT TDevice::CreatePalette(DWORD Flags, const PALETTEENTRY* Entries,
                               IDirectDrawPalette** Palette, IUnknown* Outer) {
    if (Outer != nullptr) return CLASS_E_NOAGGREGATION;
    if (Palette == nullptr) return DDERR_INVALIDPARAMS;
    *Palette = nullptr;
    if (Entries == nullptr || TPalette::EntryCountFor(Flags) == 0) return DDERR_INVALIDPARAMS;
    // With this flag DirectDraw entries are one-byte indices rather than PALETTEENTRY records, so
    // Entries could not be read as its type says.
    if ((Flags & DDPCAPS_8BITENTRIES) != 0) return DDERR_UNSUPPORTED;
    if (HRESULT Fail = Failure(TestHooks::TFailPoint::CreatePalette)) return Fail;
    *Palette = new TPalette(Flags, Entries);
    return DD_OK;
}

// The screen is the GDI surface at all times: a flipping chain swaps the pixels of its front
// buffer, which is the screen, so there is nothing to bring back.
HRESULT TDevice::FlipToGDISurface() {
    return DD_OK;
}

HRESULT TDevice::GetCaps(DDCAPS* DriverCaps, DDCAPS* HELCaps) {
    if (DriverCaps == nullptr && HELCaps == nullptr) return DDERR_INVALIDPARAMS;
    // Both sizes are checked before either structure is filled, so a refused call leaves both
    // untouched.
    if ((DriverCaps != nullptr && DriverCaps->dwSize != DDCAPS_SIZE) ||
        (HELCaps != nullptr && HELCaps->dwSize != DDCAPS_SIZE))
        return DDERR_INVALIDPARAMS;
    if (DriverCaps != nullptr) FillCaps(FDriver, false, *DriverCaps);
    if (HELCaps != nullptr) FillCaps(FDriver, true, *HELCaps);
    return DD_OK;
}

HRESULT TDevice::GetVerticalBlankStatus(BOOL* IsInVB) {
    if (IsInVB == nullptr) return DDERR_INVALIDPARAMS;
    *IsInVB = Win::FALSE;
    return DD_OK;
}

// Undoes only what this device changed: without an earlier successful SetDisplayMode the screen
// keeps its mode, and a second call does not set it again. The window is restored in either case.
HRESULT TDevice::RestoreDisplayMode() {
    if (FModeChanged) {
        FModeChanged = false;
        Host::Screen().SetDisplayMode(FSavedMode.Width, FSavedMode.Height, FSavedMode.BitCount);
    }
    FFullScreenWindow.Restore();
    return DD_OK;
}

HRESULT TDevice::SetCooperativeLevel(HWND Wnd, DWORD Flags) {
    TState& S = State();
    const bool Exclusive = (Flags & DDSCL_EXCLUSIVE) != 0;
    const bool FullScreen = (Flags & DDSCL_FULLSCREEN) != 0;
    const bool Normal = (Flags & DDSCL_NORMAL) != 0;
    // Exactly one of normal and exclusive must be given, and full screen must go with exclusive.
    // NORMAL alone and EXCLUSIVE | FULLSCREEN pass; no flags, FULLSCREEN alone and NORMAL |
    // FULLSCREEN are refused.
    if (Exclusive == Normal || Exclusive != FullScreen) return DDERR_INVALIDPARAMS;
    if (Exclusive) {
        if (Wnd == nullptr) return DDERR_INVALIDPARAMS;
        // One device at a time may be exclusive; the present owner may call again, for example
        // with another window.
        if (S.ExclusiveOwner != nullptr && S.ExclusiveOwner != this)
            return DDERR_EXCLUSIVEMODEALREADYSET;
        S.ExclusiveOwner = this;
        FFullScreenWindow.SetWindow(Wnd, (Flags & DDSCL_NOWINDOWCHANGES) == 0);
    } else {
        // Going back to normal gives up ownership only if this device holds it. The display mode
        // is left as it is; RestoreDisplayMode deals with that.
        if (S.ExclusiveOwner == this) S.ExclusiveOwner = nullptr;
        FFullScreenWindow.SetWindow(nullptr, false);
    }
    return DD_OK;
}

HRESULT TDevice::WaitForVerticalBlank(DWORD Flags, void* Event) {
    (void)Event;
    // The flags are compared as whole values, so a combination is invalid. Waiting for the
    // beginning and for the end of the blank both come down to the same host wait.
    if (Flags == DDWAITVB_BLOCKBEGINEVENT) return DDERR_UNSUPPORTED;
    if (Flags != DDWAITVB_BLOCKBEGIN && Flags != DDWAITVB_BLOCKEND) return DDERR_INVALIDPARAMS;
    Host::Backend().WaitForVerticalBlank();
    return DD_OK;
}

template <class TDesc, class TInterface>
HRESULT TDevice::CreateSurfaceAs(const TDesc* Desc, DWORD Size, TInterface** Surface,
                                 IUnknown* Outer) {
    if (Outer != nullptr) return CLASS_E_NOAGGREGATION;
    if (Surface == nullptr) return DDERR_INVALIDPARAMS;
    *Surface = nullptr;
    if (!HasSize(Desc, Size)) return DDERR_INVALIDPARAMS;
    // Stays null when MakeSurface fails, so the caller receives null with the error. The
    // assignment below converts to the base class for the caller's interface version, which may
    // change the address.
    TSurface* Made = nullptr;
    const HRESULT Result = MakeSurface(AsDesc2(*Desc), &Made);
    *Surface = Made;
    return Result;
}

HRESULT TDevice::CreateSurface(const DDSURFACEDESC* Desc, IDirectDrawSurface** Surface,
                               IUnknown* Outer) {
    return CreateSurfaceAs(Desc, DDSURFACEDESC_SIZE, Surface, Outer);
}

HRESULT TDevice::CreateSurface(const DDSURFACEDESC2* Desc, IDirectDrawSurface4** Surface,
                               IUnknown* Outer) {
    return CreateSurfaceAs(Desc, DDSURFACEDESC2_SIZE, Surface, Outer);
}

HRESULT TDevice::CreateSurface(const DDSURFACEDESC2* Desc, IDirectDrawSurface7** Surface,
                               IUnknown* Outer) {
    return CreateSurfaceAs(Desc, DDSURFACEDESC2_SIZE, Surface, Outer);
}

HRESULT TDevice::MakeSurface(const DDSURFACEDESC2& Desc, TSurface** Surface) {
    if (HRESULT Fail = Failure(TestHooks::TFailPoint::CreateSurface)) return Fail;
    // Without DDSD_CAPS the caps field is not valid and counts as zero, which leads to a plain
    // off-screen surface in video memory.
    const DWORD Caps = (Desc.dwFlags & DDSD_CAPS) != 0 ? Desc.ddsCaps.dwCaps : 0;
    const bool SystemMemory = (Caps & DDSCAPS_SYSTEMMEMORY) != 0;
    if (SystemMemory && (Caps & DDSCAPS_VIDEOMEMORY) != 0) return DDERR_INVALIDCAPS;
    if ((Caps & DDSCAPS_OVERLAY) != 0) return DDERR_UNSUPPORTED;
    const Host::TVirtualScreen& Screen = Host::Screen();
    // The requested caps that an ordinary surface reports back; the memory caps are added from
    // where the memory was really taken.
    const DWORD Kept =
        Caps & (DDSCAPS_3DDEVICE | DDSCAPS_TEXTURE | DDSCAPS_OFFSCREENPLAIN | DDSCAPS_ZBUFFER);

    if ((Caps & DDSCAPS_PRIMARYSURFACE) != 0) {
        // A primary surface takes its size and format from the screen, so a caller may not name
        // them.
        if ((Desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT)) != 0)
            return DDERR_INVALIDPARAMS;
        // Searches this device's own surfaces only, so the limit is one primary per device.
        for (TSurface* S : FSurfaces)
            if (S->Kind() == TSurfaceKind::Primary || S->Kind() == TSurfaceKind::FrontBuffer)
                return DDERR_PRIMARYSURFACEALREADYEXISTS;
        DDSURFACEDESC2 D = DisplayModeDesc(Screen.Width(), Screen.Height(), Screen.BitCount(), 0);
        D.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
        // Rows must be stepped as the screen buffer lays them out, which need not match RowPitch.
        D.lPitch = Screen.Buffer().Pitch;
        const bool Flipping = (Caps & DDSCAPS_FLIP) != 0;
        if (!Flipping) {
            D.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_VISIBLE | MemoryCaps(false) |
                               (Caps & DDSCAPS_3DDEVICE);
            *Surface =
                new TSurface(this, TSurfaceKind::Primary, D, std::make_shared<TSurfaceMemory>());
            return DD_OK;
        }
        // A flipping primary must be asked for as a complex surface with a back buffer count, and
        // only by the device that holds exclusive mode.
        if ((Caps & DDSCAPS_COMPLEX) == 0) return DDERR_INVALIDCAPS;
        if ((Desc.dwFlags & DDSD_BACKBUFFERCOUNT) == 0 || Desc.dwBackBufferCount == 0)
            return DDERR_INVALIDPARAMS;
        // One back buffer: the only chain the presentation drivers build.
        if (Desc.dwBackBufferCount > 1) return DDERR_UNSUPPORTED;
        if (!Exclusive()) return DDERR_NOEXCLUSIVEMODE;
        std::shared_ptr<TSurfaceMemory> BackMemory;
        const uint64_t Bytes = uint64_t(D.lPitch) * D.dwHeight;
        // The back buffer's memory is made before either surface, so running out leaves nothing
        // half built. DDSCAPS_SYSTEMMEMORY affects only the back buffer; the front buffer is
        // reported in video memory.
        if (HRESULT Result = MakeMemory(Bytes, SystemMemory, BackMemory)) return Result;
        const DWORD ChainCaps = DDSCAPS_FLIP | DDSCAPS_COMPLEX | (Caps & DDSCAPS_3DDEVICE);
        // Copied before the back buffer count is added to D, so only the front buffer describes
        // itself as having one.
        DDSURFACEDESC2 BackDesc = D;
        BackDesc.lPitch = RowPitch(Screen.Width(), Screen.BitCount());
        BackDesc.ddsCaps.dwCaps = DDSCAPS_BACKBUFFER | ChainCaps | MemoryCaps(SystemMemory);
        D.dwFlags |= DDSD_BACKBUFFERCOUNT;
        D.dwBackBufferCount = 1;
        D.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER | DDSCAPS_VISIBLE |
                           ChainCaps | MemoryCaps(false);
        // The front buffer gets an empty memory block because its pixels are those of the screen.
        auto* Front =
            new TSurface(this, TSurfaceKind::FrontBuffer, D, std::make_shared<TSurfaceMemory>());
        auto* Back = new TSurface(this, TSurfaceKind::BackBuffer, BackDesc, BackMemory);
        Front->SetBackBuffer(Back); // the chain holds the back buffer's one reference
        *Surface = Front;
        return DD_OK;
    }

    // Other surfaces must name both sides, each from 1 to 16384. This also keeps the later casts
    // to int32_t in range.
    if ((Desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT) ||
        Desc.dwWidth == 0 || Desc.dwHeight == 0 || Desc.dwWidth > MaxSurfaceSide ||
        Desc.dwHeight > MaxSurfaceSide)
        return DDERR_INVALIDPARAMS;
    DDSURFACEDESC2 D;
    D.dwSize = DDSURFACEDESC2_SIZE;
    D.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    D.dwWidth = Desc.dwWidth;
    D.dwHeight = Desc.dwHeight;
    TSurfaceKind Kind = TSurfaceKind::OffScreen;
    if ((Caps & DDSCAPS_ZBUFFER) != 0) {
        // The explicit depth field wins over the pixel format. If neither is given, Depth stays 0
        // and is refused below.
        DWORD Depth = 0;
        if ((Desc.dwFlags & DDSD_ZBUFFERBITDEPTH) != 0)
            Depth = Desc.dwZBufferBitDepth;
        else if ((Desc.dwFlags & DDSD_PIXELFORMAT) != 0 &&
                 (Desc.ddpfPixelFormat.dwFlags & DDPF_ZBUFFER) != 0)
            Depth = Desc.ddpfPixelFormat.dwZBufferBitDepth;
        if (Depth != 16 && Depth != 24 && Depth != 32) return DDERR_INVALIDPIXELFORMAT;
        Kind = TSurfaceKind::ZBuffer;
        D.dwFlags |= DDSD_ZBUFFERBITDEPTH;
        D.dwZBufferBitDepth = Depth;
        D.ddpfPixelFormat.dwSize = DDPIXELFORMAT_SIZE;
        D.ddpfPixelFormat.dwFlags = DDPF_ZBUFFER;
        D.ddpfPixelFormat.dwZBufferBitDepth = Depth;
    } else if ((Desc.dwFlags & DDSD_PIXELFORMAT) != 0) {
        if (!CheckedPixelFormat(Desc.ddpfPixelFormat, D.ddpfPixelFormat))
            return DDERR_INVALIDPIXELFORMAT;
    } else {
        D.ddpfPixelFormat = DisplayPixelFormat(Screen.BitCount());
    }
    // For a Z-buffer this reads the depth set above, since DDPIXELFORMAT keeps dwZBufferBitDepth
    // and dwRGBBitCount in the same place.
    const int32_t BitCount = static_cast<int32_t>(D.ddpfPixelFormat.dwRGBBitCount);
    D.lPitch = RowPitch(static_cast<int32_t>(D.dwWidth), BitCount);
    std::shared_ptr<TSurfaceMemory> Memory;
    // A 101 x 50 surface at 24 bits has a pitch of 304 and takes 15200 bytes. When video memory
    // runs out the call fails; it does not fall back to system memory.
    if (HRESULT Result = MakeMemory(uint64_t(D.lPitch) * D.dwHeight, SystemMemory, Memory))
        return Result;
    D.ddsCaps.dwCaps = (Kept != 0 ? Kept : DDSCAPS_OFFSCREENPLAIN) | MemoryCaps(SystemMemory);
    *Surface = new TSurface(this, Kind, D, std::move(Memory));
    return DD_OK;
}

template <class TInterface>
HRESULT TDevice::DuplicateSurfaceAs(TInterface* Original, TInterface** Duplicate) {
    if (Duplicate == nullptr) return DDERR_INVALIDPARAMS;
    *Duplicate = nullptr;
    TSurface* Made = nullptr;
    const HRESULT Result = MakeDuplicate(ImplementationOf<TSurface>(Original), &Made);
    *Duplicate = Made;
    return Result;
}

HRESULT TDevice::DuplicateSurface(IDirectDrawSurface* Original, IDirectDrawSurface** Duplicate) {
    return DuplicateSurfaceAs(Original, Duplicate);
}

HRESULT TDevice::DuplicateSurface(IDirectDrawSurface4* Original, IDirectDrawSurface4** Duplicate) {
    return DuplicateSurfaceAs(Original, Duplicate);
}

HRESULT TDevice::DuplicateSurface(IDirectDrawSurface7* Original, IDirectDrawSurface7** Duplicate) {
    return DuplicateSurfaceAs(Original, Duplicate);
}

HRESULT TDevice::MakeDuplicate(TSurface* Original, TSurface** Duplicate) {
    if (Original == nullptr) return DDERR_INVALIDOBJECT;
    if (Original->Kind() != TSurfaceKind::OffScreen) return DDERR_CANTDUPLICATE;
    if (Original->IsLost() != DD_OK) return DDERR_SURFACELOST;
    // The duplicate is given the original's memory block, not a copy, so drawing on either shows
    // in both, and the block lives until the last holder lets go.
    auto* Made = new TSurface(this, Original->Kind(), Original->Desc(), Original->Memory());
    // The duplicate starts with the original's source key and palette.
    if (const Blit::TKey* Key = Original->SourceKey()) {
        // The stored key is a low value and a span, while DirectDraw takes both ends: Low 5 with
        // Span 2 becomes the range 5 to 7. DDCKEY_COLORSPACE marks the pair as a range.
        const DDCOLORKEY K{Key->Low, Key->Low + Key->Span};
        Made->SetColorKey(DDCKEY_SRCBLT | DDCKEY_COLORSPACE, &K);
    }
    if (TPalette* Palette = Original->AttachedPalette()) Made->SetPalette(Palette);
    *Duplicate = Made;
    return DD_OK;
}

HRESULT TDevice::EnumDisplayModes(DWORD Flags, const DDSURFACEDESC* Template, void* Context,
                                  LPDDENUMMODESCALLBACK Callback) {
    if (Template != nullptr && Template->dwSize != DDSURFACEDESC_SIZE) return DDERR_INVALIDPARAMS;
    if (Callback == nullptr) return DDERR_INVALIDPARAMS;
    // Widened so that Enumerate compares one layout only. T has to outlive the call, as it is
    // passed by pointer.
    const DDSURFACEDESC2 T = Template != nullptr ? ToDesc2(*Template) : DDSURFACEDESC2{};
    return Enumerate(Flags, Template != nullptr ? &T : nullptr, Context, Callback, nullptr);
}

HRESULT TDevice::EnumDisplayModes(DWORD Flags, const DDSURFACEDESC2* Template, void* Context,
                                  LPDDENUMMODESCALLBACK2 Callback) {
    if (Template != nullptr && Template->dwSize != DDSURFACEDESC2_SIZE) return DDERR_INVALIDPARAMS;
    if (Callback == nullptr) return DDERR_INVALIDPARAMS;
    return Enumerate(Flags, Template, Context, nullptr, Callback);
}

// Exactly one of the two callbacks is set, and that choice decides the layout each mode is
// reported in.
HRESULT TDevice::Enumerate(DWORD Flags, const DDSURFACEDESC2* Template, void* Context,
                           LPDDENUMMODESCALLBACK Callback1, LPDDENUMMODESCALLBACK2 Callback2) {
    const bool AllRates = (Flags & DDEDM_REFRESHRATES) != 0;
    // A copy: a callback may change the mode list through the test hooks.
    const std::vector<TestHooks::TDisplayModeSpec> Modes = State().Modes;
    for (size_t i = 0; i < Modes.size(); ++i) {
        const auto& M = Modes[i];
        if (Template != nullptr) {
            // Only the fields flagged in the template are compared; an unflagged one matches any
            // mode.
            const DWORD F = Template->dwFlags;
            if (((F & DDSD_WIDTH) != 0 && Template->dwWidth != DWORD(M.Width)) ||
                ((F & DDSD_HEIGHT) != 0 && Template->dwHeight != DWORD(M.Height)) ||
                ((F & DDSD_PIXELFORMAT) != 0 &&
                 Template->ddpfPixelFormat.dwRGBBitCount != DWORD(M.BitCount)) ||
                ((F & DDSD_REFRESHRATE) != 0 && Template->dwRefreshRate != DWORD(M.RefreshRate)))
                continue;
        }
        // Without DDEDM_REFRESHRATES a mode that differs from an earlier one only in its refresh
        // rate is not reported again.
        if (!AllRates && std::any_of(Modes.begin(), Modes.begin() + static_cast<std::ptrdiff_t>(i),
                                     [&](const auto& E) {
                                         return E.Width == M.Width && E.Height == M.Height &&
                                                E.BitCount == M.BitCount &&
                                                E.RefreshRate != M.RefreshRate;
                                     }))
            continue;
        // A rate of 0 is reported when the caller did not ask for rates. The description is a
        // local, so a callback must copy what it wants to keep.
        DDSURFACEDESC2 D =
            DisplayModeDesc(M.Width, M.Height, M.BitCount, AllRates ? M.RefreshRate : 0);
        HRESULT Answer;
        if (Callback1 != nullptr) {
            DDSURFACEDESC D1 = ToDesc1(D);
            Answer = Callback1(&D1, Context);
        } else {
            Answer = Callback2(&D, Context);
        }
        // Stopping early is the callback's choice and still counts as success.
        if (Answer == DDENUMRET_CANCEL) break;
    }
    return DD_OK;
}

HRESULT TDevice::GetDisplayMode(DDSURFACEDESC* Desc) {
    if (!HasSize(Desc, DDSURFACEDESC_SIZE)) return DDERR_INVALIDPARAMS;
    DDSURFACEDESC2 D;
    // The version 4 overload called next checks this size before it fills the description.
    D.dwSize = DDSURFACEDESC2_SIZE;
    GetDisplayMode(&D);
    *Desc = ToDesc1(D);
    return DD_OK;
}

HRESULT TDevice::GetDisplayMode(DDSURFACEDESC2* Desc) {
    if (!HasSize(Desc, DDSURFACEDESC2_SIZE)) return DDERR_INVALIDPARAMS;
    const Host::TVirtualScreen& Screen = Host::Screen();
    *Desc = DisplayModeDesc(Screen.Width(), Screen.Height(), Screen.BitCount(), 60);
    Desc->lPitch = Screen.Buffer().Pitch;
    return DD_OK;
}

HRESULT TDevice::SetDisplayMode(DWORD Width, DWORD Height, DWORD BitCount) {
    return SetDisplayMode(Width, Height, BitCount, 0, 0);
}

HRESULT TDevice::SetDisplayMode(DWORD Width, DWORD Height, DWORD BitCount, DWORD RefreshRate,
                                DWORD Flags) {
    (void)Flags;
    // The limits are tested on the unsigned values first, so that a huge number cannot turn
    // negative in the casts for the mode lookup.
    if (Width > DWORD(MaxSurfaceSide) || Height > DWORD(MaxSurfaceSide) || BitCount > 32 ||
        RefreshRate > 1000 ||
        !IsListedMode(int32_t(Width), int32_t(Height), int32_t(BitCount), int32_t(RefreshRate)))
        return DDERR_INVALIDMODE;
    const TState& S = State();
    if (S.ExclusiveOwner != nullptr && S.ExclusiveOwner != this) return DDERR_NOEXCLUSIVEMODE;
    Host::TVirtualScreen& Screen = Host::Screen();
    // Read before the change, since afterwards the old mode is no longer known to the screen.
    const TestHooks::TDisplayModeSpec Before{Screen.Width(), Screen.Height(), Screen.BitCount()};
    if (!Screen.SetDisplayMode(int32_t(Width), int32_t(Height), int32_t(BitCount)))
        return DDERR_INVALIDMODE;
    // Only the first successful change saves the mode. Going from 1024 x 768 to 640 x 480 and then
    // 800 x 600 keeps 1024 x 768 as the mode to restore.
    if (!FModeChanged) {
        FModeChanged = true;
        FSavedMode = Before;
    }
    // Done after the change, so that the window covers the screen at its new size.
    if (Exclusive()) FFullScreenWindow.Cover();
    return DD_OK;
}

// Caps must be given but does not narrow the answer: the figures are the driver's totals for all
// video memory. Either output may be null, but not both.
HRESULT TDevice::GetAvailableVidMem(const DDSCAPS2* Caps, DWORD* Total, DWORD* Free) {
    if (Caps == nullptr || (Total == nullptr && Free == nullptr)) return DDERR_INVALIDPARAMS;
    DDCAPS C;
    C.dwSize = DDCAPS_SIZE;
    FillCaps(FDriver, false, C);
    if (Total != nullptr) *Total = C.dwVidMemTotal;
    if (Free != nullptr) *Free = C.dwVidMemFree;
    return DD_OK;
}

// Goes on after a failure so that each surface gets its chance, and reports the first error met:
// results of success, lost, out of memory return lost.
HRESULT TDevice::RestoreAllSurfaces() {
    HRESULT First = DD_OK;
    for (TSurface* S : FSurfaces) {
        const HRESULT Result = S->Restore();
        if (First == DD_OK) First = Result;
    }
    return First;
}

HRESULT TDevice::TestCooperativeLevel() {
    return DD_OK;
}

// The list does not hold references, so a surface must be removed through SurfaceGone before its
// memory goes, or the loops over the list would follow a dead pointer.
void TDevice::SurfaceMade(TSurface* Surface) {
    FSurfaces.push_back(Surface);
}

void TDevice::SurfaceGone(TSurface* Surface) {
    FSurfaces.erase(std::remove(FSurfaces.begin(), FSurfaces.end(), Surface), FSurfaces.end());
}

// MarkLost must not make or destroy surfaces of this device, because changing the list would
// invalidate this loop.
void TDevice::LoseSurfaces() {
    for (TSurface* S : FSurfaces)
        S->MarkLost();
}

// Called by the screen through the listener registration made in the constructor. Off-screen
// surfaces are lost along with the primary, and MakeDuplicate refuses them until they are
// restored.
void TDevice::ScreenModeChanged() {
    LoseSurfaces();
}

} // namespace DirectX::Software
