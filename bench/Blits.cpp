// The blitter side by side with SDL2's software blitter and with plain memcpy/memset, in one
// process and on the same pixel memory: SDL's surfaces are views of our surfaces' pixels.
//
// Every case draws a 28 x 32 sprite at 1024 positions inside a 313 x 265 target, at 8, 16, 24 and
// 32 bits: cut from a 167 x 35 sheet of five patterns ("cut") or as a surface of its own
// ("whole"), with the colour key ("keyed") or without ("opaque"). Each case is measured through
//   Draw    TDirectDrawSurface::Draw, as programs call it;
//   Blt     the COM layer's IDirectDrawSurface::Blt;
//   SDL     SDL_BlitSurface (keyed cases: colour key with RLE acceleration);
//   memcpy  the rows copied with memcpy (opaque cases only).
// Fills of the whole target compare TDirectDrawSurface::Fill and the COM colour-fill Blt with
// SDL_FillRect and a memset of the same bytes. Before anything is timed, each case runs once on
// every side from the same starting target and the bytes are compared: a side that writes other
// bytes than the others stops the program.
//
// bench/README.md explains the ratios; bench/ratios.sh runs this with interleaved repetitions and
// prints them in one table.
#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/host/Screen.h>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t SheetWidth = 167;
constexpr int32_t SheetHeight = 35;
constexpr int32_t PatternWidth = 28;
constexpr int32_t PatternHeight = 32;
constexpr int32_t Patterns = 5;
constexpr int32_t TargetWidth = 313;
constexpr int32_t TargetHeight = 265;
constexpr int32_t PositionCount = 1024;
constexpr int32_t Depths[] = {8, 16, 24, 32};

// The sheet's pixel (X, Y): in every cell a disc of its own colours on the key value 0 (about
// half of a cell), the strips outside the cells an opaque grey.
uint32_t SheetPixel(int32_t X, int32_t Y, int32_t Depth) {
    if (X >= Patterns * PatternWidth || Y >= PatternHeight) return Depth == 8 ? 7 : 0x808080;
    const int32_t DX = 2 * (X % PatternWidth) - (PatternWidth - 1);
    const int32_t DY = 2 * Y - (PatternHeight - 1);
    if (DX * DX + DY * DY > 24 * 24) return 0;
    const uint32_t V = 1u + static_cast<uint32_t>(X * 7 + Y * 13);
    return Depth == 8 ? 1u + V % 254u : (V * 0x010203u) & 0xFFFFFFu;
}

struct TPlace {
    int32_t X;
    int32_t Y;
    int32_t Pattern;
};

// Positions over the whole target, every sprite inside it, cycling through the patterns.
std::vector<TPlace> Places() {
    std::vector<TPlace> Result;
    for (int32_t I = 0; I < PositionCount; I++)
        Result.push_back({(I * 37) % (TargetWidth - PatternWidth + 1),
                          (I * 53) % (TargetHeight - PatternHeight + 1), I % Patterns});
    return Result;
}

// The pixels of one of our surfaces, as a plain block of memory.
struct TView {
    uint8_t* Bits;
    int32_t Pitch;
};

TView ViewOf(DXDraws::TDirectDrawSurface* Surface) {
    DirectX::DDSURFACEDESC Desc{};
    Desc.dwSize = sizeof(Desc);
    if (!Surface->Lock(nullptr, Desc)) std::abort();
    Surface->Unlock();
    return TView{static_cast<uint8_t*>(Desc.lpSurface), Desc.lPitch};
}

SDL_Surface* SdlViewOf(const TView& View, int32_t W, int32_t H, int32_t Depth,
                       SDL_Palette* Palette) {
    const Uint32 R = Depth == 16 ? 0xF800 : Depth == 8 ? 0 : 0xFF0000;
    const Uint32 G = Depth == 16 ? 0x07E0 : Depth == 8 ? 0 : 0x00FF00;
    const Uint32 B = Depth == 16 ? 0x001F : Depth == 8 ? 0 : 0x0000FF;
    SDL_Surface* S = SDL_CreateRGBSurfaceFrom(View.Bits, W, H, Depth, View.Pitch, R, G, B, 0);
    if (S == nullptr) std::abort();
    if (Palette != nullptr) SDL_SetSurfacePalette(S, Palette);
    SDL_SetSurfaceBlendMode(S, SDL_BLENDMODE_NONE);
    return S;
}

