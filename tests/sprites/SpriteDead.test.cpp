// Sprites removed with Dead: marked at any time, inside the engine's walks too, and freed once,
// with their subtree, when the engine's Move is done or at the engine's Dead.
#include "SpriteTestSupport.h"

namespace {

using SpriteTest::EngineTest;
using SpriteTest::TRecordingSprite;
using Names = std::vector<std::string>;
using SpriteDead = EngineTest;

TEST_F(SpriteDead, ASpriteRemovingItselfInMoveSelfIsFreedAfterTheWalkAndTheOthersStillMove) {
    auto* A = Make("a");
    auto* B = Make("b");
    Make("b1", B);
    Make("c");
    B->OnMove = [&] { B->Dead(); };
    Engine->Move(1);
    // b's child was already reached by the walk it was part of; nothing is freed before the end.
    EXPECT_EQ(Log, (Names{"move a 1", "move b 1", "move b1 1", "move c 1", "free b1", "free b"}));
    EXPECT_EQ(Engine->Count(), 2);
    EXPECT_EQ(Engine->SpriteCount(), 2);
    EXPECT_EQ(Engine->Items(0), A);
    Log.clear();
    Engine->Move(2);
    EXPECT_EQ(Log, (Names{"move a 2", "move c 2"}));
}

TEST_F(SpriteDead, AMarkedSpriteIsNeitherMovedNorDrawnAndCountsUntilItIsFreed) {
    Make("a");
    auto* B = Make("b");
    auto* C = Make("c");
    // c marks b, which the walk has not reached yet, and a, which it has passed.
    C->OnMove = [&] {
        B->Dead();
        Engine->Items(0)->Dead();
    };
    // Marked before the walk: b is skipped at once.
    B->Dead();
    EXPECT_TRUE(B->IsDead());
    EXPECT_FALSE(B->Visible());
    EXPECT_EQ(DrawnNames(), (Names{"c", "a"}));
    EXPECT_EQ(Engine->SpriteCount(), 3);
    Log.clear();
    Engine->Move(1);
    EXPECT_EQ(Log, (Names{"move a 1", "move c 1", "free a", "free b"}));
    EXPECT_EQ(Engine->SpriteCount(), 1);
}

TEST_F(SpriteDead, ASecondRemovalChangesNothingAndAMarkedSpriteMayStillBeDeleted) {
    auto* A = Make("a");
    auto* B = Make("b");
    A->Dead();
    A->Dead();
    B->Dead();
    delete B; // leaves the engine's list of marked sprites
    Engine->Dead();
    EXPECT_EQ(Log, (Names{"free b", "free a"}));
    EXPECT_EQ(Engine->SpriteCount(), 0);
    EXPECT_EQ(Engine->Count(), 0);
    Engine->Move(1); // nothing left to free
    EXPECT_EQ(Log.size(), 2u);
}

TEST_F(SpriteDead, AParentAndItsChildrenMarkedInEitherOrderAreFreedOnceDepthFirst) {
    for (bool ParentFirst : {true, false}) {
        Log.clear();
        auto* Parent = Make("p");
        auto* Child = Make("p1", Parent);
        auto* Grandchild = Make("p1a", Child);
        Make("p2", Parent);
        auto* Other = Make("q");
        if (ParentFirst) {
            Parent->Dead();
            Grandchild->Dead();
        } else {
            Grandchild->Dead();
            Child->Dead();
            Parent->Dead();
        }
        Engine->Move(1);
        // The last marked goes first; a subtree goes newest child first, depth first.
        const Names Freed = ParentFirst ? Names{"free p1a", "free p2", "free p1", "free p"}
                                        : Names{"free p2", "free p1a", "free p1", "free p"};
        Names Want{"move q 1"};
        Want.insert(Want.end(), Freed.begin(), Freed.end());
        EXPECT_EQ(Log, Want) << (ParentFirst ? "parent first" : "child first");
        EXPECT_EQ(Engine->SpriteCount(), 1);
        delete Other;
    }
}

// Logs and runs OnDraw when drawn.
class TDrawHookSprite : public TRecordingSprite {
public:
    using TRecordingSprite::TRecordingSprite;
    std::function<void()> OnDraw;

protected:
    void DrawSelf() override {
        TRecordingSprite::DrawSelf();
        if (OnDraw) OnDraw();
    }
};

TEST_F(SpriteDead, TheEnginesDeadInsideAWalkWaitsForTheEndOfTheMove) {
    auto* A = new TDrawHookSprite(Engine, "a", Log);
    A->SetX(10), A->SetY(10);
    auto* B = Make("b");
    // Removed while drawn: the draw goes on, the sprite goes with the next Move.
    A->OnDraw = [&] {
        A->Dead();
        Engine->Dead();
    };
    EXPECT_EQ(DrawnNames(), (Names{"b", "a"}));
    Log.clear();
    // Removed, and the engine asked to free at once, from inside the move of another sprite.
    auto* C = Make("c");
    B->OnMove = [&] {
        C->Dead();
        Engine->Dead();
    };
    Engine->Move(1);
    EXPECT_EQ(Log, (Names{"move b 1", "free c", "free a"}));
    EXPECT_EQ(Engine->SpriteCount(), 1);
}

TEST_F(SpriteDead, ASpriteWithoutAnEngineCannotBeMarked) {
    DXSprite::TSprite Loose(nullptr);
    EXPECT_THROW(Loose.Dead(), DXSprite::ESpriteError);
    EXPECT_FALSE(Loose.IsDead());
    EXPECT_TRUE(Loose.MoveEnabled());
}

} // namespace
