// The sound player on a form: its sounds stored in the form resource and read back unchanged,
// playing through the headless device exactly when the clock says, events through the message
// loop, streamed music, and a program without an audio device that runs on silently.
#include "common/HeadlessApp.h"
#include "sound/SoundFixtures.h"

#include <flipbook/platform/host/HeadlessAudio.h>
#include <flipbook/platform/backends/sdlcommon/SdlAudio.h>
#include <flipbook/platform/host/AudioDevice.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/sound/SoundPlayer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace SoundFixtures;
using Sound::TSoundItem;
using Sound::TSoundPlayer;

TSoundItem* AddSound(TSoundPlayer* Player, const std::string& Name, const std::string& File) {
    auto* Item = static_cast<TSoundItem*>(Player->Items()->Add());
    Item->SetName(Name);
    Item->LoadFromFile(File);
    return Item;
}

TEST(SoundPlayerForm, StoredSoundsAreReadAndWrittenBackTheSame) {
    TFolder Folder;
    ASSERT_TRUE(Synthesise("click", Folder / "click.wav", "--seconds 0.05 --rate 22050"));
    ASSERT_TRUE(Synthesise("music", Folder / "theme.ogg", "--seconds 0.5 --channels 2"));
    auto Source = std::make_unique<Vcl::TForm>(nullptr);
    Source->SetName("Root");
    auto* Player = new TSoundPlayer(Source.get());
    Player->SetName("SoundPlayer1");
    Player->SetMasterVolume(0.8);
    AddSound(Player, "click", Folder / "click.wav")->SetPan(-0.5);
    TSoundItem* Theme = AddSound(Player, "theme", Folder / "theme.ogg");
    Theme->SetVolume(0.25);
    Theme->SetLoop(true);
    const std::string Text = Vcl::WriteComponentText(Source.get());
    EXPECT_NE(Text.find("object SoundPlayer1: TSoundPlayer"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Data = {"), std::string::npos);

    HeadlessApp::TScope App;
    auto Root = std::make_unique<Vcl::TForm>(nullptr);
    Vcl::ReadComponentText(Text, Root.get());
    auto* Read = dynamic_cast<TSoundPlayer*>(Root->FindComponent("SoundPlayer1"));
    ASSERT_NE(Read, nullptr);
    EXPECT_TRUE(Read->Initialized()); // AutoInitialize
    EXPECT_EQ(Read->MasterVolume(), 0.8);
    ASSERT_EQ(Read->Items()->Count(), 2);
    for (int32_t I = 0; I < 2; ++I) {
        TSoundItem* Original = Player->Items()->Items(I);
        TSoundItem* Copy = Read->Items()->Find(Original->Name());
        EXPECT_EQ(Copy->Data(), Original->Data());
        EXPECT_EQ(Copy->Volume(), Original->Volume());
        EXPECT_EQ(Copy->Pan(), Original->Pan());
        EXPECT_EQ(Copy->Loop(), Original->Loop());
        ASSERT_NE(Copy->Clip(), nullptr);
        EXPECT_EQ(Copy->Clip()->Samples, Original->Clip()->Samples);
    }
    EXPECT_EQ(Vcl::WriteComponentText(Root.get()), Text);
}

// A form whose stored sound is damaged does not load; the error names the sound.
TEST(SoundPlayerForm, ADamagedStoredSoundGivesAClearError) {
    const std::string Text = "object Root: TForm\n"
                             "  object SoundPlayer1: TSoundPlayer\n"
                             "    Items = <\n"
                             "      item\n"
                             "        Name = 'boom'\n"
                             "        Data = {52494646FFFF0000574156456A756E6B}\n"
                             "      end>\n"
                             "  end\n"
                             "end\n";
    HeadlessApp::TScope App;
    auto Root = std::make_unique<Vcl::TForm>(nullptr);
    try {
        Vcl::ReadComponentText(Text, Root.get());
        FAIL() << "no error";
    } catch (const Vcl::Exception& E) {
        EXPECT_NE(E.Message().find("sound 'boom': "), std::string::npos) << E.Message();
    }
}

// A player on the headless device with a manual clock, and what it reported.
class SoundPlayerRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Synthesise("tone", Folder / "long.wav", "--seconds 0.1"));
        ASSERT_TRUE(Synthesise("tone", Folder / "short.wav", "--seconds 0.02 --hz 880"));
        Player = std::make_unique<TSoundPlayer>(nullptr);
        AddSound(Player.get(), "long", Folder / "long.wav");
        AddSound(Player.get(), "short", Folder / "short.wav");
        Player->SetOnSoundEnd(
            [this](Vcl::TObject*, Host::TVoiceId Voice, Sound::TSoundEndReason R) {
                Ends.emplace_back(Voice, R);
                EXPECT_EQ(std::this_thread::get_id(), MainThread);
            });
        Player->SetOnMusicEnd([this](Vcl::TObject*) { ++MusicEnds; });
        Player->Initialize();
        Host::HeadlessAudio().StartCapture();
    }
    void TearDown() override { Player.reset(); }

    // The clock moves on by Ms, a millisecond at a time, the loop running after each.
    void Advance(uint32_t Ms) {
        for (uint32_t I = 0; I < Ms; ++I) {
            App.Clock().Advance(1);
            App.Run();
        }
    }
    const std::vector<float>& Captured() const { return Host::HeadlessAudio().Captured(); }

    TFolder Folder;
    HeadlessApp::TScope App{5000};
    std::unique_ptr<TSoundPlayer> Player;
    std::vector<std::pair<Host::TVoiceId, Sound::TSoundEndReason>> Ends;
    int MusicEnds = 0;
    std::thread::id MainThread = std::this_thread::get_id();
};

