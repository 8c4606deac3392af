// Alpha-blended sprites side by side with SDL2's software blitter, in one process and on the
// same pixel memory: SDL's target surface is a view of our target surface's pixels.
//
// A 32 x 32 sprite with soft edges (every alpha from 0 to 255) is blended at 1024 positions inside
// a 313 x 265 target at 32 bits, through
//   DrawAlpha  TDirectDrawSurface::DrawAlpha in Normal mode, from a premultiplied TAlphaImage;
//   SDL        SDL_BlitSurface of an ARGB8888 surface with SDL_BLENDMODE_BLEND.
// A 64 x 64 sprite turned by 30 degrees about its middle (nearest sampling, blended) is drawn at
// 256 positions through
//   DrawTransformed  TDirectDrawSurface::DrawTransformed;
//   SDL              SDL_RenderCopyEx of SDL's software renderer onto a view of the same target.
// Where the build found pixman, the 32 x 32 sprite is also composited at the same places with
//   pixman     pixman_image_composite32, PIXMAN_OP_OVER, of the same premultiplied a8r8g8b8
//              pixels as DrawAlpha's onto an x8r8g8b8 view of the same target.
// Before anything is timed, each side blends a grid of sprites that do not overlap onto the same
// starting target, and the largest difference of a channel from DrawAlpha's is printed (SDL
// divides by 256 where DrawAlpha rounds exactly); pixman's must be within 1 or the program stops.
#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/host/Screen.h>

#include <SDL.h>
#include <benchmark/benchmark.h>
#if defined(FLIPBOOK_HAS_PIXMAN)
#include <pixman.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int32_t Size = 32;
constexpr int32_t TargetWidth = 313;
constexpr int32_t TargetHeight = 265;
constexpr int32_t PositionCount = 1024;

// A disc whose alpha falls from 255 in the middle to 0 at its rim, its colours varying.
uint32_t SpritePixel(int32_t X, int32_t Y) {
    const int32_t DX = 2 * X - (Size - 1), DY = 2 * Y - (Size - 1);
    const int32_t D2 = DX * DX + DY * DY;
    const int32_t Alpha = std::clamp(255 - D2 * 255 / (31 * 31), 0, 255);
    const uint32_t V = 1u + static_cast<uint32_t>(X * 7 + Y * 13);
    return static_cast<uint32_t>(Alpha) << 24 | ((V * 0x010203u) & 0xFFFFFFu);
}

struct TWorld {
    std::unique_ptr<DXDraws::TDirectDraw> DDraw;
    DXDraws::TDirectDrawSurface* Target = nullptr; // owned by DDraw
    DXDraws::TAlphaImage Image;
    std::vector<uint32_t> Straight;
    SDL_Surface* SdlTarget = nullptr;
    SDL_Surface* SdlSprite = nullptr;
    uint8_t* Bits = nullptr;
    int32_t Pitch = 0;
#if defined(FLIPBOOK_HAS_PIXMAN)
    pixman_image_t* PixmanSprite = nullptr;
    pixman_image_t* PixmanTarget = nullptr;
#endif

    TWorld() {
        Host::Screen().SetDisplayMode(1024, 768, 32);
        DDraw = std::make_unique<DXDraws::TDirectDraw>(nullptr);
        DDraw->DDInterface()->SetCooperativeLevel(nullptr, DirectX::DDSCL_NORMAL);
        Target = new DXDraws::TDirectDrawSurface(DDraw.get());
        Target->SetSize(TargetWidth, TargetHeight);
        DirectX::DDSURFACEDESC Desc{};
        Desc.dwSize = sizeof(Desc);
        if (!Target->Lock(nullptr, Desc)) std::abort();
        Target->Unlock();
        Bits = static_cast<uint8_t*>(Desc.lpSurface);
        Pitch = Desc.lPitch;
        for (int32_t Y = 0; Y < Size; Y++)
            for (int32_t X = 0; X < Size; X++)
                Straight.push_back(SpritePixel(X, Y));
        Image.Assign(Straight.data(), Size, Size, Size);
        SdlTarget = SDL_CreateRGBSurfaceFrom(Bits, TargetWidth, TargetHeight, 32, Pitch, 0xFF0000,
                                             0x00FF00, 0x0000FF, 0);
        SdlSprite = SDL_CreateRGBSurfaceFrom(Straight.data(), Size, Size, 32, Size * 4, 0xFF0000,
                                             0x00FF00, 0x0000FF, 0xFF000000);
        if (SdlTarget == nullptr || SdlSprite == nullptr) std::abort();
        SDL_SetSurfaceBlendMode(SdlSprite, SDL_BLENDMODE_BLEND);
#if defined(FLIPBOOK_HAS_PIXMAN)
        // pixman only reads the source; its rows are the alpha image's premultiplied ones.
        PixmanSprite = pixman_image_create_bits(PIXMAN_a8r8g8b8, Size, Size,
                                                const_cast<uint32_t*>(Image.Row(0)), Size * 4);
        PixmanTarget = pixman_image_create_bits(PIXMAN_x8r8g8b8, TargetWidth, TargetHeight,
                                                reinterpret_cast<uint32_t*>(Bits), Pitch);
        if (PixmanSprite == nullptr || PixmanTarget == nullptr) std::abort();
#endif
    }
    ~TWorld() {
        SDL_FreeSurface(SdlTarget);
        SDL_FreeSurface(SdlSprite);
#if defined(FLIPBOOK_HAS_PIXMAN)
        pixman_image_unref(PixmanSprite);
        pixman_image_unref(PixmanTarget);
#endif
    }
    TWorld(const TWorld&) = delete;
    TWorld& operator=(const TWorld&) = delete;