// One depth's surfaces, ours and SDL's views of them.
struct TWorld {
    int32_t Depth;
    std::unique_ptr<DXDraws::TDirectDraw> DDraw;
    DXDraws::TDirectDrawSurface* Sheet = nullptr; // owned by DDraw
    DXDraws::TDirectDrawSurface* Sprite = nullptr;
    DXDraws::TDirectDrawSurface* Target = nullptr;
    TView TargetView{};
    TView SheetView{};
    TView SpriteView{};
    SDL_Palette* Palette = nullptr;
    SDL_Surface* SdlTarget = nullptr;
    SDL_Surface* SdlSheet[2] = {};  // opaque, keyed with RLE
    SDL_Surface* SdlSprite[2] = {}; // opaque, keyed with RLE
    std::vector<TPlace> Ring = Places();

    explicit TWorld(int32_t ADepth) : Depth(ADepth) {
        Host::Screen().SetDisplayMode(1024, 768, Depth);
        DDraw = std::make_unique<DXDraws::TDirectDraw>(nullptr);
        DDraw->DDInterface()->SetCooperativeLevel(nullptr, DirectX::DDSCL_NORMAL);
        Sheet = Make(SheetWidth, SheetHeight, SheetView, 0);
        Sprite = Make(PatternWidth, PatternHeight, SpriteView, 0);
        Target = Make(TargetWidth, TargetHeight, TargetView, -1);
        if (Depth == 8) {
            Palette = SDL_AllocPalette(256);
            std::vector<SDL_Color> Colors(256);
            for (int I = 0; I < 256; I++)
                Colors[size_t(I)] = SDL_Color{Uint8(I), Uint8(255 - I), Uint8(I * 3), 255};
            SDL_SetPaletteColors(Palette, Colors.data(), 0, 256);
        }
        SdlTarget = SdlViewOf(TargetView, TargetWidth, TargetHeight, Depth, Palette);
        for (int Keyed = 0; Keyed < 2; Keyed++) {
            SdlSheet[Keyed] = SdlViewOf(SheetView, SheetWidth, SheetHeight, Depth, Palette);
            SdlSprite[Keyed] = SdlViewOf(SpriteView, PatternWidth, PatternHeight, Depth, Palette);
        }
        for (SDL_Surface* S : {SdlSheet[1], SdlSprite[1]}) {
            SDL_SetColorKey(S, SDL_TRUE, 0);
            SDL_SetSurfaceRLE(S, 1);
        }
    }
    ~TWorld() {
        for (SDL_Surface* S : {SdlTarget, SdlSheet[0], SdlSheet[1], SdlSprite[0], SdlSprite[1]})
            SDL_FreeSurface(S);
        if (Palette != nullptr) SDL_FreePalette(Palette);
    }
    TWorld(const TWorld&) = delete;
    TWorld& operator=(const TWorld&) = delete;

    // A surface of W x H; the sheet and the sprite carry the sheet's pixels (the sprite those of
    // its first cell), the target stays as it is.
    DXDraws::TDirectDrawSurface* Make(int32_t W, int32_t H, TView& View, int32_t Key) {
        auto* S = new DXDraws::TDirectDrawSurface(DDraw.get());
        S->SetSize(W, H);
        View = ViewOf(S);
        if (Key < 0) return S;
        DirectX::DDSURFACEDESC Desc{};
        Desc.dwSize = sizeof(Desc);
        if (!S->Lock(nullptr, Desc)) std::abort();
        const size_t Bytes = size_t(Depth / 8);
        for (int32_t Y = 0; Y < H; Y++)
            for (int32_t X = 0; X < W; X++) {
                const uint32_t V = SheetPixel(X, Y, Depth);
                std::memcpy(View.Bits + Y * View.Pitch + X * int32_t(Bytes), &V, Bytes);
            }
        S->Unlock();
        S->SetTransparentColor(static_cast<uint32_t>(Key));
        return S;
    }

    size_t TargetBytes() const { return size_t(TargetView.Pitch) * TargetHeight; }
};

enum class TKind { KeyedCut, KeyedWhole, OpaqueCut, OpaqueWhole, Fill };
const char* const KindNames[] = {"keyed_cut", "keyed_whole", "opaque_cut", "opaque_whole", "fill"};
bool IsKeyed(TKind K) {
    return K == TKind::KeyedCut || K == TKind::KeyedWhole;
}
bool IsCut(TKind K) {
    return K == TKind::KeyedCut || K == TKind::OpaqueCut;
}

Win::TRect CutOf(TKind Kind, const TPlace& P) {
    return IsCut(Kind) ? Win::Rect(P.Pattern * PatternWidth, 0, (P.Pattern + 1) * PatternWidth,
                                   PatternHeight)
                       : Win::Rect(0, 0, PatternWidth, PatternHeight);
}

