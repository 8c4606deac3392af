// Sounds made from formulas, for the tools that write sound files and form resources: tones,
// noise, a click, a collision and a looping four-note tune. Header only: a folder under tools/
// with sources of its own is built as a tool.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <string_view>
#include <vector>

namespace Synth {

struct TSound {
    std::string_view Kind = "tone"; // tone, noise, click, collision or music
    double Seconds = 1;
    int Rate = 48000;
    double Hz = 440;     // the tone's pitch
    double Volume = 0.5; // the peak
    unsigned Seed = 1;   // the noise's
};

// One channel of the sound, in [-Volume, Volume].
inline std::vector<float> Make(const TSound& S) {
    constexpr double Pi = 3.14159265358979323846;
    const auto Frames = static_cast<size_t>(std::lround(S.Seconds * S.Rate));
    std::vector<float> Out(Frames);
    std::mt19937 Random(S.Seed);
    std::uniform_real_distribution<float> Noise(-1, 1);
    // The tune: A4, C5, E5, C5, a quarter of the length each, looping seamlessly.
    const double Tune[] = {440.0, 523.25, 659.25, 523.25};
    for (size_t I = 0; I < Frames; ++I) {
        const double T = static_cast<double>(I) / S.Rate;
        const double Left = S.Seconds - T;
        double V = 0;
        if (S.Kind == "tone") {
            V = std::sin(2 * Pi * S.Hz * T);
        } else if (S.Kind == "noise") {
            V = Noise(Random);
        } else if (S.Kind == "click") {
            V = std::sin(2 * Pi * 2000 * T) * std::exp(-T * 200);
        } else if (S.Kind == "collision") {
            V = Noise(Random) * std::exp(-T * 12) * 0.7 +
                std::sin(2 * Pi * 90 * T) * std::exp(-T * 8) * 0.3;
        } else {
            const size_t Note = std::min<size_t>(3, static_cast<size_t>(T * 4 / S.Seconds));
            const double Phase = std::fmod(T, S.Seconds / 4);
            const double Envelope =
                std::min(1.0, Phase * 200) * std::min(1.0, (S.Seconds / 4 - Phase) * 200);
            V = (std::sin(2 * Pi * Tune[Note] * T) * 0.7 +
                 std::sin(4 * Pi * Tune[Note] * T) * 0.3) *
                Envelope;
        }
        // Short edges so that nothing clicks at the start or the end.
        const double Edge = S.Kind == "noise" || S.Kind == "music" ? 1 : std::min(1.0, Left * 1000);
        Out[I] = static_cast<float>(V * Edge * S.Volume);
    }
    return Out;
}

} // namespace Synth
