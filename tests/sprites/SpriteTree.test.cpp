// The sprite tree: lists, Z order and its tie rule, the walks of Move and Draw, world positions,
// counts, destruction and the index errors.
#include <flipbook/sprites/SpriteTree.h>

#include "SpriteTestSupport.h"
#include "common/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CaseName::PrintTo;

using DXSprite::ESpriteError;
using DXSprite::TSprite;
using DXSprite::TSpriteEngine;
using SpriteTest::TRecordingSprite;

using SpriteTree = SpriteTest::EngineTest;

// Count covers direct children only, while SpriteCount takes in the whole subtree: with b under a,
// the engine has a Count of 1 and a SpriteCount of 2. The engine is the root of the tree, so its
// own Engine and Parent are both null.
TEST_F(SpriteTree, ANewSpriteJoinsItsParentAndTheEngine) {
    auto* A = Make("a");
    auto* B = Make("b", A);
    EXPECT_EQ(A->Engine(), Engine);
    EXPECT_EQ(B->Engine(), Engine);
    EXPECT_EQ(B->Parent(), A);
    EXPECT_TRUE(B->MoveEnabled());
    EXPECT_TRUE(B->Visible());
    EXPECT_EQ(Engine->SpriteCount(), 2);
    EXPECT_EQ(Engine->Count(), 1);
    EXPECT_EQ(A->Items(0), B);
    EXPECT_EQ(Engine->Engine(), nullptr);
    EXPECT_EQ(Engine->Parent(), nullptr);
}

// Two errors are told apart here: a sprite with no children raises ESpriteError, with the
// requested index in the text, while one that has children raises EListError for an index past the
// end or below zero.
TEST_F(SpriteTree, ItemsWithoutChildrenRaisesSpriteErrorWithTheIndex) {
    auto* A = Make("a");
    try {
        A->Items(0);
        FAIL() << "no exception";
    } catch (const ESpriteError& E) {
        EXPECT_STREQ(E.what(), "Index of the list exceeds the range. (0)");
    }
    Make("b", A);
    EXPECT_THROW(A->Items(1), Vcl::EListError);
    EXPECT_THROW(A->Items(-1), Vcl::EListError);
    EXPECT_EQ(A->Count(), 1);
}

struct TZCase {
    const char* Name;
    std::vector<int32_t> CreationZ;               // one sibling per entry, named s0, s1, ...
    // Applied in the order given, so one sibling may appear twice to leave a Z and return to it.
    std::vector<std::pair<int, int32_t>> Changes; // (sibling, new Z) applied after creation
    std::vector<std::string> Drawn;               // expected drawing order
};

class SpriteZOrder : public SpriteTree, public ::testing::WithParamInterface<TZCase> {};

