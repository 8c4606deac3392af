// Cost of the sprite engine's work, per sprite, for trees of 1,000 to 1,000,000 image sprites:
//   MoveDraw       Move + Draw without blits (the image list is bound to no display), in groups
//                  of 100 or flat, of TImageSprite or of a subclass, beside
//   PlainLoop      a plain array loop doing the same frame step and rectangle test;
//   MakeSprites    making sprites of equal Z, and RemoveSprites, freeing them oldest first;
//   Frame          one 32-bit frame with blits: Fill, Move, Draw of 28 x 32 keyed patterns,
//                  beside MemoryFrame, a memset of the surface and a memcpy of each pattern's
//                  visible rows at the same places;
//   DemoFrame      the demo's whole frame (fill, move, draw, flip of its one sprite) with the
//                  form shown, so that the flip copies the back surface to the screen.
// The "per_sprite" counter is the time of one sprite's share of the call. bench/README.md
// explains the ratios; bench/ratios.sh prints them.
#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/sprites/DXSprite.h>
#include "tests/common/DemoPicture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int32_t SurfaceWidth = 313;
constexpr int32_t SurfaceHeight = 265;

// An image sprite of a program's own class: the one-line subclass every game has.
class TGameSprite : public DXSprite::TImageSprite {
public:
    using TImageSprite::TImageSprite;
};

enum class TShape { Grouped, Flat };

// Count animated image sprites (of class TSpriteClass) spread over the surface, in groups of 100
// under plain parent sprites so that the walk goes through two levels as a game's tree would,
// or all directly under the engine.
template <typename TSpriteClass = DXSprite::TImageSprite>
std::unique_ptr<DXSprite::TSpriteEngine>
MakeTree(int64_t Count, DXDraws::TPictureCollectionItem* Image, TShape Shape = TShape::Grouped,
         int32_t Width = SurfaceWidth, int32_t Height = SurfaceHeight) {
    auto Engine = std::make_unique<DXSprite::TSpriteEngine>(nullptr);
    DXSprite::TSprite* Group = Engine.get();
    for (int64_t I = 0; I < Count; I++) {
        if (Shape == TShape::Grouped && I % 100 == 0) {
            Group = new DXSprite::TSprite(Engine.get());
            Group->SetZ(static_cast<int32_t>(I / 100)); // ascending Z: appended, not inserted
        }
        auto* S = new TSpriteClass(Group);
        S->SetZ(static_cast<int32_t>(I % 100));
        S->SetImage(Image);
        S->SetFrameCount(6);
        S->SetLoopFrames(true);
        S->SetFrameStep(0.1);
        S->SetX(static_cast<double>((I * 37) % Width));
        S->SetY(static_cast<double>((I * 53) % Height));
    }
    return Engine;
}

