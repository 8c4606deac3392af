/*
 * Turns decoded samples of a given rate and channel count into stereo float at the host's output
 * rate. Put folds the channels to two and feeds an SDL stream, Flush marks the end of the input,
 * and Get takes out what is ready. Flush must come after the last Put, because it fixes the output
 * length from the frames counted so far. ConvertSound runs that sequence over a whole sound and
 * returns the finished clip.
 */
#include <flipbook/sound/SoundConverter.h>

#include <flipbook/sound/SoundError.h>

#include <SDL.h>

#include <algorithm>

namespace Sound {

TSoundConverter::TSoundConverter(int32_t Rate, int32_t Channels, const std::string& Name)
    : FRate(Rate), FChannels(Channels), FName(Name) {
    FStream = SDL_NewAudioStream(AUDIO_F32SYS, Host::AudioChannels, Rate, AUDIO_F32SYS,
                                 Host::AudioChannels, Host::AudioRate);
    if (FStream == nullptr)
        throw ESoundError(Name + ": cannot convert to the output format: " + SDL_GetError());
}

TSoundConverter::~TSoundConverter() {
    SDL_FreeAudioStream(FStream);
}

namespace {

// SDL's resampler (2.26) keeps the last few hundred input frames back even when flushed, so the
// end of the input is followed by this much silence, and the output is cut to its true length.
constexpr size_t FlushPadFrames = 4096;

} // namespace

void TSoundConverter::Put(const float* Samples, size_t Frames) {
    FInputFrames += Frames;
    FStereo.resize(Frames * 2);
    const auto C = static_cast<size_t>(FChannels);
    // Even channels go left and odd ones right, each side averaged so that extra channels do not
    // raise the level. With 5 channels, 0, 2 and 4 are summed and divided by 3, while 1 and 3 are
    // divided by 2. Mono is handled apart, since its right side would divide by 0.
    for (size_t F = 0; F < Frames; ++F) {
        const float* In = Samples + F * C;
        if (C == 1) {
            FStereo[F * 2] = FStereo[F * 2 + 1] = In[0];
            continue;
        }
        float Left = 0, Right = 0;
        for (size_t Ch = 0; Ch < C; ++Ch)
            (Ch % 2 == 0 ? Left : Right) += In[Ch];
        FStereo[F * 2] = Left / static_cast<float>((C + 1) / 2);
        FStereo[F * 2 + 1] = Right / static_cast<float>(C / 2);
    }
    if (SDL_AudioStreamPut(FStream, FStereo.data(),
                           static_cast<int>(FStereo.size() * sizeof(float))) != 0)
        throw ESoundError(FName + ": cannot convert to the output format: " + SDL_GetError());
}

void TSoundConverter::Flush() {
    if (FFlushed) return;
    const std::vector<float> Silence(FlushPadFrames * 2, 0.0f);
    // The padding goes straight to the stream and not through Put, so FInputFrames still counts
    // real input alone.
    SDL_AudioStreamPut(FStream, Silence.data(), static_cast<int>(Silence.size() * sizeof(float)));
    SDL_AudioStreamFlush(FStream);
    FFlushed = true;
    // Adding half the input rate before dividing rounds to the nearest frame instead of down.
    FOutputLength = (FInputFrames * Host::AudioRate + static_cast<uint64_t>(FRate) / 2) /
                    static_cast<uint64_t>(FRate);
}

size_t TSoundConverter::Limit(size_t Frames) const {
    if (!FFlushed) return Frames;
    return static_cast<size_t>(std::min<uint64_t>(Frames, FOutputLength - FOutputFrames));
}

size_t TSoundConverter::Available() const {
    return Limit(static_cast<size_t>(SDL_AudioStreamAvailable(FStream)) / (sizeof(float) * 2));
}

size_t TSoundConverter::Get(float* Out, size_t MaxFrames) {
    const size_t Frames = Limit(MaxFrames);
    if (Frames == 0) return 0;
    const int Bytes =
        SDL_AudioStreamGet(FStream, Out, static_cast<int>(Frames * sizeof(float) * 2));
    const size_t Got = Bytes <= 0 ? 0 : static_cast<size_t>(Bytes) / (sizeof(float) * 2);
    FOutputFrames += Got;
    return Got;
}

Host::TAudioClip ConvertSound(const TDecodedSound& Decoded, const std::string& Name) {
    TSoundConverter Converter(Decoded.Rate, Decoded.Channels, Name);
    Converter.Put(Decoded.Samples.data(), Decoded.Frames());
    Converter.Flush();
    Host::TAudioClip Clip;
    size_t Frames = 0;
    for (;;) {
        // At least 1024 frames are requested even when nothing is reported ready, so the loop ends
        // on an empty Get and not on the estimate.
        const size_t Room = std::max<size_t>(Converter.Available(), 1024);
        Clip.Samples.resize((Frames + Room) * 2);
        const size_t Got = Converter.Get(Clip.Samples.data() + Frames * 2, Room);
        if (Got == 0) break;
        Frames += Got;
    }
    Clip.Samples.resize(Frames * 2);
    return Clip;
}

} // namespace Sound
