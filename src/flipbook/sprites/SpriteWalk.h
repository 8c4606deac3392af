// What the walk of the sprite tree calls directly instead of through a virtual call: the steps of
// an image sprite whose class has not overridden them. A sprite's walk kind (TSprite::WalkKind)
// says which; every other operation, and every override, is called as a virtual as ever.
#pragma once

#include <flipbook/directdraw/PictureCollectionItem.h>
#include <flipbook/sprites/ImageSprite.h>
#include <flipbook/sprites/SpriteMath.h>

#include <cstdint>

namespace DXSprite {

// The bits of a walk kind; Classified alone is a sprite whose every operation is called virtually.
namespace TWalkKind {
constexpr uint8_t Classified = 1;
constexpr uint8_t ImageMove = 2; // MoveSelf is TImageSprite's
constexpr uint8_t ImageRect = 4; // GetSpriteRect is TImageSprite's
constexpr uint8_t ImageDraw = 8; // DrawSelf is TImageSprite's
} // namespace TWalkKind

// The bounds at (X, Y) of a sprite Width x Height.
inline Win::TRect BoundsAt(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
    return Win::Rect(X, Y, AddClamped(X, Width), AddClamped(Y, Height));
}

inline void TImageSprite::StepFrame(double Steps) {
    FFramePos = FFramePos + Steps * FFrameStep;
    if (FLoopFrames) {
        // Inside 0..FrameCount FloatMod gives the position back: no need to call it.
        if (FFrameCount <= 0)
            FFramePos = 0;
        else if (!(FFramePos >= 0 && FFramePos < FFrameCount))
            FFramePos = FloatMod(FFramePos, FFrameCount);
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

inline Win::TRect TImageSprite::RectAt(double AX, double AY) const {
    const int32_t X = TruncToInt32(AX);
    const int32_t Y = TruncToInt32(AY);
    // A sprite outside any engine's tree has no surface to wrap around.
    if (FWrapAround && Engine() != nullptr) [[unlikely]]
        return WrappedRect(X, Y);
    return BoundsAt(X, Y, Width(), Height());
}

// GetSpriteRect at (AX, AY) written straight into DrawBounds, field by field (the walk tests them
// at once); wrapped or with a look, as GetSpriteRect has it.
inline void TImageSprite::SetDrawBoundsAt(double AX, double AY) {
    if (FWrapAround || FLook) [[unlikely]] {
        FDrawBounds = FLook ? TransformedRect(RectAt(AX, AY)) : RectAt(AX, AY);
        return;
    }
    const int32_t X = TruncToInt32(AX);
    const int32_t Y = TruncToInt32(AY);
    FDrawBounds.Left = X;
    FDrawBounds.Top = Y;
    FDrawBounds.Right = AddClamped(X, Width());
    FDrawBounds.Bottom = AddClamped(Y, Height());
}

inline Win::TPoint TImageSprite::CenteringOffset() const {
    // Without an image the pattern size counts as 0 x 0.
    const int32_t ImageWidth = FImage == nullptr ? 0 : FImage->Width();
    const int32_t ImageHeight = FImage == nullptr ? 0 : FImage->Height();
    return Win::Point(static_cast<int32_t>((int64_t{Width()} - ImageWidth) / 2),
                      static_cast<int32_t>((int64_t{Height()} - ImageHeight) / 2));
}

inline void TImageSprite::DrawPatternAt(int32_t X, int32_t Y) {
    if (FLook) [[unlikely]] {
        DrawLookAt(X, Y);
        return;
    }
    FImage->Draw(Engine()->Surface(), X, Y, CurrentPattern());
}

// An item that is not ready draws nothing, however it is asked to: the offset and the pattern are
// not worked out for it. A turned or scaled sprite's bounds are those of its turned pattern,
// which do not place it: GetCenteredRect does (without a call of GetSpriteRect).
inline void TImageSprite::DrawAtBounds() {
    if (FImage == nullptr || !FImage->Initialized()) return;
    if (Transformed()) [[unlikely]] {
        const Win::TRect R = GetCenteredRect();
        DrawLookAt(R.Left, R.Top);
        return;
    }
    const Win::TPoint D = CenteringOffset();
    DrawPatternAt(ClampToInt32(int64_t{DrawBounds().Left} + D.X),
                  ClampToInt32(int64_t{DrawBounds().Top} + D.Y));
}

} // namespace DXSprite
