// The software DirectDraw blitter side by side with SDL2's software blitter, in one process:
// Blt of a 28 x 32 sprite (about 60% key pixels) with and without the colour key onto 313 x 265
// and 640 x 480 surfaces at 8, 16 and 32 bits, and whole-surface colour fills against
// SDL_FillRect and memset. Each iteration blits at the next of a ring of positions. The table at
// the end gives each pair's ratio; run it with --benchmark_repetitions=5 on a quiet machine for
// steady medians.
//
// To add an implementation, add a TSide with its Prepare/Blit/Fill and a column to the table.
#include <flipbook/platform/directx/DDraw.h>
#include <flipbook/platform/host/Screen.h>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace DirectX;

// SpritePixel's disc centre, 13.5 and 15.5, is the middle of a 28 x 32 grid, so new dimensions
// need a new centre there.
constexpr int32_t SpriteWidth = 28;
constexpr int32_t SpriteHeight = 32;
// Both sides key on this value, so an opaque sprite pixel must never be stored as 0. SpritePixel
// keeps to that at each of the three depths.
constexpr uint32_t KeyValue = 0;

struct TCase {
    int32_t BitCount;
    int32_t Width;
    int32_t Height;
    // The name, such as 16bpp/640x480, is part of the key under which the reporter stores a time,
    // so RegisterAll and PrintTable must both build on it.
    std::string Name() const {
        return std::to_string(BitCount) + "bpp/" + std::to_string(Width) + "x" +
               std::to_string(Height);
    }
};
const TCase Cases[] = {{8, 313, 265},  {8, 640, 480},  {16, 313, 265},
                       {16, 640, 480}, {32, 313, 265}, {32, 640, 480}};

// A coin-like sprite: an opaque disc (about 40% of the pixels) on the key value.
uint32_t SpritePixel(int32_t X, int32_t Y, int32_t BitCount) {
    // Measured from the sprite's middle: a radius of 10.7 covers about 360 of the 896 pixels,
    // which is the 40% that stays opaque.
    const double DX = X - 13.5, DY = Y - 15.5;
    if (DX * DX + DY * DY > 10.7 * 10.7) return KeyValue;
    // V runs from 1 to 593. Pixel (13, 15) gives 1 + 91 + 195 = 287, stored at 8 bits as 1 + 287 %
    // 254 = 34. The 8-bit result stays within 1 to 254, clear of the key. The wider multiplier is
    // odd, so the low 16 bits of the product cannot be zero for so small a V either.
    const uint32_t V = 1u + uint32_t(X * 7 + Y * 13);
    return BitCount == 8 ? 1u + V % 254u : V * 0x010203u;
}

// Positions inside the target, so that neither side has to clip.
struct TRing {
    std::vector<std::pair<int32_t, int32_t>> Points;
    size_t Next = 0;
    explicit TRing(const TCase& C) {
        // The remainder keeps X at or below Width - 29, so the sprite's right edge stays inside,
        // and Y likewise. On the 313 wide target, I = 8 gives 296 % 285 = 11. The targets must be
        // larger than the sprite in both directions, or the divisor is not positive.
        for (int32_t I = 0; I < 16; ++I)
            Points.emplace_back((I * 37) % (C.Width - SpriteWidth),
                                (I * 53) % (C.Height - SpriteHeight));
    }
    // Wraps after the 16th point, so a run of any length repeats the same positions, and both
    // sides see the same sequence.
    std::pair<int32_t, int32_t> Take() {
        const auto P = Points[Next];
        Next = (Next + 1) % Points.size();
        return P;
    }
};

// ---- The software DirectDraw ------------------------------------------------------------------

struct TDDrawSide {
    // Declared before the surfaces, so it is released after them: members are destroyed in reverse
    // order.
    ComPtr<IDirectDraw7> DD;
    ComPtr<IDirectDrawSurface7> Sprite;
    ComPtr<IDirectDrawSurface7> Target;
    DDBLTFX CopyFX; // a caller may keep its effects structure from blit to blit

