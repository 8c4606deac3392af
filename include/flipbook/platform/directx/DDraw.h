// DirectDraw 7 as the framework calls it: COM-style interfaces, structures, flags and results.
// The software implementation behind these interfaces lives in this folder and is reached through
// the module table ("DDraw.dll": DirectDrawCreate, DirectDrawCreateEx, DirectDrawEnumerateA).
//
// Usage:
//     auto CreateEx = reinterpret_cast<DirectX::LPDIRECTDRAWCREATEEX>(
//         Win::GetProcAddress(Win::LoadLibraryA("DDraw.dll"), "DirectDrawCreateEx"));
//     DirectX::ComPtr<DirectX::IDirectDraw7> DD;
//     CreateEx(nullptr, DD.ReleaseAndGetAddressOfVoid(), DirectX::IID_IDirectDraw7, nullptr);
//     DirectX::DDSURFACEDESC2 Desc{};            // dwSize 124 (DDSURFACEDESC: 108)
//     ...
//
// One device object answers IDirectDraw, IDirectDraw4 and IDirectDraw7; one surface object
// answers IDirectDrawSurface, IDirectDrawSurface4 and IDirectDrawSurface7. The structure layouts
// are this implementation's own; their dwSize values are the ones callers put in them, and every
// call checks dwSize. The interface identifiers are this implementation's own values.
#pragma once

#include <flipbook/platform/types/GdiTypes.h>
#include <flipbook/platform/types/WinTypes.h>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace DirectX {

using Win::BOOL;
using Win::DWORD;
using Win::HDC;
using Win::HRESULT;
using Win::HWND;
using Win::LONG;
using Win::PALETTEENTRY;
using Win::RECT;
using ULONG = uint32_t;

// ---------------------------------------------------------------------------------------------
// GUIDs and interface identifiers.

struct GUID {
    // The fields add up to 4 + 2 + 2 + 8 = 16 bytes with no padding, and the assertion after the
    // struct holds them to that.
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};
    friend bool operator==(const GUID& A, const GUID& B) {
        // The three integer fields are compared first, so the byte loop runs only for identifiers
        // that agree in all of them.
        if (A.Data1 != B.Data1 || A.Data2 != B.Data2 || A.Data3 != B.Data3) return false;
        for (int i = 0; i < 8; ++i)
            if (A.Data4[i] != B.Data4[i]) return false;
        return true;
    }
};
static_assert(sizeof(GUID) == 16);
using IID = GUID;
using REFIID = const IID&;
using REFGUID = const GUID&;

namespace Detail {
// Only the low 16 bits of Id reach the result, as Data3; the other fields are the same in each
// identifier made here. MakeIID(0x0107) gives 464C4250-DD00-0107-8A1B-000000000001. Two Ids that
// differ only above bit 15 would compare equal, so new ones must fit 16 bits.
constexpr GUID MakeIID(uint32_t Id) {
    return GUID{0x464C4250u, 0xDD00, static_cast<uint16_t>(Id), {0x8A, 0x1B, 0, 0, 0, 0, 0, 1}};
}
} // namespace Detail

// Interfaces of one object family share the upper byte of the number and carry their version in
// the lower one: 0x0201, 0x0204 and 0x0207 are the surface in versions 1, 4 and 7. The values must
// stay distinct, since QueryInterface has nothing else to tell the requests apart by.
inline constexpr IID IID_IUnknown = Detail::MakeIID(0x0000);
inline constexpr IID IID_IDirectDraw = Detail::MakeIID(0x0101);
inline constexpr IID IID_IDirectDraw4 = Detail::MakeIID(0x0104);
inline constexpr IID IID_IDirectDraw7 = Detail::MakeIID(0x0107);
inline constexpr IID IID_IDirectDrawSurface = Detail::MakeIID(0x0201);
inline constexpr IID IID_IDirectDrawSurface4 = Detail::MakeIID(0x0204);
inline constexpr IID IID_IDirectDrawSurface7 = Detail::MakeIID(0x0207);
inline constexpr IID IID_IDirectDrawPalette = Detail::MakeIID(0x0301);
inline constexpr IID IID_IDirectDrawClipper = Detail::MakeIID(0x0401);

// ---------------------------------------------------------------------------------------------
// Results.

constexpr HRESULT MakeDDHResult(uint32_t Code) {
    // Code goes into the low 16 bits unchanged, so it must stay below 0x10000 or it would disturb
    // the upper half. Bit 31 of the constant marks the result as a failure. Code 450 is 0x1C2 and
    // gives 0x887601C2.
    return static_cast<HRESULT>(0x88760000u | Code);
}

constexpr HRESULT S_OK = 0;
// A success code although it isn't zero: a failure is told by the sign bit of an HRESULT, not by
// comparing with S_OK.
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);