TEST_F(SoundPlayerRun, PlaysAtTheClocksTimeAndReportsEndsInOrder) {
    EXPECT_EQ(Player->State(), Host::TAudioState::Silent);
    Advance(20);
    const Host::TVoiceId Long = Player->Play("long");
    const Host::TVoiceId Short = Player->Play("short");
    const Host::TVoiceId Stopped = Player->Play("long");
    EXPECT_TRUE(Player->IsPlaying(Long));
    Advance(10);
    Player->Stop(Stopped);
    Advance(200);
    const std::vector<std::pair<Host::TVoiceId, Sound::TSoundEndReason>> Expected = {
        {Stopped, Sound::erStopped}, {Short, Sound::erFinished}, {Long, Sound::erFinished}};
    EXPECT_EQ(Ends, Expected);
    EXPECT_FALSE(Player->IsPlaying(Long));

    // The first sound is heard from 20 ms on; the short one ends 20 ms later, the long one
    // 100 ms later (each 48 frames a millisecond).
    const std::vector<float>& Out = Captured();
    ASSERT_EQ(Out.size(), 230u * 48 * 2);
    auto Loud = [&](size_t From, size_t To) {
        float Peak = 0;
        for (size_t F = From; F < To; ++F)
            Peak = std::max(Peak, std::fabs(Out[F * 2]));
        return Peak;
    };
    EXPECT_EQ(Loud(0, 20 * 48), 0);
    EXPECT_GT(Loud(20 * 48, 21 * 48), 0.1f);
    EXPECT_GT(Loud(119 * 48, 120 * 48), 0.01f);
    EXPECT_EQ(Loud(120 * 48, 230 * 48), 0);
}

TEST_F(SoundPlayerRun, VolumesPanAndMasterScaleTheOutput) {
    Player->SetMasterVolume(0.5);
    Advance(1);
    const Host::TVoiceId Voice = Player->Play("long");
    Player->SetVoiceVolume(Voice, 0.5);
    Player->SetVoicePan(Voice, 1); // right only
    Advance(50);
    const std::vector<float>& Out = Captured();
    float Left = 0, Right = 0;
    for (size_t F = 0; F < Out.size() / 2; ++F) {
        Left = std::max(Left, std::fabs(Out[F * 2]));
        Right = std::max(Right, std::fabs(Out[F * 2 + 1]));
    }
    EXPECT_EQ(Left, 0);
    EXPECT_NEAR(Right, 0.5f * 0.5f * 0.5f, 0.01f); // the tone's own level is 0.5
}

