// The captured output as a WAV file: what the headless device kept, readable by sox with the
// same samples, and flipbook-run's --wav option writing it safely.
#include "sound/SoundFixtures.h"

#include <flipbook/platform/host/Wav.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace SoundFixtures;

TEST(CapturedWav, SoxReadsBackTheSamplesWithinA16BitStep) {
    if (!HaveSox()) GTEST_SKIP() << "sox is not installed (scripts/deps.sh installs it)";
    TFolder Folder;
    std::vector<float> Samples;
    // 4800 frames of two samples each, 0.1 s at 48000 Hz: the first channel stays within range,
    // the second goes beyond it in both directions.
    for (int I = 0; I < 4800; ++I) {
        Samples.push_back(std::sin(static_cast<float>(I) * 0.01f) * 0.9f);
        Samples.push_back(I % 2 == 0 ? 1.5f : -1.5f); // clipped to full scale
    }
    std::string Error;
    // The length is given in frames, so 4800 stands for the 9600 floats in Samples.
    ASSERT_TRUE(Host::SaveWav(Folder / "out.wav", Samples.data(), 4800, 2, 48000, &Error)) << Error;
    const TSoxSound Sox = SoxDecode(Folder / "out.wav");
    ASSERT_EQ(Sox.Rate, 48000);
    ASSERT_EQ(Sox.Channels, 2);
    ASSERT_EQ(Sox.Samples.size(), Samples.size());
    // Expects 1.5 to come back as 1.0. The margin of two 16-bit steps leaves room for rounding and
    // for full scale, which 16 bits hold as at most 32767 / 32768.
    for (size_t I = 0; I < Samples.size(); ++I)
        ASSERT_NEAR(Sox.Samples[I], std::clamp(Samples[I], -1.0f, 1.0f), 2.0 / 32768) << I;
}

TEST(CapturedWav, TheRunnerWritesTheMixOrSaysWhyNot) {
    TFolder Folder;
    const std::string Runner = BinaryDir() + "/flipbook-run --ticks 5 --wav ";
    ASSERT_EQ(Shell(Runner + "'" + (Folder / "run.wav") + "' >/dev/null"), 0);
    const std::vector<uint8_t> Bytes = ReadBytes(Folder / "run.wav");
    // A plain PCM WAV header takes 44 bytes.
    ASSERT_GE(Bytes.size(), 44u);
    EXPECT_EQ(std::string(Bytes.begin(), Bytes.begin() + 4), "RIFF");
    // The folder does not exist, so the runner has to report failure through its exit status.
    EXPECT_NE(Shell(Runner + "'" + (Folder / "missing/run.wav") + "' >/dev/null"), 0);
    EXPECT_TRUE(ReadBytes(Folder / "missing/run.wav").empty());
}

} // namespace