constexpr HRESULT DD_OK = S_OK;
constexpr HRESULT DD_FALSE = S_FALSE;
// These DirectDraw names are aliases of the general COM results. DDERR_GENERIC and E_FAIL are the
// same number, so a switch can't have a case for both.
constexpr HRESULT DDERR_GENERIC = E_FAIL;
constexpr HRESULT DDERR_INVALIDPARAMS = E_INVALIDARG;
constexpr HRESULT DDERR_OUTOFMEMORY = E_OUTOFMEMORY;
constexpr HRESULT DDERR_UNSUPPORTED = E_NOTIMPL;
constexpr HRESULT DDERR_ALREADYINITIALIZED = MakeDDHResult(5);
constexpr HRESULT DDERR_CANNOTATTACHSURFACE = MakeDDHResult(10);
constexpr HRESULT DDERR_CANNOTDETACHSURFACE = MakeDDHResult(20);
constexpr HRESULT DDERR_CURRENTLYNOTAVAIL = MakeDDHResult(40);
constexpr HRESULT DDERR_INVALIDCAPS = MakeDDHResult(100);
constexpr HRESULT DDERR_INVALIDMODE = MakeDDHResult(120);
constexpr HRESULT DDERR_INVALIDOBJECT = MakeDDHResult(130);
constexpr HRESULT DDERR_INVALIDPIXELFORMAT = MakeDDHResult(145);
constexpr HRESULT DDERR_INVALIDRECT = MakeDDHResult(150);
constexpr HRESULT DDERR_NOCLIPPERATTACHED = MakeDDHResult(205);
constexpr HRESULT DDERR_NOEXCLUSIVEMODE = MakeDDHResult(225);
constexpr HRESULT DDERR_NOTFOUND = MakeDDHResult(255);
constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = MakeDDHResult(380);
constexpr HRESULT DDERR_COLORKEYNOTSET = MakeDDHResult(400);
constexpr HRESULT DDERR_SURFACEALREADYATTACHED = MakeDDHResult(410);
constexpr HRESULT DDERR_SURFACEBUSY = MakeDDHResult(430);
constexpr HRESULT DDERR_SURFACELOST = MakeDDHResult(450);
constexpr HRESULT DDERR_SURFACENOTATTACHED = MakeDDHResult(460);
constexpr HRESULT DDERR_WASSTILLDRAWING = MakeDDHResult(540);
constexpr HRESULT DDERR_INVALIDDIRECTDRAWGUID = MakeDDHResult(561);
constexpr HRESULT DDERR_PRIMARYSURFACEALREADYEXISTS = MakeDDHResult(564);
constexpr HRESULT DDERR_NOHWND = MakeDDHResult(569);
constexpr HRESULT DDERR_NOCLIPLIST = MakeDDHResult(205);
constexpr HRESULT DDERR_REGIONTOOSMALL = MakeDDHResult(412);
constexpr HRESULT DDERR_NOPALETTEATTACHED = MakeDDHResult(572);
constexpr HRESULT DDERR_BLTFASTCANTCLIP = MakeDDHResult(574);
constexpr HRESULT DDERR_EXCLUSIVEMODEALREADYSET = MakeDDHResult(581);
constexpr HRESULT DDERR_NOTFLIPPABLE = MakeDDHResult(582);
constexpr HRESULT DDERR_CANTDUPLICATE = MakeDDHResult(583);
constexpr HRESULT DDERR_NOTLOCKED = MakeDDHResult(584);
constexpr HRESULT DDERR_CANTCREATEDC = MakeDDHResult(585);
constexpr HRESULT DDERR_NODC = MakeDDHResult(586);
constexpr HRESULT DDERR_WRONGMODE = MakeDDHResult(587);
constexpr HRESULT DDERR_IMPLICITLYCREATED = MakeDDHResult(588);
constexpr HRESULT DDERR_NOTPALETTIZED = MakeDDHResult(589);
constexpr HRESULT DDERR_UNSUPPORTEDMODE = MakeDDHResult(590);
constexpr HRESULT DDERR_DCALREADYCREATED = MakeDDHResult(620);
// Two spot checks of MakeDDHResult against written-out values: 450 is 0x1C2 and 574 is 0x23E.
static_assert(DDERR_SURFACELOST == static_cast<HRESULT>(0x887601C2u));
static_assert(DDERR_BLTFASTCANTCLIP == static_cast<HRESULT>(0x8876023Eu));

// Enumeration callbacks answer one of these.
constexpr HRESULT DDENUMRET_CANCEL = 0;
// The sense is the reverse of an ordinary result: going on is 1 and stopping is 0. A callback that
// answers DD_OK, which is 0, therefore asks for the enumeration to end.
constexpr HRESULT DDENUMRET_OK = 1;

// ---------------------------------------------------------------------------------------------
// Flags.

// DDSURFACEDESC.dwFlags: which fields are valid.
constexpr DWORD DDSD_CAPS = 0x00000001;
constexpr DWORD DDSD_HEIGHT = 0x00000002;
constexpr DWORD DDSD_WIDTH = 0x00000004;
// DDSD_PITCH and DDSD_LINEARSIZE name two members of one union in the surface description, so the
// flag decides how the shared word is read.
constexpr DWORD DDSD_PITCH = 0x00000008;
constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x00000020;
// DDSD_ZBUFFERBITDEPTH, DDSD_MIPMAPCOUNT and DDSD_REFRESHRATE all refer to one shared word of the
// description, so only one of the three can describe its content at a time.
constexpr DWORD DDSD_ZBUFFERBITDEPTH = 0x00000040;
constexpr DWORD DDSD_ALPHABITDEPTH = 0x00000080;
constexpr DWORD DDSD_LPSURFACE = 0x00000800;
constexpr DWORD DDSD_PIXELFORMAT = 0x00001000;
constexpr DWORD DDSD_CKDESTOVERLAY = 0x00002000;
constexpr DWORD DDSD_CKDESTBLT = 0x00004000;
constexpr DWORD DDSD_CKSRCOVERLAY = 0x00008000;
constexpr DWORD DDSD_CKSRCBLT = 0x00010000;
constexpr DWORD DDSD_MIPMAPCOUNT = 0x00020000;
constexpr DWORD DDSD_REFRESHRATE = 0x00040000;
constexpr DWORD DDSD_LINEARSIZE = 0x00080000;
constexpr DWORD DDSD_TEXTURESTAGE = 0x00100000;
// A fixed mask rather than the sum of the flags above. Bit 0 is clear in it, so DDSD_CAPS has to
// be added or tested separately.
constexpr DWORD DDSD_ALL = 0x00FFF9EE;

// DDSCAPS.dwCaps.
constexpr DWORD DDSCAPS_ALPHA = 0x00000002;
constexpr DWORD DDSCAPS_BACKBUFFER = 0x00000004;
// A flipping chain is asked for with DDSCAPS_PRIMARYSURFACE, DDSCAPS_FLIP and DDSCAPS_COMPLEX
// together, plus DDSD_BACKBUFFERCOUNT and the count in dwBackBufferCount.
constexpr DWORD DDSCAPS_COMPLEX = 0x00000008;
constexpr DWORD DDSCAPS_FLIP = 0x00000010;
constexpr DWORD DDSCAPS_FRONTBUFFER = 0x00000020;
constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x00000040;
constexpr DWORD DDSCAPS_OVERLAY = 0x00000080;
constexpr DWORD DDSCAPS_PALETTE = 0x00000100;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x00000200;
constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x00000800;
constexpr DWORD DDSCAPS_TEXTURE = 0x00001000;
constexpr DWORD DDSCAPS_3DDEVICE = 0x00002000;
constexpr DWORD DDSCAPS_VIDEOMEMORY = 0x00004000;
constexpr DWORD DDSCAPS_VISIBLE = 0x00008000;
constexpr DWORD DDSCAPS_WRITEONLY = 0x00010000;
constexpr DWORD DDSCAPS_ZBUFFER = 0x00020000;
constexpr DWORD DDSCAPS_OWNDC = 0x00040000;
constexpr DWORD DDSCAPS_MIPMAP = 0x00400000;
constexpr DWORD DDSCAPS_LOCALVIDMEM = 0x10000000;

// DDPIXELFORMAT.dwFlags.
constexpr DWORD DDPF_ALPHAPIXELS = 0x00000001;
constexpr DWORD DDPF_ALPHA = 0x00000002;
constexpr DWORD DDPF_FOURCC = 0x00000004;
constexpr DWORD DDPF_PALETTEINDEXED4 = 0x00000008;
constexpr DWORD DDPF_PALETTEINDEXEDTO8 = 0x00000010;
// Pixels of such a surface are indices into the attached palette, not colors. DirectDraw formats
// usually carry DDPF_RGB beside this flag, so test for the palette flag before relying on the
// color masks.
constexpr DWORD DDPF_PALETTEINDEXED8 = 0x00000020;
constexpr DWORD DDPF_RGB = 0x00000040;
constexpr DWORD DDPF_ZBUFFER = 0x00000400;
constexpr DWORD DDPF_PALETTEINDEXED1 = 0x00000800;
constexpr DWORD DDPF_PALETTEINDEXED2 = 0x00001000;