TEST_F(SoundPlayerRun, MusicIsStreamedLoopedAndFadedOut) {
    ASSERT_TRUE(Synthesise("music", Folder / "theme.ogg", "--seconds 0.4 --channels 2"));
    Player->PlayMusic(Folder / "theme.ogg", {.Loop = true});
    EXPECT_TRUE(Player->MusicPlaying());
    Advance(1000); // two and a half times round
    EXPECT_TRUE(Player->MusicPlaying());
    Player->StopMusic(100);
    Advance(150);
    EXPECT_FALSE(Player->MusicPlaying());
    EXPECT_EQ(MusicEnds, 1);
    EXPECT_EQ(Player->MusicError(), "");

    // Heard without a gap through the loops, silent once faded out.
    const std::vector<float>& Out = Captured();
    size_t LongestQuiet = 0, Quiet = 0;
    for (size_t F = 0; F < 1000 * 48; ++F) {
        Quiet = std::fabs(Out[F * 2]) < 1e-4f ? Quiet + 1 : 0;
        LongestQuiet = std::max(LongestQuiet, Quiet);
    }
    EXPECT_LT(LongestQuiet, 48u * 5) << "a gap in the music";
    for (size_t F = 1101 * 48; F < Out.size() / 2; ++F)
        ASSERT_EQ(Out[F * 2], 0) << F;
}

// Music that ends on its own while new music is started before its end event reaches the
// program: the end is that of the old music, not the new; the new plays on and stops when told.
TEST_F(SoundPlayerRun, TheEndOfReplacedMusicIsNotTheEndOfTheNew) {
    ASSERT_TRUE(Synthesise("music", Folder / "first.wav", "--seconds 0.05"));
    ASSERT_TRUE(Synthesise("music", Folder / "second.wav", "--seconds 0.2"));
    Player->PlayMusic(Folder / "first.wav", {.Loop = false});
    // The audio side runs (the mixer renders and its events are taken) without the message
    // loop, so the end event waits in the queue.
    for (int Ms = 0; Ms < 500 && Player->MusicPlaying(); ++Ms) {
        App.Clock().Advance(1);
        Host::PumpAudio();
    }
    ASSERT_FALSE(Player->MusicPlaying()) << "the first music did not end";
    EXPECT_EQ(MusicEnds, 0);
    Player->PlayMusic(Folder / "second.wav", {.Loop = true});
    Advance(20);
    EXPECT_EQ(MusicEnds, 0) << "the first music's end was taken for the second's";
    EXPECT_TRUE(Player->MusicPlaying());
    Player->StopMusic();
    Advance(20);
    EXPECT_FALSE(Player->MusicPlaying());
    EXPECT_EQ(MusicEnds, 1);
    const std::vector<float>& Out = Captured();
    ASSERT_GT(Out.size(), 10u * 48 * 2);
    for (size_t F = Out.size() / 2 - 10 * 48; F < Out.size() / 2; ++F)
        ASSERT_EQ(Out[F * 2], 0) << "still playing at frame " << F;
}

// Loop points: the first pass plays up to the loop's end, every repeat only the loop. The tune
// plays A4, C5, E5, C5 for 0.1 s each; looping 0.2 to 0.3 s repeats the E5.
TEST_F(SoundPlayerRun, MusicRepeatsBetweenItsLoopPoints) {
    ASSERT_TRUE(Synthesise("music", Folder / "tune.wav", "--seconds 0.4"));
    Player->PlayMusic(Folder / "tune.wav", {.Loop = true, .LoopStart = 0.2, .LoopEnd = 0.3});
    Advance(900);
    const std::vector<float>& Out = Captured();
    auto Pitch = [&](size_t FromMs, size_t ToMs) {
        size_t Crossings = 0;
        for (size_t F = FromMs * 48 + 1; F < ToMs * 48; ++F)
            if ((Out[F * 2 - 2] < 0) != (Out[F * 2] < 0)) ++Crossings;
        return static_cast<double>(Crossings) / 2 / (static_cast<double>(ToMs - FromMs) / 1000);
    };
    EXPECT_NEAR(Pitch(10, 90), 440, 440 * 0.03);
    EXPECT_NEAR(Pitch(110, 190), 523.25, 523.25 * 0.03);
    EXPECT_NEAR(Pitch(300, 900), 659.25, 659.25 * 0.03);
    EXPECT_TRUE(Player->MusicPlaying());
}

