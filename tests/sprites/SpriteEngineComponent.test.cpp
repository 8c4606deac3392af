// The sprite engine component following its display control.
#include "common/DisplayFixture.h"

#include <flipbook/sprites/DXSprite.h>
#include "SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DisplayFixture::TDisplay;
using DXSprite::TDXSpriteEngine;

struct SpriteEngineComponent : ::testing::Test {
    std::vector<std::string> Log; // outlives the form, whose sprites log their end
    TDisplay D{32};
    TDXSpriteEngine* Sprites = new TDXSpriteEngine(D.Form);

    // A recording sprite in the middle of the surface.
    SpriteTest::TRecordingSprite* AddSprite(const std::string& Name) {
        auto* S = new SpriteTest::TRecordingSprite(Sprites->Engine(), Name, Log);
        S->SetX(100);
        S->SetY(100);
        return S;
    }
};

TEST_F(SpriteEngineComponent, TakesTheBackSurfaceAtInitialiseAndDropsItAtFinalise) {
    EXPECT_EQ(Sprites->Engine()->Surface(), nullptr);
    EXPECT_EQ(Sprites->Engine()->SurfaceBounds(), Win::Rect(0, 0, 0, 0));
    Sprites->SetDXDraw(D.DXDraw);
    EXPECT_EQ(Sprites->Engine()->Surface(), nullptr); // only dnSurfaceSize was replayed
    D.DXDraw->Initialize();
    EXPECT_EQ(Sprites->Engine()->Surface(), D.DXDraw->Surface());
    EXPECT_EQ(Sprites->Engine()->SurfaceBounds(), Win::Rect(0, 0, 313, 265));
    D.DXDraw->Finalize();
    EXPECT_EQ(Sprites->Engine()->Surface(), nullptr);
    EXPECT_EQ(Sprites->Engine()->SurfaceBounds(), Win::Rect(0, 0, 313, 265));
}

TEST_F(SpriteEngineComponent, DrawsOnlyWhileTheControlIsInitialisedAndMovesAlways) {
    AddSprite("s");
    Sprites->Move(2);
    Sprites->Draw(); // no control
    Sprites->SetDXDraw(D.DXDraw);
    Sprites->Draw(); // control not initialised
    EXPECT_EQ(Log, (std::vector<std::string>{"move s 2"}));
    EXPECT_EQ(Sprites->Engine()->DrawnCount(), 0);
    D.DXDraw->Initialize();
    Sprites->Draw();
    EXPECT_EQ(Sprites->Engine()->DrawnCount(), 1);
    D.DXDraw->Finalize();
    Log.clear();
    Sprites->Draw();
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Sprites->Engine()->DrawnCount(), 1); // kept from the last Draw
}

TEST_F(SpriteEngineComponent, AssigningTheSameControlAgainKeepsTheSurface) {
    D.DXDraw->Initialize();
    Sprites->SetDXDraw(D.DXDraw); // replayed dnInitialize: the surface comes at once
    EXPECT_EQ(Sprites->Engine()->Surface(), D.DXDraw->Surface());
    Sprites->SetDXDraw(D.DXDraw); // dnFinalize from the detach, then the replay again
    EXPECT_EQ(Sprites->DXDraw(), D.DXDraw);
    EXPECT_EQ(Sprites->Engine()->Surface(), D.DXDraw->Surface());
    D.DXDraw->Finalize(); // one registration only: one dnFinalize clears it for good
    EXPECT_EQ(Sprites->Engine()->Surface(), nullptr);
}

TEST_F(SpriteEngineComponent, IsUnboundWhenTheControlIsRemovedOrDestroyed) {
    Sprites->SetDXDraw(D.DXDraw);
    D.Form->RemoveComponent(D.DXDraw); // opRemove to every component of the form
    EXPECT_EQ(Sprites->DXDraw(), nullptr);
    D.Form->InsertComponent(D.DXDraw);

    Sprites->SetDXDraw(D.DXDraw);
    D.DXDraw->Initialize();
    delete D.DXDraw;
    D.DXDraw = nullptr;
    EXPECT_EQ(Sprites->DXDraw(), nullptr);
    EXPECT_EQ(Sprites->Engine()->Surface(), nullptr);
}

TEST_F(SpriteEngineComponent, FreeingTheComponentFreesEverySprite) {
    AddSprite("a");
    new SpriteTest::TRecordingSprite(AddSprite("b"), "b1", Log);
    Sprites->SetDXDraw(D.DXDraw);
    delete Sprites;
    EXPECT_EQ(Log, (std::vector<std::string>{"free b1", "free b", "free a"}));
}

} // namespace