constexpr uint32_t FillValue = 0x0F0E0D;
uint32_t DepthFill(int32_t Depth) {
    return Depth == 32 ? FillValue : FillValue & ((1u << Depth) - 1u);
}

// One pass of a side over the ring (or one fill); the pass is what a benchmark iteration times.
using TPass = std::function<void(TWorld&)>;

TPass DrawPass(TKind Kind) {
    if (Kind == TKind::Fill) return [](TWorld& W) { W.Target->Fill(DepthFill(W.Depth)); };
    return [Kind](TWorld& W) {
        DXDraws::TDirectDrawSurface* Source = IsCut(Kind) ? W.Sheet : W.Sprite;
        for (const TPlace& P : W.Ring)
            W.Target->Draw(P.X, P.Y, CutOf(Kind, P), Source, IsKeyed(Kind));
    };
}

TPass BltPass(TKind Kind) {
    if (Kind == TKind::Fill)
        return [](TWorld& W) {
            DirectX::DDBLTFX FX{};
            FX.dwSize = sizeof(FX);
            FX.dwFillColor = FillValue;
            W.Target->SurfaceInterface()->Blt(nullptr, nullptr, nullptr,
                                              DirectX::DDBLT_COLORFILL | DirectX::DDBLT_WAIT, &FX);
        };
    return [Kind](TWorld& W) {
        DirectX::IDirectDrawSurface* Source =
            (IsCut(Kind) ? W.Sheet : W.Sprite)->SurfaceInterface();
        DirectX::IDirectDrawSurface* Target = W.Target->SurfaceInterface();
        DirectX::DDBLTFX FX{};
        FX.dwSize = sizeof(FX);
        const Win::DWORD Flags =
            DirectX::DDBLT_WAIT | (IsKeyed(Kind) ? DirectX::DDBLT_KEYSRC : Win::DWORD{0});
        for (const TPlace& P : W.Ring) {
            const Win::TRect Src = CutOf(Kind, P);
            const Win::TRect Dest = Win::Bounds(P.X, P.Y, PatternWidth, PatternHeight);
            Target->Blt(&Dest, Source, &Src, Flags, &FX);
        }
    };
}

TPass SdlPass(TKind Kind) {
    if (Kind == TKind::Fill)
        return [](TWorld& W) { SDL_FillRect(W.SdlTarget, nullptr, DepthFill(W.Depth)); };
    return [Kind](TWorld& W) {
        const int Keyed = IsKeyed(Kind) ? 1 : 0;
        SDL_Surface* Source = IsCut(Kind) ? W.SdlSheet[Keyed] : W.SdlSprite[Keyed];
        for (const TPlace& P : W.Ring) {
            const Win::TRect Cut = CutOf(Kind, P);
            SDL_Rect Src{Cut.Left, Cut.Top, PatternWidth, PatternHeight};
            SDL_Rect Dest{P.X, P.Y, PatternWidth, PatternHeight};
            SDL_BlitSurface(Source, &Src, W.SdlTarget, &Dest);
        }
    };
}

// The plain lower bound: rows copied with memcpy, the target set with memset.
TPass MemoryPass(TKind Kind) {
    if (Kind == TKind::Fill)
        return [](TWorld& W) {
            std::memset(W.TargetView.Bits, FillValue & 0xFF, W.TargetBytes());
            benchmark::ClobberMemory();
        };
    return [Kind](TWorld& W) {
        const TView& Source = IsCut(Kind) ? W.SheetView : W.SpriteView;
        const size_t Bpp = size_t(W.Depth / 8);
        const size_t RowBytes = PatternWidth * Bpp;
        for (const TPlace& P : W.Ring) {
            const Win::TRect Cut = CutOf(Kind, P);
            const uint8_t* S = Source.Bits + Cut.Top * Source.Pitch + size_t(Cut.Left) * Bpp;
            uint8_t* D = W.TargetView.Bits + P.Y * W.TargetView.Pitch + size_t(P.X) * Bpp;
            for (int32_t R = 0; R < PatternHeight; R++)
                std::memcpy(D + R * W.TargetView.Pitch, S + R * Source.Pitch, RowBytes);
        }
        benchmark::ClobberMemory();
    };
}

struct TSide {
    const char* Name;
    TPass (*Make)(TKind);
    bool Applies(TKind Kind) const {
        // memcpy has no colour key; memset writes other bytes than a fill of a wider pixel.
        return std::strcmp(Name, "memcpy") != 0 || !IsKeyed(Kind);
    }
    bool Checked(TKind Kind, int32_t Depth) const {
        return std::strcmp(Name, "memcpy") != 0 || Kind != TKind::Fill || Depth == 8;
    }
};
const TSide Sides[] = {
    {"Draw", DrawPass}, {"Blt", BltPass}, {"SDL", SdlPass}, {"memcpy", MemoryPass}};

