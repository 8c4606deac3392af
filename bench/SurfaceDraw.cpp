// TDirectDrawSurface.Draw of one 28 x 32 sprite pattern (about 60% key pixels), with and without
// the colour key, onto 313 x 265 and 640 x 480 surfaces at 8, 16 and 32 bits, side by side with
// the same work through SDL2's software blitter (colour key with and without RLE acceleration),
// and Fill against SDL_FillRect and memset. Each iteration draws the pattern at the next of a
// fixed ring of positions, some of them cut by the target's edges. At the end a table gives each
// pair's ratio (SDL time / our time: above 1 means we are faster).
#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/host/Screen.h>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// IsOpaque, PatternPixel, Positions and both worlds take the pattern's size from these two
// constants, so the two libraries are given the same picture and the same ring.
constexpr int32_t PatternWidth = 28;
constexpr int32_t PatternHeight = 32;

struct TTargetSize {
    int32_t Width;
    int32_t Height;
};
constexpr TTargetSize TargetSizes[] = {{313, 265}, {640, 480}};
constexpr int32_t Depths[] = {8, 16, 32};

// A coin-like disc: the pixels outside it carry the key value 0.
bool IsOpaque(int32_t X, int32_t Y) {
    // Coordinates are doubled because the disc's centre lies between two pixels: DX takes the odd
    // values from -27 to 27, and 21 stands for a radius of 10.5 pixels. At (4, 14), DX is -19 and
    // DY is -3, so 361 + 9 = 370 is within 441 and the pixel is opaque.
    const int32_t DX = 2 * X - (PatternWidth - 1);
    const int32_t DY = 2 * Y - (PatternHeight - 1);
    return DX * DX + DY * DY <= 21 * 21;
}

uint32_t PatternPixel(int32_t X, int32_t Y, int32_t Depth) {
    if (!IsOpaque(X, Y)) return 0;
    // An opaque pixel must not come out as 0, the key. Value lies between 1 and 593; at 8 bits the
    // remainder plus 1 stays within 1 to 254, so (14, 16) gives 307, then 53, then 54. At the
    // other depths the low 16 bits are Value * 0x0203, an odd factor, so they are not 0 even where
    // a pixel keeps nothing else.
    const uint32_t Value = 1 + static_cast<uint32_t>(X * 7 + Y * 13);
    return Depth == 8 ? 1 + Value % 254 : Value * 0x010203u;
}

// A fixed ring of positions over the target, a few of them partly outside it.
std::vector<Win::TPoint> Positions(const TTargetSize& Size) {
    std::vector<Win::TPoint> Result;
    for (int32_t I = 0; I < 64; I++) {
        // X runs from -14 to Width + 13. On the 313 x 265 target, step 0 gives (-14, -16), which
        // leaves the lower right quarter of the pattern visible, and step 7 gives X = 679 % 341 -
        // 14 = 324, past the right edge, so that call has nothing to copy.
        const int32_t X = (I * 97) % (Size.Width + PatternWidth) - PatternWidth / 2;
        const int32_t Y = (I * 61) % (Size.Height + PatternHeight) - PatternHeight / 2;
        Result.push_back(Win::Point(X, Y));
    }
    return Result;
}

double PatternOpaqueShare() {
    int32_t Opaque = 0;
    for (int32_t Y = 0; Y < PatternHeight; Y++)
        for (int32_t X = 0; X < PatternWidth; X++)
            Opaque += IsOpaque(X, Y);
    return double(Opaque) / (PatternWidth * PatternHeight);
}

// ---- Ours ------------------------------------------------------------------------------------

struct TOurWorld {
    std::unique_ptr<DXDraws::TDirectDraw> DDraw;
    DXDraws::TDirectDrawSurface* Pattern = nullptr; // owned by DDraw
    DXDraws::TDirectDrawSurface* Target = nullptr;  // owned by DDraw

