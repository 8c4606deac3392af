// TDirectDrawSurface: one DirectDraw surface of a TDirectDraw device, with everything the
// framework does with pixels: sizing (video memory first, system memory as fallback), clipped and
// keyed drawing of one surface onto another, fills, colour matching, locking and single pixels,
// a GDI canvas, clippers and palettes.
//
// Usage:
//     auto* Surface = new DXDraws::TDirectDrawSurface(DDraw);   // empty; the device frees it last
//     Surface->SetSize(313, 265);                                // raises "%s cannot be made"
//     Surface->Fill(15);                                         // raw pixel value
//     Surface->FillColor(Vcl::clNavy);                           // a colour, at every depth
//     Surface->SetTransparentColor(Surface->ColorToPixel(0xFF8800));
//     Target->Draw(X, Y, Win::Rect(0, 0, 28, 32), Surface, true);
//     Surface->Canvas()->TextOut(...); Surface->Canvas()->Release();   // give the DC back at once
#pragma once

#include <flipbook/directdraw/AlphaImage.h>
#include <flipbook/directdraw/DirectDrawSurfaceCanvas.h>
#include <flipbook/platform/directx/DDraw.h>
#include <flipbook/platform/vcl/Graphics.h>
#include <flipbook/support/DirectX.h>

namespace DXDraws {

class TDirectDraw;
class TDirectDrawClipper;
class TDirectDrawPalette;
enum class TPixelLayout : uint8_t;

class TDirectDrawSurface : public DXClass::TDirectX {
public:
    explicit TDirectDrawSurface(TDirectDraw* ADDraw);
    ~TDirectDrawSurface() override;

    const char* ClassName() const override { return "TDirectDrawSurface"; }

    // Interfaces. The OrNil forms never raise (the static ones also answer nil for a nil
    // surface); the strict ones raise EDirectDrawSurfaceError "%s not made".
    DirectX::IDirectDrawSurface* SurfaceInterfaceOrNil() const { return FSurfaceInterface.Get(); }
    DirectX::IDirectDrawSurface4* Surface4InterfaceOrNil() const {
        return FSurface4Interface.Get();
    }
    DirectX::IDirectDrawSurface7* Surface7InterfaceOrNil() const {
        return FSurface7Interface.Get();
    }
    static DirectX::IDirectDrawSurface* SurfaceInterfaceOrNil(const TDirectDrawSurface* Surface);
    static DirectX::IDirectDrawSurface4* Surface4InterfaceOrNil(const TDirectDrawSurface* Surface);
    static DirectX::IDirectDrawSurface7* Surface7InterfaceOrNil(const TDirectDrawSurface* Surface);
    DirectX::IDirectDrawSurface* SurfaceInterface() const;
    DirectX::IDirectDrawSurface4* Surface4Interface() const;
    DirectX::IDirectDrawSurface7* Surface7Interface() const;
    // Adopts a surface made elsewhere; nil leaves the object empty.
    void SetSurfaceInterface(DirectX::IDirectDrawSurface* Value);

    TDirectDraw* DDraw() const { return FDDraw; }
    int32_t Width() const { return static_cast<int32_t>(FSurfaceDesc.dwWidth); }
    int32_t Height() const { return static_cast<int32_t>(FSurfaceDesc.dwHeight); }
    int32_t BitCount() const {
        return static_cast<int32_t>(FSurfaceDesc.ddpfPixelFormat.dwRGBBitCount);
    }
    Win::TRect ClientRect() const { return Win::Rect(0, 0, Width(), Height()); }
    const DirectX::DDSURFACEDESC& SurfaceDesc() const { return FSurfaceDesc; }
    bool SystemMemory() const { return FSystemMemory; }
    void SetSystemMemory(bool Value) { FSystemMemory = Value; }
    // Made on first use; call Release on it as soon as the GDI work is done.
    TDirectDrawSurfaceCanvas* Canvas();
    // True while the canvas holds the surface's DC (from a drawing call until Release): the
    // surface is busy then, and blits to or from it fail.
    bool CanvasHeld() const;

    // Creation and sizing. A surface made by CreateSurface carries the source colour key 0.
    bool CreateSurface(const DirectX::DDSURFACEDESC& SurfaceDesc);
    // A non-positive size empties the object; raises "%s cannot be made" with "Surface".
    void SetSize(int32_t AWidth, int32_t AHeight);

