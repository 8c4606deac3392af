#include <flipbook/sprites/PatternCollision.h>

#include <flipbook/directdraw/BlitRects.h>
#include <flipbook/directdraw/DirectDrawSurface.h>
#include <flipbook/directdraw/PictureCollectionItem.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace DXSprite {

namespace {

// What one side of the test needs: where its pattern lands and how to tell its drawn pixels.
struct TPlacedPattern {
    DXDraws::TDirectDrawSurface* Surface = nullptr;
    Win::TRect Dest; // on the target surface
    Win::TRect Src;  // the same pixels in the pattern surface
    bool Keyed = false;
    uint32_t KeyLow = 0;
    uint32_t KeyHigh = 0;
    // For a transformed pattern: Dest holds its transformed bounds, Src the pattern's pixels
    // that its surface has, and Inverse maps surface points back into the pattern, whose
    // top-left corner in its surface is Origin.
    bool Transformed = false;
    DXDraws::TInverseTransform Inverse{0, 0, DXDraws::TTransform{}};
    Win::TPoint Origin{};
};

// The pattern's own rectangle clipped to its surface, placed by its transform.
bool PlaceTransformed(const TDrawnPattern& P, const Win::TRect& Rect, TPlacedPattern& Out) {
    const DXDraws::TTransform& T = *P.Transform;
    const double PivotX = P.X + T.PivotX, PivotY = P.Y + T.PivotY;
    Out.Dest = DXDraws::TDirectDrawSurface::TransformedBounds(PivotX, PivotY, Rect.Width(),
                                                              Rect.Height(), T);
    if (Out.Dest.Left >= Out.Dest.Right || Out.Dest.Top >= Out.Dest.Bottom) return false;
    const Win::TRect Client = Out.Surface->ClientRect();
    Out.Src = Win::Rect(std::max(Rect.Left, Client.Left), std::max(Rect.Top, Client.Top),
                        std::min(Rect.Right, Client.Right), std::min(Rect.Bottom, Client.Bottom));
    if (Out.Src.Left >= Out.Src.Right || Out.Src.Top >= Out.Src.Bottom) return false;
    Out.Transformed = true;
    Out.Inverse = DXDraws::TInverseTransform(PivotX, PivotY, T);
    Out.Origin = Win::Point(Rect.Left, Rect.Top);
    return true;
}

// The pattern clipped to its own surface, as the blit would clip it; False when nothing of it
// would be drawn.
bool Place(const TDrawnPattern& P, TPlacedPattern& Out) {
    if (P.Image == nullptr || !P.Image->Initialized()) return false;
    Out.Surface = P.Image->PatternSurface(P.Pattern);
    if (Out.Surface == nullptr) return false;
    const Win::TRect Rect = P.Image->PatternRect(P.Pattern);
    if (P.Transform != nullptr) {
        if (!PlaceTransformed(P, Rect, Out)) return false;
    } else {
        auto Src = DXDraws::TBlitRect::Of(Rect);
        DXDraws::TBlitRect Dest{P.X, P.Y, int64_t{P.X} + Rect.Width(),
                                int64_t{P.Y} + Rect.Height()};
        // No target surface to clip to: the patterns meet wherever they are placed.
        constexpr Win::TRect Anywhere = Win::Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
        if (!DXDraws::IntersectBlitRects(Dest, Src, Anywhere, Out.Surface->ClientRect()))
            return false;
        Out.Dest = Dest.ToRect();
        Out.Src = Src.ToRect();
    }
    DirectX::DDCOLORKEY Key;
    DirectX::IDirectDrawSurface* Interface = Out.Surface->SurfaceInterfaceOrNil();
    Out.Keyed = P.Image->Transparent() && Interface != nullptr &&
                Interface->GetColorKey(DirectX::DDCKEY_SRCBLT, &Key) == 0;
    Out.KeyLow = Key.dwColorSpaceLowValue;
    Out.KeyHigh = Key.dwColorSpaceHighValue;
    return true;
}

bool Readable(uint32_t BitCount) {
    return BitCount == 8 || BitCount == 16 || BitCount == 24 || BitCount == 32;
}

uint32_t ReadPixel(const uint8_t* Row, int32_t X, uint32_t BitCount) {
    switch (BitCount) {
    case 8:
        return Row[X];
    case 16: {
        uint16_t V;
        std::memcpy(&V, Row + X * 2, sizeof V);
        return V;
    }
    case 24:
        return uint32_t{Row[X * 3]} | (uint32_t{Row[X * 3 + 1]} << 8) |
               (uint32_t{Row[X * 3 + 2]} << 16);
    case 32: {
        uint32_t V;
        std::memcpy(&V, Row + X * 4, sizeof V);
        return V;
    }
    default:
        return 0;
    }
}

// A locked pattern surface; Drawn answers for one pixel of it.
class TLockedPattern {
public:
    TLockedPattern(const TPlacedPattern& P, const DirectX::DDSURFACEDESC& Desc)
        : FPlaced(P), FBits(static_cast<const uint8_t*>(Desc.lpSurface)), FPitch(Desc.lPitch),
          FBitCount(Desc.ddpfPixelFormat.dwRGBBitCount) {}

