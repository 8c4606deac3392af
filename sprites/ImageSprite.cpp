#include <flipbook/sprites/ImageSprite.h>

#include <flipbook/directdraw/PictureCollectionItem.h>
#include <flipbook/sprites/PatternCollision.h>
#include <flipbook/sprites/SpriteMath.h>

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
    double R;
    // Below 2^62 the truncated quotient times N fits 64 bits. Beyond that (or for infinities
    // and NaN) the 64-bit product would overflow, and the exact remainder is taken instead.
    if (std::fabs(X) < 0x1p62) {
        const auto Quotient = static_cast<int64_t>(X / N);
        R = X - static_cast<double>(Quotient * int64_t{N});
    } else {
        R = std::fmod(X, static_cast<double>(N));
    }
    if (R < 0) R += N;
    return R;
}

TImageSprite::TImageSprite(TSprite* AParent) : TSprite(AParent) {}

int32_t TImageSprite::CurrentPattern() const {
    return ClampToInt32(int64_t{TruncToInt32(FFramePos)} + FFirstPattern);
}

Win::TRect TImageSprite::GetCenteredRect() const {
    // Without an image the pattern size counts as 0 x 0.
    const int32_t ImageWidth = FImage == nullptr ? 0 : FImage->Width();
    const int32_t ImageHeight = FImage == nullptr ? 0 : FImage->Height();
    const int64_t Dx = (int64_t{Width()} - ImageWidth) / 2;
    const int64_t Dy = (int64_t{Height()} - ImageHeight) / 2;
    const Win::TRect R = GetSpriteRect();
    return Win::Rect(ClampToInt32(R.Left + Dx), ClampToInt32(R.Top + Dy),
                     ClampToInt32(R.Right + Dx), ClampToInt32(R.Bottom + Dy));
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

Win::TRect TImageSprite::GetSpriteRect() const {
    int32_t X = TruncToInt32(AbsoluteX());
    int32_t Y = TruncToInt32(AbsoluteY());
    // A sprite outside any engine's tree has no surface to wrap around.
    if (FWrapAround && Engine() != nullptr) {
        const Win::TRect& Bounds = Engine()->SurfaceBounds();
        X = WrapCoordinate(X, Bounds.Right, Width());
        Y = WrapCoordinate(Y, Bounds.Bottom, Height());
    }
    return Win::Rect(X, Y, ClampToInt32(int64_t{X} + Width()), ClampToInt32(int64_t{Y} + Height()));
}

void TImageSprite::MoveSelf(int32_t MoveCount) {
    FFramePos = FFramePos + MoveCount * FFrameStep;
    if (FLoopFrames) {
        FFramePos = FFrameCount > 0 ? FloatMod(FFramePos, FFrameCount) : 0;
    } else {
        if (!(FFrameCount > FFramePos)) {
            FFramePos = FFrameCount - 1.0;
            FFrameStep = 0;
        }
        if (!(FFramePos >= 0)) {
            FFramePos = 0;
            FFrameStep = 0;
        }
    }
}

// A sprite with no image yet has nothing to draw.
void TImageSprite::DrawSelf() {
    if (FImage == nullptr) return;
    const Win::TRect R = GetCenteredRect();
    FImage->Draw(Engine()->Surface(), R.Left, R.Top, CurrentPattern());
}

bool TImageSprite::ConfirmCollision(TSprite* Sprite) {
    auto* Other = dynamic_cast<TImageSprite*>(Sprite);
    if (Other == nullptr || !FPatternCheck) return TSprite::ConfirmCollision(Sprite);
    if (FImage == nullptr || Other->FImage == nullptr) return false;
    const Win::TRect Mine = GetCenteredRect();
    const Win::TRect Theirs = Other->GetCenteredRect();
    return DrawnPatternsTouch({FImage, CurrentPattern(), Mine.Left, Mine.Top},
                              {Other->FImage, Other->CurrentPattern(), Theirs.Left, Theirs.Top});
}

} // namespace DXSprite
