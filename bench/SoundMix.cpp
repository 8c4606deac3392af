// Mixing 32 voices at once: the time the audio thread spends on one buffer, against the
// buffer's own length (realtime = seconds of sound mixed per second of work).
#include <flipbook/platform/host/AudioMixer.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void MixVoices(benchmark::State& State) {
    const auto Frames = static_cast<size_t>(State.range(0));
    const bool Resampled = State.range(1) != 0;
    Host::TAudioClip Clip;
    for (int I = 0; I < Host::AudioRate; ++I) {
        const float S = std::sin(static_cast<float>(I) * 0.05f) * 0.03f;
        Clip.Samples.push_back(S);
        Clip.Samples.push_back(S);
    }
    Host::TAudioMixer Mixer;
    for (int V = 0; V < Host::TAudioMixer::MaxVoices; ++V) {
        Host::TVoiceParams Params;
        Params.Loop = true;
        Params.Pan = static_cast<float>(V % 5) / 2 - 1;
        Params.Volume = 0.5f;
        Params.Rate = Resampled ? 0.75f + static_cast<float>(V) / 40 : 1.0f;
        Mixer.Play(&Clip, Params);
    }
    std::vector<float> Out(Frames * 2);
    for (auto _ : State) {
        Mixer.Render(Out.data(), Frames);
        benchmark::DoNotOptimize(Out.data());
        benchmark::ClobberMemory();
    }
    const double BufferSeconds = static_cast<double>(Frames) / Host::AudioRate;
    State.counters["buffer_ms"] = BufferSeconds * 1000;
    State.counters["realtime"] =
        benchmark::Counter(BufferSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

// Buffer sizes from 128 frames (2.7 ms) to 2048 (43 ms); rate 1, then every voice resampled.
BENCHMARK(MixVoices)->ArgNames({"frames", "resampled"})->ArgsProduct({{128, 512, 2048}, {0, 1}});

BENCHMARK_MAIN();
