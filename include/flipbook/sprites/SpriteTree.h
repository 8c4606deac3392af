// The sprite tree: TSprite, the base of everything the sprite engine moves and draws, and
// TSpriteEngine, the root of a tree, which knows the surface that the tree is drawn on.
//
//     auto* Engine = new DXSprite::TSpriteEngine(nullptr);
//     Engine->SetSurface(BackSurface);          // SurfaceBounds := its ClientRect
//     auto* S = new DXSprite::TImageSprite(Engine);   // owned by its parent from here on
//     S->SetZ(2);                               // re-sorts the siblings' drawing order
//     Engine->Move(1);                          // creation order, parents first
//     S->Dead();                                // freed when the engine's Move is done
//     Engine->Draw();                           // Z order, only sprites overlapping the surface
//     delete Engine;                            // frees every sprite of the tree
#pragma once

#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/platform/vcl/SysUtils.h>
#include <flipbook/platform/types/WinTypes.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace DXDraws {
class TDirectDrawSurface;
}

namespace DXSprite {

class TSpriteEngine;
struct TChildLists;

// The error class of the sprite unit.
class ESpriteError : public Vcl::Exception {
public:
    using Vcl::Exception::Exception;
    const char* ClassName() const override { return "ESpriteError"; }
};

// True when the two rectangles share at least one pixel; touching edges do not count.
inline bool OverlapRect(const Win::TRect& A, const Win::TRect& B) {
    return A.Left < B.Right && A.Right > B.Left && A.Top < B.Bottom && A.Bottom > B.Top;
}

class TSprite : public Vcl::TObject {
public:
    // Joins AParent's lists (as a Z-0 sprite) and its engine's sprite count. A sprite made with
    // no parent is a root of its own and has no engine.
    explicit TSprite(TSprite* AParent);
    // Frees the subtree (newest child first), then leaves the parent's lists.
    ~TSprite() override;

    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    const char* ClassName() const override { return "TSprite"; }

    TSpriteEngine* Engine() const { return FEngine; }
    TSprite* Parent() const { return FParent; }

    // Children in creation order. Raises ESpriteError while there are none, and the list's
    // EListError for an index outside 0..Count-1.
    int32_t Count() const;
    TSprite* Items(int32_t Index) const;

    // Frees every child, newest first.
    void Clear();

    // Removes the sprite, with its subtree, once the engine is done walking the tree: at the end
    // of the engine's Move (or at its Dead). Safe where deleting is not: inside MoveSelf or
    // DrawSelf (of this sprite or another) while the engine walks the tree, and in a loop over
    // a parent's children. From now on the sprite is neither moved nor drawn (MoveEnabled and
    // Visible become False) and still counts in SpriteCount. A second call does nothing. A
    // sprite without an engine raises ESpriteError: nothing would remove it, delete it instead.
    void Dead();
    bool IsDead() const { return FDead; }

    // Moves this sprite (MoveSelf), then its children in creation order; nothing of the subtree
    // moves while MoveEnabled is False.
    void Move(int32_t MoveCount);
    // Draws this sprite when its bounds overlap the engine's surface rectangle, then its
    // children from low Z to high Z; nothing of the subtree is drawn while Visible is False.
    // Not virtual: the engine's own Draw replaces it for the root only.
    void Draw();

    // The position on the surface: X (or Y) plus the parent's AbsoluteX (or AbsoluteY), each
    // level's sum rounded, so that the root's value is added first.
    double AbsoluteX() const { return SumUp<&TSprite::FX>(); }
    double AbsoluteY() const { return SumUp<&TSprite::FY>(); }

    bool MoveEnabled() const { return FMoveEnabled; }
    void SetMoveEnabled(bool Value) { FMoveEnabled = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    double X() const { return FX; }
    void SetX(double Value) { FX = Value; }
    double Y() const { return FY; }
    void SetY(double Value) { FY = Value; }
    int32_t Z() const { return FZ; }
    // Re-sorts the parent's drawing order unless Value is the current Z.
    void SetZ(int32_t Value);
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t Value) { FWidth = Value; }
    int32_t Height() const { return FHeight; }
    void SetHeight(int32_t Value) { FHeight = Value; }

    // The bounds at the sprite's world position, truncated toward zero, Width x Height.
    virtual Win::TRect GetSpriteRect() const;
    // Confirms or rejects a collision found between the bounds of two sprites.
    virtual bool ConfirmCollision(TSprite* Sprite);

protected:
    virtual void DrawSelf() {}
    // During DrawSelf: the GetSpriteRect that Draw's visibility test has just used.
    const Win::TRect& DrawBounds() const { return FDrawBounds; }
    virtual void MoveSelf(int32_t MoveCount) { (void)MoveCount; }

private:
    friend class TCreationList;
    friend class TDrawingOrder;
    friend class TImageSprite;

