// What the engine's walk must keep whatever it does to be fast: the order of moves and draws in
// deep trees, the calls that overrides of GetSpriteRect, DrawSelf and MoveSelf see, absolute
// positions summed level by level, image sprites of derived classes drawing where those of the
// class itself do, and FloatMod staying inside 0..n.
#include "SpriteTestSupport.h"
#include "common/DemoPicture.h"
#include "common/DisplayFixture.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using SpriteTest::EngineTest;

// An image sprite that counts the calls of its overridable operations.
struct TCounts {
    int32_t SpriteRects = 0;
    int32_t DrawSelfs = 0;
    int32_t MoveSelfs = 0;
};

class TCountingImageSprite : public DXSprite::TImageSprite {
public:
    TCountingImageSprite(DXSprite::TSprite* AParent, TCounts& ACounts)
        : TImageSprite(AParent), FCounts(ACounts) {}
    Win::TRect GetSpriteRect() const override {
        FCounts.SpriteRects++;
        return TImageSprite::GetSpriteRect();
    }

protected:
    void DrawSelf() override {
        FCounts.DrawSelfs++;
        TImageSprite::DrawSelf();
    }
    void MoveSelf(int32_t MoveCount) override {
        FCounts.MoveSelfs++;
        TImageSprite::MoveSelf(MoveCount);
    }

private:
    TCounts& FCounts;
};

class TCountingSprite : public DXSprite::TSprite {
public:
    TCountingSprite(DXSprite::TSprite* AParent, TCounts& ACounts)
        : TSprite(AParent), FCounts(ACounts) {}
    Win::TRect GetSpriteRect() const override {
        FCounts.SpriteRects++;
        return TSprite::GetSpriteRect();
    }

protected:
    void DrawSelf() override { FCounts.DrawSelfs++; }

private:
    TCounts& FCounts;
};

using SpriteWalk = EngineTest;

TEST_F(SpriteWalk, OverridesSeeEveryCallTheyAlwaysSaw) {
    DXDraws::TPictureCollection Items(nullptr);
    auto* Item = static_cast<DXDraws::TPictureCollectionItem*>(Items.Add());
    Item->SetPatternWidth(28);
    Item->SetPatternHeight(32);
    TCounts OnImage, OffImage, Plain, Deep;
    auto* On = new TCountingImageSprite(Engine, OnImage);
    On->SetImage(Item);
    On->SetX(100);
    On->SetY(100);
    auto* Off = new TCountingImageSprite(Engine, OffImage);
    Off->SetImage(Item);
    Off->SetX(-50); // outside the surface
    auto* Group = new TCountingSprite(Engine, Plain);
    Group->SetX(5);
    Group->SetY(5);
    auto* Inner = new TCountingImageSprite(Group, Deep);
    Inner->SetImage(Item);
    Inner->SetX(10);
    Inner->SetY(10);
    for (int Frame = 0; Frame < 3; Frame++) {
        Engine->Move(1);
        Engine->Draw();
    }
    // A drawn image sprite: the visibility test and GetCenteredRect in DrawSelf.
    EXPECT_EQ(OnImage.SpriteRects, 6);
    EXPECT_EQ(OnImage.DrawSelfs, 3);
    EXPECT_EQ(OnImage.MoveSelfs, 3);
    // One not drawn: the visibility test only.
    EXPECT_EQ(OffImage.SpriteRects, 3);
    EXPECT_EQ(OffImage.DrawSelfs, 0);
    EXPECT_EQ(OffImage.MoveSelfs, 3);
    EXPECT_EQ(Plain.SpriteRects, 3);
    EXPECT_EQ(Plain.DrawSelfs, 3);
    EXPECT_EQ(Deep.SpriteRects, 6);
    EXPECT_EQ(Deep.DrawSelfs, 3);
    EXPECT_EQ(Deep.MoveSelfs, 3);
    EXPECT_EQ(Engine->DrawnCount(), 3);
}

TEST_F(SpriteWalk, DeepTreesMoveInCreationOrderAndDrawInZOrderLevelByLevel) {
    // A
    //   A1 (Z 2)
    //     A1a (Z 0), A1b (Z -1), hidden A1c with child A1c1
    //   A2 (Z -3, not moving) with child A2a
    // B (Z -1)
    //   B1
    //     B1x
    //       B1x1 (five levels below the engine)
    auto* A = Make("A");
    auto* A1 = Make("A1", A);
    A1->SetZ(2);
    Make("A1a", A1);
    Make("A1b", A1)->SetZ(-1);
    auto* A1c = Make("A1c", A1);
    A1c->SetVisible(false);
    Make("A1c1", A1c);
    auto* A2 = Make("A2", A);
    A2->SetZ(-3);
    A2->SetMoveEnabled(false);
    Make("A2a", A2);
    auto* B = Make("B");
    B->SetZ(-1);
    auto* B1 = Make("B1", B);
    auto* B1x = Make("B1x", B1);
    for (auto* S : {A, A1, B, B1, B1x})
        S->SetX(0); // the deepest one at (10, 10) still
    Make("B1x1", B1x);
    // Among A1's children of Z 0 the newer, hidden A1c comes first and hides its child.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"B", "B1", "B1x", "B1x1", "A", "A2", "A2a",
                                                      "A1", "A1b", "A1a"}));
    Log.clear();
    Engine->Move(2);
    EXPECT_EQ(Log, (std::vector<std::string>{"move A 2", "move A1 2", "move A1a 2", "move A1b 2",
                                             "move A1c 2", "move A1c1 2", "move B 2", "move B1 2",
                                             "move B1x 2", "move B1x1 2"}));
}