    TOurWorld(int32_t Depth, const TTargetSize& Size) {
        // SetSize takes no depth, so the screen's mode is what carries Depth to the surfaces; it
        // has to be set before they are made.
        Host::Screen().SetDisplayMode(1024, 768, Depth);
        DDraw = std::make_unique<DXDraws::TDirectDraw>(nullptr);
        // DirectDraw wants a cooperative level before it creates surfaces, and the normal level
        // needs no window.
        DDraw->DDInterface()->SetCooperativeLevel(nullptr, DirectX::DDSCL_NORMAL);
        Pattern = new DXDraws::TDirectDrawSurface(DDraw.get());
        Pattern->SetSize(PatternWidth, PatternHeight);
        for (int32_t Y = 0; Y < PatternHeight; Y++)
            for (int32_t X = 0; X < PatternWidth; X++)
                Pattern->SetPixels(X, Y, PatternPixel(X, Y, Depth));
        Target = new DXDraws::TDirectDrawSurface(DDraw.get());
        Target->SetSize(Size.Width, Size.Height);
        Target->Fill(15);
    }
};

// The world and the ring are built outside the timed loop, so an iteration costs one Draw and the
// choice of a position. SdlBlit walks the same ring, which gives both sides the same mix of
// clipped draws.
void OurDraw(benchmark::State& State, int32_t Depth, TTargetSize Size, bool Transparent) {
    TOurWorld World(Depth, Size);
    const std::vector<Win::TPoint> Ring = Positions(Size);
    const Win::TRect Source = Win::Rect(0, 0, PatternWidth, PatternHeight);
    size_t Next = 0;
    for (auto _ : State) {
        const Win::TPoint& P = Ring[Next++ % Ring.size()];
        World.Target->Draw(P.X, P.Y, Source, World.Pattern, Transparent);
    }
    // Looked at once, after the loop, so that the check adds nothing to the measured time. A run
    // marked as failed stays out of the closing table.
    if (World.Target->ResultCode() != 0) State.SkipWithError("Draw failed");
}

void OurFill(benchmark::State& State, int32_t Depth, TTargetSize Size) {
    TOurWorld World(Depth, Size);
    for (auto _ : State)
        World.Target->Fill(15);
    if (World.Target->ResultCode() != 0) State.SkipWithError("Fill failed");
}

// ---- SDL -------------------------------------------------------------------------------------

Uint32 SdlFormat(int32_t Depth) {
    // The 32-bit format leaves its top byte unused and has no alpha, so there is nothing to blend.
    // The 8-bit format holds indexes and needs the palette that TSdlWorld attaches.
    return Depth == 8    ? SDL_PIXELFORMAT_INDEX8
           : Depth == 16 ? SDL_PIXELFORMAT_RGB565
                         : SDL_PIXELFORMAT_RGB888;
}

struct TSdlWorld {
    SDL_Surface* Pattern = nullptr;
    SDL_Surface* Target = nullptr;
    SDL_Palette* Palette = nullptr;

    TSdlWorld(int32_t Depth, const TTargetSize& Size) {
        Pattern =
            SDL_CreateRGBSurfaceWithFormat(0, PatternWidth, PatternHeight, Depth, SdlFormat(Depth));
        Target =
            SDL_CreateRGBSurfaceWithFormat(0, Size.Width, Size.Height, Depth, SdlFormat(Depth));
        if (Depth == 8) {
            // One palette for both, so that SDL copies indexes without translating them.
            Palette = SDL_AllocPalette(256);
            std::vector<SDL_Color> Colors(256);
            for (int I = 0; I < 256; I++)
                Colors[I] = SDL_Color{Uint8(I), Uint8(255 - I), Uint8(I * 3), 255};
            SDL_SetPaletteColors(Palette, Colors.data(), 0, 256);
            SDL_SetSurfacePalette(Pattern, Palette);
            SDL_SetSurfacePalette(Target, Palette);
        }
        SDL_SetSurfaceBlendMode(Pattern, SDL_BLENDMODE_NONE);
        const int BytesPerPixel = Pattern->format->BytesPerPixel;
        for (int32_t Y = 0; Y < PatternHeight; Y++)
            for (int32_t X = 0; X < PatternWidth; X++) {
                const uint32_t Value = PatternPixel(X, Y, Depth);
                // Takes the first bytes of Value, which are its low ones on a little-endian
                // machine; at 16 bits the upper half is dropped. Writing without a lock is allowed
                // because RLE is switched on later, in SdlBlit.
                std::memcpy(static_cast<uint8_t*>(Pattern->pixels) + Y * Pattern->pitch +
                                X * BytesPerPixel,
                            &Value, BytesPerPixel);
            }
        SDL_FillRect(Target, nullptr, 15);
    }
    ~TSdlWorld() {
        SDL_FreeSurface(Pattern);
        SDL_FreeSurface(Target);
        // SDL counts references to a palette: each surface gave up its own when it was freed, and
        // this call gives up the one from SDL_AllocPalette.
        if (Palette != nullptr) SDL_FreePalette(Palette);
    }
};