    // Make needs DD, so the DirectDraw object is created first. The sprite's pixels are then
    // written through a lock, and the key is set whether or not the benchmark is keyed, because
    // Blit chooses by flag.
    explicit TDDrawSide(const TCase& C) {
        CopyFX.dwSize = DDBLTFX_SIZE;
        DirectDrawCreateEx(nullptr, DD.ReleaseAndGetAddressOfVoid(), IID_IDirectDraw7, nullptr);
        Sprite = Make(SpriteWidth, SpriteHeight, C.BitCount);
        Target = Make(C.Width, C.Height, C.BitCount);
        DDSURFACEDESC2 D;
        D.dwSize = DDSURFACEDESC2_SIZE;
        // The lock supplies the pixel address and the pitch, which are valid until Unlock. Rows
        // are addressed by lPitch because a row may be longer than its pixels.
        Sprite->Lock(nullptr, &D, DDLOCK_WAIT, nullptr);
        for (int32_t Y = 0; Y < SpriteHeight; ++Y)
            for (int32_t X = 0; X < SpriteWidth; ++X) {
                const uint32_t V = SpritePixel(X, Y, C.BitCount);
                // Copies the low bytes of V, which relies on a little-endian machine. At 16 bits
                // pixel (13, 15) is 287 * 0x010203 = 0x121415D, of which 0x415D is stored.
                std::memcpy(static_cast<uint8_t*>(D.lpSurface) + Y * D.lPitch +
                                X * (C.BitCount / 8),
                            &V, size_t(C.BitCount / 8));
            }
        Sprite->Unlock(nullptr);
        // The low and high ends of the key range are equal, so exactly one value is transparent.
        const DDCOLORKEY Key{KeyValue, KeyValue};
        Sprite->SetColorKey(DDCKEY_SRCBLT, &Key);
    }

    ComPtr<IDirectDrawSurface7> Make(int32_t W, int32_t H, int32_t BitCount) {
        DDSURFACEDESC2 D;
        D.dwSize = DDSURFACEDESC2_SIZE;
        // These flags tell CreateSurface which fields of the description to read; a field set
        // without its flag would not count.
        D.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        D.dwWidth = DWORD(W);
        D.dwHeight = DWORD(H);
        D.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        D.ddpfPixelFormat.dwSize = DDPIXELFORMAT_SIZE;
        D.ddpfPixelFormat.dwFlags = BitCount == 8 ? DDPF_RGB | DDPF_PALETTEINDEXED8 : DDPF_RGB;
        D.ddpfPixelFormat.dwRGBBitCount = DWORD(BitCount);
        // The masks describe 5-6-5 and 8-8-8 pixels, the same layouts TSdlSide asks for, so
        // neither side converts formats. An 8-bit pixel is a palette index and has no masks.
        if (BitCount == 16) {
            D.ddpfPixelFormat.dwRBitMask = 0xF800;
            D.ddpfPixelFormat.dwGBitMask = 0x07E0;
            D.ddpfPixelFormat.dwBBitMask = 0x001F;
        } else if (BitCount == 32) {
            D.ddpfPixelFormat.dwRBitMask = 0xFF0000;
            D.ddpfPixelFormat.dwGBitMask = 0x00FF00;
            D.ddpfPixelFormat.dwBBitMask = 0x0000FF;
        }
        ComPtr<IDirectDrawSurface7> S;
        // Stops at once, since the constructor and the benchmarks use the surface without testing
        // it.
        if (DD->CreateSurface(&D, S.ReleaseAndGetAddressOf(), nullptr) != DD_OK) std::abort();
        return S;
    }

    void Blit(int32_t X, int32_t Y, bool Keyed) {
        const RECT Dest = Win::Bounds(X, Y, SpriteWidth, SpriteHeight);
        // A null source rectangle means the whole sprite, and Dest has the sprite's size, so
        // nothing is stretched. Without DDBLT_KEYSRC the key set on the sprite is ignored.
        Target->Blt(&Dest, Sprite.Get(), nullptr, DDBLT_WAIT | (Keyed ? DDBLT_KEYSRC : 0), &CopyFX);
    }
    void Fill(uint32_t Value) {
        DDBLTFX FX;
        FX.dwSize = DDBLTFX_SIZE;
        FX.dwFillColor = Value;
        // A colour fill has no source, and the null destination rectangle means the whole target.
        Target->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &FX);
    }
};

// ---- SDL2 ---------------------------------------------------------------------------------

struct TSdlSide {
    SDL_Surface* Sprite = nullptr;
    SDL_Surface* Target = nullptr;
    SDL_Palette* Palette = nullptr;