    // Blits. Rectangles may be nil (the whole surface). False at once without a surface.
    bool Blt(const Win::TRect* DestRect, const Win::TRect* SrcRect, Win::DWORD Flags,
             const DirectX::DDBLTFX& BltFX, TDirectDrawSurface* Source);
    bool BltFast(int32_t X, int32_t Y, const Win::TRect* SrcRect, Win::DWORD Flags,
                 TDirectDrawSurface* Source);
    // SrcRect of Source at (X, Y), clipped on both surfaces; Right < Left mirrors left-right,
    // Bottom < Top up-down. Transparent skips source pixels of the source colour key.
    void Draw(int32_t X, int32_t Y, const Win::TRect& SrcRect, TDirectDrawSurface* Source,
              bool Transparent);
    // SrcRect of an alpha image blended at (X, Y) in Mode, each source pixel first scaled by
    // Opacity (0-255) and its colour multiplied by Tint (clWhite leaves it); clipped and mirrored
    // as Draw is. Targets of 16 (5-6-5 or 5-5-5), 24 and 32 bits take it; False, with
    // DDERR_INVALIDPIXELFORMAT in ResultCode, for any other format (palette surfaces have no
    // colours to blend with: draw those keyed), DDERR_UNSUPPORTED for a surface with a clipper (a
    // window's primary: blend onto the back surface), or when the surface cannot be locked. True
    // when drawn, also when nothing of it lies on the surface.
    bool DrawAlpha(int32_t X, int32_t Y, const Win::TRect& SrcRect, const TAlphaImage& Source,
                   TBlendMode Mode = TBlendMode::Normal, uint8_t Opacity = 255,
                   Vcl::TColor Tint = Vcl::clWhite);
    // SrcRect of an alpha image (not reversed), turned and scaled as Transform says, with the
    // pivot at (X, Y) of this surface, blended as DrawAlpha blends; clipped to the surface, and
    // refused as DrawAlpha refuses. The target pixels touched lie within TransformedBounds. A
    // scale nearer 0 than 1/256 (or not finite) draws nothing.
    bool DrawTransformed(double X, double Y, const Win::TRect& SrcRect, const TAlphaImage& Source,
                         const TTransform& Transform, TBlendMode Mode = TBlendMode::Normal,
                         uint8_t Opacity = 255, Vcl::TColor Tint = Vcl::clWhite);
    // The smallest rectangle of whole pixels that holds a Width x Height picture drawn so.
    static Win::TRect TransformedBounds(double X, double Y, int32_t Width, int32_t Height,
                                        const TTransform& Transform);
    // Colour fill of the whole surface with a raw pixel value in the surface's own format: the
    // same value is a different colour at 8, 16 and 32 bits.
    bool Fill(uint32_t DevColor);
    // Colour fill with a TColor ($00BBGGRR or a system colour): Fill with ColorToPixel of it, so
    // the colour is the same at every depth. The pixel value is kept for the next call with the
    // same colour while the surface and the palettes stay as they are, so that a frame's clear
    // costs no more than Fill.
    bool FillColor(Vcl::TColor Color);
    bool Restore();
    // Null-safe forms for callers that may hold no surface object yet: False, nothing done.
    static bool Fill(TDirectDrawSurface* Surface, uint32_t DevColor);
    static bool Restore(TDirectDrawSurface* Surface);

    // Colours and keys.
    uint32_t ColorToPixel(Vcl::TColor Color);
    void SetTransparentColor(uint32_t Col);
    void SetColorKey(Win::DWORD Flags, const DirectX::DDCOLORKEY& Key);

    // Pictures.
    void CopyGraphic(Vcl::TGraphic* Graphic);
    void CopyGraphicRect(Vcl::TGraphic* Graphic, int32_t AWidth, int32_t AHeight,
                         const Win::TRect& SrcRect);
    void Assign(Vcl::TPersistent* Source) override;

    // Locking and single pixels (each pixel access locks the whole surface).
    bool Lock(const Win::TRect* Rect, DirectX::DDSURFACEDESC& Desc);
    void Unlock();
    uint32_t Pixels(int32_t X, int32_t Y);
    void SetPixels(int32_t X, int32_t Y, uint32_t Value);

    void SetClipper(TDirectDrawClipper* Value);
    void SetPalette(TDirectDrawPalette* Value);

protected:
    void AssignTo(Vcl::TPersistent* Dest) override;

private:
    friend class TDirectDrawSurfaceCanvas;

    void BltThroughFoundClipper(const Win::TRect& Dest, const Win::TRect& Src,
                                TDirectDrawSurface* Source, bool Transparent);
    // Whether this surface takes blended drawing, and in which layout; sets ResultCode.
    bool BlendLayout(TPixelLayout& Layout);

    TDirectDrawSurfaceCanvas* FCanvas = nullptr;
    bool FHasClipper = false;
    TDirectDraw* FDDraw;
    DirectX::ComPtr<DirectX::IDirectDrawSurface> FSurfaceInterface;
    DirectX::ComPtr<DirectX::IDirectDrawSurface4> FSurface4Interface;
    DirectX::ComPtr<DirectX::IDirectDrawSurface7> FSurface7Interface;
    bool FSystemMemory = false;
    DirectX::DDSURFACEDESC FSurfaceDesc{};
    DirectX::DDSURFACEDESC FLockDesc{};
    int32_t FLockCount = 0;
    // FillColor's last colour and its pixel value, valid for FFillPaletteGeneration.
    bool FFillKnown = false;
    Vcl::TColor FFillColor = 0;
    uint32_t FFillPixel = 0;
    uint64_t FFillPaletteGeneration = 0;
};

} // namespace DXDraws