TEST_F(SpriteWalk, AbsolutePositionsAddTheRootFirstAtEveryDepth) {
    // Added root first, 1 survives; added leaf first, it would be lost against 1e16.
    DXSprite::TSprite* Parent = Engine;
    Engine->SetX(1e16);
    std::vector<DXSprite::TSprite*> Chain;
    for (int Depth = 1; Depth <= 5; Depth++) {
        auto* S = new DXSprite::TSprite(Parent);
        S->SetX(Depth == 1 ? -1e16 : 0);
        S->SetY(0.25 * Depth);
        Chain.push_back(S);
        Parent = S;
    }
    Chain.back()->SetX(1);
    const double Ys[] = {0.25, 0.75, 1.5, 2.5, 3.75};
    for (size_t I = 0; I < Chain.size(); I++) {
        EXPECT_EQ(Chain[I]->AbsoluteY(), Ys[I]) << "depth " << I + 1;
        EXPECT_EQ(Chain[I]->GetSpriteRect().Top, int32_t(Ys[I])) << "depth " << I + 1;
    }
    EXPECT_EQ(Chain.back()->AbsoluteX(), 1.0);
    EXPECT_EQ(Chain.back()->GetSpriteRect().Left, 1);
    Chain[1]->SetX(0.5);
    Chain.back()->SetX(0);
    EXPECT_EQ(Chain[2]->AbsoluteX(), 0.5);
}

// An image sprite of a class derived without overriding anything.
class TDerivedImageSprite : public DXSprite::TImageSprite {
public:
    using TImageSprite::TImageSprite;
};

TEST(SpriteWalkOnDisplay, DerivedImageSpritesDrawWhereImageSpritesDo) {
    DisplayFixture::TDisplay Display(32);
    Display.List->SetDXDraw(Display.DXDraw);
    auto* Sprites = new DXSprite::TDXSpriteEngine(Display.Form);
    Sprites->SetDXDraw(Display.DXDraw);
    Display.DXDraw->Initialize();
    DXDraws::TDirectDrawSurface* Target = Display.DXDraw->Surface();
    // Centred, wrapped around the right edge, at a negative fraction, on a group.
    struct TPlace {
        double X, Y;
        int32_t Width, Height;
        bool Wrap;
    } Places[] = {{100.5, 50.25, 5, 40, false}, {320, 10, 28, 32, true}, {-0.5, 200, 0, 0, false}};
    std::map<int, std::vector<uint32_t>> Pixels;
    for (int Derived = 0; Derived < 2; Derived++) {
        auto* Group = new DXSprite::TSprite(Sprites->Engine());
        Group->SetX(3);
        for (const TPlace& P : Places) {
            DXSprite::TImageSprite* S =
                Derived ? new TDerivedImageSprite(Group) : new DXSprite::TImageSprite(Group);
            S->SetImage(Display.Item);
            S->SetX(P.X);
            S->SetY(P.Y);
            S->SetWidth(P.Width);
            S->SetHeight(P.Height);
            S->SetWrapAround(P.Wrap);
            S->SetFramePos(2);
        }
        Target->Fill(15);
        Sprites->Draw();
        for (int32_t Y = 0; Y < 265; Y++)
            for (int32_t X = 0; X < 313; X++)
                Pixels[Derived].push_back(Target->Pixels(X, Y));
        delete Group;
    }
    EXPECT_EQ(Pixels[0], Pixels[1]);
    EXPECT_NE(std::count(Pixels[0].begin(), Pixels[0].end(), 15u), 313 * 265);
}

TEST(FloatMod, StaysInsideZeroToNAndFollowsTheTruncatedQuotient) {
    const double BelowSix = std::nextafter(6.0, 0.0);
    struct TCase {
        double X;
        int32_t N;
        double Want;
    } Cases[] = {
        {-2.8e-17, 6, BelowSix}, // 6 - 2.8e-17 rounds to 6: the value just below it instead
        {-1e-300, 6, BelowSix},  {0.0, 6, 0.0},    {5.95, 6, 5.95},  {6.0, 6, 0.0},
        {-6.0, 6, 0.0},          {-0.5, 6, 5.5},   {13.25, 6, 1.25}, {-13.25, 6, 4.75},
        {7.5, -3, 1.5},          {-7.5, -3, -4.5}, {4.5, 0, 4.5},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(DXSprite::FloatMod(C.X, C.N), C.Want) << C.X << " mod " << C.N;
}

TEST(FloatMod, ABackwardAnimationAcrossZeroNeverShowsAFrameOutsideIt) {
    DXSprite::TImageSprite S(nullptr);
    S.SetFrameCount(6);
    S.SetLoopFrames(true);
    S.SetFramePos(0.3);
    S.SetFrameStep(-0.1);
    for (int Step = 0; Step < 200; Step++) {
        S.Move(1);
        ASSERT_GE(S.FramePos(), 0.0) << "step " << Step;
        ASSERT_LT(S.FramePos(), 6.0) << "step " << Step;
        ASSERT_LE(S.CurrentPattern(), 5) << "step " << Step;
    }
}

} // namespace