// IDirectDrawSurface::Blt flags.
constexpr DWORD DDBLT_ASYNC = 0x00000200;
// The fill value comes from dwFillColor of the DDBLTFX passed to Blt; no source surface takes
// part.
constexpr DWORD DDBLT_COLORFILL = 0x00000400;
constexpr DWORD DDBLT_DDFX = 0x00000800;
constexpr DWORD DDBLT_DDROPS = 0x00001000;
constexpr DWORD DDBLT_KEYDEST = 0x00002000;
constexpr DWORD DDBLT_KEYDESTOVERRIDE = 0x00004000;
// Uses the key stored on the source surface by SetColorKey with DDCKEY_SRCBLT. The override flag
// below takes ddckSrcColorkey from the DDBLTFX instead.
constexpr DWORD DDBLT_KEYSRC = 0x00008000;
constexpr DWORD DDBLT_KEYSRCOVERRIDE = 0x00010000;
constexpr DWORD DDBLT_ROP = 0x00020000;
constexpr DWORD DDBLT_ROTATIONANGLE = 0x00040000;
// By the DirectDraw contract a blit that can't start at once comes back with DDERR_WASSTILLDRAWING
// unless waiting is asked for.
constexpr DWORD DDBLT_WAIT = 0x01000000;
constexpr DWORD DDBLT_DEPTHFILL = 0x02000000;
constexpr DWORD DDBLT_DONOTWAIT = 0x08000000;

// IDirectDrawSurface::BltFast flags.
constexpr DWORD DDBLTFAST_NOCOLORKEY = 0x00000000;
constexpr DWORD DDBLTFAST_SRCCOLORKEY = 0x00000001;
constexpr DWORD DDBLTFAST_DESTCOLORKEY = 0x00000002;
// The wait bit differs from call to call: 0x10 here, 0x01000000 for Blt and 1 for Lock and Flip.
// The flags can't be exchanged; 0x10 given to Lock means DDLOCK_READONLY.
constexpr DWORD DDBLTFAST_WAIT = 0x00000010;
constexpr DWORD DDBLTFAST_DONOTWAIT = 0x00000020;

// DDBLTFX.dwDDFX.
constexpr DWORD DDBLTFX_ARITHSTRETCHY = 0x00000001;
constexpr DWORD DDBLTFX_MIRRORLEFTRIGHT = 0x00000002;
constexpr DWORD DDBLTFX_MIRRORUPDOWN = 0x00000004;
constexpr DWORD DDBLTFX_NOTEARING = 0x00000008;
// The rotation bits don't follow the angles: 180 degrees is 0x10, 270 is 0x20 and 90 is 0x40, so
// the flag can't be computed by shifting.
constexpr DWORD DDBLTFX_ROTATE180 = 0x00000010;
constexpr DWORD DDBLTFX_ROTATE270 = 0x00000020;
constexpr DWORD DDBLTFX_ROTATE90 = 0x00000040;

// SetColorKey / GetColorKey.
constexpr DWORD DDCKEY_COLORSPACE = 0x00000001;
constexpr DWORD DDCKEY_DESTBLT = 0x00000002;
constexpr DWORD DDCKEY_DESTOVERLAY = 0x00000004;
// These bits choose which stored key SetColorKey and GetColorKey work on. They are a separate set
// from the DDBLT_KEY flags, which choose the key a blit applies.
constexpr DWORD DDCKEY_SRCBLT = 0x00000008;
constexpr DWORD DDCKEY_SRCOVERLAY = 0x00000010;

// IDirectDrawSurface::Lock.
constexpr DWORD DDLOCK_SURFACEMEMORYPTR = 0x00000000;
constexpr DWORD DDLOCK_WAIT = 0x00000001;
constexpr DWORD DDLOCK_EVENT = 0x00000002;
constexpr DWORD DDLOCK_READONLY = 0x00000010;
constexpr DWORD DDLOCK_WRITEONLY = 0x00000020;
constexpr DWORD DDLOCK_NOSYSLOCK = 0x00000800;
constexpr DWORD DDLOCK_DONOTWAIT = 0x00004000;

// IDirectDrawSurface::Flip.
constexpr DWORD DDFLIP_WAIT = 0x00000001;
constexpr DWORD DDFLIP_EVEN = 0x00000002;
constexpr DWORD DDFLIP_ODD = 0x00000004;
constexpr DWORD DDFLIP_NOVSYNC = 0x00000008;
constexpr DWORD DDFLIP_DONOTWAIT = 0x00000020;

// IDirectDraw::SetCooperativeLevel.
constexpr DWORD DDSCL_FULLSCREEN = 0x00000001;
constexpr DWORD DDSCL_ALLOWREBOOT = 0x00000002;
constexpr DWORD DDSCL_NOWINDOWCHANGES = 0x00000004;
constexpr DWORD DDSCL_NORMAL = 0x00000008;
// In DirectDraw exclusive mode goes together with DDSCL_FULLSCREEN, while DDSCL_NORMAL is the
// windowed alternative to both.
constexpr DWORD DDSCL_EXCLUSIVE = 0x00000010;
constexpr DWORD DDSCL_ALLOWMODEX = 0x00000040;
constexpr DWORD DDSCL_SETFOCUSWINDOW = 0x00000080;
constexpr DWORD DDSCL_SETDEVICEWINDOW = 0x00000100;
constexpr DWORD DDSCL_CREATEDEVICEWINDOW = 0x00000200;
constexpr DWORD DDSCL_MULTITHREADED = 0x00000400;
constexpr DWORD DDSCL_FPUSETUP = 0x00000800;

// IDirectDraw::WaitForVerticalBlank.
constexpr DWORD DDWAITVB_BLOCKBEGIN = 0x00000001;
constexpr DWORD DDWAITVB_BLOCKBEGINEVENT = 0x00000002;
constexpr DWORD DDWAITVB_BLOCKEND = 0x00000004;

// IDirectDraw::EnumDisplayModes.
constexpr DWORD DDEDM_REFRESHRATES = 0x00000001;
constexpr DWORD DDEDM_STANDARDVGAMODES = 0x00000002;

// IDirectDraw::CreatePalette.
constexpr DWORD DDPCAPS_4BIT = 0x00000001;
constexpr DWORD DDPCAPS_8BITENTRIES = 0x00000002;
// CreatePalette takes no entry count, so the depth flag implies it: 1, 2, 4 and 8 bits stand for
// 2, 4, 16 and 256 entries. The caller's array must be that long.
constexpr DWORD DDPCAPS_8BIT = 0x00000004;
constexpr DWORD DDPCAPS_INITIALIZE = 0x00000008;
constexpr DWORD DDPCAPS_PRIMARYSURFACE = 0x00000010;
// In DirectDraw, entries 0 and 255 of an 8-bit palette are otherwise kept for black and white;
// this flag lets the caller define all 256.
constexpr DWORD DDPCAPS_ALLOW256 = 0x00000040;
constexpr DWORD DDPCAPS_VSYNC = 0x00000080;
constexpr DWORD DDPCAPS_1BIT = 0x00000100;
constexpr DWORD DDPCAPS_2BIT = 0x00000200;

