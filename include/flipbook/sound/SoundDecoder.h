// Decoding sound files through libsndfile: WAV (PCM 8/16/24/32-bit, float, IMA and Microsoft
// ADPCM), FLAC, Ogg Vorbis, Opus and MP3, whatever the rate and channel count.
//
//     Sound::TDecodedSound S = Sound::DecodeSound(Bytes.data(), Bytes.size(), "boom.ogg");
//     S.Rate; S.Channels; S.Samples;        // interleaved floats in [-1, 1] at the file's rate
//
// Bad files raise ESoundError naming the file: not a sound file, damaged data, a file shorter
// than its header says. Memory is bounded before anything is allocated: the header's frame
// count must fit what the file's bytes can hold in its encoding, and a sound kept in memory has
// at most MaxSoundSamples samples, five minutes of 48 kHz stereo (longer ones are music, which
// is streamed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Sound {

constexpr size_t MaxSoundSamples = size_t{300} * 48000 * 2;
constexpr int32_t MaxChannels = 8;

struct TDecodedSound {
    int32_t Rate = 0;
    int32_t Channels = 0;
    std::vector<float> Samples;
    size_t Frames() const {
        return Channels == 0 ? 0 : Samples.size() / static_cast<size_t>(Channels);
    }
};

TDecodedSound DecodeSound(const uint8_t* Data, size_t Size, const std::string& Name);

// The most samples (frames times channels) that Size bytes of a file in libsndfile's Format can
// honestly hold.
uint64_t MaxSamplesFor(int Format, uint64_t Size);

} // namespace Sound
