// TPictureCollectionItem: one named picture of an image list, cut into equal patterns (the frames
// that sprites draw) and uploaded to DirectDraw surfaces while its image list is bound to an
// initialised display control.
//
//     auto* Item = static_cast<DXDraws::TPictureCollectionItem*>(ImageList->Items()->Add());
//     Item->SetName("sprite");
//     Item->Picture()->Assign(Dib);                  // the item keeps its own copy
//     Item->SetPatternWidth(28); Item->SetPatternHeight(32);
//     Item->SetTransparentColor(0xFF8800);
//     ...                                            // the image list calls Initialize/Restore
//     Item->Draw(BackSurface, X, Y, 3);              // pattern 3, keyed while Transparent
//
// Sizes, skips, SystemMemory, AlphaBlend and the picture take effect at the next Restore.
//
// Key or alpha: an item draws its patterns keyed (while Transparent, pixels of the key colour left
// out), unless AlphaBlend is set: it then blends them onto 16-, 24- and 32-bit targets from its
// alpha image, and on 8-bit ones, which have no colours to blend with, draws them keyed as before.
// The alpha image is the picture with the alpha it was read with (a PNG, a 32-bit stored bitmap
// with alpha) while Transparent; any other picture is opaque but for its key colour's pixels while
// Transparent, and wholly opaque without. DrawBlended (sprites that fade or light up) makes the
// alpha image when it is first needed, AlphaBlend or not.
#pragma once

#include <flipbook/directdraw/AlphaImage.h>
#include <flipbook/platform/vcl/Collections.h>
#include <flipbook/platform/vcl/Colors.h>
#include <flipbook/platform/vcl/Lists.h>
#include <flipbook/platform/vcl/Picture.h>
#include <flipbook/platform/types/WinTypes.h>
#include <flipbook/support/HashCollection.h>

#include <cstdint>

namespace DXDraws {

class TDirectDrawSurface;
class TPictureCollection;

// Where one pattern lies: a rectangle of the surface that holds it.
class TPictureCollectionItemPattern : public Vcl::TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    const char* ClassName() const override { return "TPictureCollectionItemPattern"; }

    const Win::TRect& Rect() const { return FRect; }
    TDirectDrawSurface* Surface() const { return FSurface; }

private:
    friend class TPictureCollectionItem;
    Win::TRect FRect;
    TDirectDrawSurface* FSurface = nullptr; // not owned: the item's surface list owns it
};

class TPictureCollectionItem : public DXClass::THashCollectionItem {
public:
    explicit TPictureCollectionItem(Vcl::TCollection* Collection);
    ~TPictureCollectionItem() override;

    TPictureCollectionItem(const TPictureCollectionItem&) = delete;
    TPictureCollectionItem& operator=(const TPictureCollectionItem&) = delete;

    const char* ClassName() const override { return "TPictureCollectionItem"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }

    // Another item's sizes, flags, colour and picture (not its name); any other source goes to
    // the hashed item's Assign. An initialised item is rebuilt at once.
    void Assign(Vcl::TPersistent* Source) override;