// DDCAPS.dwCaps.
constexpr DWORD DDCAPS_3D = 0x00000001;
constexpr DWORD DDCAPS_BLT = 0x00000040;
constexpr DWORD DDCAPS_BLTSTRETCH = 0x00000200;
constexpr DWORD DDCAPS_GDI = 0x00000400;
constexpr DWORD DDCAPS_PALETTE = 0x00008000;
constexpr DWORD DDCAPS_COLORKEY = 0x00400000;
constexpr DWORD DDCAPS_NOHARDWARE = 0x02000000;
constexpr DWORD DDCAPS_BLTCOLORFILL = 0x04000000;
constexpr DWORD DDCAPS_CANCLIP = 0x20000000;
constexpr DWORD DDCAPS_CANCLIPSTRETCHED = 0x40000000;
constexpr DWORD DDCAPS_CANBLTSYSMEM = 0x80000000;

// DDCAPS.dwCKeyCaps.
constexpr DWORD DDCKEYCAPS_SRCBLT = 0x00000200;

// DDCAPS.dwPalCaps: the DDPCAPS values above.

// Z-buffer depths (DDCAPS.dwZBufferBitDepths and the 3D device descriptions).
constexpr DWORD DDBD_8 = 0x00000800;
// The bits run against the depths: 8 is 0x800 and 32 is 0x100, so a larger mask doesn't mean a
// deeper buffer. They are set members for a capability mask, whereas dwZBufferBitDepth in the
// descriptions is a plain number of bits.
constexpr DWORD DDBD_16 = 0x00000400;
constexpr DWORD DDBD_24 = 0x00000200;
constexpr DWORD DDBD_32 = 0x00000100;

// ---------------------------------------------------------------------------------------------
// Structures.

struct DDCOLORKEY {
    // The key is a range from low to high, in raw pixel values of the surface's format. For a
    // single color both fields hold the same value.
    DWORD dwColorSpaceLowValue = 0;
    DWORD dwColorSpaceHighValue = 0;
};

struct DDSCAPS {
    DWORD dwCaps = 0;
};

// 12 bytes longer than DDSCAPS, with dwCaps in the same first place. Together with dwTextureStage
// this makes up the 16 bytes between the two surface descriptions.
struct DDSCAPS2 {
    DWORD dwCaps = 0;
    DWORD dwCaps2 = 0;
    DWORD dwCaps3 = 0;
    DWORD dwCaps4 = 0;
};

struct DDPIXELFORMAT {
    DWORD dwSize = 0; // 32
    DWORD dwFlags = 0;
    DWORD dwFourCC = 0;
    // One word with two names: the color bits per pixel under DDPF_RGB, the depth under
    // DDPF_ZBUFFER. Only the first member may have the initializer, and it clears the word for
    // both.
    union {
        DWORD dwRGBBitCount = 0;
        DWORD dwZBufferBitDepth;
    };
    // Each mask marks the bits of one channel within a pixel. A 16-bit 5-6-5 format has 0xF800,
    // 0x07E0 and 0x001F, with dwRGBBitCount 16.
    DWORD dwRBitMask = 0;
    DWORD dwGBitMask = 0;
    DWORD dwBBitMask = 0;
    DWORD dwRGBAlphaBitMask = 0;
};
static_assert(sizeof(DDPIXELFORMAT) == 32);
constexpr DWORD DDPIXELFORMAT_SIZE = 32;

// Packed to 4 bytes so that the whole description is exactly as large as its dwSize says, with
// pointers of 8 bytes or of 4.
#pragma pack(push, 4)
struct DDSURFACEDESC {
    // Value-initializing leaves this 0, so the caller must still set it before passing the
    // structure on, also when the structure is only to be filled in.
    DWORD dwSize = 0; // 108
    DWORD dwFlags = 0;
    DWORD dwHeight = 0;
    DWORD dwWidth = 0;
    // The pitch is the distance in bytes from one row to the next and may exceed width times pixel
    // size. Row y starts at lpSurface + y * lPitch, so stepping by width would drift on padded
    // rows.
    union {
        LONG lPitch = 0;
        DWORD dwLinearSize;
    };
    DWORD dwBackBufferCount = 0;
    // Which meaning applies follows from dwFlags: the mipmap count, the Z-buffer depth or the
    // refresh rate, the last one being used for display modes.
    union {
        DWORD dwMipMapCount = 0;
        DWORD dwZBufferBitDepth;
        DWORD dwRefreshRate;
    };
    DWORD dwAlphaBitDepth = 0;
#if UINTPTR_MAX == 0xFFFFFFFFu
    DWORD dwReserved = 0; // with 4-byte pointers, the word that keeps the layout
#endif
    // Eight DWORDs come before this point, so an 8-byte pointer takes offsets 32 to 39. A 4-byte
    // pointer sits at 36 behind the reserved word, and in both cases the color keys begin at 40.
    void* lpSurface = nullptr;
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS ddsCaps;
};

// The first 104 bytes are laid out as in DDSURFACEDESC; the two part at ddsCaps. They are still
// unrelated types, and dwSize is what tells them apart at run time.
struct DDSURFACEDESC2 {
    DWORD dwSize = 0; // 124
    DWORD dwFlags = 0;
    DWORD dwHeight = 0;
    DWORD dwWidth = 0;
    union {
        LONG lPitch = 0;
        DWORD dwLinearSize;
    };
    DWORD dwBackBufferCount = 0;
    union {
        DWORD dwMipMapCount = 0;
        DWORD dwZBufferBitDepth;
        DWORD dwRefreshRate;
    };
    DWORD dwAlphaBitDepth = 0;
#if UINTPTR_MAX == 0xFFFFFFFFu
    DWORD dwReserved = 0; // with 4-byte pointers, the word that keeps the layout
#endif
    void* lpSurface = nullptr;
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS2 ddsCaps;
    DWORD dwTextureStage = 0;
};
#pragma pack(pop)
// The fields add up to 40 + 32 + 32 + 4 = 108. Without the 4-byte packing an 8-byte pointer would
// raise the alignment to 8 and round the size up to 112, and the second structure from 124 to 128.
static_assert(sizeof(DDSURFACEDESC) == 108);
static_assert(sizeof(DDSURFACEDESC2) == 124);
// Every field after the pointer lies where it does with 8-byte pointers.
static_assert(offsetof(DDSURFACEDESC, ddckCKDestOverlay) == 40);
static_assert(offsetof(DDSURFACEDESC, ddpfPixelFormat) == 72);
static_assert(offsetof(DDSURFACEDESC2, ddckCKDestOverlay) == 40);
// The pixel format takes offsets 72 to 103, and the four capability words after it take 104 to
// 119, which puts dwTextureStage at 120.
static_assert(offsetof(DDSURFACEDESC2, ddsCaps) == 104);
static_assert(offsetof(DDSURFACEDESC2, dwTextureStage) == 120);
// The values callers put in dwSize, kept equal to sizeof by the assertions above.
constexpr DWORD DDSURFACEDESC_SIZE = 108;
constexpr DWORD DDSURFACEDESC2_SIZE = 124;

