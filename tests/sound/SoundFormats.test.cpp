// Every format the decoder reads gives the samples that sox decodes from the same file: exactly
// (to float rounding) for PCM, float and FLAC, to one 16-bit step for ADPCM and Vorbis (sox
// decodes those to 16-bit integers), and within 1e-3 for MP3, which sox decodes through a
// different decoder (libmad): the two agree where both have samples but not on the length
// (libsndfile keeps the padding of the last MPEG frame), so MP3 is compared after aligning. sox
// cannot read Opus; there the reference is opus-tools' decoder (libopusfile), read back by sox.
#include "sound/SoundFixtures.h"
#include "common/CaseName.h"

#include <flipbook/sound/SoundConverter.h>
#include <flipbook/sound/SoundDecoder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using CaseName::PrintTo;

using namespace SoundFixtures;

struct TFormatCase {
    const char* Name;
    const char* File;
    // flipbook-sfx options for the source, then how the file under test is made from it ("" for
    // the source itself, else sox options with the target's extension).
    const char* Source;
    const char* SoxEncode;
    bool OpusReference; // sox cannot read Opus: the reference is opusdec's float output
    double Tolerance;   // largest difference of one sample
    bool Align;         // the decoders may disagree on where the sound ends
};

constexpr double Exact = 1e-6;
constexpr double OneStep = 1.01 / 32768;

const TFormatCase Cases[] = {
    {"wav_pcm8_mono_11025", "a.wav", "--encoding pcm8 --rate 11025", "", false, Exact, false},
    {"wav_pcm16_stereo_44100", "a.wav", "--encoding pcm16 --rate 44100 --channels 2", "", false,
     Exact, false},
    {"wav_pcm24_mono_96000", "a.wav", "--encoding pcm24 --rate 96000", "", false, Exact, false},
    {"wav_pcm32_stereo_48000", "a.wav", "--encoding pcm32 --channels 2", "", false, Exact, false},
    {"wav_float_stereo_22050", "a.wav", "--encoding float --rate 22050 --channels 2", "", false,
     Exact, false},
    {"wav_ima_adpcm_stereo_22050", "b.wav", "--rate 22050 --channels 2", "-e ima-adpcm", false,
     OneStep, false},
    {"wav_ms_adpcm_mono_8000", "b.wav", "--rate 8000", "-e ms-adpcm", false, OneStep, false},
    {"flac_stereo_44100", "b.flac", "--rate 44100 --channels 2", "-C 5", false, Exact, false},
    {"ogg_vorbis_stereo_44100", "b.ogg", "--rate 44100 --channels 2", "-C 4", false, 1e-4, false},
    {"mp3_mono_44100", "b.mp3", "--rate 44100", "-C 192", false, 1e-3, true},
    {"opus_stereo_48000", "a.opus", "--rate 48000 --channels 2", "", true, 1e-4, false},
};

class SoundFormats : public ::testing::TestWithParam<TFormatCase> {};

// The offset (frames) of B against A that makes them agree best on a stretch in the middle.
int32_t BestOffset(const std::vector<float>& A, const std::vector<float>& B, int32_t Channels) {
    const int64_t Start = 8000, Length = 4000;
    int32_t Best = 0;
    double BestError = 1e300;
    for (int32_t Offset = -3000; Offset <= 3000; ++Offset) {
        double Error = 0;
        for (int64_t F = Start; F < Start + Length; ++F) {
            const int64_t G = F + Offset;
            if (G < 0 || static_cast<size_t>((G + 1) * Channels) > B.size()) {
                Error = 1e300;
                break;
            }
            Error += std::fabs(A[static_cast<size_t>(F * Channels)] -
                               B[static_cast<size_t>(G * Channels)]);
        }
        if (Error < BestError) {
            BestError = Error;
            Best = Offset;
        }
    }
    return Best;
}

