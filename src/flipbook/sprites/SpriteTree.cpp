#include <flipbook/sprites/SpriteTree.h>

#include <flipbook/support/DXConsts.h>
#include <flipbook/directdraw/DirectDrawSurface.h>
#include <flipbook/sprites/SpriteLists.h>
#include <flipbook/sprites/SpriteMath.h>
#include <flipbook/sprites/SpriteWalk.h>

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
}

int32_t TSprite::Count() const {
    return FLists == nullptr ? 0 : FLists->Children.Count();
}

TSprite* TSprite::Items(int32_t Index) const {
    if (FLists == nullptr)
        throw ESpriteError(Vcl::Format(DXConsts::LoadStr(DXConsts::SListIndexOutOfRange), {Index}));
    if (Index < 0 || Index >= Count())
        throw Vcl::EListError(Vcl::Format("List index out of bounds (%d)", {Index}));
    return FLists->Children.At(Index);
}

void TSprite::Clear() {
    // Each child's destructor takes it out of both lists (and frees them with the last one).
    while (Count() > 0)
        delete FLists->Children.Last();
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

bool TSprite::InWalk() const {
    return FEngine != nullptr && FEngine->FWalks > 0;
}

namespace {

// One walk over a list of children, by slot. Lengths are read once per walk, so children added
// meanwhile wait for the next walk; children removed meanwhile leave holes (nil) and are skipped,
// and a list that shrank or went (its sprite's last child gone) ends the walk. The list can only
// change while code of a program's own runs (an override, a subtree): Reload after that.
template <typename TList> class TListWalk {
public:
    TListWalk(const std::unique_ptr<TChildLists>& Lists, TList TChildLists::*List)
        : FLists(Lists), FList(List), FEnd(((*Lists).*List).SlotCount()) {
        Reload();
    }
    void Reload() {
        if (FLists == nullptr) {
            FCount = 0;
            return;
        }
        const TList& L = (*FLists).*FList;
        FSlots = L.Slots();
        FCount = std::min(FEnd, L.SlotCount());
    }
    bool Has(int32_t Index) const { return Index < FCount; }
    // The child in slot Index (Has(Index)), or nil for a hole.
    TSprite* At(int32_t Index) const {
        // Large trees do not fit the caches: the memory of a sprite some places ahead (the
        // three cache lines that an image sprite spans) is asked for now.
        if (Index + Ahead < FCount) {
            const char* Next = reinterpret_cast<const char*>(FSlots[Index + Ahead]);
            __builtin_prefetch(Next);
            __builtin_prefetch(Next + 64);
            __builtin_prefetch(Next + 128);
        }
        return FSlots[Index];
    }

private:
    static constexpr int32_t Ahead = 16;
    const std::unique_ptr<TChildLists>& FLists;
    TList TChildLists::*FList;
    int32_t FEnd;
    TSprite* const* FSlots = nullptr;
    int32_t FCount = 0;
};

} // namespace

void TSprite::Move(int32_t MoveCount) {
    if (!FMoveEnabled) return;
    MoveSelf(MoveCount);
    MoveChildren(MoveCount);
}

// The children are walked here, in the parent's loop, rather than by a call of Move on each:
// the same steps in the same order, without a call per sprite, and an image sprite's own
// MoveSelf inlined (SpriteWalk.h). The holes of children gone since the last walk are dropped
// first.
void TSprite::MoveChildren(int32_t MoveCount) {
    if (FLists == nullptr) return;
    FLists->Children.Compact();
    TListWalk Walk(FLists, &TChildLists::Children);
    const double Steps = MoveCount;
    for (int32_t I = 0; Walk.Has(I); I++) {
        TSprite* Child = Walk.At(I);
        if (Child == nullptr || !Child->FMoveEnabled) continue;
        // A sprite not walked before takes the virtual call while its kind is found.
        if (Child->FWalkKind & TWalkKind::ImageMove) {
            static_cast<TImageSprite*>(Child)->StepFrame(Steps);
        } else {
            Child->WalkKind();
            Child->MoveSelf(MoveCount);
            Walk.Reload();
        }
        if (Child->FLists != nullptr) {
            Child->MoveChildren(MoveCount);
            Walk.Reload();
        }
    }
}

void TSprite::Draw() {
    if (!FVisible) return;
    DrawOwn();
    DrawChildren();
}

inline void TSprite::DrawOwn() {
    if (FEngine == nullptr) return;
    WalkKind(); // for DrawSelf
    FDrawBounds = GetSpriteRect();
    if (OverlapRect(FEngine->FSurfaceBounds, FDrawBounds)) {
        DrawSelf();
        FEngine->FDrawnCount++;
    }
}

// The insertions since the last draw are merged into the drawing order first. An image sprite
// whose class keeps TImageSprite's GetSpriteRect has its bounds found here, at this sprite's
// absolute position plus its own (which is what AbsoluteX and AbsoluteY add up), and one that
// keeps TImageSprite's DrawSelf too is drawn here (SpriteWalk.h). What this loop keeps at hand
// (this sprite's position, the surface's bounds, the count of sprites drawn) is read again, or
// handed back, around any code of a program's own (an override, a subtree), which may change or
// read it.
void TSprite::DrawChildren() {
    if (FLists == nullptr) return;
    FLists->ZOrder.Settle();
    TListWalk Walk(FLists, &TChildLists::ZOrder);
    // The children's engine: this sprite when it is one, else its own. Outside any engine
    // nothing is drawn, and every child takes DrawOwn, which finds that out.
    auto* const Engine =
        dynamic_cast<TSpriteEngine*>(this) ? static_cast<TSpriteEngine*>(this) : FEngine;
    const uint8_t Direct = Engine != nullptr ? TWalkKind::ImageRect : 0;
    double AX = 0, AY = 0;
    Win::TRect Surface{};
    int32_t Drawn = 0;
    const auto ReadAgain = [&] {
        Walk.Reload();
        AbsolutePosition(AX, AY);
        if (Engine != nullptr) Surface = Engine->FSurfaceBounds;
    };
    const auto HandBack = [&] {
        if (Engine != nullptr) Engine->FDrawnCount += Drawn;
        Drawn = 0;
    };
    ReadAgain();
    for (int32_t I = 0; Walk.Has(I); I++) {
        TSprite* Child = Walk.At(I);
        if (Child == nullptr || !Child->FVisible) continue;
        // A sprite not walked before takes DrawOwn while its kind is found.
        const uint8_t Kind = Child->FWalkKind;
        if (Kind & Direct) {
            auto* Image = static_cast<TImageSprite*>(Child);
            Image->SetDrawBoundsAt(Child->FX + AX, Child->FY + AY);
            if (OverlapRect(Surface, Child->FDrawBounds)) {
                if (Kind & TWalkKind::ImageDraw) {
                    Image->DrawAtBounds();
                    Drawn++;
                } else {
                    HandBack();
                    Child->DrawSelf();
                    Engine->FDrawnCount++;
                    ReadAgain();
                }
            }
        } else {
            HandBack();
            Child->DrawOwn();
            ReadAgain();
        }
        if (Child->FLists != nullptr) {
            HandBack();
            Child->DrawChildren();
            ReadAgain();
        }
    }
    HandBack();
}

void TSprite::SetZ(int32_t Value) {
    if (Value == FZ) return;
    if (FParent != nullptr) FParent->FLists->ZOrder.Remove(this);
    FZ = Value;
    if (FParent != nullptr) FParent->FLists->ZOrder.Insert(this);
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
    if (FLists == nullptr) FLists = std::make_unique<TChildLists>();
    FLists->Children.Add(Sprite);
    FLists->ZOrder.Insert(Sprite);
}

// The others keep their order. Holes left by children gone are dropped once they outnumber the
// children, unless a walk is under way (which drops them itself, at the parent's next Move).
void TSprite::RemoveChild(TSprite* Sprite) {
    TCreationList& Children = FLists->Children;
    Children.Remove(Sprite);
    FLists->ZOrder.Remove(Sprite);
    if (Children.Count() == 0)
        FLists.reset();
    else if (Children.Holes() > Children.Count() && !InWalk())
        Children.Compact();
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