// Driver and emulation capabilities.
struct DDCAPS {
    DWORD dwSize = 0; // 380
    DWORD dwCaps = 0;
    DWORD dwCaps2 = 0;
    DWORD dwCKeyCaps = 0;
    DWORD dwFXCaps = 0;
    DWORD dwFXAlphaCaps = 0;
    DWORD dwPalCaps = 0;
    DWORD dwSVCaps = 0;
    DWORD dwZBufferBitDepths = 0;
    DWORD dwVidMemTotal = 0;
    DWORD dwVidMemFree = 0;
    DWORD dwMaxVisibleOverlays = 0;
    DWORD dwCurrVisibleOverlays = 0;
    DWORD dwNumFourCCCodes = 0;
    // 8 words of 32 bits make 256 bits, one for each ternary raster operation code.
    DWORD dwRops[8] = {};
    DDSCAPS2 ddsCaps; // capabilities of the surfaces the driver can make
    // Fills the structure up to its fixed size: 14 words, 8 raster words and 4 capability words
    // are 104 bytes, and 69 more words bring it to 380. A field added before it must shorten this
    // array by as much.
    DWORD dwReserved[69] = {};
};
static_assert(sizeof(DDCAPS) == 380);
constexpr DWORD DDCAPS_SIZE = 380;

struct DDBLTFX {
    DWORD dwSize = 0; // 100
    DWORD dwDDFX = 0;
    DWORD dwROP = 0;
    DWORD dwDDROP = 0;
    DWORD dwRotationAngle = 0;
    // Keeps the fill value at offset 80: 5 words come before it and 15 reserved ones make 20. The
    // fill word and the two keys then end at 100.
    DWORD dwReserved[15] = {};
    // DDBLT_COLORFILL reads this word as dwFillColor and DDBLT_DEPTHFILL as dwFillDepth. A color
    // is a raw pixel in the destination's format, not an RGB triple: white on a 5-6-5 surface is
    // 0xFFFF.
    union {
        DWORD dwFillColor = 0;
        DWORD dwFillDepth;
        DWORD dwFillPixel;
    };
    // These two take effect with DDBLT_KEYDESTOVERRIDE and DDBLT_KEYSRCOVERRIDE, in place of the
    // keys stored on the surfaces.
    DDCOLORKEY ddckDestColorkey;
    DDCOLORKEY ddckSrcColorkey;
};
static_assert(sizeof(DDBLTFX) == 100);
constexpr DWORD DDBLTFX_SIZE = 100;

// ---------------------------------------------------------------------------------------------
// Interfaces.

class IUnknown {
public:
    // By the COM rules a successful call hands out a counted reference that the caller must
    // release. The pointer may differ from the one called on, so it is to be used only as the
    // interface that Riid names.
    virtual HRESULT QueryInterface(REFIID Riid, void** Object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // Being protected, it makes delete on an interface pointer a compile error. Being non-virtual,
    // it would not reach the implementing class's destructor anyway.
    ~IUnknown() = default; // objects go away through Release
};

// A counted reference to a COM-style object.
template <typename T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Adds a reference of its own. A pointer that already carries one for the caller, as a Create
    // call returns it, belongs in Attach: here its count would go from 1 to 2 and fall back only
    // to 1 when the ComPtr goes.
    ComPtr(T* Ptr) : FPtr(Ptr) { AddRefHeld(); }
    ComPtr(const ComPtr& Other) : FPtr(Other.FPtr) { AddRefHeld(); }
    // The reference changes hands without touching the count, and Other is left empty so that its
    // destructor releases nothing.
    ComPtr(ComPtr&& Other) noexcept : FPtr(std::exchange(Other.FPtr, nullptr)) {}
    ~ComPtr() { Reset(); }

    // Goes through the raw-pointer assignment below, whose comparison also covers assigning an
    // object to itself.
    ComPtr& operator=(const ComPtr& Other) { return *this = Other.FPtr; }
    ComPtr& operator=(ComPtr&& Other) noexcept {
        // Without this test a self-move would release the held object and leave the pointer null.
        if (this != &Other) {
            Reset();
            FPtr = std::exchange(Other.FPtr, nullptr);
        }
        return *this;
    }
    ComPtr& operator=(T* Ptr) {
        // Assigning the pointer already held changes nothing, because one reference is held for it
        // already.
        if (Ptr != FPtr) {
            // The new object is stored and counted before the old one is released. If the old one
            // held the last other reference to the new, releasing it first could destroy the
            // object about to be kept.
            T* Old = std::exchange(FPtr, Ptr);
            AddRefHeld();
            if (Old != nullptr) Old->Release();
        }
        return *this;
    }
    ComPtr& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    // The pointer is borrowed: it isn't counted, and it stays usable only while some reference
    // keeps the object alive.
    T* Get() const { return FPtr; }
    // There is no null check, so an empty ComPtr must be tested with operator bool before it is
    // used this way.
    T* operator->() const { return FPtr; }
    explicit operator bool() const { return FPtr != nullptr; }

    // Drops the held reference.
    void Reset() {
        // The member is cleared before Release is called. If the release leads back to this
        // ComPtr, it finds it empty and doesn't release a second time.
        if (T* Old = std::exchange(FPtr, nullptr)) Old->Release();
    }
    // Takes over a reference without counting it again / hands the reference out uncounted.
    void Attach(T* Ptr) {
        // Ptr must bring a reference of its own. Passing the result of Get would have the held
        // reference released here and the same pointer stored without one.
        Reset();
        FPtr = Ptr;
    }
    // The ComPtr forgets the object without releasing it, so the caller now owes the Release.
    T* Detach() { return std::exchange(FPtr, nullptr); }
    // For out-parameters: drops the held reference and gives the slot to be filled.
    T** ReleaseAndGetAddressOf() {
        // Emptying the slot first matters because the callee simply overwrites it, and a reference
        // still held there would be lost. If the call fails without writing, the ComPtr stays
        // empty.
        Reset();
        return &FPtr;
    }
    void** ReleaseAndGetAddressOfVoid() {
        Reset();
        // The type is lost here, so the compiler can't check that the identifier passed along
        // names T. With a mismatch, calls through the ComPtr would go to the wrong methods.
        return reinterpret_cast<void**>(&FPtr);
    }
    // QueryInterface of the held object for another interface.
    template <typename U> HRESULT As(REFIID Riid, ComPtr<U>& Out) const {
        // An empty ComPtr answers with an error and leaves Out as it was. Otherwise Out loses its
        // old reference even when the query fails.
        if (FPtr == nullptr) return E_POINTER;
        // Out has to be a different ComPtr from this one, because its reference is dropped before
        // QueryInterface runs.
        return FPtr->QueryInterface(Riid, Out.ReleaseAndGetAddressOfVoid());
    }