    // SDL keeps the key and RLE as properties of the surface rather than flags of a blit, so they
    // are fixed here, and each combination needs its own TSdlSide.
    TSdlSide(const TCase& C, bool Keyed, bool Rle) {
        const Uint32 Format = C.BitCount == 8    ? SDL_PIXELFORMAT_INDEX8
                              : C.BitCount == 16 ? SDL_PIXELFORMAT_RGB565
                                                 : SDL_PIXELFORMAT_RGB888;
        Sprite = SDL_CreateRGBSurfaceWithFormat(0, SpriteWidth, SpriteHeight, C.BitCount, Format);
        Target = SDL_CreateRGBSurfaceWithFormat(0, C.Width, C.Height, C.BitCount, Format);
        if (C.BitCount == 8) {
            // One palette on both: SDL then copies indexes without mapping.
            Palette = SDL_AllocPalette(256);
            SDL_Color Colors[256];
            for (int I = 0; I < 256; ++I)
                Colors[I] = SDL_Color{Uint8(I), Uint8(255 - I), Uint8(I * 3), 255};
            SDL_SetPaletteColors(Palette, Colors, 0, 256);
            SDL_SetSurfacePalette(Sprite, Palette);
            SDL_SetSurfacePalette(Target, Palette);
        }
        // The pixels are written before RLE is requested: an RLE surface may be held in encoded
        // form, and its pixels may then be touched only under a lock.
        SDL_LockSurface(Sprite);
        for (int32_t Y = 0; Y < SpriteHeight; ++Y)
            for (int32_t X = 0; X < SpriteWidth; ++X) {
                const uint32_t V = SpritePixel(X, Y, C.BitCount);
                std::memcpy(static_cast<uint8_t*>(Sprite->pixels) + Y * Sprite->pitch +
                                X * (C.BitCount / 8),
                            &V, size_t(C.BitCount / 8));
            }
        SDL_UnlockSurface(Sprite);
        SDL_SetSurfaceBlendMode(Sprite, SDL_BLENDMODE_NONE);
        if (Keyed) SDL_SetColorKey(Sprite, SDL_TRUE, KeyValue);
        if (Rle) SDL_SetSurfaceRLE(Sprite, 1);
    }
    // The surfaces hold their own references to the palette; the last call drops the one from
    // SDL_AllocPalette. Palette is null except at 8 bits.
    ~TSdlSide() {
        SDL_FreeSurface(Sprite);
        SDL_FreeSurface(Target);
        if (Palette != nullptr) SDL_FreePalette(Palette);
    }
    void Blit(int32_t X, int32_t Y) {
        // Dest is a fresh local for each blit because SDL_BlitSurface writes the clipped rectangle
        // back into it.
        SDL_Rect Dest{X, Y, SpriteWidth, SpriteHeight};
        SDL_BlitSurface(Sprite, nullptr, Target, &Dest);
    }
    void Fill(uint32_t Value) { SDL_FillRect(Target, nullptr, Value); }
};

// ---- Benchmarks -------------------------------------------------------------------------

void DDrawBlit(benchmark::State& State, TCase C, bool Keyed) {
    // Surfaces and ring are built before the timed loop, so their cost stays out of the result.
    TDDrawSide Side(C);
    TRing Ring(C);
    for (auto _ : State) {
        const auto [X, Y] = Ring.Take();
        Side.Blit(X, Y, Keyed);
    }
    benchmark::DoNotOptimize(Side.Target.Get());
}

void SdlBlit(benchmark::State& State, TCase C, bool Keyed, bool Rle) {
    TSdlSide Side(C, Keyed, Rle);
    TRing Ring(C);
    for (auto _ : State) {
        const auto [X, Y] = Ring.Take();
        Side.Blit(X, Y);
    }
    benchmark::DoNotOptimize(Side.Target->pixels);
}

void DDrawFill(benchmark::State& State, TCase C) {
    TDDrawSide Side(C);
    // The value changes with each fill, so no fill repeats the one before it.
    uint32_t Value = 15;
    for (auto _ : State)
        Side.Fill(Value++);
}

void SdlFill(benchmark::State& State, TCase C) {
    TSdlSide Side(C, false, false);
    uint32_t Value = 15;
    for (auto _ : State)
        Side.Fill(Value++);
}