void SetPerSprite(benchmark::State& State, int64_t Count) {
    State.counters["per_sprite"] = benchmark::Counter(
        static_cast<double>(Count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Move + Draw without blitting: the walk, the frame step, the visibility test and DrawSelf, down
// to the picture item, which has no surfaces (its image list is not bound to a display control).
template <typename TSpriteClass, TShape Shape> void BM_MoveDraw(benchmark::State& State) {
    auto DDraw = std::make_unique<DXDraws::TDirectDraw>(nullptr);
    auto* Surface = new DXDraws::TDirectDrawSurface(DDraw.get());
    Surface->SetSize(SurfaceWidth, SurfaceHeight);
    DXDraws::TPictureCollection Items(nullptr);
    auto* Item = static_cast<DXDraws::TPictureCollectionItem*>(Items.Add());
    Item->SetPatternWidth(28);
    Item->SetPatternHeight(32);
    auto Engine = MakeTree<TSpriteClass>(State.range(0), Item, Shape);
    Engine->SetSurface(Surface);
    for (auto _ : State) {
        Engine->Move(1);
        Engine->Draw();
    }
    SetPerSprite(State, State.range(0));
    Engine.reset();
}
void WalkSizes(benchmark::internal::Benchmark* B) {
    B->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000);
}
BENCHMARK(BM_MoveDraw<DXSprite::TImageSprite, TShape::Grouped>)
    ->Name("BM_MoveDraw")
    ->Apply(WalkSizes);
BENCHMARK(BM_MoveDraw<TGameSprite, TShape::Grouped>)->Name("BM_MoveDrawSubclass")->Apply(WalkSizes);
BENCHMARK(BM_MoveDraw<DXSprite::TImageSprite, TShape::Flat>)
    ->Name("BM_MoveDrawFlat")
    ->Apply(WalkSizes);
BENCHMARK(BM_MoveDraw<TGameSprite, TShape::Flat>)
    ->Name("BM_MoveDrawFlatSubclass")
    ->Apply(WalkSizes);

// Making N sprites of equal Z under one parent, the first Draw (which settles their drawing
// order) and freeing them: each part's time per sprite should not grow with N.
void BM_MakeSprites(benchmark::State& State) {
    for (auto _ : State) {
        DXSprite::TSpriteEngine Engine(nullptr);
        for (int64_t I = 0; I < State.range(0); I++)
            new DXSprite::TSprite(&Engine);
        Engine.Draw();
    }
    SetPerSprite(State, State.range(0));
}
BENCHMARK(BM_MakeSprites)->Apply(WalkSizes)->Unit(benchmark::kMillisecond);

// Removing N sprites of equal Z oldest first, each followed by Items(0) as a loop over the
// children would ask (making them is not timed).
void BM_RemoveSprites(benchmark::State& State) {
    std::vector<DXSprite::TSprite*> Sprites(static_cast<size_t>(State.range(0)));
    for (auto _ : State) {
        State.PauseTiming();
        DXSprite::TSpriteEngine Engine(nullptr);
        for (auto& S : Sprites)
            S = new DXSprite::TSprite(&Engine);
        State.ResumeTiming();
        for (DXSprite::TSprite* S : Sprites) {
            delete S;
            if (Engine.Count() > 0) benchmark::DoNotOptimize(Engine.Items(0));
        }
    }
    SetPerSprite(State, State.range(0));
}
BENCHMARK(BM_RemoveSprites)->Apply(WalkSizes)->Unit(benchmark::kMillisecond);

// The same frame step and rectangle test on a plain array: the floor of any walk.
void BM_PlainLoop(benchmark::State& State) {
    struct TPlain {
        double X, Y, FramePos, FrameStep;
        int32_t Width, Height;
    };
    std::vector<TPlain> Sprites;
    for (int64_t I = 0; I < State.range(0); I++)
        Sprites.push_back({static_cast<double>((I * 37) % SurfaceWidth),
                           static_cast<double>((I * 53) % SurfaceHeight), 0.0, 0.1, 0, 0});
    const Win::TRect Bounds = Win::Rect(0, 0, SurfaceWidth, SurfaceHeight);
    for (auto _ : State) {
        int32_t Drawn = 0;
        for (TPlain& S : Sprites) {
            S.FramePos += S.FrameStep;
            if (S.FramePos >= 6) S.FramePos -= 6;
            const int32_t L = static_cast<int32_t>(S.X), T = static_cast<int32_t>(S.Y);
            Drawn += DXSprite::OverlapRect(Bounds, Win::Rect(L, T, L + S.Width, T + S.Height));
        }
        benchmark::DoNotOptimize(Drawn);
    }
    SetPerSprite(State, State.range(0));
}
BENCHMARK(BM_PlainLoop)->Apply(WalkSizes);

// The demo's set-up: a form with a 313 x 265 display control (initialised, windowed, on a
// 32-bit screen), an image list holding the demo-like picture, and a sprite engine component.
// Other sizes of the control (on a screen large enough) and patterns 32 pixels wide (the same
// picture's cells with a keyed margin all round) serve the frames at the screen's sizes.
struct TDemoSetup {
    explicit TDemoSetup(int32_t Width = SurfaceWidth, int32_t Height = SurfaceHeight,
                        int32_t PatternWidth = DemoPicture::PatternWidth) {
        Host::Screen().Reset();
        Host::Screen().SetDisplayMode(std::max(640, Width + 64), std::max(480, Height + 64), 32);
        Form = new Vcl::TForm(nullptr);
        Form->SetBounds(0, 0, Width + 32, Height + 48);
        DXDraw = new DXDraws::TDXDraw(Form);
        DXDraw->SetParent(Form);
        DXDraw->SetBounds(8, 8, Width, Height);
        DXDraw->SetSurfaceWidth(Width);
        DXDraw->SetSurfaceHeight(Height);
        List = new DXDraws::TDXImageList(Form);
        Item = static_cast<DXDraws::TPictureCollectionItem*>(List->Items()->Add());
        Item->SetName("sprite");
        Item->SetPatternWidth(PatternWidth);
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

// The places where the sprites of a tree draw their PatternWidth x 32 patterns, cut to the
// surface.
std::vector<Win::TRect> DrawnRects(DXSprite::TSprite* Engine, int32_t Width = SurfaceWidth,
                                   int32_t Height = SurfaceHeight,
                                   int32_t PatternWidth = DemoPicture::PatternWidth) {
    std::vector<Win::TRect> Rects;
    const Win::TRect Bounds = Win::Rect(0, 0, Width, Height);
    for (int32_t G = 0; G < Engine->Count(); G++)
        for (int32_t I = 0; I < Engine->Items(G)->Count(); I++) {
            auto* S = static_cast<DXSprite::TImageSprite*>(Engine->Items(G)->Items(I));
            const Win::TRect C = S->GetCenteredRect();
            const Win::TRect R = Win::Rect(
                std::max(C.Left, Bounds.Left), std::max(C.Top, Bounds.Top),
                std::min(C.Left + PatternWidth, Bounds.Right), std::min(C.Top + 32, Bounds.Bottom));
            if (R.Left < R.Right && R.Top < R.Bottom) Rects.push_back(R);
        }
    return Rects;
}

// One 32-bit frame with blits: fill, move, and every sprite drawing its current keyed pattern,
// Count sprites on a Width x Height surface.
void Frame(benchmark::State& State, int64_t Count, int32_t Width, int32_t Height,
           int32_t PatternWidth) {
    TDemoSetup Demo(Width, Height, PatternWidth);
    auto Engine = MakeTree(Count, Demo.Item, TShape::Grouped, Width, Height);
    Engine->SetSurface(Demo.DXDraw->Surface());
    for (auto _ : State) {
        Demo.DXDraw->Surface()->Fill(15);
        Engine->Move(1);
        Engine->Draw();
    }
    SetPerSprite(State, Count);
}

// The bytes of that frame with plain memory functions: a memset of the surface, then a memcpy of
// each pattern's visible rows at the places the sprites draw (from the same picture).
void MemoryFrame(benchmark::State& State, int64_t Count, int32_t Width, int32_t Height,
                 int32_t PatternWidth) {
    TDemoSetup Demo(Width, Height, PatternWidth);
    auto Engine = MakeTree(Count, Demo.Item, TShape::Grouped, Width, Height);
    Engine->SetSurface(Demo.DXDraw->Surface());
    const std::vector<Win::TRect> Rects = DrawnRects(Engine.get(), Width, Height, PatternWidth);
    DirectX::DDSURFACEDESC Desc{};
    Desc.dwSize = sizeof(Desc);
    DXDraws::TDirectDrawSurface* Target = Demo.DXDraw->Surface();
    if (!Target->Lock(nullptr, Desc)) State.SkipWithError("cannot lock the surface");
    Target->Unlock();
    auto* Bits = static_cast<uint8_t*>(Desc.lpSurface);
    const size_t Pitch = static_cast<size_t>(Desc.lPitch);
    const size_t PatternPitch = size_t(PatternWidth) * 4;
    std::vector<uint8_t> Pattern(PatternPitch * 32, 0x44);
    for (auto _ : State) {
        std::memset(Bits, 15, Pitch * size_t(Height));
        for (const Win::TRect& R : Rects)
            for (int32_t Y = R.Top; Y < R.Bottom; Y++)
                std::memcpy(Bits + size_t(Y) * Pitch + size_t(R.Left) * 4,
                            Pattern.data() + size_t(Y - R.Top) * PatternPitch,
                            size_t(R.Right - R.Left) * 4);
        benchmark::ClobberMemory();
    }
    SetPerSprite(State, Count);
}

// The demo's surface and patterns, N sprites.
void BM_Frame(benchmark::State& State) {
    Frame(State, State.range(0), SurfaceWidth, SurfaceHeight, DemoPicture::PatternWidth);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Arg(100000);
void BM_MemoryFrame(benchmark::State& State) {
    MemoryFrame(State, State.range(0), SurfaceWidth, SurfaceHeight, DemoPicture::PatternWidth);
}
BENCHMARK(BM_MemoryFrame)->Arg(1000)->Arg(10000)->Arg(100000);

// 10,000 keyed 32 x 32 sprites on a surface of the screen's sizes, Width x Height.
void ScreenSizes(benchmark::internal::Benchmark* B) {
    B->Args({640, 480})->Args({1920, 1080});
}
void BM_Frame32x32(benchmark::State& State) {
    Frame(State, 10000, int32_t(State.range(0)), int32_t(State.range(1)), 32);
}
BENCHMARK(BM_Frame32x32)->Apply(ScreenSizes);
void BM_MemoryFrame32x32(benchmark::State& State) {
    MemoryFrame(State, 10000, int32_t(State.range(0)), int32_t(State.range(1)), 32);
}
BENCHMARK(BM_MemoryFrame32x32)->Apply(ScreenSizes);

// One frame of the demo: fill, move, draw and flip of its one sprite, the form on the screen.
void BM_DemoFrame(benchmark::State& State) {
    TDemoSetup Demo;
    Demo.Form->Show();
    auto* Sprite = new DXSprite::TImageSprite(Demo.Sprites->Engine());
    Sprite->SetImage(Demo.Item);
    Sprite->SetLoopFrames(true);
    Sprite->SetFrameCount(6);
    Sprite->SetFrameStep(0.1);
    Sprite->SetX(250.0);
    Sprite->SetY(250.0);
    // The flip must reach the screen: one frame, then a pixel of the control's client area.
    Demo.DXDraw->Surface()->Fill(15);
    Demo.DXDraw->Flip();
    const Win::TPoint Corner = Demo.DXDraw->ClientToScreen(Win::Point(0, 0));
    const Host::TPixelBuffer& Screen = Host::Screen().Buffer();
    uint32_t Shown = 0;
    std::memcpy(&Shown, static_cast<uint8_t*>(Screen.Bits) + Corner.Y * Screen.Pitch + Corner.X * 4,
                4);
    if (Shown != 15) State.SkipWithError("the flip does not reach the screen");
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