enum class TSdlMode { Opaque, ColorKey, ColorKeyRle };

void SdlBlit(benchmark::State& State, int32_t Depth, TTargetSize Size, TSdlMode Mode) {
    TSdlWorld World(Depth, Size);
    // 0 is what PatternPixel returns outside the disc, so the blit leaves out exactly those
    // pixels.
    if (Mode != TSdlMode::Opaque) SDL_SetColorKey(World.Pattern, SDL_TRUE, 0);
    // SDL encodes the pattern when it first blits it, so that cost falls into the first iteration
    // and is spread over the whole run.
    if (Mode == TSdlMode::ColorKeyRle) SDL_SetSurfaceRLE(World.Pattern, 1);
    const std::vector<Win::TPoint> Ring = Positions(Size);
    size_t Next = 0;
    for (auto _ : State) {
        const Win::TPoint& P = Ring[Next++ % Ring.size()];
        // Built anew for each blit, because SDL_BlitSurface writes the clipped rectangle back into
        // it; a reused one would carry the cut size into the next draw.
        SDL_Rect Dest{P.X, P.Y, PatternWidth, PatternHeight};
        if (SDL_BlitSurface(World.Pattern, nullptr, World.Target, &Dest) != 0) {
            State.SkipWithError(SDL_GetError());
            // SkipWithError does not end the loop by itself.
            break;
        }
    }
}

void SdlFill(benchmark::State& State, int32_t Depth, TTargetSize Size) {
    TSdlWorld World(Depth, Size);
    for (auto _ : State)
        SDL_FillRect(World.Target, nullptr, 15);
}

void Memset(benchmark::State& State, int32_t Depth, TTargetSize Size) {
    // Rows lie end to end without padding: 313 x 265 at 32 bits makes 331,780 bytes. The fill
    // below sets bytes, not pixels, which makes it a yardstick for the fills rather than the same
    // picture.
    std::vector<uint8_t> Pixels(size_t(Size.Width) * Size.Height * (Depth / 8));
    for (auto _ : State) {
        std::memset(Pixels.data(), 15, Pixels.size());
        // These two calls keep the compiler from dropping a memset whose result is never read.
        benchmark::DoNotOptimize(Pixels.data());
        benchmark::ClobberMemory();
    }
}

// ---- Registration and the closing table ------------------------------------------------------

std::string CaseName(int32_t Depth, const TTargetSize& Size) {
    // Gives for example "313x265/16bit". RegisterAll and PrintTable both build their names from
    // it, so a change here keeps them in step.
    return std::to_string(Size.Width) + "x" + std::to_string(Size.Height) + "/" +
           std::to_string(Depth) + "bit";
}

// Registers eight benchmarks for each of the six pairs of depth and size, 48 in all, with rivals
// next to each other in the output. PrintTable looks the times up by these names, so a prefix
// changed here must change there too.
void RegisterAll() {
    for (int32_t Depth : Depths)
        for (const TTargetSize& Size : TargetSizes) {
            const std::string Case = CaseName(Depth, Size);
            benchmark::RegisterBenchmark(("Ours/Draw/" + Case).c_str(), OurDraw, Depth, Size,
                                         false);
            benchmark::RegisterBenchmark(("SDL/Blit/" + Case).c_str(), SdlBlit, Depth, Size,
                                         TSdlMode::Opaque);
            benchmark::RegisterBenchmark(("Ours/DrawKeyed/" + Case).c_str(), OurDraw, Depth, Size,
                                         true);
            benchmark::RegisterBenchmark(("SDL/BlitKeyed/" + Case).c_str(), SdlBlit, Depth, Size,
                                         TSdlMode::ColorKey);
            benchmark::RegisterBenchmark(("SDL/BlitKeyedRLE/" + Case).c_str(), SdlBlit, Depth, Size,
                                         TSdlMode::ColorKeyRle);
            benchmark::RegisterBenchmark(("Ours/Fill/" + Case).c_str(), OurFill, Depth, Size);
            benchmark::RegisterBenchmark(("SDL/Fill/" + Case).c_str(), SdlFill, Depth, Size);
            benchmark::RegisterBenchmark(("memset/Fill/" + Case).c_str(), Memset, Depth, Size);
        }
}

