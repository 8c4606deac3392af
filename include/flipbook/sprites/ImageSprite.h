// TImageSprite: a sprite that draws one pattern of a picture item, picked by an animation
// position that advances with every move, optionally wrapping its position around the surface.
//
//     auto* S = new DXSprite::TImageSprite(Engine->Engine());
//     S->SetImage(ImageList->Items()->Find("sprite"));
//     S->SetFrameCount(6); S->SetLoopFrames(true); S->SetFrameStep(0.1);
//     S->SetX(250); S->SetY(250);       // Width and Height 0: the pattern is centred on the point
#pragma once

#include <flipbook/directdraw/AlphaImage.h>
#include <flipbook/platform/vcl/Colors.h>
#include <flipbook/sprites/SpriteTree.h>

namespace DXDraws {
class TPictureCollectionItem;
}

namespace DXSprite {

// a mod b with the remainder's sign taken from a, then moved into 0..b-1 when negative.
int32_t WrapMod(int32_t A, int32_t B);
// x reduced by whole multiples of n (the quotient truncated toward zero), then moved up by n when
// negative; x unchanged when n is 0. For n > 0 the result lies in [0, n), also where the sum
// of a tiny negative remainder and n rounds to n.
double FloatMod(double X, int32_t N);

class TImageSprite : public TSprite {
public:
    explicit TImageSprite(TSprite* AParent);

    const char* ClassName() const override { return "TImageSprite"; }

    int32_t FrameCount() const { return FFrameCount; }
    void SetFrameCount(int32_t Value) { FFrameCount = Value; }
    bool LoopFrames() const { return FLoopFrames; }
    void SetLoopFrames(bool Value) { FLoopFrames = Value; }
    double FramePos() const { return FFramePos; }
    void SetFramePos(double Value) { FFramePos = Value; }
    double FrameStep() const { return FFrameStep; }
    void SetFrameStep(double Value) { FFrameStep = Value; }
    int32_t FirstPattern() const { return FFirstPattern; }
    void SetFirstPattern(int32_t Value) { FFirstPattern = Value; }
    DXDraws::TPictureCollectionItem* Image() const { return FImage; }
    void SetImage(DXDraws::TPictureCollectionItem* Value) { FImage = Value; }
    bool PatternCheck() const { return FPatternCheck; }
    void SetPatternCheck(bool Value) { FPatternCheck = Value; }
    bool WrapAround() const { return FWrapAround; }
    void SetWrapAround(bool Value) { FWrapAround = Value; }
    // How the pattern is put onto the surface: with Alpha 255 and BlendMode Normal (the defaults)
    // as its picture item draws it; otherwise blended in BlendMode with the pattern's alpha
    // scaled by Alpha (see TPictureCollectionItem::DrawBlended). Alpha 0 draws nothing.
    uint8_t Alpha() const { return FAlpha; }
    void SetAlpha(uint8_t Value) { FAlpha = Value; }
    DXDraws::TBlendMode BlendMode() const { return FBlendMode; }
    void SetBlendMode(DXDraws::TBlendMode Value) { FBlendMode = Value; }
    // A colour the pattern's colours are multiplied by (clWhite, the default, leaves them):
    // clRed keeps only their red, a grey darkens them.
    Vcl::TColor Tint() const { return FTint; }
    void SetTint(Vcl::TColor Value) { FTint = Value; }
    // Turned by Angle degrees clockwise and scaled by ScaleX and ScaleY (negative ones mirror)
    // about the pattern's middle, or about SetCenter's point of the pattern, with Filter's
    // sampling (see TTransform). At 0, 1 and 1 (the defaults) the pattern is drawn as it is.
    // The engine's visibility test and collisions go by GetSpriteRect and the pattern as ever.
    double Angle() const { return FAngle; }
    void SetAngle(double Value) { FAngle = Value; }
    double ScaleX() const { return FScaleX; }
    void SetScaleX(double Value) { FScaleX = Value; }
    double ScaleY() const { return FScaleY; }
    void SetScaleY(double Value) { FScaleY = Value; }
    DXDraws::TFilter Filter() const { return FFilter; }
    void SetFilter(DXDraws::TFilter Value) { FFilter = Value; }
    void SetCenter(double X, double Y) {
        FCenterX = X;
        FCenterY = Y;
        FHasCenter = true;
    }
    void ResetCenter() { FHasCenter = false; }

    // The pattern that DrawSelf draws: the frame (FramePos truncated toward zero) plus
    // FirstPattern.
    int32_t CurrentPattern() const;
    // GetSpriteRect moved so that the image's pattern sits centred in the sprite's bounds.
    Win::TRect GetCenteredRect() const;

    Win::TRect GetSpriteRect() const override;
    // With PatternCheck and another image sprite: whether some pixel outside the transparent
    // colour is covered by both current patterns as they are drawn. Otherwise True.
    bool ConfirmCollision(TSprite* Sprite) override;

protected:
    void DrawSelf() override;
    void MoveSelf(int32_t MoveCount) override;

private:
    // How far GetCenteredRect lies from GetSpriteRect: half the difference of the sizes.
    Win::TPoint CenteringOffset() const;
    // GetSpriteRect's bounds at (X, Y) wrapped around the engine's surface.
    Win::TRect WrappedRect(int32_t X, int32_t Y) const;
    // The current pattern at (X, Y) of the engine's surface, drawn or blended.
    void DrawPatternAt(int32_t X, int32_t Y);

    int32_t FFrameCount = 0;
    bool FLoopFrames = false;
    double FFramePos = 0;
    double FFrameStep = 0;
    int32_t FFirstPattern = 0;
    DXDraws::TPictureCollectionItem* FImage = nullptr;
    bool FPatternCheck = false;
    bool FWrapAround = false;
    uint8_t FAlpha = 255;
    Vcl::TColor FTint = Vcl::clWhite;
    DXDraws::TBlendMode FBlendMode = DXDraws::TBlendMode::Normal;
    DXDraws::TFilter FFilter = DXDraws::TFilter::Nearest;
    bool FHasCenter = false;
    double FAngle = 0;
    double FScaleX = 1;
    double FScaleY = 1;
    double FCenterX = 0;
    double FCenterY = 0;
};

} // namespace DXSprite