// A low Z is drawn first and so ends up beneath. SetZ inserts the sprite before the first sibling
// whose Z is not less. In AwayAndBackGoesBeneathItsEquals the order starts as s2, s1, s0; raising
// s1 to 3 gives s2, s0, s1, and returning it to 0 puts it ahead of both equals: s1, s2, s0.
TEST_P(SpriteZOrder, DrawsSiblingsFromLowToHighZWithTheNewestEqualFirst) {
    std::vector<TRecordingSprite*> S;
    for (size_t I = 0; I < GetParam().CreationZ.size(); I++) {
        S.push_back(Make("s" + std::to_string(I)));
        S.back()->SetZ(GetParam().CreationZ[I]);
    }
    for (auto [Index, Z] : GetParam().Changes)
        S[static_cast<size_t>(Index)]->SetZ(Z);
    EXPECT_EQ(DrawnNames(), GetParam().Drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteZOrder,
    ::testing::Values(
        TZCase{"AllZeroNewestFirst", {0, 0, 0}, {}, {"s2", "s1", "s0"}},
        TZCase{"RaisedFirstGoesOnTop", {0, 0, 0}, {{0, 5}}, {"s2", "s1", "s0"}},
        TZCase{"RaisedMiddleGoesOnTop", {0, 0, 0}, {{1, 5}}, {"s2", "s0", "s1"}},
        TZCase{"ByZWhateverTheCreationOrder", {1, -1, 0}, {}, {"s1", "s2", "s0"}},
        TZCase{"SameZAgainDoesNotResort", {0, 0, 0}, {{2, 0}}, {"s2", "s1", "s0"}},
        TZCase{"AwayAndBackGoesBeneathItsEquals", {0, 0, 0}, {{1, 3}, {1, 0}}, {"s1", "s2", "s0"}},
        TZCase{"ExtremeZ", {INT32_MAX, INT32_MIN, 0}, {}, {"s1", "s2", "s0"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(SpriteTree, MoveGoesInCreationOrderParentsFirstAndStopsAtDisabledSubtrees) {
    auto* A = Make("a");
    Make("a1", A)->SetZ(-3);
    auto* B = Make("b");
    // Z -1 puts b before a when drawing, yet the expected log still moves a first: moving ignores
    // Z.
    B->SetZ(-1);
    Make("b1", B);
    Make("c");
    Engine->Move(2);
    EXPECT_EQ(Log, (std::vector<std::string>{"move a 2", "move a1 2", "move b 2", "move b1 2",
                                             "move c 2"}));
    Log.clear();
    // Only b's flag changes; b1 stays enabled but is not reached, because the walk skips b
    // together with its children.
    B->SetMoveEnabled(false);
    Engine->Move(1);
    EXPECT_EQ(Log, (std::vector<std::string>{"move a 1", "move a1 1", "move c 1"}));
}

TEST_F(SpriteTree, InvisibleParentHidesItsWholeSubtree) {
    auto* A = Make("a");
    Make("a1", A);
    Make("b");
    A->SetVisible(false);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"b"}));
}

// The corner is truncated first and the size added afterwards. Y is -7.25 + 6.75 = -0.5, which
// truncates to 0 (rounding down would give -1), and the bottom is 0 + 4 = 4, not 3.5 cut to 3.
TEST_F(SpriteTree, AbsolutePositionSumsTheChainAndBoundsTruncateTowardZero) {
    auto* Parent = Make("p");
    Parent->SetX(100);
    Parent->SetY(-7.25);
    auto* Child = Make("c", Parent);
    Child->SetX(-30.5);
    Child->SetY(6.75);
    Child->SetWidth(10);
    Child->SetHeight(4);
    EXPECT_DOUBLE_EQ(Child->AbsoluteX(), 69.5);
    EXPECT_DOUBLE_EQ(Child->AbsoluteY(), -0.5);
    EXPECT_EQ(Child->GetSpriteRect(), Win::Rect(69, 0, 79, 4));
}

TEST_F(SpriteTree, FarAwayPositionsSaturateInsteadOfWrapping) {
    auto* S = Make("s");
    S->SetWidth(28);
    S->SetX(1e30);
    S->SetY(-1e30);
    // The right edge stays at INT32_MAX although the width of 28 is added to it; the bottom is one
    // above the top because Make gives a height of 1.
    EXPECT_EQ(S->GetSpriteRect(), Win::Rect(INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN + 1));
    S->SetX(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(S->GetSpriteRect().Left, 0);
}

TEST_F(SpriteTree, DestroyingASubtreeGoesDepthFirstNewestFirstAndUpdatesTheCounts) {
    auto* A = Make("a");
    auto* A1 = Make("a1", A);
    Make("a11", A1);
    Make("a2", A);
    auto* B = Make("b");
    EXPECT_EQ(Engine->SpriteCount(), 5);
    Log.clear();
    delete A;
    // The recording sprite clears its children before logging its own end, so a11 comes before a1,
    // and a2, the newer child, goes before both.
    EXPECT_EQ(Log, (std::vector<std::string>{"free a2", "free a11", "free a1", "free a"}));
    EXPECT_EQ(Engine->SpriteCount(), 1);
    EXPECT_EQ(Engine->Count(), 1);
    EXPECT_EQ(Engine->Items(0), B);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"b"}));
    delete B;
    EXPECT_EQ(Engine->Count(), 0);
    // Once its last child is gone, the engine answers like a sprite that never had any.
    EXPECT_THROW(Engine->Items(0), ESpriteError);
}

TEST_F(SpriteTree, ASpriteOutsideAnyEngineIsMovedButNeverDrawnItself) {
    auto* Root = new TSprite(nullptr);
    auto* Loose = new TRecordingSprite(Root, "loose", Log);
    EXPECT_EQ(Loose->Engine(), nullptr);
    Root->Move(1);
    Root->Draw();
    EXPECT_EQ(Log, (std::vector<std::string>{"move loose 1"}));
    // Freeing the root also frees its child, so Loose must not be deleted separately.
    delete Root;
    EXPECT_EQ(Log.back(), "free loose");
}

// Creation order is s2, s0, s1, so s2 has already been moved when s0 frees it, and s1 is still to
// come.
TEST_F(SpriteTree, ASpriteFreedByItsSiblingDuringMoveEndsTheWalkSafely) {
    // s0 frees the last sibling while the engine walks its children.
    auto* Last = Make("s2");
    auto* First = new TRecordingSprite(Engine, "s0", Log);
    Make("s1");
    // OnMove runs after s0 has logged its move, which puts "free s2" right behind it. The callback
    // deletes Last every time it runs, so this test may call Move only once.
    First->OnMove = [&] { delete Last; };
    Engine->Move(1);
    // The freed sprite leaves a hole behind the walk: no other sprite moves up, and s1 is still
    // moved in this walk.
    EXPECT_EQ(Log, (std::vector<std::string>{"move s2 1", "move s0 1", "free s2", "move s1 1"}));
    // The hole is not counted: s0 and s1 remain.
    EXPECT_EQ(Engine->Count(), 2);
}

} // namespace
