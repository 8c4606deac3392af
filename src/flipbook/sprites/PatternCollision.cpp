#include <flipbook/sprites/PatternCollision.h>

#include <flipbook/directdraw/BlitRects.h>
#include <flipbook/directdraw/DirectDrawSurface.h>
#include <flipbook/directdraw/PictureCollectionItem.h>

#include <algorithm>
#include <climits>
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
};

// The pattern clipped to its own surface, as the blit would clip it; False when nothing of it
// would be drawn.
bool Place(const TDrawnPattern& P, TPlacedPattern& Out) {
    if (P.Image == nullptr || !P.Image->Initialized()) return false;
    Out.Surface = P.Image->PatternSurface(P.Pattern);
    if (Out.Surface == nullptr) return false;
    const Win::TRect Rect = P.Image->PatternRect(P.Pattern);
    auto Src = DXDraws::TBlitRect::Of(Rect);
    DXDraws::TBlitRect Dest{P.X, P.Y, int64_t{P.X} + Rect.Width(), int64_t{P.Y} + Rect.Height()};
    // No target surface to clip to: the patterns meet wherever they are placed.
    constexpr Win::TRect Anywhere = Win::Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    if (!DXDraws::IntersectBlitRects(Dest, Src, Anywhere, Out.Surface->ClientRect())) return false;
    Out.Dest = Dest.ToRect();
    Out.Src = Src.ToRect();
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
        if (!FPlaced.Keyed || !Readable(FBitCount)) return true;
        const int32_t SrcX = FPlaced.Src.Left + (X - FPlaced.Dest.Left);
        const int32_t SrcY = FPlaced.Src.Top + (Y - FPlaced.Dest.Top);
        const uint32_t Pixel = ReadPixel(FBits + int64_t{SrcY} * FPitch, SrcX, FBitCount);
        return Pixel < FPlaced.KeyLow || Pixel > FPlaced.KeyHigh;
    }

private:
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
    if (!PA.Keyed && !PB.Keyed) return true;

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
