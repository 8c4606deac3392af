#include <flipbook/sprites/SpriteTree.h>

#include <flipbook/support/DXConsts.h>
#include <flipbook/directdraw/DirectDrawSurface.h>
#include <flipbook/sprites/SpriteMath.h>

#include <algorithm>

namespace DXSprite {

// A parent that is neither an engine nor inside an engine's tree has no engine to count in: the
// child then has no engine either. It is moved like any sprite but never drawn itself, since
// drawing needs the engine's surface.
TSprite::TSprite(TSprite* AParent) : FParent(AParent) {
    if (AParent != nullptr) {
        AParent->AddChild(this);
        if (auto* ParentEngine = dynamic_cast<TSpriteEngine*>(AParent))
            FEngine = ParentEngine;
        else
            FEngine = AParent->FEngine;
        if (FEngine != nullptr) FEngine->FSpriteCount++;
    }
    FMoveEnabled = true;
    FVisible = true;
}

TSprite::~TSprite() {
    Clear();
    if (FDead) {
        // Freed by the engine (from the end of the list) or by the program: it leaves the list.
        std::vector<TSprite*>& List = FEngine->FDeadList;
        List.erase(std::find(List.rbegin(), List.rend(), this).base() - 1);
    }
    if (FParent != nullptr) {
        if (FEngine != nullptr) FEngine->FSpriteCount--;
        FParent->RemoveChild(this);
    }
    delete FChildList;
    delete FZOrderList;
}

TSprite* TSprite::Items(int32_t Index) const {
    if (FChildList == nullptr)
        throw ESpriteError(Vcl::Format(DXConsts::LoadStr(DXConsts::SListIndexOutOfRange), {Index}));
    return static_cast<TSprite*>(FChildList->Items(Index));
}

void TSprite::Clear() {
    // Each child's destructor takes it out of both lists (and frees them with the last one).
    while (Count() > 0)
        delete static_cast<TSprite*>(FChildList->Items(FChildList->Count() - 1));
}

void TSprite::Dead() {
    if (FDead) return;
    if (FEngine == nullptr)
        throw ESpriteError("Dead: the sprite belongs to no engine that could remove it; delete it "
                           "instead");
    FEngine->FDeadList.push_back(this);
    FDead = true;
    FMoveEnabled = false;
    FVisible = false;
}

// The child at Index of List, or nil once the walk has run past the end of a list that shrank
// (or went away) under it. Lengths are read once per walk, so children added meanwhile wait
// for the next walk and children removed meanwhile are never read past the end. The index is
// checked here, so the entry is read directly.
inline TSprite* TSprite::ChildAt(const Vcl::TList* List, int32_t Index) {
    if (List == nullptr || Index >= List->Count()) return nullptr;
    // Large trees do not fit the caches: the sprite after next is asked for now.
    if (Index + 2 < List->Count()) __builtin_prefetch(List->begin()[Index + 2]);
    return static_cast<TSprite*>(List->begin()[Index]);
}

void TSprite::Move(int32_t MoveCount) {
    if (!FMoveEnabled) return;
    MoveSelf(MoveCount);
    MoveChildren(MoveCount);
}

// The children are walked here, in the parent's loop, rather than by a call of Move on each:
// the same steps in the same order, without a call per sprite.
void TSprite::MoveChildren(int32_t MoveCount) {
    const int32_t N = Count();
    for (int32_t I = 0; I < N; I++) {
        TSprite* Child = ChildAt(FChildList, I);
        if (Child == nullptr) break;
        if (!Child->FMoveEnabled) continue;
        Child->MoveSelf(MoveCount);
        if (Child->FChildList != nullptr) Child->MoveChildren(MoveCount);
    }
}

void TSprite::Draw() {
    if (!FVisible) return;
    DrawOwn();
    DrawChildren();
}

inline void TSprite::DrawOwn() {
    if (FEngine == nullptr) return;
    FDrawBounds = GetSpriteRect();
    if (OverlapRect(FEngine->FSurfaceBounds, FDrawBounds)) {
        DrawSelf();
        FEngine->FDrawnCount++;
    }
}

void TSprite::DrawChildren() {
    if (FZOrderList == nullptr) return;
    const int32_t N = FZOrderList->Count();
    for (int32_t I = 0; I < N; I++) {
        TSprite* Child = ChildAt(FZOrderList, I);
        if (Child == nullptr) break;
        if (!Child->FVisible) continue;
        Child->DrawOwn();
        if (Child->FZOrderList != nullptr) Child->DrawChildren();
    }
}

void TSprite::SetZ(int32_t Value) {
    if (Value == FZ) return;
    if (FParent != nullptr) FParent->RemoveFromZOrder(this);
    FZ = Value;
    if (FParent != nullptr) FParent->InsertByZ(this);
}

Win::TRect TSprite::GetSpriteRect() const {
    double AX, AY;
    AbsolutePosition(AX, AY);
    const int32_t Left = TruncToInt32(AX);
    const int32_t Top = TruncToInt32(AY);
    return Win::Rect(Left, Top, ClampToInt32(int64_t{Left} + FWidth),
                     ClampToInt32(int64_t{Top} + FHeight));
}

bool TSprite::ConfirmCollision(TSprite* Sprite) {
    (void)Sprite;
    return true;
}

void TSprite::AddChild(TSprite* Sprite) {
    if (FChildList == nullptr) {
        FChildList = new Vcl::TList;
        FZOrderList = new Vcl::TList;
    }
    FChildList->Add(Sprite);
    InsertByZ(Sprite);
}

void TSprite::RemoveChild(TSprite* Sprite) {
    // Clear frees the newest child first, so the creation list is searched from its end.
    for (int32_t I = FChildList->Count() - 1; I >= 0; I--) {
        if (FChildList->Items(I) == Sprite) {
            FChildList->Delete(I);
            break;
        }
    }
    RemoveFromZOrder(Sprite);
    if (FChildList->Count() == 0) {
        delete FChildList;
        delete FZOrderList;
        FChildList = nullptr;
        FZOrderList = nullptr;
    }
}

// In the Z list a sprite lies among its equals, which start at the lower bound of its Z.
void TSprite::RemoveFromZOrder(TSprite* Sprite) {
    for (int32_t I = LowerBoundByZ(Sprite->FZ); I < FZOrderList->Count(); I++) {
        if (FZOrderList->Items(I) == Sprite) {
            FZOrderList->Delete(I);
            return;
        }
    }
}

int32_t TSprite::LowerBoundByZ(int32_t Z) const {
    int32_t Lo = 0;
    int32_t Hi = FZOrderList->Count() - 1;
    while (Hi >= Lo) {
        const int32_t Mid = Lo + (Hi - Lo) / 2;
        if (static_cast<TSprite*>(FZOrderList->Items(Mid))->FZ < Z)
            Lo = Mid + 1;
        else
            Hi = Mid - 1;
    }
    return Lo;
}

// Before every sibling of equal Z: among equals the one inserted last is drawn first.
void TSprite::InsertByZ(TSprite* Sprite) {
    FZOrderList->Insert(LowerBoundByZ(Sprite->FZ), Sprite);
}

TSpriteEngine::TSpriteEngine(TSprite* AParent) : TSprite(AParent) {}

TSpriteEngine::~TSpriteEngine() {
    Clear();
}

void TSpriteEngine::SetSurface(DXDraws::TDirectDrawSurface* Value) {
    FSurface = Value;
    if (Value == nullptr) return;
    FSurfaceBounds = Value->ClientRect();
    SetWidth(FSurfaceBounds.Right - FSurfaceBounds.Left);
    SetHeight(FSurfaceBounds.Bottom - FSurfaceBounds.Top);
}

class TSpriteEngine::TWalk {
public:
    explicit TWalk(TSpriteEngine& Engine) : FEngine(Engine) { ++FEngine.FWalks; }
    ~TWalk() { --FEngine.FWalks; }
    TWalk(const TWalk&) = delete;
    TWalk& operator=(const TWalk&) = delete;

private:
    TSpriteEngine& FEngine;
};

void TSpriteEngine::Move(int32_t MoveCount) {
    {
        TWalk Walk(*this);
        TSprite::Move(MoveCount);
    }
    Dead();
}

void TSpriteEngine::Draw() {
    TWalk Walk(*this);
    FDrawnCount = 0;
    TSprite::Draw();
}

void TSpriteEngine::Dead() {
    if (FWalks > 0) return;
    // Each sprite's destructor takes it (and any marked sprite of its subtree) off the list.
    while (!FDeadList.empty())
        delete FDeadList.back();
}

} // namespace DXSprite