void MemsetFill(benchmark::State& State, TCase C) {
    // Rows are packed without padding: 313 x 265 at 16 bits is 165,890 bytes.
    std::vector<uint8_t> Bytes(size_t(C.Width) * size_t(C.Height) * size_t(C.BitCount / 8));
    int Value = 15;
    for (auto _ : State) {
        // memset repeats a single byte, so at 16 and 32 bits this is a speed reference, not the
        // same fill as the other two.
        std::memset(Bytes.data(), Value++ & 0xFF, Bytes.size());
        // Makes the compiler assume the bytes are read, so the memset cannot be dropped.
        benchmark::ClobberMemory();
    }
}

// PrintTable rebuilds these names to look the times up, for example
// Blit/8bpp/313x265/keyed/sdl_rle. A name changed here must change there too.
void RegisterAll() {
    for (const TCase& C : Cases) {
        const std::string N = C.Name();
        for (const bool Keyed : {false, true}) {
            const std::string Op = Keyed ? "/keyed" : "/opaque";
            benchmark::RegisterBenchmark(("Blit/" + N + Op + "/ddraw").c_str(), DDrawBlit, C,
                                         Keyed);
            benchmark::RegisterBenchmark(("Blit/" + N + Op + "/sdl").c_str(), SdlBlit, C, Keyed,
                                         false);
            benchmark::RegisterBenchmark(("Blit/" + N + Op + "/sdl_rle").c_str(), SdlBlit, C, Keyed,
                                         true);
        }
        benchmark::RegisterBenchmark(("Blit/" + N + "/fill/ddraw").c_str(), DDrawFill, C);
        benchmark::RegisterBenchmark(("Blit/" + N + "/fill/sdl").c_str(), SdlFill, C);
        benchmark::RegisterBenchmark(("Blit/" + N + "/fill/memset").c_str(), MemsetFill, C);
    }
}

// Keeps the time of every benchmark for the table: the median when it runs repeatedly
// (--benchmark_repetitions), else its one run.
class TTableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override {
        // The base class still prints the usual console lines; this class only adds the
        // bookkeeping.
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& R : Runs) {
            // With repetitions the single runs are passed over and the median is stored instead.
            // run_name has no aggregate suffix, so both kinds land under the same key.
            if (R.run_type == Run::RT_Iteration && R.repetitions <= 1)
                Times[R.run_name.str()] = R.GetAdjustedRealTime();
            if (R.run_type == Run::RT_Aggregate && R.aggregate_name == "median")
                Times[R.run_name.str()] = R.GetAdjustedRealTime();
        }
    }
    void PrintTable() const {
        std::printf("\n%-20s %-7s %10s %10s %10s %12s\n", "case", "op", "ddraw ns", "sdl ns",
                    "sdl_rle ns", "best sdl/dd");
        for (const TCase& C : Cases)
            for (const char* Op : {"opaque", "keyed"}) {
                const std::string Base = "Blit/" + C.Name() + "/" + Op + "/";
                const double Ours = Time(Base + "ddraw"), Sdl = Time(Base + "sdl"),
                             Rle = Time(Base + "sdl_rle");
                // The faster of the two SDL times over ours, so above 1 the DirectDraw side wins:
                // 300 and 200 against 100 prints 2.00.
                std::printf("%-20s %-7s %10.1f %10.1f %10.1f %12.2f\n", C.Name().c_str(), Op, Ours,
                            Sdl, Rle, std::min(Sdl, Rle) / Ours);
            }
        std::printf("\n%-20s %10s %10s %10s %12s %12s\n", "fill", "ddraw ns", "sdl ns", "memset ns",
                    "dd/memset", "sdl/dd");
        for (const TCase& C : Cases) {
            const std::string Base = "Blit/" + C.Name() + "/fill/";
            const double Ours = Time(Base + "ddraw"), Sdl = Time(Base + "sdl"),
                         Memset = Time(Base + "memset");
            // The two ratios point opposite ways: dd/memset is better when lower, sdl/dd when
            // higher.
            std::printf("%-20s %10.1f %10.1f %10.1f %12.2f %12.2f\n", C.Name().c_str(), Ours, Sdl,
                        Memset, Ours / Memset, Sdl / Ours);
        }
    }

private:
    double Time(const std::string& Name) const {
        const auto It = Times.find(Name);
        // A benchmark left out by a filter has no entry and reads as 0.0, so a ratio divided by it
        // prints as inf or nan.
        return It != Times.end() ? It->second : 0.0;
    }
    std::map<std::string, double> Times;
};

} // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv, and must come before the run, which depends on
    // them.
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    TTableReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    // The times exist only once the run is over, so the table comes last.
    Reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