    void Reset() {
        for (int32_t Y = 0; Y < TargetHeight; Y++)
            for (int32_t X = 0; X < TargetWidth; X++) {
                const uint32_t V = static_cast<uint32_t>(X * 5 + Y * 11) * 0x030201u & 0xFFFFFF;
                std::memcpy(Bits + Y * Pitch + X * 4, &V, 4);
            }
    }
    std::vector<uint8_t> Snapshot() const {
        return std::vector<uint8_t>(Bits, Bits + static_cast<size_t>(Pitch) * TargetHeight);
    }
};

constexpr int32_t TurnedSize = 64;
constexpr int32_t TurnedCount = 256;

// The turned sprite's pixels and SDL's renderer with its texture of them.
struct TTurned {
    DXDraws::TAlphaImage Image;
    std::vector<uint32_t> Straight;
    SDL_Renderer* Renderer = nullptr;
    SDL_Texture* Texture = nullptr;

    explicit TTurned(SDL_Surface* Target) {
        for (int32_t Y = 0; Y < TurnedSize; Y++)
            for (int32_t X = 0; X < TurnedSize; X++)
                Straight.push_back(SpritePixel(X / 2, Y / 2));
        Image.Assign(Straight.data(), TurnedSize, TurnedSize, TurnedSize);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        Renderer = SDL_CreateSoftwareRenderer(Target);
        SDL_Surface* Pixels =
            SDL_CreateRGBSurfaceFrom(Straight.data(), TurnedSize, TurnedSize, 32, TurnedSize * 4,
                                     0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000);
        if (Renderer == nullptr || Pixels == nullptr) std::abort();
        Texture = SDL_CreateTextureFromSurface(Renderer, Pixels);
        SDL_FreeSurface(Pixels);
        if (Texture == nullptr) std::abort();
        SDL_SetTextureBlendMode(Texture, SDL_BLENDMODE_BLEND);
    }
    ~TTurned() {
        SDL_DestroyTexture(Texture);
        SDL_DestroyRenderer(Renderer);
    }
    TTurned(const TTurned&) = delete;
    TTurned& operator=(const TTurned&) = delete;
};

int32_t PlaceX(int32_t I) {
    return (I * 37) % (TargetWidth - Size + 1);
}
int32_t PlaceY(int32_t I) {
    return (I * 53) % (TargetHeight - Size + 1);
}

void OursPass(TWorld& W) {
    for (int32_t I = 0; I < PositionCount; I++)
        W.Target->DrawAlpha(PlaceX(I), PlaceY(I), W.Image.ClientRect(), W.Image);
}

void SdlPass(TWorld& W) {
    for (int32_t I = 0; I < PositionCount; I++) {
        SDL_Rect Dest{PlaceX(I), PlaceY(I), Size, Size};
        SDL_BlitSurface(W.SdlSprite, nullptr, W.SdlTarget, &Dest);
    }
}

#if defined(FLIPBOOK_HAS_PIXMAN)
void PixmanPass(TWorld& W) {
    for (int32_t I = 0; I < PositionCount; I++)
        pixman_image_composite32(PIXMAN_OP_OVER, W.PixmanSprite, nullptr, W.PixmanTarget, 0, 0, 0,
                                 0, PlaceX(I), PlaceY(I), Size, Size);
}
#endif

TWorld& World() {
    static TWorld W;
    return W;
}

TTurned& Turned() {
    static TTurned T(World().SdlTarget);
    return T;
}

int32_t TurnedX(int32_t I) {
    return 40 + (I * 37) % (TargetWidth - 80);
}
int32_t TurnedY(int32_t I) {
    return 40 + (I * 53) % (TargetHeight - 80);
}