    // Compares addresses, not what the objects contain.
    friend bool operator==(const ComPtr& A, const ComPtr& B) { return A.FPtr == B.FPtr; }
    friend bool operator==(const ComPtr& A, std::nullptr_t) { return A.FPtr == nullptr; }

private:
    void AddRefHeld() {
        // Empty pointers are allowed, which lets the constructors and the assignment call this
        // without testing first.
        if (FPtr != nullptr) FPtr->AddRef();
    }
    T* FPtr = nullptr;
};

// Declared ahead because the device interfaces name the surfaces in their parameters before the
// surface classes are defined.
class IDirectDrawSurface;
class IDirectDrawSurface4;
class IDirectDrawSurface7;

class IDirectDrawPalette : public IUnknown {
public:
    virtual HRESULT GetCaps(DWORD* Caps) = 0;
    // Entries must have room for NumEntries elements; the first one written corresponds to palette
    // index Base, not 0.
    virtual HRESULT GetEntries(DWORD Flags, DWORD Base, DWORD NumEntries,
                               PALETTEENTRY* Entries) = 0;
    virtual HRESULT SetEntries(DWORD Flags, DWORD StartingEntry, DWORD Count,
                               const PALETTEENTRY* Entries) = 0;

protected:
    ~IDirectDrawPalette() = default;
};

// A region as GetClipList hands it out: the header, then nCount rectangles in Buffer.
constexpr DWORD RDH_RECTANGLES = 1;
struct RGNDATAHEADER {
    DWORD dwSize = 0;
    DWORD iType = 0;
    DWORD nCount = 0;
    DWORD nRgnSize = 0;
    RECT rcBound;
};
struct RGNDATA {
    RGNDATAHEADER rdh;
    // Only the first byte of a longer block. With a 32-byte header and 16-byte rectangles, three
    // rectangles take 32 + 48 = 80 bytes, so sizeof(RGNDATA) isn't enough to allocate; ask
    // GetClipList for the size first.
    char Buffer[1];
};

class IDirectDrawClipper : public IUnknown {
public:
    // The clip list: the visible region of the clipper's window on the screen, cut to Clip (the
    // screen when nil). With ClipList nil *Size is set to the bytes it takes; a smaller *Size
    // gets DDERR_REGIONTOOSMALL. DDERR_NOCLIPLIST without a window.
    virtual HRESULT GetClipList(const RECT* Clip, RGNDATA* ClipList, DWORD* Size) = 0;
    virtual HRESULT GetHWnd(HWND* Wnd) = 0;
    // Has to come before GetClipList, since the clip list is derived from this window.
    virtual HRESULT SetHWnd(DWORD Flags, HWND Wnd) = 0;

protected:
    ~IDirectDrawClipper() = default;
};

using LPDDENUMMODESCALLBACK = HRESULT (*)(DDSURFACEDESC* Desc, void* Context);
using LPDDENUMMODESCALLBACK2 = HRESULT (*)(DDSURFACEDESC2* Desc, void* Context);

// The version-1 device.
class IDirectDraw : public IUnknown {
public:
    // Callers reach these methods by their position in the virtual table. Adding, removing or
    // reordering one shifts the slots after it, so the implementation and its callers must be
    // built from the same declaration.
    virtual HRESULT Compact() = 0;
    // Outer is the COM aggregation parameter. DirectDraw expects null there, and
    // CLASS_E_NOAGGREGATION is the usual answer to anything else.
    virtual HRESULT CreateClipper(DWORD Flags, IDirectDrawClipper** Clipper, IUnknown* Outer) = 0;
    virtual HRESULT CreatePalette(DWORD Flags, const PALETTEENTRY* Entries,
                                  IDirectDrawPalette** Palette, IUnknown* Outer) = 0;
    virtual HRESULT CreateSurface(const DDSURFACEDESC* Desc, IDirectDrawSurface** Surface,
                                  IUnknown* Outer) = 0;
    // In DirectDraw the duplicate is a second surface object over the same pixel memory, so
    // drawing through one shows in the other.
    virtual HRESULT DuplicateSurface(IDirectDrawSurface* Original,
                                     IDirectDrawSurface** Duplicate) = 0;
    virtual HRESULT EnumDisplayModes(DWORD Flags, const DDSURFACEDESC* Template, void* Context,
                                     LPDDENUMMODESCALLBACK Callback) = 0;
    virtual HRESULT FlipToGDISurface() = 0;
    virtual HRESULT GetCaps(DDCAPS* DriverCaps, DDCAPS* HELCaps) = 0;
    virtual HRESULT GetDisplayMode(DDSURFACEDESC* Desc) = 0;
    virtual HRESULT GetVerticalBlankStatus(BOOL* IsInVB) = 0;
    virtual HRESULT RestoreDisplayMode() = 0;
    // DirectDraw expects this call before surfaces are created or the display mode is changed.
    virtual HRESULT SetCooperativeLevel(HWND Wnd, DWORD Flags) = 0;
    virtual HRESULT SetDisplayMode(DWORD Width, DWORD Height, DWORD BitCount) = 0;
    virtual HRESULT WaitForVerticalBlank(DWORD Flags, void* Event) = 0;

protected:
    ~IDirectDraw() = default;
};

// The version-4 device (DirectX 6).
class IDirectDraw4 : public IUnknown {
public:
    // Not derived from IDirectDraw, although many methods look alike: the surface and description
    // types differ. Getting from one version to another takes QueryInterface, never a cast.
    virtual HRESULT Compact() = 0;
    virtual HRESULT CreateClipper(DWORD Flags, IDirectDrawClipper** Clipper, IUnknown* Outer) = 0;
    virtual HRESULT CreatePalette(DWORD Flags, const PALETTEENTRY* Entries,
                                  IDirectDrawPalette** Palette, IUnknown* Outer) = 0;
    virtual HRESULT CreateSurface(const DDSURFACEDESC2* Desc, IDirectDrawSurface4** Surface,
                                  IUnknown* Outer) = 0;
    virtual HRESULT DuplicateSurface(IDirectDrawSurface4* Original,
                                     IDirectDrawSurface4** Duplicate) = 0;
    virtual HRESULT EnumDisplayModes(DWORD Flags, const DDSURFACEDESC2* Template, void* Context,
                                     LPDDENUMMODESCALLBACK2 Callback) = 0;
    virtual HRESULT FlipToGDISurface() = 0;
    virtual HRESULT GetCaps(DDCAPS* DriverCaps, DDCAPS* HELCaps) = 0;
    virtual HRESULT GetDisplayMode(DDSURFACEDESC2* Desc) = 0;
    virtual HRESULT GetVerticalBlankStatus(BOOL* IsInVB) = 0;
    virtual HRESULT RestoreDisplayMode() = 0;
    virtual HRESULT SetCooperativeLevel(HWND Wnd, DWORD Flags) = 0;
    // Unlike the version-1 call this one takes a refresh rate; in DirectDraw 0 leaves the choice
    // to the driver.
    virtual HRESULT SetDisplayMode(DWORD Width, DWORD Height, DWORD BitCount, DWORD RefreshRate,
                                   DWORD Flags) = 0;
    virtual HRESULT WaitForVerticalBlank(DWORD Flags, void* Event) = 0;
    virtual HRESULT GetAvailableVidMem(const DDSCAPS2* Caps, DWORD* Total, DWORD* Free) = 0;
    // In DirectDraw restoring brings back the memory of lost surfaces but not their pixels, which
    // the application has to draw again.
    virtual HRESULT RestoreAllSurfaces() = 0;

protected:
    ~IDirectDraw4() = default;
};