// The target's bytes after one pass of Pass from a known start.
std::vector<uint8_t> Result(TWorld& W, const TPass& Pass) {
    std::memset(W.TargetView.Bits, 0x5A, W.TargetBytes());
    Pass(W);
    std::vector<uint8_t> Bytes(W.TargetBytes());
    // Only the pixels count, not the padding at the end of each row.
    for (int32_t Y = 0; Y < TargetHeight; Y++)
        std::memcpy(Bytes.data() + size_t(Y) * size_t(W.TargetView.Pitch),
                    W.TargetView.Bits + Y * W.TargetView.Pitch,
                    size_t(TargetWidth) * size_t(W.Depth / 8));
    return Bytes;
}

void CheckSameBytes(TWorld& W, TKind Kind) {
    std::vector<uint8_t> First;
    const char* FirstName = nullptr;
    for (const TSide& Side : Sides) {
        if (!Side.Applies(Kind) || !Side.Checked(Kind, W.Depth)) continue;
        std::vector<uint8_t> Bytes = Result(W, Side.Make(Kind));
        if (FirstName == nullptr) {
            First = std::move(Bytes);
            FirstName = Side.Name;
        } else if (Bytes != First) {
            size_t At = 0;
            while (Bytes[At] == First[At])
                At++;
            std::fprintf(stderr, "%d bit %s: %s and %s wrote different bytes (row %zu, byte %zu)\n",
                         W.Depth, KindNames[int(Kind)], FirstName, Side.Name,
                         At / size_t(W.TargetView.Pitch), At % size_t(W.TargetView.Pitch));
            std::fprintf(stderr, "%02x%02x vs %02x%02x\n", First[At], First[At + 1], Bytes[At],
                         Bytes[At + 1]);
            std::exit(1);
        }
    }
}

// One world at a time: a change of display mode loses the surfaces of the mode before, so the
// world of another depth is made anew.
TWorld& WorldOf(int32_t Depth) {
    static std::unique_ptr<TWorld> World;
    if (!World || World->Depth != Depth) {
        World.reset();
        World = std::make_unique<TWorld>(Depth);
    }
    return *World;
}

void Run(benchmark::State& State, int32_t Depth, TKind Kind, const TSide* Side) {
    TWorld& W = WorldOf(Depth);
    const TPass Pass = Side->Make(Kind);
    for (auto _ : State) {
        Pass(W);
        benchmark::DoNotOptimize(W.TargetView.Bits);
    }
    if (W.Target->ResultCode() != 0)
        State.SkipWithError(
            ("the target reports " + std::to_string(W.Target->ResultCode())).c_str());
    if (Kind != TKind::Fill)
        State.counters["per_draw"] =
            benchmark::Counter(PositionCount, benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

// Passes of one side without timing, for counting instructions under callgrind
// (--toggle-collect=*CountedPasses*); out of line so that the tool finds it.
[[gnu::noinline]] void CountedPasses(TWorld& W, const TPass& Pass, int32_t Count) {
    for (int32_t I = 0; I < Count; I++)
        Pass(W);
}

// "--count=8bit/keyed_cut/Draw": 100 passes of that side (102,400 draws) and nothing else.
int CountOnly(const std::string& Case) {
    for (int32_t Depth : Depths)
        for (int K = 0; K <= int(TKind::Fill); K++)
            for (const TSide& Side : Sides)
                if (Case == std::to_string(Depth) + "bit/" + KindNames[K] + "/" + Side.Name) {
                    TWorld& W = WorldOf(Depth);
                    const TPass Pass = Side.Make(TKind(K));
                    Pass(W); // the first pass may do work that every later one is spared
                    CountedPasses(W, Pass, 100);
                    return 0;
                }
    std::fprintf(stderr, "no case %s\n", Case.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], "--count=", 8) == 0) return CountOnly(argv[1] + 8);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (int32_t Depth : Depths)
        for (int K = 0; K <= int(TKind::Fill); K++)
            CheckSameBytes(WorldOf(Depth), TKind(K));
    for (int32_t Depth : Depths)
        for (int K = 0; K <= int(TKind::Fill); K++)
            for (const TSide& Side : Sides) {
                if (!Side.Applies(TKind(K))) continue;
                const std::string Name = std::string("Blits/") + std::to_string(Depth) + "bit/" +
                                         KindNames[K] + "/" + Side.Name;
                benchmark::RegisterBenchmark(Name.c_str(), Run, Depth, TKind(K), &Side);
            }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