TEST_P(SoundFormats, DecodesToTheSamplesSoxDecodes) {
    if (!HaveSox()) GTEST_SKIP() << "sox is not installed (scripts/deps.sh installs it)";
    const TFormatCase& Case = GetParam();
    TFolder Folder;
    const std::string Source = Folder / "a.wav";
    const std::string File = Folder / Case.File;
    const std::string Kind = Case.Align ? "music" : "tone";
    const std::string Options = std::string(Case.Source) + " --seconds 0.5 --hz 997";
    const bool Direct = *Case.SoxEncode == 0;
    ASSERT_TRUE(Synthesise(Kind, Direct ? File : Source, Options));
    if (!Direct) {
        ASSERT_EQ(Shell("sox '" + Source + "' " + Case.SoxEncode + " '" + File + "'"), 0);
    }

    std::string Reference = File;
    if (Case.OpusReference) {
        if (Shell("command -v opusdec >/dev/null") != 0)
            GTEST_SKIP() << "opusdec is not installed (scripts/deps.sh installs opus-tools)";
        Reference = Folder / "reference.wav";
        ASSERT_EQ(Shell("opusdec --quiet --float '" + File + "' '" + Reference + "'"), 0);
    }
    const TSoxSound Sox = SoxDecode(Reference);
    ASSERT_FALSE(Sox.Samples.empty()) << "sox could not decode " << File;
    const std::vector<uint8_t> Bytes = ReadBytes(File);
    const Sound::TDecodedSound Ours = Sound::DecodeSound(Bytes.data(), Bytes.size(), File);
    ASSERT_EQ(Ours.Rate, Sox.Rate);
    ASSERT_EQ(Ours.Channels, Sox.Channels);

    int32_t Offset = 0;
    if (Case.Align) {
        Offset = BestOffset(Ours.Samples, Sox.Samples, Ours.Channels);
    } else {
        ASSERT_EQ(Ours.Frames(), Sox.Samples.size() / static_cast<size_t>(Sox.Channels));
    }
    // Compared where both have samples, leaving out the decoders' first and last frames when
    // they had to be aligned.
    const auto C = static_cast<int64_t>(Ours.Channels);
    const int64_t Margin = Case.Align ? 2048 : 0;
    double Largest = 0;
    int64_t Compared = 0;
    for (int64_t F = Margin; F + Margin < static_cast<int64_t>(Ours.Frames()); ++F) {
        const int64_t G = F + Offset;
        if (G < 0 || (G + 1) * C > static_cast<int64_t>(Sox.Samples.size())) continue;
        for (int64_t Ch = 0; Ch < C; ++Ch)
            Largest =
                std::max<double>(Largest, std::fabs(Ours.Samples[static_cast<size_t>(F * C + Ch)] -
                                                    Sox.Samples[static_cast<size_t>(G * C + Ch)]));
        ++Compared;
    }
    EXPECT_GT(Compared, static_cast<int64_t>(Ours.Frames()) / 2);
    EXPECT_LE(Largest, Case.Tolerance) << Case.Name << ": offset " << Offset;
    RecordProperty("largest_difference", std::to_string(Largest));
    RecordProperty("offset_frames", Offset);

    // And the conversion to the output's format keeps the length (rate ratio) of the sound.
    const Host::TAudioClip Clip = Sound::ConvertSound(Ours, File);
    const double Expected = static_cast<double>(Ours.Frames()) * Host::AudioRate / Ours.Rate;
    EXPECT_NEAR(static_cast<double>(Clip.Frames()), Expected, Expected * 0.01 + 64);
}

INSTANTIATE_TEST_SUITE_P(Decoder, SoundFormats, ::testing::ValuesIn(Cases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// At the output's own rate, stereo passes through unchanged and mono plays on both sides.
TEST(SoundConversion, AtTheOutputRateSamplesPassUnchanged) {
    Sound::TDecodedSound Mono;
    Mono.Rate = Host::AudioRate;
    Mono.Channels = 1;
    for (int I = 0; I < 1000; ++I)
        Mono.Samples.push_back(std::sin(static_cast<float>(I) * 0.05f) * 0.8f);
    const Host::TAudioClip Clip = Sound::ConvertSound(Mono, "mono");
    ASSERT_EQ(Clip.Frames(), Mono.Frames());
    for (size_t I = 0; I < Mono.Frames(); ++I) {
        ASSERT_FLOAT_EQ(Clip.Samples[I * 2], Mono.Samples[I]) << I;
        ASSERT_FLOAT_EQ(Clip.Samples[I * 2 + 1], Mono.Samples[I]) << I;
    }
}

} // namespace
