// The walk calls an image sprite's own MoveSelf, GetSpriteRect and DrawSelf directly where its
// class keeps them: which classes keep which (read from the table of virtual functions), and
// what the direct calls must not change: code of a program's own that runs in the middle of a
// Draw (moving the group, reading the count of sprites drawn) is seen by the sprites after it.
#include "SpriteTestSupport.h"

#include <flipbook/sprites/SpriteMath.h>
#include <flipbook/sprites/VirtualSlots.h>

#include <cmath>
#include <limits>

namespace {

using SpriteTest::EngineTest;

struct TBase {
    virtual ~TBase() = default;
    virtual int First() const { return 1; }
    virtual int Second() const { return 2; }
};
struct TSame : TBase {};
struct TOwnFirst : TBase {
    int First() const override { return 10; }
};
struct TOwnSecond : TBase {
    int Second() const override { return 20; }
};
struct TBelowOwnFirst : TOwnFirst {};
struct TBackToBase : TOwnFirst {
    // An override that calls the base, and counts: as the tests that count calls do.
    int First() const override {
        ++Calls;
        return TBase::First();
    }
    mutable int Calls = 0;
};

TEST(SameVirtual, TellsWhichClassesKeepTheBasesFunction) {
    const TBase Model;
    const TSame Same;
    const TOwnFirst OwnFirst;
    const TOwnSecond OwnSecond;
    const TBelowOwnFirst BelowOwnFirst;
    const TBackToBase BackToBase;
    struct TCase {
        const TBase* Object;
        bool KeepsFirst, KeepsSecond;
    } Cases[] = {{&Model, true, true},          {&Same, true, true},
                 {&OwnFirst, false, true},      {&OwnSecond, true, false},
                 {&BelowOwnFirst, false, true}, {&BackToBase, false, true}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(typeid(*C.Object).name());
        EXPECT_EQ(DXSprite::SameVirtual(*C.Object, Model, &TBase::First), C.KeepsFirst);
        EXPECT_EQ(DXSprite::SameVirtual(*C.Object, Model, &TBase::Second), C.KeepsSecond);
    }
    // Between two subclasses: the same override, or not.
    const TBelowOwnFirst Other;
    EXPECT_TRUE(DXSprite::SameVirtual<TBase>(BelowOwnFirst, OwnFirst, &TBase::First));
    EXPECT_FALSE(DXSprite::SameVirtual<TBase>(BackToBase, OwnFirst, &TBase::First));
    EXPECT_TRUE(DXSprite::SameVirtual<TBase>(BelowOwnFirst, Other, &TBase::Second));
}

// An image sprite that keeps TImageSprite's GetSpriteRect but has a DrawSelf of its own, which
// runs Action and records the bounds it was drawn at and the engine's count at that moment.
class TWatchingSprite : public DXSprite::TImageSprite {
public:
    using TImageSprite::TImageSprite;
    std::function<void()> Action;
    Win::TRect SeenBounds{};
    int32_t SeenDrawn = -1;

protected:
    void DrawSelf() override {
        SeenBounds = DrawBounds();
        SeenDrawn = Engine()->DrawnCount();
        if (Action) Action();
        TImageSprite::DrawSelf();
    }
};

using SpriteWalkDirect = EngineTest;

TEST_F(SpriteWalkDirect, CodeRunDuringADrawIsSeenByTheSpritesAfterIt) {
    auto* Group = new DXSprite::TSprite(Engine);
    Group->SetX(5);
    Group->SetY(7);
    // Drawn in Z order: a plain image sprite, the one that moves the group, two watchers.
    auto* Plain = new DXSprite::TImageSprite(Group);
    auto* Mover = new TWatchingSprite(Group);
    auto* Watcher = new TWatchingSprite(Group);
    auto* Last = new TWatchingSprite(Group);
    int32_t Z = 0;
    for (DXSprite::TImageSprite* S :
         {static_cast<DXSprite::TImageSprite*>(Plain), static_cast<DXSprite::TImageSprite*>(Mover),
          static_cast<DXSprite::TImageSprite*>(Watcher),
          static_cast<DXSprite::TImageSprite*>(Last)}) {
        S->SetZ(Z++);
        S->SetX(10 * Z);
        S->SetY(20);
        S->SetWidth(4);
        S->SetHeight(3);
    }
    Mover->Action = [&] { Group->SetX(Group->X() + 100); };
    Watcher->Action = [&] { Engine->SetVisible(true); };
    for (int Frame = 0; Frame < 2; Frame++) {
        SCOPED_TRACE(Frame);
        const double GroupX = Group->X();
        Engine->Move(1);
        Engine->Draw();
        const int32_t X = static_cast<int32_t>(GroupX);
        EXPECT_EQ(Mover->SeenBounds, Win::Rect(X + 20, 27, X + 24, 30));
        EXPECT_EQ(Watcher->SeenBounds, Win::Rect(X + 130, 27, X + 134, 30));
        EXPECT_EQ(Last->SeenBounds, Win::Rect(X + 140, 27, X + 144, 30));
        // The plain sprite and the group (a sprite of size 0, at (5, 7)) before the first.
        EXPECT_EQ(Mover->SeenDrawn, 2);
        EXPECT_EQ(Watcher->SeenDrawn, 3);
        EXPECT_EQ(Last->SeenDrawn, 4);
        EXPECT_EQ(Engine->DrawnCount(), 5);
        Group->SetX(5);
    }
}

// The conversions the walk makes for every sprite, at the edges of the 32-bit range.
TEST(SpriteMath, TruncationAndClampedSumsSaturateAtThe32BitEdges) {
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    struct TTrunc {
        double Value;
        int32_t Want;
    } Truncs[] = {{0.0, 0},
                  {-0.9, 0},
                  {2.9, 2},
                  {-2.9, -2},
                  {2147483647.0, Max},
                  {2147483647.9, Max},
                  {2147483648.0, Max},
                  {1e300, Max},
                  {-2147483647.5, -2147483647},
                  {-2147483648.0, Min},
                  {-2147483648.9, Min},
                  {-2147483649.0, Min},
                  {-INFINITY, Min},
                  {INFINITY, Max},
                  {NAN, 0}};
    for (const TTrunc& T : Truncs)
        EXPECT_EQ(DXSprite::TruncToInt32(T.Value), T.Want) << T.Value;
    struct TSum {
        int32_t A, B, Want;
    } Sums[] = {{1, 2, 3},       {Max, 0, Max},      {Max, 1, Max},  {Max - 1, 1, Max},
                {Min, -1, Min},  {Min + 1, -1, Min}, {Min, Max, -1}, {-5, 3, -2},
                {Max, Max, Max}, {Min, Min, Min}};
    for (const TSum& S : Sums) {
        EXPECT_EQ(DXSprite::AddClamped(S.A, S.B), S.Want) << S.A << " + " << S.B;
        EXPECT_EQ(DXSprite::AddClamped(S.A, S.B), DXSprite::ClampToInt32(int64_t{S.A} + S.B));
    }
}

} // namespace