void OursTurnedPass(TWorld& W, TTurned& T) {
    DXDraws::TTransform Turn;
    Turn.Angle = 30;
    Turn.PivotX = Turn.PivotY = TurnedSize / 2.0;
    for (int32_t I = 0; I < TurnedCount; I++)
        W.Target->DrawTransformed(TurnedX(I), TurnedY(I), T.Image.ClientRect(), T.Image, Turn);
}

void SdlTurnedPass(TTurned& T) {
    for (int32_t I = 0; I < TurnedCount; I++) {
        const SDL_Rect Dest{TurnedX(I) - TurnedSize / 2, TurnedY(I) - TurnedSize / 2, TurnedSize,
                            TurnedSize};
        SDL_RenderCopyEx(T.Renderer, T.Texture, nullptr, &Dest, 30, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderFlush(T.Renderer);
}

void BM_DrawAlpha(benchmark::State& State) {
    TWorld& W = World();
    W.Reset();
    for (auto _ : State)
        OursPass(W);
    State.SetItemsProcessed(State.iterations() * PositionCount);
}

void BM_SdlBlend(benchmark::State& State) {
    TWorld& W = World();
    W.Reset();
    for (auto _ : State)
        SdlPass(W);
    State.SetItemsProcessed(State.iterations() * PositionCount);
}

#if defined(FLIPBOOK_HAS_PIXMAN)
void BM_PixmanOver(benchmark::State& State) {
    TWorld& W = World();
    W.Reset();
    for (auto _ : State)
        PixmanPass(W);
    State.SetItemsProcessed(State.iterations() * PositionCount);
}
BENCHMARK(BM_PixmanOver)->Name("alpha_whole/32/pixman");
#endif

void BM_DrawTransformed(benchmark::State& State) {
    TWorld& W = World();
    W.Reset();
    for (auto _ : State)
        OursTurnedPass(W, Turned());
    State.SetItemsProcessed(State.iterations() * TurnedCount);
}

void BM_SdlRenderCopyEx(benchmark::State& State) {
    TWorld& W = World();
    W.Reset();
    for (auto _ : State)
        SdlTurnedPass(Turned());
    State.SetItemsProcessed(State.iterations() * TurnedCount);
}

BENCHMARK(BM_DrawAlpha)->Name("alpha_whole/32/DrawAlpha");
BENCHMARK(BM_DrawTransformed)->Name("alpha_turned/32/DrawTransformed");
BENCHMARK(BM_SdlRenderCopyEx)->Name("alpha_turned/32/SDL");
BENCHMARK(BM_SdlBlend)->Name("alpha_whole/32/SDL");

} // namespace

// Sprites side by side, each blended onto the starting target once, by one side.
enum class TSide { Ours, Sdl, Pixman };
static std::vector<uint8_t> GridPass(TWorld& W, TSide Side) {
    W.Reset();
    for (int32_t Y = 0; Y + Size <= TargetHeight; Y += Size)
        for (int32_t X = 0; X + Size <= TargetWidth; X += Size) {
            SDL_Rect Dest{X, Y, Size, Size};
            if (Side == TSide::Sdl) SDL_BlitSurface(W.SdlSprite, nullptr, W.SdlTarget, &Dest);
            if (Side == TSide::Ours) W.Target->DrawAlpha(X, Y, W.Image.ClientRect(), W.Image);
#if defined(FLIPBOOK_HAS_PIXMAN)
            if (Side == TSide::Pixman)
                pixman_image_composite32(PIXMAN_OP_OVER, W.PixmanSprite, nullptr, W.PixmanTarget, 0,
                                         0, 0, 0, X, Y, Size, Size);
#endif
        }
    return W.Snapshot();
}

// The largest difference of a colour channel between two snapshots.
static int LargestDifference(const std::vector<uint8_t>& A, const std::vector<uint8_t>& B) {
    int Largest = 0;
    for (size_t I = 0; I < A.size(); I++)
        if (I % 4 != 3) Largest = std::max(Largest, std::abs(int(A[I]) - int(B[I])));
    return Largest;
}

int main(int argc, char** argv) {
    TWorld& W = World();
    const std::vector<uint8_t> Ours = GridPass(W, TSide::Ours);
    std::printf("alpha_whole/32: largest channel difference from SDL: %d\n",
                LargestDifference(Ours, GridPass(W, TSide::Sdl)));
#if defined(FLIPBOOK_HAS_PIXMAN)
    const int FromPixman = LargestDifference(Ours, GridPass(W, TSide::Pixman));
    std::printf("alpha_whole/32: largest channel difference from pixman: %d\n", FromPixman);
    if (FromPixman > 1) {
        std::fprintf(stderr, "DrawAlpha and pixman's OVER differ by more than 1\n");
        return 1;
    }
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