// A sound replaced or deleted while it plays stops at once; its samples stay until the audio
// side has let go of them.
TEST_F(SoundPlayerRun, ReplacingOrDeletingAPlayingSoundStopsItsVoices) {
    Advance(1);
    const Host::TVoiceId First = Player->Play("long");
    const Host::TVoiceId Second = Player->Play("short");
    Advance(5);
    Player->Items()->Find("long")->LoadFromFile(Folder / "short.wav");
    delete Player->Items()->Find("short");
    Advance(2);
    const std::vector<std::pair<Host::TVoiceId, Sound::TSoundEndReason>> Expected = {
        {First, Sound::erStopped}, {Second, Sound::erStopped}};
    EXPECT_EQ(Ends, Expected);
    const std::vector<float>& Out = Captured();
    for (size_t F = 7 * 48; F < Out.size() / 2; ++F)
        ASSERT_EQ(Out[F * 2], 0) << F;
    EXPECT_NE(Player->Play("long"), 0u);
}

// A second player finds the device taken: it runs silently, and its sounds still end on time.
TEST_F(SoundPlayerRun, ASecondPlayerRunsSilentlyBesideTheFirst) {
    TSoundPlayer Second(nullptr);
    AddSound(&Second, "short", Folder / "short.wav");
    int SecondEnds = 0;
    Second.SetOnSoundEnd(
        [&](Vcl::TObject*, Host::TVoiceId, Sound::TSoundEndReason) { ++SecondEnds; });
    Second.Initialize();
    EXPECT_EQ(Second.State(), Host::TAudioState::Silent);
    EXPECT_EQ(Second.Status(), "the headless audio device is in use by another player");
    Second.Play("short");
    Advance(19);
    EXPECT_EQ(SecondEnds, 0);
    Advance(2);
    EXPECT_EQ(SecondEnds, 1);
    EXPECT_TRUE(Ends.empty());
}

TEST_F(SoundPlayerRun, FinalizeStopsEverythingAndPlayThenDoesNothing) {
    int Finalized = 0;
    Player->SetOnFinalize([&](Vcl::TObject*) { ++Finalized; });
    Player->Play("long");
    Player->Finalize();
    EXPECT_EQ(Finalized, 1);
    EXPECT_EQ(Player->State(), Host::TAudioState::Closed);
    EXPECT_EQ(Player->Play("long"), 0u);
    Player->Finalize();
    EXPECT_EQ(Finalized, 1);
}

// A player deleted on its own says that it finalises; destroyed with its form, it calls none of
// the form's handlers, whose class is gone by then.
TEST_F(SoundPlayerRun, TellsItsEndsUnlessItsFormIsGoing) {
    int Finalized = 0;
    Player->SetOnFinalize([&](Vcl::TObject*) { ++Finalized; });
    Player->Play("long");
    Player.reset();
    EXPECT_EQ(Finalized, 1);

    auto* Game = new Vcl::TForm(nullptr);
    auto* Sounds = new TSoundPlayer(Game);
    AddSound(Sounds, "long", Folder / "long.wav");
    int Heard = 0;
    Sounds->SetOnFinalize([&](Vcl::TObject*) { ++Heard; });
    Sounds->SetOnSoundEnd([&](Vcl::TObject*, Host::TVoiceId, Sound::TSoundEndReason) { ++Heard; });
    Sounds->Initialize();
    ASSERT_NE(Sounds->Play("long"), 0u);
    delete Game;
    EXPECT_EQ(Heard, 0);
}

