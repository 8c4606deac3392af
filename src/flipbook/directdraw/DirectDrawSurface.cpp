/*
 * Wraps a DirectDraw surface: creates or adopts it, blits and fills it, and sets its colour key,
 * clipper and palette. SetSurfaceInterface is the way in and out for the interfaces and resets the
 * state cached about the old surface, so creation, sizing and destruction go through it. Draw
 * clips the request and picks BltFast, Blt or a mirrored Blt. DirectDraw's answers are kept in the
 * result code, while sizing and the accessors for a missing interface raise. The device lists the
 * wrapper and must outlive it.
 */
#include <flipbook/directdraw/DirectDrawSurface.h>

#include <flipbook/directdraw/BlitRects.h>
#include <flipbook/support/DXConsts.h>
#include <flipbook/directdraw/DirectDraw.h>
#include <flipbook/directdraw/DirectDrawClipper.h>
#include <flipbook/directdraw/DirectDrawPalette.h>
#include <flipbook/directdraw/PaletteGeneration.h>

#include <cstdlib>
#include <utility>

namespace DXDraws {

namespace {

// Draw's flags, indexed by its Transparent argument.
constexpr Win::DWORD BltFastFlagsFor[2] = {DirectX::DDBLTFAST_WAIT, DirectX::DDBLTFAST_SRCCOLORKEY |
                                                                        DirectX::DDBLTFAST_WAIT};
constexpr Win::DWORD BltFlagsFor[2] = {DirectX::DDBLT_WAIT,
                                       DirectX::DDBLT_KEYSRC | DirectX::DDBLT_WAIT};

// DirectDraw rejects the structure when dwSize is not set; the zeroed rest asks for no effect.
DirectX::DDBLTFX EmptyBltFX() {
    DirectX::DDBLTFX BltFX{};
    BltFX.dwSize = sizeof(DirectX::DDBLTFX);
    return BltFX;
}

[[noreturn]] void RaiseNotMade(const char* InterfaceName) {
    throw EDirectDrawSurfaceError(
        Vcl::Format(DXConsts::LoadStr(DXConsts::SNotMade), {InterfaceName}));
}

} // namespace

TDirectDrawSurface::TDirectDrawSurface(TDirectDraw* ADDraw) : FDDraw(ADDraw) {
    FDDraw->FSurfaces.Add(this);
}

TDirectDrawSurface::~TDirectDrawSurface() {
    delete FCanvas; // gives its DC back and clears FCanvas
    SetSurfaceInterface(nullptr);
    FDDraw->FSurfaces.Remove(this);
}

// Interfaces

DirectX::IDirectDrawSurface*
TDirectDrawSurface::SurfaceInterfaceOrNil(const TDirectDrawSurface* Surface) {
    return Surface != nullptr ? Surface->SurfaceInterfaceOrNil() : nullptr;
}

DirectX::IDirectDrawSurface4*
TDirectDrawSurface::Surface4InterfaceOrNil(const TDirectDrawSurface* Surface) {
    return Surface != nullptr ? Surface->Surface4InterfaceOrNil() : nullptr;
}

DirectX::IDirectDrawSurface7*
TDirectDrawSurface::Surface7InterfaceOrNil(const TDirectDrawSurface* Surface) {
    return Surface != nullptr ? Surface->Surface7InterfaceOrNil() : nullptr;
}

// For callers that cannot go on without a surface; the OrNil forms above answer null instead.
DirectX::IDirectDrawSurface* TDirectDrawSurface::SurfaceInterface() const {
    if (!FSurfaceInterface) RaiseNotMade("IDirectDrawSurface");
    return FSurfaceInterface.Get();
}

DirectX::IDirectDrawSurface4* TDirectDrawSurface::Surface4Interface() const {
    if (!FSurface4Interface) RaiseNotMade("IDirectDrawSurface4");
    return FSurface4Interface.Get();
}

DirectX::IDirectDrawSurface7* TDirectDrawSurface::Surface7Interface() const {
    if (!FSurface7Interface) RaiseNotMade("IDirectDrawSurface7");
    return FSurface7Interface.Get();
}

// Replaces the surface this wrapper stands for, or empties it when Value is null. The wrapper
// counts its own references, so the caller still has to release the one it holds.
void TDirectDrawSurface::SetSurfaceInterface(DirectX::IDirectDrawSurface* Value) {
    DirectX::ComPtr<DirectX::IDirectDrawSurface> Surface;
    if (Value != nullptr) {
        Value->QueryInterface(DirectX::IID_IDirectDrawSurface,
                              Surface.ReleaseAndGetAddressOfVoid());
        // Setting the same surface again changes nothing, so the canvas, the lock count and the
        // cached fill colour survive.
        if (Surface && Surface.Get() == FSurfaceInterface.Get()) return;
    }
    // A DC still out belongs to the surface that goes: give it back before letting go, so that
    // the canvas gets a new one from the next surface (or raises while there is none).
    if (FCanvas != nullptr) FCanvas->Release();
    // The remembered fill pixel was matched against the old surface, whose pixel format may differ
    // from the next one's.
    FFillKnown = false;
    FSurfaceInterface.Reset();
    FSurface4Interface.Reset();
    FSurface7Interface.Reset();
    FHasClipper = false;
    FLockCount = 0;
    FSurfaceDesc = DirectX::DDSURFACEDESC{};
    if (Value == nullptr) return;

    FSurfaceInterface = Surface;
    Value->QueryInterface(DirectX::IID_IDirectDrawSurface4,
                          FSurface4Interface.ReleaseAndGetAddressOfVoid());
    // Only a device made in DirectX 7 mode has the version 7 interface, so otherwise
    // FSurface7Interface stays empty.
    if (FDDraw->DD7InterfaceOrNil() != nullptr)
        Value->QueryInterface(DirectX::IID_IDirectDrawSurface7,
                              FSurface7Interface.ReleaseAndGetAddressOfVoid());
    if (FSurfaceInterface) {
        DirectX::ComPtr<DirectX::IDirectDrawClipper> Clipper;
        // An adopted surface may already carry a clipper, so DirectDraw is asked; GetClipper fails
        // when none is attached.
        FHasClipper =
            FSurfaceInterface->GetClipper(Clipper.ReleaseAndGetAddressOf()) == 0 && Clipper;
        // GetSurfaceDesc requires dwSize to be filled in beforehand.
        FSurfaceDesc.dwSize = sizeof(DirectX::DDSURFACEDESC);
        FSurfaceInterface->GetSurfaceDesc(&FSurfaceDesc);
    }
}

TDirectDrawSurfaceCanvas* TDirectDrawSurface::Canvas() {
    // Made on first use and owned by the surface, so callers must not keep it beyond the surface's
    // life.
    if (FCanvas == nullptr) FCanvas = new TDirectDrawSurfaceCanvas(this);
    return FCanvas;
}

bool TDirectDrawSurface::CanvasHeld() const {
    return FCanvas != nullptr && FCanvas->HoldsDC();
}

// Creation and sizing

bool TDirectDrawSurface::CreateSurface(const DirectX::DDSURFACEDESC& SurfaceDesc) {
    // Letting go of the old surface first lets its memory serve the new one; it also means that a
    // failure leaves the wrapper empty.
    SetSurfaceInterface(nullptr);
    // DirectDraw takes a pointer to a changeable description, so it gets a copy and the caller's
    // stays as it was.
    DirectX::DDSURFACEDESC Desc = SurfaceDesc;
    DirectX::ComPtr<DirectX::IDirectDrawSurface> NewSurface;
    FDDraw->SetResultCode(
        FDDraw->DDInterface()->CreateSurface(&Desc, NewSurface.ReleaseAndGetAddressOf(), nullptr));
    TakeResultCode(FDDraw->ResultCode());
    if (ResultCode() != 0) return false;
    SetSurfaceInterface(NewSurface.Get());
    // Gives the new surface a source key, pixel value 0, so that it can be drawn transparently
    // without further set-up.
    SetTransparentColor(0);
    return true;
}

void TDirectDrawSurface::SetSize(int32_t AWidth, int32_t AHeight) {
    // A size of 0 x 480, for example, frees the surface and is no error.
    if (AWidth <= 0 || AHeight <= 0) {
        SetSurfaceInterface(nullptr);
        return;
    }
    DirectX::DDSURFACEDESC Desc{};
    Desc.dwSize = sizeof(DirectX::DDSURFACEDESC);
    Desc.dwFlags = DirectX::DDSD_CAPS | DirectX::DDSD_HEIGHT | DirectX::DDSD_WIDTH;
    Desc.dwHeight = static_cast<Win::DWORD>(AHeight);
    Desc.dwWidth = static_cast<Win::DWORD>(AWidth);
    Desc.ddsCaps.dwCaps = DirectX::DDSCAPS_OFFSCREENPLAIN;
    // Without this flag no kind of memory is asked for and DirectDraw chooses.
    if (FSystemMemory) Desc.ddsCaps.dwCaps |= DirectX::DDSCAPS_SYSTEMMEMORY;
    if (CreateSurface(Desc)) return;

    // A second try makes sense only if the first did not already ask for system memory.
    if ((Desc.ddsCaps.dwCaps & DirectX::DDSCAPS_SYSTEMMEMORY) == 0) {
        // The two memory flags exclude each other, so one is cleared before the other is set.
        Desc.ddsCaps.dwCaps &= ~DirectX::DDSCAPS_VIDEOMEMORY;
        Desc.ddsCaps.dwCaps |= DirectX::DDSCAPS_SYSTEMMEMORY;
        if (CreateSurface(Desc)) {
            // Remembered, so later size changes ask for system memory straight away.
            FSystemMemory = true;
            return;
        }
    }
    throw EDirectDrawSurfaceError(Vcl::Format(DXConsts::LoadStr(DXConsts::SCannotBeMade),
                                              {DXConsts::LoadStr(DXConsts::SSurface)}));
}

// Blits

bool TDirectDrawSurface::Blt(const Win::TRect* DestRect, const Win::TRect* SrcRect,
                             Win::DWORD Flags, const DirectX::DDBLTFX& BltFX,
                             TDirectDrawSurface* Source) {
    // With no surface this answers false and leaves the result code of the previous call in place.
    if (!FSurfaceInterface) return false;
    SetResultCode(
        FSurfaceInterface->Blt(DestRect, SurfaceInterfaceOrNil(Source), SrcRect, Flags, &BltFX));
    return ResultCode() == 0;
}

bool TDirectDrawSurface::BltFast(int32_t X, int32_t Y, const Win::TRect* SrcRect, Win::DWORD Flags,
                                 TDirectDrawSurface* Source) {
    // X and Y must not be negative: the casts below would turn -1 into 4294967295. Draw clips
    // before it calls this.
    if (!FSurfaceInterface) return false;
    SetResultCode(FSurfaceInterface->BltFast(static_cast<Win::DWORD>(X), static_cast<Win::DWORD>(Y),
                                             SurfaceInterfaceOrNil(Source), SrcRect, Flags));
    return ResultCode() == 0;
}

// BltFast answered that the target has a clipper after all: blit with Blt, now and from then on.
void TDirectDrawSurface::BltThroughFoundClipper(const Win::TRect& Dest, const Win::TRect& Src,
                                                TDirectDrawSurface* Source, bool Transparent) {
    DirectX::ComPtr<DirectX::IDirectDrawClipper> Clipper;
    // A clipper attached through the raw interface bypasses SetClipper, so FHasClipper can lag
    // behind until it is corrected here.
    if (SurfaceInterface()->GetClipper(Clipper.ReleaseAndGetAddressOf()) == 0 && Clipper)
        FHasClipper = true;
    Blt(&Dest, &Src, BltFlagsFor[Transparent], EmptyBltFX(), Source);
}

void TDirectDrawSurface::Draw(int32_t X, int32_t Y, const Win::TRect& SrcRect,
                              TDirectDrawSurface* Source, bool Transparent) {
    // A cheap way out for draws right of or below the target. X equal to Width() still passes, but
    // cannot take the fast path, where a positive width would overrun the edge.
    if (Source == nullptr || X > Width() || Y > Height()) return;

    // The order of the edges selects the mode: a source from 0 to 32 is drawn as it is, one from
    // 32 to 0 is mirrored.
    if (SrcRect.Right >= SrcRect.Left && SrcRect.Bottom >= SrcRect.Top) {
        // Most draws lie inside both surfaces: they go straight to the blit.
        if (!FHasClipper && X >= 0 && Y >= 0 && SrcRect.Left >= 0 && SrcRect.Top >= 0 &&
            SrcRect.Right <= Source->Width() && SrcRect.Bottom <= Source->Height() &&
            SrcRect.Right > SrcRect.Left && SrcRect.Bottom > SrcRect.Top &&
            int64_t{X} + (SrcRect.Right - SrcRect.Left) <= Width() &&
            int64_t{Y} + (SrcRect.Bottom - SrcRect.Top) <= Height() && FSurfaceInterface) {
            const Win::HRESULT Result = FSurfaceInterface->BltFast(
                static_cast<Win::DWORD>(X), static_cast<Win::DWORD>(Y),
                Source->FSurfaceInterface.Get(), &SrcRect, BltFastFlagsFor[Transparent]);
            // The cached flag said there was no clipper but DirectDraw found one, so nothing has
            // been drawn yet and the blit is repeated with Blt.
            if (Result == DirectX::DDERR_BLTFASTCANTCLIP) {
                const Win::TRect Dest{X, Y, X + (SrcRect.Right - SrcRect.Left),
                                      Y + (SrcRect.Bottom - SrcRect.Top)};
                BltThroughFoundClipper(Dest, SrcRect, Source, Transparent);
            } else {
                SetResultCode(Result);
            }
            return;
        }
        TBlitRect S = TBlitRect::Of(SrcRect);
        // The target takes the source's size, so nothing is stretched: at X = -10 a source from 0
        // to 32 gives a target from -10 to 22. Both are then clipped together, to stay the same
        // size.
        TBlitRect D{X, Y, X + (S.Right - S.Left), Y + (S.Bottom - S.Top)};
        if (!IntersectBlitRects(D, S, ClientRect(), Source->ClientRect())) return;
        const Win::TRect Dest = D.ToRect();
        const Win::TRect Src = S.ToRect();
        // Blt honours an attached clipper, while BltFast refuses to draw on such a surface.
        if (FHasClipper) {
            Blt(&Dest, &Src, BltFlagsFor[Transparent], EmptyBltFX(), Source);
            return;
        }
        BltFast(Dest.Left, Dest.Top, &Src, BltFastFlagsFor[Transparent], Source);
        if (ResultCode() == DirectX::DDERR_BLTFASTCANTCLIP)
            BltThroughFoundClipper(Dest, Src, Source, Transparent);
        return;
    }

    // Mirrored: a reversed source rectangle addresses the mirror image of the whole source, so
    // the clipped span is reflected back into the source before DirectDraw mirrors it.
    TBlitRect S = TBlitRect::Of(SrcRect);
    // Leaves when the image ends at or before the left or top edge: 32 pixels wide at X = -32
    // gives 0. The edges are still reversed here, hence the absolute values.
    if (std::llabs(S.Left - S.Right) + X <= 0 || std::llabs(S.Top - S.Bottom) + Y <= 0) return;
    DirectX::DDBLTFX BltFX = EmptyBltFX();
    // Noted before the swaps below, which put the edges in order and so erase the sign of
    // mirroring.
    const bool MirrorLeftRight = S.Left > S.Right;
    const bool MirrorUpDown = S.Bottom < S.Top;
    if (MirrorLeftRight) {
        std::swap(S.Left, S.Right);
        BltFX.dwDDFX |= DirectX::DDBLTFX_MIRRORLEFTRIGHT;
    }
    if (MirrorUpDown) {
        std::swap(S.Top, S.Bottom);
        BltFX.dwDDFX |= DirectX::DDBLTFX_MIRRORUPDOWN;
    }
    TBlitRect D{X, Y, X + (S.Right - S.Left), Y + (S.Bottom - S.Top)};
    if (!IntersectBlitRects(D, S, ClientRect(), Source->ClientRect())) return;
    // With a source 100 wide, a clipped span from 10 to 30 becomes 70 to 90, its mirror image
    // about the middle. The width stays 20, so the target still matches.
    if (MirrorLeftRight) S = {Source->Width() - S.Right, S.Top, Source->Width() - S.Left, S.Bottom};
    if (MirrorUpDown) S = {S.Left, Source->Height() - S.Bottom, S.Right, Source->Height() - S.Top};
    const Win::TRect Dest = D.ToRect();
    const Win::TRect Src = S.ToRect();
    // DDBLT_DDFX makes Blt look at the mirror bits in dwDDFX. BltFast takes no effects, so
    // mirrored draws use Blt with or without a clipper.
    Blt(&Dest, &Src, BltFlagsFor[Transparent] | DirectX::DDBLT_DDFX, BltFX, Source);
}

// DevColor is a raw pixel value in the surface's own format, not a TColor; the null rectangle
// means the whole surface.
bool TDirectDrawSurface::Fill(uint32_t DevColor) {
    DirectX::DDBLTFX BltFX = EmptyBltFX();
    BltFX.dwFillColor = DevColor;
    return Blt(nullptr, nullptr, DirectX::DDBLT_COLORFILL | DirectX::DDBLT_WAIT, BltFX, nullptr);
}

bool TDirectDrawSurface::FillColor(Vcl::TColor Color) {
    if (!FSurfaceInterface) return false;
    // Matching a colour is repeated only when the answer may differ: nothing kept yet, another
    // colour, or a palette change, after which the same colour can belong to another index.
    if (!FFillKnown || FFillColor != Color || FFillPaletteGeneration != PaletteGeneration()) {
        // A lost surface has no colours to match against: its 0 is not kept.
        FFillKnown = FSurfaceInterface->IsLost() == 0;
        FFillColor = Color;
        FFillPixel = ColorToPixel(Color);
        FFillPaletteGeneration = PaletteGeneration();
    }
    return Fill(FFillPixel);
}

bool TDirectDrawSurface::Restore() {
    if (!FSurfaceInterface) return false;
    // Restoring brings back the memory of a lost surface but not its picture, so the caller has to
    // draw it again.
    SetResultCode(FSurfaceInterface->Restore());
    return ResultCode() == 0;
}

// The static forms accept a null surface and answer false for it.
bool TDirectDrawSurface::Fill(TDirectDrawSurface* Surface, uint32_t DevColor) {
    return Surface != nullptr && Surface->Fill(DevColor);
}

bool TDirectDrawSurface::Restore(TDirectDrawSurface* Surface) {
    return Surface != nullptr && Surface->Restore();
}

// Keys, clipper, palette

void TDirectDrawSurface::SetTransparentColor(uint32_t Col) {
    DirectX::DDCOLORKEY Key{};
    // Equal bounds make the key a single value; like Fill's argument, Col is a raw pixel value.
    Key.dwColorSpaceLowValue = Col;
    Key.dwColorSpaceHighValue = Col;
    SetColorKey(DirectX::DDCKEY_SRCBLT, Key);
}

void TDirectDrawSurface::SetColorKey(Win::DWORD Flags, const DirectX::DDCOLORKEY& Key) {
    if (!FSurfaceInterface) return;
    SetResultCode(FSurfaceInterface->SetColorKey(Flags, &Key));
}

// Null detaches the clipper. FHasClipper is what sends Draw to Blt instead of BltFast.
void TDirectDrawSurface::SetClipper(TDirectDrawClipper* Value) {
    if (FSurfaceInterface)
        SetResultCode(
            FSurfaceInterface->SetClipper(TDirectDrawClipper::ClipperInterfaceOrNil(Value)));
    FHasClipper = Value != nullptr && ResultCode() == 0;
}

void TDirectDrawSurface::SetPalette(TDirectDrawPalette* Value) {
    if (!FSurfaceInterface) return;
    // Another palette gives the same pixel values other colours, so pixels remembered by FillColor
    // must be matched anew. Null detaches the palette and counts as a change too.
    PaletteChanged();
    SetResultCode(FSurfaceInterface->SetPalette(TDirectDrawPalette::PaletteInterfaceOrNil(Value)));
}

} // namespace DXDraws
