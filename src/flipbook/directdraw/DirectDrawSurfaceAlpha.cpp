// Blending alpha images onto a surface.
#include <flipbook/directdraw/DirectDrawSurface.h>

#include <flipbook/directdraw/AlphaBlend.h>
#include <flipbook/platform/vcl/Colors.h>
#include <flipbook/directdraw/BlitRects.h>

#include <utility>

namespace DXDraws {

// Decides, before a lock is taken, whether this surface's pixels can be blended in place, and
// fills Layout for choosing the row kernel. Success clears the result code, so a caller that
// returns early with nothing to draw leaves 0 and not an older failure.
bool TDirectDrawSurface::BlendLayout(TPixelLayout& Layout) {
    if (!FSurfaceInterface) return false;
    if (!PixelLayoutOf(FSurfaceDesc.ddpfPixelFormat, Layout)) {
        SetResultCode(DirectX::DDERR_INVALIDPIXELFORMAT);
        return false;
    }
    // A clipper restricts blits but not bytes written through a lock, so a surface that has one is
    // refused instead of being drawn on past its clip region.
    DirectX::ComPtr<DirectX::IDirectDrawClipper> Clipper;
    if (FSurfaceInterface->GetClipper(Clipper.ReleaseAndGetAddressOf()) == 0 && Clipper) {
        SetResultCode(DirectX::DDERR_UNSUPPORTED);
        return false;
    }
    SetResultCode(0);
    return true;
}

bool TDirectDrawSurface::DrawAlpha(int32_t X, int32_t Y, const Win::TRect& SrcRect,
                                   const TAlphaImage& Source, TBlendMode Mode, uint8_t Opacity,
                                   Vcl::TColor Tint) {
    TPixelLayout Layout;
    if (!BlendLayout(Layout)) return false;
    if (Source.Empty() || Opacity == 0) return true;

    // A reversed rectangle addresses the mirror image of the whole source, as in Draw.
    TBlitRect S = TBlitRect::Of(SrcRect);
    const bool MirrorLeftRight = S.Left > S.Right;
    const bool MirrorUpDown = S.Top > S.Bottom;
    if (MirrorLeftRight) std::swap(S.Left, S.Right);
    if (MirrorUpDown) std::swap(S.Top, S.Bottom);
    // The target takes the size of the source part, so nothing is scaled; if clipping leaves no
    // overlap, that counts as success.
    TBlitRect D{X, Y, X + (S.Right - S.Left), Y + (S.Bottom - S.Top)};
    if (!IntersectBlitRects(D, S, ClientRect(), Source.ClientRect())) return true;

    const uint32_t Modulate = ModulateOf(Opacity, Vcl::ColorToRGB(Tint));
    DirectX::DDSURFACEDESC Desc{};
    if (!Lock(nullptr, Desc)) return false;
    const int32_t Width = static_cast<int32_t>(D.Right - D.Left);
    const int32_t Rows = static_cast<int32_t>(D.Bottom - D.Top);
    const int32_t Bytes = BitCount() / 8;
    // The first source pixel of each row and the way along it, in unmirrored coordinates.
    const int64_t FirstX = MirrorLeftRight ? Source.Width() - 1 - S.Left : S.Left;
    // With a source 10 wide and S.Left at 2, a mirrored row starts at pixel 7 and goes on to 6, 5
    // and so on.
    const ptrdiff_t Step = MirrorLeftRight ? -1 : 1;
    const TBlendRowKernel Blend = BlendRowKernel(Layout, Mode);
    for (int32_t Row = 0; Row < Rows; Row++) {
        const int64_t SourceY = MirrorUpDown ? Source.Height() - 1 - (S.Top + Row) : S.Top + Row;
        // Rows lie lPitch bytes apart, which can be more than the width times Bytes.
        auto* Target =
            static_cast<uint8_t*>(Desc.lpSurface) + (D.Top + Row) * Desc.lPitch + D.Left * Bytes;
        Blend(Target, Source.Row(static_cast<int32_t>(SourceY)) + FirstX, Step, Width, Modulate);
    }
    Unlock();
    return ResultCode() == 0;
}

} // namespace DXDraws