// The version-7 device.
class IDirectDraw7 : public IUnknown {
public:
    virtual HRESULT Compact() = 0;
    virtual HRESULT CreateClipper(DWORD Flags, IDirectDrawClipper** Clipper, IUnknown* Outer) = 0;
    virtual HRESULT CreatePalette(DWORD Flags, const PALETTEENTRY* Entries,
                                  IDirectDrawPalette** Palette, IUnknown* Outer) = 0;
    // Takes the same description as version 4 but returns version-7 surfaces, so the two devices
    // can't share a surface pointer without a QueryInterface.
    virtual HRESULT CreateSurface(const DDSURFACEDESC2* Desc, IDirectDrawSurface7** Surface,
                                  IUnknown* Outer) = 0;
    virtual HRESULT DuplicateSurface(IDirectDrawSurface7* Original,
                                     IDirectDrawSurface7** Duplicate) = 0;
    virtual HRESULT EnumDisplayModes(DWORD Flags, const DDSURFACEDESC2* Template, void* Context,
                                     LPDDENUMMODESCALLBACK2 Callback) = 0;
    virtual HRESULT FlipToGDISurface() = 0;
    virtual HRESULT GetCaps(DDCAPS* DriverCaps, DDCAPS* HELCaps) = 0;
    virtual HRESULT GetDisplayMode(DDSURFACEDESC2* Desc) = 0;
    virtual HRESULT GetVerticalBlankStatus(BOOL* IsInVB) = 0;
    virtual HRESULT RestoreDisplayMode() = 0;
    virtual HRESULT SetCooperativeLevel(HWND Wnd, DWORD Flags) = 0;
    virtual HRESULT SetDisplayMode(DWORD Width, DWORD Height, DWORD BitCount, DWORD RefreshRate,
                                   DWORD Flags) = 0;
    virtual HRESULT WaitForVerticalBlank(DWORD Flags, void* Event) = 0;
    virtual HRESULT GetAvailableVidMem(const DDSCAPS2* Caps, DWORD* Total, DWORD* Free) = 0;
    virtual HRESULT RestoreAllSurfaces() = 0;
    // Lets a caller learn whether its surfaces can be restored yet. DirectDraw reports
    // DDERR_NOEXCLUSIVEMODE while exclusive mode is lost and DDERR_WRONGMODE when the display mode
    // has changed, in which case surfaces must be created anew.
    virtual HRESULT TestCooperativeLevel() = 0;

protected:
    ~IDirectDraw7() = default;
};

// The version-1 surface.
class IDirectDrawSurface : public IUnknown {
public:
    virtual HRESULT AddAttachedSurface(IDirectDrawSurface* Attached) = 0;
    // In DirectDraw a null rectangle stands for the whole surface, and rectangles of different
    // sizes make the blit stretch. Source may be null for fills.
    virtual HRESULT Blt(const RECT* DestRect, IDirectDrawSurface* Source, const RECT* SrcRect,
                        DWORD Flags, const DDBLTFX* BltFX) = 0;
    // Only the destination's corner is given, so there is no stretching: a 32 by 16 source at (10,
    // 20) covers x 10 to 41 and y 20 to 35. DirectDraw doesn't clip here and answers
    // DDERR_BLTFASTCANTCLIP when the destination has a clipper.
    virtual HRESULT BltFast(DWORD X, DWORD Y, IDirectDrawSurface* Source, const RECT* SrcRect,
                            DWORD Flags) = 0;
    virtual HRESULT DeleteAttachedSurface(DWORD Flags, IDirectDrawSurface* Attached) = 0;
    // In DirectDraw a null Override takes the next surface of the chain. The surface objects keep
    // their roles and the memory behind them changes places, so a pointer from an earlier Lock
    // must not be kept across a flip.
    virtual HRESULT Flip(IDirectDrawSurface* Override, DWORD Flags) = 0;
    // Searches by capabilities, for example DDSCAPS_BACKBUFFER for the back buffer of a chain. The
    // surface comes back counted and must be released.
    virtual HRESULT GetAttachedSurface(const DDSCAPS* Caps, IDirectDrawSurface** Attached) = 0;
    virtual HRESULT GetCaps(DDSCAPS* Caps) = 0;
    virtual HRESULT GetClipper(IDirectDrawClipper** Clipper) = 0;
    virtual HRESULT GetColorKey(DWORD Flags, DDCOLORKEY* Key) = 0;
    // Each successful call has to be paired with ReleaseDC on the same surface.
    virtual HRESULT GetDC(HDC* DC) = 0;
    virtual HRESULT GetPalette(IDirectDrawPalette** Palette) = 0;
    virtual HRESULT GetPixelFormat(DDPIXELFORMAT* Format) = 0;
    virtual HRESULT GetSurfaceDesc(DDSURFACEDESC* Desc) = 0;
    virtual HRESULT IsLost() = 0;
    // Success fills Desc with the address and the pitch, and the address holds good until Unlock.
    // With a Rect it points at that rectangle's upper left pixel rather than at the start of the
    // surface.
    virtual HRESULT Lock(const RECT* Rect, DDSURFACEDESC* Desc, DWORD Flags, void* Event) = 0;
    virtual HRESULT ReleaseDC(HDC DC) = 0;
    virtual HRESULT Restore() = 0;
    virtual HRESULT SetClipper(IDirectDrawClipper* Clipper) = 0;
    virtual HRESULT SetColorKey(DWORD Flags, const DDCOLORKEY* Key) = 0;
    virtual HRESULT SetPalette(IDirectDrawPalette* Palette) = 0;
    // Version 1 identifies the lock by the address Lock gave out; versions 4 and 7 take the locked
    // rectangle instead.
    virtual HRESULT Unlock(void* SurfaceData) = 0;

protected:
    ~IDirectDrawSurface() = default;
};