// No audio device at all: the player initialises, says why it is silent, and the program's
// sounds still end (and report it) on time.
TEST(SoundPlayerWithoutDevice, RunsSilentlyWithAReadableStatus) {
    const char* Old = std::getenv("SDL_AUDIODRIVER");
    const std::string Saved = Old != nullptr ? Old : "";
    setenv("SDL_AUDIODRIVER", "none", 1);
    Host::InstallAudioDevice(&Host::SdlAudio());
    {
        HeadlessApp::TScope App;
        TFolder Folder;
        ASSERT_TRUE(Synthesise("click", Folder / "click.wav", "--seconds 0.05"));
        TSoundPlayer Player(nullptr);
        AddSound(&Player, "click", Folder / "click.wav");
        int Ends = 0;
        Player.SetOnSoundEnd(
            [&](Vcl::TObject*, Host::TVoiceId, Sound::TSoundEndReason) { ++Ends; });
        EXPECT_NO_THROW(Player.Initialize());
        EXPECT_TRUE(Player.Initialized());
        EXPECT_EQ(Player.State(), Host::TAudioState::Silent);
        EXPECT_EQ(Player.Status().rfind("no audio device: ", 0), 0u) << Player.Status();
        EXPECT_NE(Player.Play("click"), 0u);
        App.Clock().Advance(49);
        App.Run();
        App.Run();
        EXPECT_EQ(Ends, 0);
        App.Clock().Advance(1);
        App.Run();
        App.Run();
        EXPECT_EQ(Ends, 1);
    }
    Host::InstallAudioDevice(nullptr);
    if (Saved.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", Saved.c_str(), 1);
}

// A device that plays as a sound card does: the mixer renders when the card asks for samples
// (here when the test says), apart from Pump, which feeds the music and hands the events over.
class TCardDevice : public Host::TAudioDevice {
public:
    ~TCardDevice() override { Close(); }
    const char* Name() const override { return "card"; }
    void RenderNow(size_t Frames) {
        Buffer.assign(Frames * 2, 0);
        Mixer()->Render(Buffer.data(), Frames);
    }
    std::vector<float> Buffer;

protected:
    bool StartOutput(std::string& Status) override {
        Status = "playing";
        return true;
    }
    void StopOutput() override {}
    bool FeedsOnThread() const override { return false; }
};

// The card plays the old music to its end, then the program starts new music before the end
// is handed over: the new music plays on, no end is reported for it, and StopMusic stops it.
TEST(SoundPlayerOnACard, MusicStartedBeforeTheOldOnesEndIsHandedOverPlaysOn) {
    TCardDevice Card;
    Host::InstallAudioDevice(&Card);
    {
        HeadlessApp::TScope App;
        TFolder Folder;
        ASSERT_TRUE(Synthesise("music", Folder / "first.wav", "--seconds 0.05"));
        ASSERT_TRUE(Synthesise("music", Folder / "second.wav", "--seconds 0.2"));
        TSoundPlayer Player(nullptr);
        int MusicEnds = 0;
        Player.SetOnMusicEnd([&](Vcl::TObject*) { ++MusicEnds; });
        Player.Initialize();
        ASSERT_EQ(Player.State(), Host::TAudioState::Playing);
        Player.PlayMusic(Folder / "first.wav", {.Loop = false});
        Card.RenderNow(48 * 100); // the first music and its end
        Player.PlayMusic(Folder / "second.wav", {.Loop = true});
        App.Run();
        EXPECT_EQ(MusicEnds, 0);
        EXPECT_TRUE(Player.MusicPlaying());
        Card.RenderNow(48 * 10);
        EXPECT_GT(*std::max_element(Card.Buffer.begin(), Card.Buffer.end()), 0.01f);
        Player.StopMusic();
        Card.RenderNow(48 * 10);
        App.Run();
        EXPECT_FALSE(Player.MusicPlaying());
        EXPECT_EQ(MusicEnds, 1);
        EXPECT_EQ(*std::max_element(Card.Buffer.begin(), Card.Buffer.end()), 0);
    }
    Host::InstallAudioDevice(nullptr);
}

} // namespace
