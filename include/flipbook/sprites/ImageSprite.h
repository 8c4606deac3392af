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
#include <flipbook/sprites/SpriteMath.h>
#include <flipbook/sprites/SpriteTree.h>

#include <memory>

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
    uint8_t Alpha() const { return LookOrDefault().Alpha; }
    void SetAlpha(uint8_t Value) {
        if (Value != Alpha()) Look().Alpha = Value;
    }
    DXDraws::TBlendMode BlendMode() const { return LookOrDefault().BlendMode; }
    void SetBlendMode(DXDraws::TBlendMode Value) {
        if (Value != BlendMode()) Look().BlendMode = Value;
    }
    // A colour the pattern's colours are multiplied by (clWhite, the default, leaves them):
    // clRed keeps only their red, a grey darkens them.
    Vcl::TColor Tint() const { return LookOrDefault().Tint; }
    void SetTint(Vcl::TColor Value) {
        if (Value != Tint()) Look().Tint = Value;
    }
    // Turned by Angle degrees clockwise and scaled by ScaleX and ScaleY (negative ones mirror)
    // about the pattern's middle, or about SetCenter's point of the pattern, with Filter's
    // sampling (see TTransform). At 0, 1 and 1 (the defaults) the pattern is drawn as it is.
    // While transformed, GetSpriteRect (the engine's visibility test, OverlapRect between
    // sprites) is the bounds of the transformed pattern, and the pattern check of
    // ConfirmCollision goes by the transformed pattern (see DrawnPatternsTouch).
    double Angle() const { return LookOrDefault().Angle; }
    void SetAngle(double Value) {
        if (Value != Angle()) Look().Angle = Value;
    }
    double ScaleX() const { return LookOrDefault().ScaleX; }
    void SetScaleX(double Value) {
        if (Value != ScaleX()) Look().ScaleX = Value;
    }
    double ScaleY() const { return LookOrDefault().ScaleY; }
    void SetScaleY(double Value) {
        if (Value != ScaleY()) Look().ScaleY = Value;
    }
    DXDraws::TFilter Filter() const { return LookOrDefault().Filter; }
    void SetFilter(DXDraws::TFilter Value) {
        if (Value != Filter()) Look().Filter = Value;
    }
    void SetCenter(double X, double Y) {
        TLook& L = Look();
        L.CenterX = X;
        L.CenterY = Y;
        L.HasCenter = true;
    }
    void ResetCenter() {
        if (FLook) FLook->HasCenter = false;
    }

    // The pattern that DrawSelf draws: the frame (FramePos truncated toward zero) plus
    // FirstPattern.
    int32_t CurrentPattern() const {
        return ClampToInt32(int64_t{TruncToInt32(FFramePos)} + FFirstPattern);
    }
    // GetSpriteRect moved so that the image's pattern sits centred in the sprite's bounds; while
    // the sprite is transformed, the sprite's own Width x Height bounds moved so, which place the
    // pattern before its turn.
    Win::TRect GetCenteredRect() const;

    // Width x Height at the sprite's position (wrapped around the surface with WrapAround);
    // while transformed (and with an image), the bounds of the transformed pattern placed by
    // GetCenteredRect, as TDirectDrawSurface::TransformedBounds gives them.
    Win::TRect GetSpriteRect() const override;
    // With PatternCheck and another image sprite: whether some pixel outside the transparent
    // colour is covered by both current patterns as they are drawn. Otherwise True.
    bool ConfirmCollision(TSprite* Sprite) override;

protected:
    void DrawSelf() override;
    void MoveSelf(int32_t MoveCount) override;

private:
    friend class TSprite; // its walk steps image sprites directly (SpriteWalk.h)

    // The steps of the walk, inlined into it where the class has not overridden MoveSelf,
    // GetSpriteRect or DrawSelf (SpriteWalk.h): MoveSelf's, GetSpriteRect's at the absolute
    // position (AX, AY), and DrawSelf's once DrawBounds holds this class's GetSpriteRect.
    inline void StepFrame(double Steps);
    inline Win::TRect RectAt(double AX, double AY) const;
    inline void SetDrawBoundsAt(double AX, double AY);
    inline void DrawAtBounds();
    // How far GetCenteredRect lies from GetSpriteRect: half the difference of the sizes.
    inline Win::TPoint CenteringOffset() const;
    // GetSpriteRect's bounds at (X, Y) wrapped around the engine's surface.
    Win::TRect WrappedRect(int32_t X, int32_t Y) const;
    // The current pattern at (X, Y) of the engine's surface, drawn or blended.
    inline void DrawPatternAt(int32_t X, int32_t Y);
    // The same for a sprite with a look of its own (see TLook).
    void DrawLookAt(int32_t X, int32_t Y);
    // Whether the look turns or scales the pattern, and how.
    bool Transformed() const {
        return FLook && (FLook->Angle != 0 || FLook->ScaleX != 1 || FLook->ScaleY != 1);
    }
    DXDraws::TTransform TransformOf() const;
    // The untransformed bounds: Width x Height at the position, wrapped.
    Win::TRect LayoutRect() const;
    // The bounds of the transformed pattern of a sprite whose untransformed bounds are Layout.
    Win::TRect TransformedRect(const Win::TRect& Layout) const;

    // What a move reads first, beside the sprite's own state (see TSprite), then what a draw does.
    int32_t FFrameCount = 0;
    bool FLoopFrames = false;
    bool FWrapAround = false;
    bool FPatternCheck = false;
    double FFramePos = 0;
    double FFrameStep = 0;
    DXDraws::TPictureCollectionItem* FImage = nullptr;
    int32_t FFirstPattern = 0;
    // How the pattern is drawn when not as it is: made by the first setter that asks for more,
    // so that a plain sprite stays small and draws by the short path.
    struct TLook {
        uint8_t Alpha = 255;
        DXDraws::TBlendMode BlendMode = DXDraws::TBlendMode::Normal;
        DXDraws::TFilter Filter = DXDraws::TFilter::Nearest;
        bool HasCenter = false;
        Vcl::TColor Tint = Vcl::clWhite;
        double Angle = 0;
        double ScaleX = 1;
        double ScaleY = 1;
        double CenterX = 0;
        double CenterY = 0;
    };
    static const TLook DefaultLook;
    const TLook& LookOrDefault() const { return FLook ? *FLook : DefaultLook; }
    TLook& Look() {
        if (!FLook) FLook = std::make_unique<TLook>();
        return *FLook;
    }
    std::unique_ptr<TLook> FLook;
};

} // namespace DXSprite