    void AddChild(TSprite* Sprite);
    void RemoveChild(TSprite* Sprite);
    // True while the engine walks the tree (a walk must not see its lists reorganised).
    bool InWalk() const;
    // Field summed up the chain of parents: trees of up to three levels (a root, groups, their
    // sprites) without a call, deeper ones through SumUpDeep.
    template <double TSprite::*Field> double SumUp() const {
        const TSprite* P = FParent;
        if (P == nullptr) return this->*Field;
        const TSprite* G = P->FParent;
        if (G == nullptr) return this->*Field + P->*Field;
        if (G->FParent == nullptr) return this->*Field + (P->*Field + G->*Field);
        return this->*Field + P->SumUpDeep<Field>();
    }
    template <double TSprite::*Field> [[gnu::noinline]] double SumUpDeep() const {
        return FParent == nullptr ? this->*Field : this->*Field + FParent->SumUpDeep<Field>();
    }

protected:
    // AbsoluteX and AbsoluteY, the chain walked once for both.
    void AbsolutePosition(double& AX, double& AY) const {
        const TSprite* P = FParent;
        if (P == nullptr) {
            AX = FX, AY = FY;
        } else if (P->FParent == nullptr) {
            AX = FX + P->FX, AY = FY + P->FY;
        } else if (P->FParent->FParent == nullptr) {
            const TSprite* G = P->FParent;
            AX = FX + (P->FX + G->FX), AY = FY + (P->FY + G->FY);
        } else {
            AX = AbsoluteX(), AY = AbsoluteY();
        }
    }

private:
    // The walks below this sprite.
    void MoveChildren(int32_t MoveCount);
    void DrawOwn();
    void DrawChildren();
    // Which of this sprite's operations the walk may call directly (TWalkKind's bits), found at
    // the sprite's first walk, once its class is complete.
    uint8_t WalkKind() {
        if (FWalkKind == 0) ClassifyForWalk();
        return FWalkKind;
    }
    void ClassifyForWalk();

    // In the order of the walk's needs: an image sprite's move reads from FMoveEnabled on (with
    // TImageSprite's frame, which follows), its draw the fields before that too.
    TSpriteEngine* FEngine = nullptr;
    double FX = 0;
    double FY = 0;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    Win::TRect FDrawBounds;
    TSprite* FParent = nullptr;
    bool FMoveEnabled = false;
    bool FVisible = false;
    uint8_t FWalkKind = 0; // 0 until the first walk
    bool FDead = false;
    int32_t FZ = 0;
    std::unique_ptr<TChildLists> FLists; // nil while there are no children
    uint64_t FZTicket = 0;               // later insertions among the siblings have larger tickets
    // Where this sprite sits in its parent's lists (kept by the lists).
    int32_t FCreationSlot = -1;
    int32_t FZSlot = -1;       // in the drawing order; -1 while waiting to be merged into it
    int32_t FPendingSlot = -1; // among the insertions waiting to be merged
};

// The root of a sprite tree.
class TSpriteEngine : public TSprite {
public:
    explicit TSpriteEngine(TSprite* AParent);
    // Frees the tree while the engine is still whole: the sprites leave its count on the way.
    ~TSpriteEngine() override;

    const char* ClassName() const override { return "TSpriteEngine"; }

    // Sprites alive in the tree at any depth, the engine not counted.
    int32_t SpriteCount() const { return FSpriteCount; }
    // Sprites whose DrawSelf ran in the current or last Draw.
    int32_t DrawnCount() const { return FDrawnCount; }
    DXDraws::TDirectDrawSurface* Surface() const { return FSurface; }
    // The surface's ClientRect when it was last set; nil leaves it (and Width, Height) as it was.
    const Win::TRect& SurfaceBounds() const { return FSurfaceBounds; }

    void SetSurface(DXDraws::TDirectDrawSurface* Value);

    // Moves the tree, then frees the sprites marked Dead meanwhile (or before).
    void Move(int32_t MoveCount);
    // Counts from 0 again, then draws the tree.
    void Draw();
    // Frees the sprites marked Dead (each with its subtree). Inside the engine's own Move or
    // Draw it leaves them to the end of the Move (or the next one), when no walk can see them.
    void Dead();

private:
    friend class TSprite;
    // Counts the engine's Move and Draw in progress (they may nest through MoveSelf).
    class TWalk;

    int32_t FSpriteCount = 0;
    int32_t FWalks = 0;
    std::vector<TSprite*> FDeadList;
    int32_t FDrawnCount = 0;
    DXDraws::TDirectDrawSurface* FSurface = nullptr;
    Win::TRect FSurfaceBounds;
};

} // namespace DXSprite
