#include <flipbook/sound/SoundDecoder.h>

#include <flipbook/sound/SoundFile.h>

#include <algorithm>
#include <string_view>

namespace Sound {

namespace {

constexpr size_t ChunkFrames = 4096;
// Compressed data (FLAC, Vorbis, Opus) can hold long stretches of silence in very few bytes;
// this is more than any of them reaches.
constexpr uint64_t CompressedSamplesPerByte = 32768;
constexpr uint64_t MpegSamplesPerByte = 128;

// Formats whose headers state the exact length, so that decoding less means a truncated file.
bool LengthIsExact(int Format) {
    const int Major = Format & SF_FORMAT_TYPEMASK;
    return Major == SF_FORMAT_WAV || Major == SF_FORMAT_WAVEX || Major == SF_FORMAT_FLAC;
}

// libsndfile plays a cut RIFF file up to where it ends; the RIFF header says how long it was
// (0 and 0xFFFFFFFF are the lengths of files written as streams, which do not know it).
void CheckRiffLength(const TSoundFile& File, const uint8_t* Data, size_t Size) {
    const int Major = File.Info().format & SF_FORMAT_TYPEMASK;
    if ((Major != SF_FORMAT_WAV && Major != SF_FORMAT_WAVEX) || Size < 12 ||
        std::string_view(reinterpret_cast<const char*>(Data), 4) != "RIFF")
        return;
    const uint64_t Declared = uint64_t{Data[4]} | uint64_t{Data[5]} << 8 | uint64_t{Data[6]} << 16 |
                              uint64_t{Data[7]} << 24;
    if (Declared != 0 && Declared != 0xFFFFFFFFu && Declared + 8 > Size)
        File.Fail("truncated: " + std::to_string(Size) + " of the " + std::to_string(Declared + 8) +
                  " bytes its header gives");
}

} // namespace

uint64_t MaxSamplesFor(int Format, uint64_t Size) {
    // FLAC and Ogg name the sample size they decode to, not how they store it.
    const int Major = Format & SF_FORMAT_TYPEMASK;
    if (Major == SF_FORMAT_FLAC || Major == SF_FORMAT_OGG) return Size * CompressedSamplesPerByte;
    switch (Format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
        return Size;
    case SF_FORMAT_PCM_16:
        return Size / 2;
    case SF_FORMAT_PCM_24:
        return Size / 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
        return Size / 4;
    case SF_FORMAT_DOUBLE:
        return Size / 8;
    case SF_FORMAT_IMA_ADPCM:
    case SF_FORMAT_MS_ADPCM:
        return Size * 2 + 64; // 4 bits a sample, plus the samples kept in block headers
    case SF_FORMAT_MPEG_LAYER_I:
    case SF_FORMAT_MPEG_LAYER_II:
    case SF_FORMAT_MPEG_LAYER_III:
        return Size * MpegSamplesPerByte;
    default:
        return Size * CompressedSamplesPerByte;
    }
}

TDecodedSound DecodeSound(const uint8_t* Data, size_t Size, const std::string& Name) {
    TSoundFile File(Data, Size, Name);
    CheckRiffLength(File, Data, Size);
    const auto Channels = static_cast<size_t>(File.Channels());
    if (File.Frames() * Channels > MaxSoundSamples)
        File.Fail("too long to keep in memory (play it as music)");

    TDecodedSound Sound;
    Sound.Rate = File.Rate();
    Sound.Channels = File.Channels();
    Sound.Samples.reserve(static_cast<size_t>(File.Frames()) * Channels);
    size_t Frames = 0;
    for (;;) {
        if ((Frames + ChunkFrames) * Channels > MaxSoundSamples)
            File.Fail("too long to keep in memory (play it as music)");
        Sound.Samples.resize((Frames + ChunkFrames) * Channels);
        const size_t Got = File.Read(Sound.Samples.data() + Frames * Channels, ChunkFrames);
        Frames += Got;
        if (Got == 0) break;
    }
    Sound.Samples.resize(Frames * Channels);
    Sound.Samples.shrink_to_fit();
    if (LengthIsExact(File.Info().format) && Frames < File.Frames())
        File.Fail("truncated: " + std::to_string(Frames) + " of " + std::to_string(File.Frames()) +
                  " frames");
    if (Frames == 0) File.Fail("holds no sound");
    return Sound;
}

} // namespace Sound
