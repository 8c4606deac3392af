// A program with a sound player in a real window (Xvfb, the sdl backend) plays through SDL's disk
// audio driver: the file SDL writes must hold the tone that was played, starting when it was
// played, with its pitch and length.
#include "common/XvfbHarness.h"
#include "sound/SoundFixtures.h"

#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/sound/SoundPlayer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

using namespace XvfbHarness;
using Clock = std::chrono::steady_clock;

constexpr const char* ToneVariable = "FLIPBOOK_SOUND_TEST_TONE";
constexpr const char* TimesVariable = "FLIPBOOK_SOUND_TEST_TIMES";
constexpr int PlayAtMs = 300;
constexpr double ToneHz = 440;
constexpr double ToneSeconds = 0.2;

using SoundXvfbTest = TXvfbTest;

TEST_F(SoundXvfbTest, TheDiskDriversOutputHoldsTheToneWhenItWasPlayed) {
    SoundFixtures::TFolder Folder;
    const std::string Tone = Folder / "tone.wav";
    ASSERT_TRUE(SoundFixtures::Synthesise("tone", Tone, "--seconds 0.2 --hz 440 --volume 0.5"));
    const std::string Output = Folder / "output.raw";
    const std::string Times = Folder / "times.txt";
    pid_t Child = StartChildTest(Display(), "tests_sound", "SoundXvfbChild.DISABLED_PlaysATone",
                                 {{"SDL_AUDIODRIVER", "disk"},
                                  {"SDL_DISKAUDIOFILE", Output},
                                  {ToneVariable, Tone},
                                  {TimesVariable, Times}});
    ASSERT_EQ(WaitFor(Child, std::chrono::seconds(60)), 0) << "the sound program failed";

    double PlayedMs = 0;
    std::ifstream(Times) >> PlayedMs;
    ASSERT_GE(PlayedMs, PlayAtMs);
    // SDL writes the device's format: 32-bit float stereo at 48 kHz.
    const std::vector<uint8_t> Bytes = SoundFixtures::ReadBytes(Output);
    std::vector<float> Out(Bytes.size() / sizeof(float));
    std::memcpy(Out.data(), Bytes.data(), Out.size() * sizeof(float));
    const size_t Frames = Out.size() / 2;
    ASSERT_GT(Frames, static_cast<size_t>(48 * (PlayedMs + 250)));

    size_t Onset = 0, Last = 0, Crossings = 0;
    for (size_t F = 0; F < Frames; ++F) {
        if (std::fabs(Out[F * 2]) <= 0.01f) continue;
        if (Onset == 0) Onset = F;
        Last = F;
    }
    for (size_t F = Onset + 1; F <= Last; ++F)
        if ((Out[F * 2 - 2] < 0) != (Out[F * 2] < 0)) ++Crossings;
    const double OnsetMs = static_cast<double>(Onset) / 48;
    const double LengthSeconds = static_cast<double>(Last - Onset) / 48000;
    std::printf("played at %.1f ms, heard at %.1f ms, for %.3f s\n", PlayedMs, OnsetMs,
                LengthSeconds);
    // The driver paces its writes by the clock; a buffer (11 ms) and the loop's own step apart.
    EXPECT_NEAR(OnsetMs, PlayedMs, 40);
    EXPECT_NEAR(LengthSeconds, ToneSeconds, 0.005);
    EXPECT_NEAR(static_cast<double>(Crossings) / 2 / LengthSeconds, ToneHz, ToneHz * 0.02);
}

// The child's part: a form in a real window with a sound player, playing the tone once,
// PlayAtMs after the player started, while the message loop runs.
TEST(SoundXvfbChild, DISABLED_PlaysATone) {
    const char* ToneFile = std::getenv(ToneVariable);
    const char* TimesFile = std::getenv(TimesVariable);
    if (ToneFile == nullptr || TimesFile == nullptr)
        GTEST_SKIP() << "started by SoundXvfbTest only";

    TSdlChildApp App;
    ASSERT_TRUE(App.Opened()) << "cannot open a display: " << App.Error();
    {
        Vcl::TForm Form(nullptr);
        Form.SetBounds(10, 10, 200, 150);
        Form.Show();
        Sound::TSoundPlayer Player(&Form);
        auto* Item = static_cast<Sound::TSoundItem*>(Player.Items()->Add());
        Item->SetName("tone");
        Item->LoadFromFile(ToneFile);
        Player.Initialize();
        const auto Start = Clock::now();
        ASSERT_EQ(Player.State(), Host::TAudioState::Playing) << Player.Status();
        ASSERT_EQ(Player.Status(), "playing through disk");

        int Ends = 0;
        Player.SetOnSoundEnd(
            [&](Vcl::TObject*, Host::TVoiceId, Sound::TSoundEndReason) { ++Ends; });
        double PlayedMs = 0;
        for (;;) {
            Vcl::Application->ProcessMessages();
            const double Ms =
                std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
            if (PlayedMs == 0 && Ms >= PlayAtMs) {
                PlayedMs = Ms;
                Player.Play("tone");
            }
            if (Ms > PlayAtMs + 700) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(Ends, 1);
        Player.Finalize();
        std::ofstream(TimesFile) << PlayedMs << "\n";
    }
}

} // namespace
