// Turns decoded samples (any rate, one to eight channels) into the output's format: stereo
// float at 48 kHz. Mono plays on both sides; more channels fold into two (even channels left,
// odd channels right, averaged). The rate is converted by SDL's resampler; at 48 kHz the samples
// pass unchanged.
//
//     Sound::TSoundConverter Converter(44100, 1);
//     Converter.Put(Samples, Frames);  Converter.Flush();    // the whole input, then its end
//     size_t Got = Converter.Get(Out, MaxFrames);            // output frames
#pragma once

#include <flipbook/platform/host/AudioMixer.h>
#include <flipbook/sound/SoundDecoder.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct _SDL_AudioStream;

namespace Sound {

class TSoundConverter {
public:
    // Raises ESoundError (naming Name) when the conversion cannot be set up.
    TSoundConverter(int32_t Rate, int32_t Channels, const std::string& Name);
    ~TSoundConverter();
    TSoundConverter(const TSoundConverter&) = delete;
    TSoundConverter& operator=(const TSoundConverter&) = delete;

    void Put(const float* Samples, size_t Frames);
    // No more input: what the resampler still holds becomes available, up to the input's
    // length at the output's rate.
    void Flush();
    // Output frames ready to be taken.
    size_t Available() const;
    size_t Get(float* Out, size_t MaxFrames);

private:
    size_t Limit(size_t Frames) const;

    int32_t FRate;
    int32_t FChannels;
    uint64_t FInputFrames = 0;
    uint64_t FOutputFrames = 0;
    uint64_t FOutputLength = 0; // known once flushed
    bool FFlushed = false;
    std::string FName;
    std::vector<float> FStereo;
    _SDL_AudioStream* FStream = nullptr;
};

// A whole decoded sound in the output's format.
Host::TAudioClip ConvertSound(const TDecodedSound& Decoded, const std::string& Name);

} // namespace Sound