// Prints as usual and keeps each benchmark's time per iteration for the table: the median when
// the runs are repeated, else the single run.
class TCollectingReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by the registered name, without the suffix that an aggregate's printed name carries.
    // No benchmark here sets another time unit, so the library's default of nanoseconds holds.
    std::map<std::string, double> Nanoseconds;

    void ReportRuns(const std::vector<Run>& Reports) override {
        ConsoleReporter::ReportRuns(Reports);
        for (const Run& R : Reports) {
            if (R.error_occurred) continue;
            const bool Median = R.run_type == Run::RT_Aggregate && R.aggregate_name == "median";
            // With five repetitions the single runs are passed over and the median is stored; with
            // one there is no aggregate, and the run itself counts.
            if (Median || (R.run_type == Run::RT_Iteration && R.repetitions <= 1))
                Nanoseconds[R.run_name.str()] = R.GetAdjustedRealTime();
        }
    }
};

void PrintTable(const TCollectingReporter& Reporter) {
    auto Time = [&](const std::string& Name) {
        // A benchmark that was filtered out on the command line or failed has no entry and shows
        // as 0.0.
        auto Found = Reporter.Nanoseconds.find(Name);
        return Found == Reporter.Nanoseconds.end() ? 0.0 : Found->second;
    };
    std::printf("\nPattern %dx%d, %.0f%% key pixels; times in ns per call; ratio = other / ours\n",
                PatternWidth, PatternHeight, 100.0 * (1.0 - PatternOpaqueShare()));
    std::printf("%-16s %9s %9s %7s | %9s %9s %9s %7s | %9s %9s %9s %7s\n", "case", "Draw", "SDL",
                "ratio", "DrawKey", "SDL key", "SDL RLE", "ratio*", "Fill", "SDLFill", "memset",
                "ratio");
    for (int32_t Depth : Depths)
        for (const TTargetSize& Size : TargetSizes) {
            const std::string Case = CaseName(Depth, Size);
            const double Draw = Time("Ours/Draw/" + Case);
            const double Sdl = Time("SDL/Blit/" + Case);
            const double Keyed = Time("Ours/DrawKeyed/" + Case);
            const double SdlKeyed = Time("SDL/BlitKeyed/" + Case);
            const double SdlRle = Time("SDL/BlitKeyedRLE/" + Case);
            const double Fill = Time("Ours/Fill/" + Case);
            const double SdlFillTime = Time("SDL/Fill/" + Case);
            const double MemsetTime = Time("memset/Fill/" + Case);
            const double BestSdlKeyed = SdlKeyed < SdlRle ? SdlKeyed : SdlRle;
            // With 300 ns for the other side and 200 ns for ours the ratio is 1.50; without a time
            // of ours it is 0 instead of a division by zero.
            auto Ratio = [](double Other, double Ours) { return Ours > 0 ? Other / Ours : 0.0; };
            // The last ratio sets memset against our Fill; SDL's fill time is printed beside it
            // but enters no ratio.
            std::printf("%-16s %9.1f %9.1f %7.2f | %9.1f %9.1f %9.1f %7.2f | %9.0f %9.0f %9.0f "
                        "%7.2f\n",
                        Case.c_str(), Draw, Sdl, Ratio(Sdl, Draw), Keyed, SdlKeyed, SdlRle,
                        Ratio(BestSdlKeyed, Keyed), Fill, SdlFillTime, MemsetTime,
                        Ratio(MemsetTime, Fill));
        }
    std::printf("ratio* compares with the faster of SDL's two keyed modes.\n");
}

} // namespace

// Has its own main because the cases are registered at run time and the reporter must outlive the
// run to feed the table. Registration has to come before RunSpecifiedBenchmarks.
int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv, so whatever remains is a mistake and
    // ends the program before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TCollectingReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    PrintTable(Reporter);
    benchmark::Shutdown();
    return 0;
}