    Vcl::TPicture* Picture() const { return FPicture; }
    void SetPicture(Vcl::TPicture* Value);
    int32_t PatternHeight() const { return FPatternHeight; }
    void SetPatternHeight(int32_t Value) { FPatternHeight = Value; }
    int32_t PatternWidth() const { return FPatternWidth; }
    void SetPatternWidth(int32_t Value) { FPatternWidth = Value; }
    int32_t SkipHeight() const { return FSkipHeight; }
    void SetSkipHeight(int32_t Value) { FSkipHeight = Value; }
    int32_t SkipWidth() const { return FSkipWidth; }
    void SetSkipWidth(int32_t Value) { FSkipWidth = Value; }
    bool SystemMemory() const { return FSystemMemory; }
    void SetSystemMemory(bool Value) { FSystemMemory = Value; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { FTransparent = Value; }
    // False by default, so that forms without it draw as they always have.
    bool AlphaBlend() const { return FAlphaBlend; }
    void SetAlphaBlend(bool Value) { FAlphaBlend = Value; }
    // The premultiplied picture alpha draws come from; empty while the item draws keyed.
    const TAlphaImage& AlphaImage() const { return FAlphaImage; }
    Vcl::TColor TransparentColor() const { return FTransparentColor; }
    // Re-keys every surface at once; a surface that refuses is skipped.
    void SetTransparentColor(Vcl::TColor Value);

    // The owning collection; EInvalidCast when the item sits in a collection of another class.
    TPictureCollection* PictureCollection() const;

    // The pattern size: PatternWidth (Height) when positive, else the picture's. Inline: a sprite
    // asks for it at every draw.
    int32_t Width() const { return FPatternWidth > 0 ? FPatternWidth : FPicture->Width(); }
    int32_t Height() const { return FPatternHeight > 0 ? FPatternHeight : FPicture->Height(); }
    bool Initialized() const { return FInitialized; }

    int32_t PatternCount() const { return FPatterns->Count(); }
    // Rect(0, 0, 0, 0) and nil for an index that has no pattern.
    Win::TRect PatternRect(int32_t Index) const;
    TDirectDrawSurface* PatternSurface(int32_t Index) const;
    int32_t SurfaceCount() const { return FSurfaceList->Count(); }
    TDirectDrawSurface* Surfaces(int32_t Index) const;

    // Pattern PatternIndex with its top-left corner at (X, Y), clipped to Dest, keyed while
    // Transparent (or blended, see above). Nothing happens for an index without a pattern, before
    // the item is ready, or without a Dest (checked inline: sprites draw through here).
    void Draw(TDirectDrawSurface* Dest, int32_t X, int32_t Y, int32_t PatternIndex) {
        if (FInitialized && Dest != nullptr) DrawPattern(Dest, X, Y, PatternIndex);
    }
    // The same, blended in Mode with the pattern's alpha scaled by Opacity and its colour
    // multiplied by Tint (keyed on 8-bit targets, where Opacity, Tint and Mode have no effect).
    void DrawBlended(TDirectDrawSurface* Dest, int32_t X, int32_t Y, int32_t PatternIndex,
                     TBlendMode Mode, uint8_t Opacity, Vcl::TColor Tint = Vcl::clWhite);
    // The same, turned and scaled about Transform's pivot (from the pattern's top-left corner,
    // which lies at (X, Y) before the turn); on 8-bit targets drawn keyed, neither turned nor
    // scaled.
    void DrawTransformed(TDirectDrawSurface* Dest, int32_t X, int32_t Y, int32_t PatternIndex,
                         const TTransform& Transform, TBlendMode Mode, uint8_t Opacity,
                         Vcl::TColor Tint = Vcl::clWhite);

    // The life cycle, driven by the picture collection.
    void Initialize();
    void Finalize();
    // Throws away and re-makes every surface and pattern; a surface that cannot be made raises
    // EDirectDrawSurfaceError.
    void Restore();
    void ClearSurfaces();

private:
    struct TCell;
    // Draw, once the item is ready and has a Dest.
    void DrawPattern(TDirectDrawSurface* Dest, int32_t X, int32_t Y, int32_t PatternIndex);
    void RestoreSinglePattern(int32_t PicW, int32_t PicH);
    void RestoreSystemMemory(const TCell& Cell, int32_t PicW, int32_t PicH);
    void RestoreVideoMemory(const TCell& Cell, int32_t PicW, int32_t PicH);
    TDirectDrawSurface* MakeSurface(const Win::TRect& Rc);
    void AddPattern(const Win::TRect& Rc, TDirectDrawSurface* Surface);
    void RestoreAlphaImage(const TCell& Cell);
    void MakeAlphaImage();
    // Where pattern Index lies in the picture.
    Win::TRect PicturePatternRect(int32_t Index) const;
    TPictureCollectionItemPattern* Patterns(int32_t Index) const;

    Vcl::TPicture* FPicture;
    bool FInitialized = false;
    int32_t FPatternHeight = 0;
    int32_t FPatternWidth = 0;
    Vcl::TCollection* FPatterns;
    int32_t FSkipHeight = 0;
    int32_t FSkipWidth = 0;
    Vcl::TList* FSurfaceList; // of TDirectDrawSurface, owned
    bool FSystemMemory = false;
    bool FTransparent = true;
    bool FAlphaBlend = false;
    TAlphaImage FAlphaImage;
    // The cell grid that PicturePatternRect reads, kept from the last Restore.
    int64_t FAlphaCellWidth = 0;
    int64_t FAlphaCellHeight = 0;
    int64_t FAlphaColumns = 0;
    Vcl::TColor FTransparentColor = 0;
};

} // namespace DXDraws
