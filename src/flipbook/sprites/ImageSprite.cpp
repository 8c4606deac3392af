#include <flipbook/sprites/ImageSprite.h>

#include <flipbook/directdraw/DirectDrawSurface.h>
#include <flipbook/directdraw/PictureCollectionItem.h>
#include <flipbook/sprites/PatternCollision.h>
#include <flipbook/sprites/SpriteMath.h>
#include <flipbook/sprites/SpriteWalk.h>

#include <cmath>

namespace DXSprite {

// A zero modulus leaves A as it is (as FloatMod does for n = 0), and -1 gives 0 directly: both
// would otherwise be a division fault.
int32_t WrapMod(int32_t A, int32_t B) {
    if (B == 0) return A;
    if (B == -1) return 0;
    const int32_t R = A % B;
    return R < 0 ? R + B : R;
}

double FloatMod(double X, int32_t N) {
    if (N == 0) return X;
    const double Modulus = N;
    double R;
    if (X >= 0 && X < Modulus) {
        // The quotient truncates to 0 (X / N stays below 1 even when rounded): X is the answer,
        // without the division. This is every step of an animation that does not wrap.
        R = X;
    } else if (std::fabs(X) < 0x1p62) {
        // Below 2^62 the truncated quotient times N fits 64 bits. Beyond that (or for infinities
        // and NaN) the 64-bit product would overflow, and the exact remainder is taken instead.
        const auto Quotient = static_cast<int64_t>(X / N);
        R = X - static_cast<double>(Quotient * int64_t{N});
    } else {
        R = std::fmod(X, Modulus);
    }
    if (R < 0) {
        R += Modulus;
        // A remainder a hair below 0 gives N itself once rounded (6 - 2.8e-17 is 6.0): the answer
        // is then the largest value below N, the last frame, as running backwards expects.
        if (N > 0 && R >= Modulus) R = std::nextafter(Modulus, 0.0);
    }
    return R;
}

TImageSprite::TImageSprite(TSprite* AParent) : TSprite(AParent) {}

Win::TRect TImageSprite::GetCenteredRect() const {
    const Win::TPoint D = CenteringOffset();
    const Win::TRect R = Transformed() ? LayoutRect() : GetSpriteRect();
    return Win::Rect(ClampToInt32(int64_t{R.Left} + D.X), ClampToInt32(int64_t{R.Top} + D.Y),
                     ClampToInt32(int64_t{R.Right} + D.X), ClampToInt32(int64_t{R.Bottom} + D.Y));
}

// Wraps one coordinate into -Size < Pos <= Limit. The modulus Limit + Size must be a positive
// 32-bit value; for any other the coordinate is left unwrapped.
static int32_t WrapCoordinate(int32_t Pos, int32_t Limit, int32_t Size) {
    const int64_t Modulus = int64_t{Limit} + Size;
    if (Modulus <= 0 || Modulus > INT32_MAX) return Pos;
    Pos = WrapMod(Pos, static_cast<int32_t>(Modulus));
    if (Pos > Limit) Pos = static_cast<int32_t>(Pos - Modulus);
    return Pos;
}

// Out of line: the common path, without wrap-around, then saves no registers.
[[gnu::noinline]] Win::TRect TImageSprite::WrappedRect(int32_t X, int32_t Y) const {
    const Win::TRect& Bounds = Engine()->SurfaceBounds();
    return BoundsAt(WrapCoordinate(X, Bounds.Right, Width()),
                    WrapCoordinate(Y, Bounds.Bottom, Height()), Width(), Height());
}

Win::TRect TImageSprite::GetSpriteRect() const {
    if (FLook) [[unlikely]]
        return TransformedRect(LayoutRect());
    return LayoutRect();
}

Win::TRect TImageSprite::LayoutRect() const {
    double AX, AY;
    AbsolutePosition(AX, AY);
    return RectAt(AX, AY);
}

DXDraws::TTransform TImageSprite::TransformOf() const {
    const TLook& L = LookOrDefault();
    DXDraws::TTransform T;
    T.Angle = L.Angle;
    T.ScaleX = L.ScaleX;
    T.ScaleY = L.ScaleY;
    T.PivotX = L.HasCenter ? L.CenterX : FImage->Width() / 2.0;
    T.PivotY = L.HasCenter ? L.CenterY : FImage->Height() / 2.0;
    T.Filter = L.Filter;
    return T;
}

[[gnu::noinline]] Win::TRect TImageSprite::TransformedRect(const Win::TRect& Layout) const {
    if (!Transformed() || FImage == nullptr) return Layout;
    // The pattern's corner as DrawSelf places it.
    const Win::TPoint D = CenteringOffset();
    const int32_t X = ClampToInt32(int64_t{Layout.Left} + D.X);
    const int32_t Y = ClampToInt32(int64_t{Layout.Top} + D.Y);
    const DXDraws::TTransform T = TransformOf();
    return DXDraws::TDirectDrawSurface::TransformedBounds(X + T.PivotX, Y + T.PivotY,
                                                          FImage->Width(), FImage->Height(), T);
}

void TImageSprite::MoveSelf(int32_t MoveCount) {
    StepFrame(MoveCount);
}

// A sprite with no image yet has nothing to draw. Where the class has this class's
// GetSpriteRect, which has no side effects, the bounds that the walk has just tested are what a
// second call would give (DrawAtBounds); a class that overrides it sees the call as ever (as
// does a DrawSelf called outside the walk, before the sprite's class is known).
void TImageSprite::DrawSelf() {
    if (FImage == nullptr) return;
    if (FWalkKind & TWalkKind::ImageRect) {
        DrawAtBounds();
        return;
    }
    const Win::TRect R = GetCenteredRect();
    DrawPatternAt(R.Left, R.Top);
}

const TImageSprite::TLook TImageSprite::DefaultLook;

void TImageSprite::DrawLookAt(int32_t X, int32_t Y) {
    const TLook& L = *FLook;
    if (L.Alpha == 0) return;
    if (Transformed()) {
        FImage->DrawTransformed(Engine()->Surface(), X, Y, CurrentPattern(), TransformOf(),
                                L.BlendMode, L.Alpha, L.Tint);
    } else if (L.Alpha == 255 && L.BlendMode == DXDraws::TBlendMode::Normal &&
               L.Tint == Vcl::clWhite) {
        FImage->Draw(Engine()->Surface(), X, Y, CurrentPattern());
    } else {
        FImage->DrawBlended(Engine()->Surface(), X, Y, CurrentPattern(), L.BlendMode, L.Alpha,
                            L.Tint);
    }
}

bool TImageSprite::ConfirmCollision(TSprite* Sprite) {
    auto* Other = dynamic_cast<TImageSprite*>(Sprite);
    if (Other == nullptr || !FPatternCheck) return TSprite::ConfirmCollision(Sprite);
    if (FImage == nullptr || Other->FImage == nullptr) return false;
    const Win::TRect Mine = GetCenteredRect();
    const Win::TRect Theirs = Other->GetCenteredRect();
    const DXDraws::TTransform MyTransform = TransformOf(), TheirTransform = Other->TransformOf();
    return DrawnPatternsTouch(
        {FImage, CurrentPattern(), Mine.Left, Mine.Top, Transformed() ? &MyTransform : nullptr},
        {Other->FImage, Other->CurrentPattern(), Theirs.Left, Theirs.Top,
         Other->Transformed() ? &TheirTransform : nullptr});
}

} // namespace DXSprite