// The version-4 surface (DirectX 6).
class IDirectDrawSurface4 : public IUnknown {
public:
    virtual HRESULT AddAttachedSurface(IDirectDrawSurface4* Attached) = 0;
    virtual HRESULT Blt(const RECT* DestRect, IDirectDrawSurface4* Source, const RECT* SrcRect,
                        DWORD Flags, const DDBLTFX* BltFX) = 0;
    virtual HRESULT BltFast(DWORD X, DWORD Y, IDirectDrawSurface4* Source, const RECT* SrcRect,
                            DWORD Flags) = 0;
    virtual HRESULT DeleteAttachedSurface(DWORD Flags, IDirectDrawSurface4* Attached) = 0;
    virtual HRESULT Flip(IDirectDrawSurface4* Override, DWORD Flags) = 0;
    // The wider DDSCAPS2 replaces DDSCAPS from this version on; code carried over from version 1
    // has to clear the three added words.
    virtual HRESULT GetAttachedSurface(const DDSCAPS2* Caps, IDirectDrawSurface4** Attached) = 0;
    virtual HRESULT GetCaps(DDSCAPS2* Caps) = 0;
    virtual HRESULT GetClipper(IDirectDrawClipper** Clipper) = 0;
    virtual HRESULT GetColorKey(DWORD Flags, DDCOLORKEY* Key) = 0;
    virtual HRESULT GetDC(HDC* DC) = 0;
    virtual HRESULT GetPalette(IDirectDrawPalette** Palette) = 0;
    virtual HRESULT GetPixelFormat(DDPIXELFORMAT* Format) = 0;
    virtual HRESULT GetSurfaceDesc(DDSURFACEDESC2* Desc) = 0;
    virtual HRESULT IsLost() = 0;
    virtual HRESULT Lock(const RECT* Rect, DDSURFACEDESC2* Desc, DWORD Flags, void* Event) = 0;
    virtual HRESULT ReleaseDC(HDC DC) = 0;
    virtual HRESULT Restore() = 0;
    virtual HRESULT SetClipper(IDirectDrawClipper* Clipper) = 0;
    virtual HRESULT SetColorKey(DWORD Flags, const DDCOLORKEY* Key) = 0;
    virtual HRESULT SetPalette(IDirectDrawPalette* Palette) = 0;
    // Should be given the same rectangle as Lock, or null if the whole surface was locked.
    virtual HRESULT Unlock(const RECT* Rect) = 0;

protected:
    ~IDirectDrawSurface4() = default;
};

// The version-7 surface.
class IDirectDrawSurface7 : public IUnknown {
public:
    // The method list matches version 4 and only the surface type in the parameters changes, so
    // code can be moved between the two by exchanging the interface types.
    virtual HRESULT AddAttachedSurface(IDirectDrawSurface7* Attached) = 0;
    virtual HRESULT Blt(const RECT* DestRect, IDirectDrawSurface7* Source, const RECT* SrcRect,
                        DWORD Flags, const DDBLTFX* BltFX) = 0;
    virtual HRESULT BltFast(DWORD X, DWORD Y, IDirectDrawSurface7* Source, const RECT* SrcRect,
                            DWORD Flags) = 0;
    virtual HRESULT DeleteAttachedSurface(DWORD Flags, IDirectDrawSurface7* Attached) = 0;
    virtual HRESULT Flip(IDirectDrawSurface7* Override, DWORD Flags) = 0;
    virtual HRESULT GetAttachedSurface(const DDSCAPS2* Caps, IDirectDrawSurface7** Attached) = 0;
    virtual HRESULT GetCaps(DDSCAPS2* Caps) = 0;
    virtual HRESULT GetClipper(IDirectDrawClipper** Clipper) = 0;
    virtual HRESULT GetColorKey(DWORD Flags, DDCOLORKEY* Key) = 0;
    virtual HRESULT GetDC(HDC* DC) = 0;
    virtual HRESULT GetPalette(IDirectDrawPalette** Palette) = 0;
    virtual HRESULT GetPixelFormat(DDPIXELFORMAT* Format) = 0;
    virtual HRESULT GetSurfaceDesc(DDSURFACEDESC2* Desc) = 0;
    virtual HRESULT IsLost() = 0;
    virtual HRESULT Lock(const RECT* Rect, DDSURFACEDESC2* Desc, DWORD Flags, void* Event) = 0;
    virtual HRESULT ReleaseDC(HDC DC) = 0;
    virtual HRESULT Restore() = 0;
    virtual HRESULT SetClipper(IDirectDrawClipper* Clipper) = 0;
    virtual HRESULT SetColorKey(DWORD Flags, const DDCOLORKEY* Key) = 0;
    virtual HRESULT SetPalette(IDirectDrawPalette* Palette) = 0;
    virtual HRESULT Unlock(const RECT* Rect) = 0;

protected:
    ~IDirectDrawSurface7() = default;
};

// ---------------------------------------------------------------------------------------------
// Entry points exported by "DDraw.dll".

// One call per display driver: its GUID (nil for the primary display driver), description and
// name; answer non-zero to go on.
using LPDDENUMCALLBACKA = BOOL (*)(GUID* Guid, char* DriverDescription, char* DriverName,
                                   void* Context);

// Special driver values that callers may pass instead of a GUID pointer; both mean the primary
// display driver here.
inline GUID* const DDCREATE_HARDWAREONLY = reinterpret_cast<GUID*>(uintptr_t(1));
// The numbers 1 and 2 are markers, not addresses, so a Guid argument must be compared with both
// before it is dereferenced. They can't be constexpr because reinterpret_cast isn't allowed in a
// constant expression.
inline GUID* const DDCREATE_EMULATIONONLY = reinterpret_cast<GUID*>(uintptr_t(2));

using LPDIRECTDRAWCREATE = HRESULT (*)(const GUID* Guid, IDirectDraw** DirectDraw, IUnknown* Outer);
using LPDIRECTDRAWCREATEEX = HRESULT (*)(const GUID* Guid, void** DirectDraw, REFIID Riid,
                                         IUnknown* Outer);
using LPDIRECTDRAWENUMERATEA = HRESULT (*)(LPDDENUMCALLBACKA Callback, void* Context);

// Callers get this function by name and cast it to LPDIRECTDRAWCREATE, where the compiler can't
// compare the signatures. A change here must be made in that alias too, and the same goes for the
// two functions below.
HRESULT DirectDrawCreate(const GUID* Guid, IDirectDraw** DirectDraw, IUnknown* Outer);
// DirectDraw slot and Riid must agree: the pointer is stored as void*, and the caller uses it as
// the interface it asked for.
HRESULT DirectDrawCreateEx(const GUID* Guid, void** DirectDraw, REFIID Riid, IUnknown* Outer);
// Context is handed to the callback unchanged, which is how a plain function pointer gets at the
// caller's own data.
HRESULT DirectDrawEnumerateA(LPDDENUMCALLBACKA Callback, void* Context);

} // namespace DirectX
