// Cost of the sprite engine's per-frame work: Move and Draw per sprite for trees of 1,000 and
// 100,000 image sprites (Draw once without blitting, once blitting a 28 x 32 keyed pattern), and
// the demo's whole frame: fill, move, draw and flip of one sprite on a 313 x 265 surface.
//
// The "per_sprite" counter is the time of one sprite's share of the call.
#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/sprites/DXSprite.h>
#include "tests/common/DemoPicture.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int32_t SurfaceWidth = 313;
constexpr int32_t SurfaceHeight = 265;

// An engine with Count animated image sprites spread over the surface, in groups of 100 under
// plain parent sprites so that the walk goes through two levels as a game's tree would.
std::unique_ptr<DXSprite::TSpriteEngine> MakeTree(int64_t Count,
                                                  DXDraws::TPictureCollectionItem* Image) {
    auto Engine = std::make_unique<DXSprite::TSpriteEngine>(nullptr);
    DXSprite::TSprite* Group = nullptr;
    for (int64_t I = 0; I < Count; I++) {
        if (I % 100 == 0) {
            Group = new DXSprite::TSprite(Engine.get());
            Group->SetZ(static_cast<int32_t>(I / 100)); // ascending Z: appended, not inserted
        }
        auto* S = new DXSprite::TImageSprite(Group);
        S->SetZ(static_cast<int32_t>(I % 100));
        S->SetImage(Image);
        S->SetFrameCount(6);
        S->SetLoopFrames(true);
        S->SetFrameStep(0.1);
        S->SetX(static_cast<double>((I * 37) % SurfaceWidth));
        S->SetY(static_cast<double>((I * 53) % SurfaceHeight));
    }
    return Engine;
}

void SetPerSprite(benchmark::State& State, int64_t Count) {
    State.counters["per_sprite"] = benchmark::Counter(
        static_cast<double>(Count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Move(benchmark::State& State) {
    auto Engine = MakeTree(State.range(0), nullptr);
    for (auto _ : State)
        Engine->Move(1);
    SetPerSprite(State, State.range(0));
}
BENCHMARK(BM_Move)->Arg(1000)->Arg(100000);

// Draw without blitting: the walk, the visibility test and DrawSelf, down to the picture item,
// which has no surfaces (its image list is not bound to a display control).
void BM_DrawWithoutBlit(benchmark::State& State) {
    auto DDraw = std::make_unique<DXDraws::TDirectDraw>(nullptr);
    auto* Surface = new DXDraws::TDirectDrawSurface(DDraw.get());
    Surface->SetSize(SurfaceWidth, SurfaceHeight);
    DXDraws::TPictureCollection Items(nullptr);
    auto* Item = static_cast<DXDraws::TPictureCollectionItem*>(Items.Add());
    Item->SetPatternWidth(28);
    Item->SetPatternHeight(32);
    auto Engine = MakeTree(State.range(0), Item);
    Engine->SetSurface(Surface);
    for (auto _ : State)
        Engine->Draw();
    SetPerSprite(State, State.range(0));
    Engine.reset();
}
BENCHMARK(BM_DrawWithoutBlit)->Arg(1000)->Arg(100000);

// The demo's set-up: a form with a 313 x 265 display control (initialised, windowed, on a
// 32-bit screen), an image list holding the demo-like picture, and a sprite engine component.
struct TDemoSetup {
    TDemoSetup() {
        Host::Screen().Reset();
        Host::Screen().SetDisplayMode(640, 480, 32);
        Form = new Vcl::TForm(nullptr);
        Form->SetBounds(192, 124, 384, 313);
        DXDraw = new DXDraws::TDXDraw(Form);
        DXDraw->SetParent(Form);
        DXDraw->SetBounds(8, 8, SurfaceWidth, SurfaceHeight);
        DXDraw->SetSurfaceWidth(SurfaceWidth);
        DXDraw->SetSurfaceHeight(SurfaceHeight);
        List = new DXDraws::TDXImageList(Form);
        Item = static_cast<DXDraws::TPictureCollectionItem*>(List->Items()->Add());
        Item->SetName("sprite");
        Item->SetPatternWidth(DemoPicture::PatternWidth);
        Item->SetPatternHeight(DemoPicture::PatternHeight);
        Item->SetTransparentColor(DemoPicture::TransparentColor);
        Item->Picture()->Assign(DemoPicture::Make().get());
        List->SetDXDraw(DXDraw);
        Sprites = new DXSprite::TDXSpriteEngine(Form);
        Sprites->SetDXDraw(DXDraw);
        DXDraw->Initialize();
    }
    ~TDemoSetup() {
        delete Form;
        Host::Screen().Reset();
    }
    Vcl::TForm* Form;
    DXDraws::TDXDraw* DXDraw;
    DXDraws::TDXImageList* List;
    DXDraws::TPictureCollectionItem* Item;
    DXSprite::TDXSpriteEngine* Sprites;
};

// Draw with blitting: every sprite draws its current 28 x 32 pattern with the colour key.
void BM_DrawWithBlit(benchmark::State& State) {
    TDemoSetup Demo;
    auto Engine = MakeTree(State.range(0), Demo.Item);
    Engine->SetSurface(Demo.DXDraw->Surface());
    for (auto _ : State)
        Engine->Draw();
    SetPerSprite(State, State.range(0));
}
BENCHMARK(BM_DrawWithBlit)->Arg(1000)->Arg(100000);

// One frame of the demo: fill, move, draw and flip of its one sprite.
void BM_DemoFrame(benchmark::State& State) {
    TDemoSetup Demo;
    auto* Sprite = new DXSprite::TImageSprite(Demo.Sprites->Engine());
    Sprite->SetImage(Demo.Item);
    Sprite->SetLoopFrames(true);
    Sprite->SetFrameCount(6);
    Sprite->SetFrameStep(0.1);
    Sprite->SetX(250.0);
    Sprite->SetY(250.0);
    for (auto _ : State) {
        Demo.Sprites->Move(1);
        Demo.DXDraw->Surface()->Fill(15);
        Demo.Sprites->Draw();
        Demo.DXDraw->Flip();
    }
}
BENCHMARK(BM_DemoFrame);

} // namespace

BENCHMARK_MAIN();