    // The pixel drawn at target position (X, Y), which lies inside Dest. Pixels of a depth
    // that cannot be read here count as drawn, as if there were no key.
    bool Drawn(int32_t X, int32_t Y) const {
        int32_t SrcX, SrcY;
        if (FPlaced.Transformed) {
            if (!SourceOf(X, Y, SrcX, SrcY)) return false;
        } else {
            SrcX = FPlaced.Src.Left + (X - FPlaced.Dest.Left);
            SrcY = FPlaced.Src.Top + (Y - FPlaced.Dest.Top);
        }
        if (!FPlaced.Keyed || !Readable(FBitCount)) return true;
        const uint32_t Pixel = ReadPixel(FBits + int64_t{SrcY} * FPitch, SrcX, FBitCount);
        return Pixel < FPlaced.KeyLow || Pixel > FPlaced.KeyHigh;
    }

private:
    // The pattern pixel that a transformed pattern draws at (X, Y); False outside the pattern.
    bool SourceOf(int32_t X, int32_t Y, int32_t& SrcX, int32_t& SrcY) const {
        const double U = std::floor(FPlaced.Inverse.U(X + 0.5, Y + 0.5)) + FPlaced.Origin.X;
        const double V = std::floor(FPlaced.Inverse.V(X + 0.5, Y + 0.5)) + FPlaced.Origin.Y;
        if (!(U >= FPlaced.Src.Left && U < FPlaced.Src.Right && V >= FPlaced.Src.Top &&
              V < FPlaced.Src.Bottom))
            return false;
        SrcX = static_cast<int32_t>(U);
        SrcY = static_cast<int32_t>(V);
        return true;
    }

    const TPlacedPattern& FPlaced;
    const uint8_t* FBits;
    int32_t FPitch;
    uint32_t FBitCount;
};

bool AnyPixelDrawnByBoth(const TLockedPattern& A, const TLockedPattern& B, const Win::TRect& Area) {
    for (int32_t Y = Area.Top; Y < Area.Bottom; Y++)
        for (int32_t X = Area.Left; X < Area.Right; X++)
            if (A.Drawn(X, Y) && B.Drawn(X, Y)) return true;
    return false;
}

} // namespace

bool DrawnPatternsTouch(const TDrawnPattern& A, const TDrawnPattern& B) {
    TPlacedPattern PA;
    TPlacedPattern PB;
    if (!Place(A, PA) || !Place(B, PB)) return false;
    const Win::TRect Area =
        Win::Rect(std::max(PA.Dest.Left, PB.Dest.Left), std::max(PA.Dest.Top, PB.Dest.Top),
                  std::min(PA.Dest.Right, PB.Dest.Right), std::min(PA.Dest.Bottom, PB.Dest.Bottom));
    if (Area.Left >= Area.Right || Area.Top >= Area.Bottom) return false;
    if (!PA.Keyed && !PB.Keyed && !PA.Transformed && !PB.Transformed) return true;

    // Both patterns often live on the same surface, which can be locked only once. A surface
    // that cannot be locked (lost, or locked elsewhere) cannot refute the overlap of the bounds.
    DirectX::DDSURFACEDESC DescA;
    if (!PA.Surface->Lock(nullptr, DescA)) return true;
    DirectX::DDSURFACEDESC DescB = DescA;
    const bool Shared = PA.Surface == PB.Surface;
    if (!Shared && !PB.Surface->Lock(nullptr, DescB)) {
        PA.Surface->Unlock();
        return true;
    }
    const bool Result =
        AnyPixelDrawnByBoth(TLockedPattern(PA, DescA), TLockedPattern(PB, DescB), Area);
    if (!Shared) PB.Surface->Unlock();
    PA.Surface->Unlock();
    return Result;
}

} // namespace DXSprite
