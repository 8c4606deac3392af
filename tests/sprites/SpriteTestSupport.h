// Test helpers of the sprite unit: a sprite that writes what happens to it into a shared log,
// and an engine on a 313 x 265 surface of a device of its own.
#pragma once

#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/sprites/DXSprite.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace SpriteTest {

// Logs "<name>" when drawn, "move <name> <count>" when moved and "free <name>" when freed.
class TRecordingSprite : public DXSprite::TSprite {
public:
    TRecordingSprite(DXSprite::TSprite* AParent, std::string AName, std::vector<std::string>& ALog)
        : TSprite(AParent), FName(std::move(AName)), FLog(ALog) {}
    // Children go first, as in the base destructor, so that the log shows the real order.
    ~TRecordingSprite() override {
        Clear();
        FLog.push_back("free " + FName);
    }

    std::function<void()> OnMove;

protected:
    void DrawSelf() override { FLog.push_back(FName); }
    void MoveSelf(int32_t MoveCount) override {
        FLog.push_back("move " + FName + " " + std::to_string(MoveCount));
        if (OnMove) OnMove();
    }

private:
    std::string FName;
    std::vector<std::string>& FLog;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        DDraw->DDInterface()->SetCooperativeLevel(nullptr, DirectX::DDSCL_NORMAL);
        Surface->SetSize(313, 265);
        Engine->SetSurface(Surface);
    }
    ~EngineTest() override {
        delete Engine;
        delete DDraw; // frees the surface
    }

    // A recording sprite at (10, 10) from its parent, of size 1 x 1: inside the surface.
    TRecordingSprite* Make(const std::string& Name, DXSprite::TSprite* Parent = nullptr) {
        auto* S = new TRecordingSprite(Parent ? Parent : Engine, Name, Log);
        S->SetX(10);
        S->SetY(10);
        S->SetWidth(1);
        S->SetHeight(1);
        return S;
    }
    // The names of the sprites drawn by one Draw of the engine.
    std::vector<std::string> DrawnNames() {
        Log.clear();
        Engine->Draw();
        return Log;
    }

    DXDraws::TDirectDraw* DDraw = new DXDraws::TDirectDraw(nullptr);
    DXDraws::TDirectDrawSurface* Surface = new DXDraws::TDirectDrawSurface(DDraw);
    DXSprite::TSpriteEngine* Engine = new DXSprite::TSpriteEngine(nullptr);
    std::vector<std::string> Log;
};

} // namespace SpriteTest
