// Audio devices: the headless one renders by the clock, a device that fails goes silent and
// keeps time, and SDL without a usable driver leaves the program silent with a readable status.
#include <flipbook/platform/host/AudioDevice.h>
#include <flipbook/platform/host/Clock.h>
#include <flipbook/platform/host/HeadlessAudio.h>
#include <flipbook/platform/backends/sdlcommon/SdlAudio.h>

#include <gtest/gtest.h>

#include <flipbook/platform/host/Warnings.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// Samples are interleaved stereo, so each frame takes two floats: 480 frames become 960 samples,
// which is 10 ms at the 48 frames per millisecond these tests count with.
Host::TAudioClip Constant(float Value, size_t Frames) {
    Host::TAudioClip Clip;
    Clip.Samples.assign(Frames * 2, Value);
    return Clip;
}

// The first frame of Samples (interleaved stereo) that is not silent, or -1.
int64_t FirstSound(const std::vector<float>& Samples) {
    for (size_t I = 0; I < Samples.size(); ++I)
        if (Samples[I] != 0) return static_cast<int64_t>(I / 2);
    return -1;
}

TEST(HeadlessAudio, RendersWhatTheClockSaysIsDue) {
    Host::TManualClockScope Clock(1000);
    Host::TAudioMixer Mixer;
    Host::THeadlessAudio& Device = Host::HeadlessAudio();
    ASSERT_TRUE(Device.Open(&Mixer));
    EXPECT_EQ(Device.State(), Host::TAudioState::Silent);
    Device.StartCapture();
    const Host::TAudioClip Clip = Constant(0.5f, 480); // 10 ms

    // Pumping before Play fixes where the clip starts. These 25 ms are rendered as silence first,
    // so the clip begins at frame 25 * 48 = 1200; without this Pump it would be mixed in from the
    // start of the capture.
    Clock.Clock().Advance(25);
    Device.Pump();
    Mixer.Play(&Clip, {});
    Clock.Clock().Advance(15);
    Device.Pump();
    Clock.Clock().Advance(10);
    Device.Pump();
    Device.Close();

    const std::vector<float>& Out = Device.Captured();
    // 25 + 15 + 10 ms were pumped, so 50 * 48 frames of two samples are due. The clip fills frames
    // 1200 to 1679, and frame 1680 is silent again.
    ASSERT_EQ(Out.size(), 50u * 48 * 2);
    EXPECT_EQ(FirstSound(Out), 25 * 48);
    EXPECT_EQ(Out[(25 * 48 + 479) * 2], 0.5f);
    EXPECT_EQ(Out[(25 * 48 + 480) * 2], 0.0f);
    Host::TAudioEvent Event;
    ASSERT_TRUE(Mixer.NextEvent(Event));
    EXPECT_EQ(Event.Kind, Host::TAudioEventKind::VoiceEnded);
}

// A clock that goes back renders nothing; a long pause renders only its last minute.
TEST(HeadlessAudio, ClockJumpsRenderABoundedAmount) {
    Host::TManualClockScope Clock(100000);
    Host::TAudioMixer Mixer;
    Host::THeadlessAudio& Device = Host::HeadlessAudio();
    ASSERT_TRUE(Device.Open(&Mixer));
    Device.StartCapture();
    // The backward jump also becomes the new reference time. If the device still measured from
    // 100000, the advance below would make far less than the full limit due, and the size check
    // would fail.
    Clock.Clock().Set(50000);
    Device.Pump();
    EXPECT_TRUE(Device.Captured().empty());
    Clock.Clock().Advance(Host::TAudioDevice::MaxCatchUpMs + 5000);
    Device.Pump();
    EXPECT_EQ(Device.Captured().size(), size_t{Host::TAudioDevice::MaxCatchUpMs} * 48 * 2);
    Device.Close();
}

// Plays without rendering anything itself until told that it has failed.
class TFailingDevice : public Host::TAudioDevice {
public:
    // Each class closes in its own destructor, because by the time the base destructor runs, calls
    // to the virtual methods no longer reach this class's overrides.
    ~TFailingDevice() override { Close(); }
    const char* Name() const override { return "failing"; }
    // Set by a test to simulate unplugging; the device learns of it through OutputFailed at the
    // next Pump.
    bool Failed = false;

protected:
    bool StartOutput(std::string& Status) override {
        Status = "playing";
        return true;
    }
    void StopOutput() override {}
    // Status is written even when the answer is false; the tests look at the failure text only
    // after setting Failed.
    bool OutputFailed(std::string& Status) override {
        Status = "audio device failed: unplugged";
        return Failed;
    }
};

TEST(AudioDeviceFailure, AFailedDeviceGoesSilentAndKeepsTime) {
    Host::TManualClockScope Clock(0);
    Host::TAudioMixer Mixer;
    TFailingDevice Device;
    int Pumps = 0;
    Device.OnPump = [&] { ++Pumps; };
    ASSERT_TRUE(Device.Open(&Mixer));
    EXPECT_EQ(Device.State(), Host::TAudioState::Playing);

    Device.Failed = true;
    // This one Pump both notices the failure and switches the state to Silent, and it still calls
    // OnPump exactly once.
    Device.Pump();
    EXPECT_EQ(Device.State(), Host::TAudioState::Silent);
    EXPECT_EQ(Device.Status(), "audio device failed: unplugged");
    EXPECT_EQ(Pumps, 1);

    const Host::TAudioClip Clip = Constant(0.5f, 480);
    const Host::TVoiceId Voice = Mixer.Play(&Clip, {});
    // The clip lasts 10 ms. After 9 ms 432 of its 480 frames are rendered and no event is due; one
    // more millisecond reaches the last frame, and the end is reported in that same Pump.
    Clock.Clock().Advance(9);
    Device.Pump();
    Host::TAudioEvent Event;
    EXPECT_FALSE(Mixer.NextEvent(Event));
    Clock.Clock().Advance(1);
    Device.Pump();
    ASSERT_TRUE(Mixer.NextEvent(Event));
    EXPECT_EQ(Event.Voice, Voice);
}

// A playing device, feeding on a thread of its own or, as where there are no threads, from Pump.
class TFeedingDevice : public TFailingDevice {
public:
    explicit TFeedingDevice(bool OnThread) : FOnThread(OnThread) {}
    // Closes while FeedsOnThread still resolves to this class. The base destructor then calls
    // Close a second time, so closing a closed device has to be harmless.
    ~TFeedingDevice() override { Close(); }

protected:
    bool FeedsOnThread() const override { return FOnThread; }

private:
    bool FOnThread;
};

// Counts the feeder's calls on the test's own thread.
struct TFeedCount {
    // Taken when the object is constructed, so it must be created on the thread that calls Pump.
    // The returned function holds a pointer to this object, which therefore has to outlive the
    // feeding.
    std::thread::id Main = std::this_thread::get_id();
    std::atomic<int> OnMain{0};
    std::function<void()> Feeder() {
        return [this] {
            if (std::this_thread::get_id() == Main) ++OnMain;
        };
    }
};

TEST(AudioDeviceFeeding, PumpFeedsWhilePlayingOnlyWithoutAFeedingThread) {
    struct TCase {
        bool OnThread;
        int FedOnMainByThreePumps;
    };
    for (const TCase Case : {TCase{false, 3}, TCase{true, 0}}) {
        SCOPED_TRACE(Case.OnThread ? "on a thread" : "from Pump");
        Host::TManualClockScope Clock(0);
        Host::TAudioMixer Mixer;
        TFeedingDevice Device(Case.OnThread);
        TFeedCount Fed;
        Device.SetFeeder(Fed.Feeder());
        ASSERT_TRUE(Device.Open(&Mixer));
        ASSERT_EQ(Device.State(), Host::TAudioState::Playing);
        // The clock stands still here, so the feeds counted come from the Pump calls themselves
        // and not from time passing.
        for (int I = 0; I < 3; ++I)
            Device.Pump();
        EXPECT_EQ(Fed.OnMain, Case.FedOnMainByThreePumps);

        // Failed, the device feeds before each piece it renders by the clock: 20 ms, 2 pieces.
        Device.Failed = true;
        Device.Pump();
        ASSERT_EQ(Device.State(), Host::TAudioState::Silent);
        // The baseline is taken after the Pump that noticed the failure, so it does not matter
        // whether that one fed. From here both cases must feed on the test's thread, even the one
        // that had a feeding thread.
        const int BeforeRendering = Fed.OnMain;
        Clock.Clock().Advance(20);
        Device.Pump();
        EXPECT_EQ(Fed.OnMain, BeforeRendering + 2);

        // Fed is declared after Device and is destroyed first, so the device is closed while the
        // counter its feeder points to still exists.
        Device.Close();
        Device.Pump();
        EXPECT_EQ(Fed.OnMain, BeforeRendering + 2);
    }
}

TEST(AudioDevice, OneMixerAtATime) {
    Host::TAudioMixer A, B;
    TFailingDevice Device;
    ASSERT_TRUE(Device.Open(&A));
    // The refused Open must leave the first mixer attached; only Close frees the device for
    // another.
    EXPECT_FALSE(Device.Open(&B));
    EXPECT_EQ(Device.Mixer(), &A);
    Device.Close();
    EXPECT_EQ(Device.State(), Host::TAudioState::Closed);
    EXPECT_TRUE(Device.Open(&B));
}

// SDL_AUDIODRIVER set for the scope (SDL reads it when its audio subsystem starts).
class TAudioDriverScope {
public:
    explicit TAudioDriverScope(const char* Driver) {
        // The old value is copied before setenv runs, since changing the variable can invalidate
        // the pointer getenv returned.
        if (const char* Old = std::getenv("SDL_AUDIODRIVER")) FOld = Old;
        setenv("SDL_AUDIODRIVER", Driver, 1);
    }
    ~TAudioDriverScope() {
        if (FOld.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", FOld.c_str(), 1);
    }

private:
    std::string FOld;
};

TEST(SdlAudio, WithoutADriverTheOutputIsSilentWithAReason) {
    TAudioDriverScope Driver("none");
    Host::TAudioMixer Mixer;
    Host::TSdlAudio& Device = Host::SdlAudio();
    // Open succeeds even without a driver: the lack of output shows in State and Status, not in
    // the result.
    ASSERT_TRUE(Device.Open(&Mixer));
    EXPECT_EQ(Device.State(), Host::TAudioState::Silent);
    // rfind with position 0 tests for a prefix; the rest of the text is left open and printed if
    // the check fails.
    EXPECT_EQ(Device.Status().rfind("no audio device: ", 0), 0u) << Device.Status();
    Device.Close();
}

// An environment variable set for the scope.
class TEnvironmentScope {
public:
    TEnvironmentScope(const char* Name, const char* Value) : FName(Name) {
        if (const char* Old = std::getenv(Name)) FOld = Old, FHadOne = true;
        setenv(Name, Value, 1);
    }
    ~TEnvironmentScope() {
        if (FHadOne)
            setenv(FName, FOld.c_str(), 1);
        else
            unsetenv(FName);
    }

private:
    const char* FName;
    std::string FOld;
    bool FHadOne = false;
};

// ALSA with a device that does not exist prints a dozen lines of its own, as it does on a
// machine without a sound card; the program prints one line instead, once.
TEST(SdlAudio, WithoutASoundCardOneLineSaysItRunsSilently) {
    TAudioDriverScope Driver("alsa");
    TEnvironmentScope Device("AUDIODEV", "flipbook-no-such-device");
    Host::ForgetWarnings();
    Host::TAudioMixer Mixer;
    Host::TSdlAudio& Audio = Host::SdlAudio();
    testing::internal::CaptureStderr();
    for (int Run = 0; Run < 2; ++Run) {
        ASSERT_TRUE(Audio.Open(&Mixer));
        EXPECT_EQ(Audio.State(), Host::TAudioState::Silent);
        Audio.Close();
    }
    const std::string Printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Printed.rfind("Sound: no audio device: ", 0), 0u) << Printed;
    const std::string Tail = "; the program runs silently\n";
    ASSERT_GE(Printed.size(), Tail.size());
    EXPECT_EQ(Printed.substr(Printed.size() - Tail.size()), Tail) << Printed;
    EXPECT_EQ(std::count(Printed.begin(), Printed.end(), '\n'), 1) << Printed;
    EXPECT_EQ(Printed.find("ALSA lib"), std::string::npos) << Printed;
}

TEST(SdlAudio, TheDummyDriverPlays) {
    TAudioDriverScope Driver("dummy");
    Host::ForgetWarnings();
    Host::TAudioMixer Mixer;
    Host::TSdlAudio& Device = Host::SdlAudio();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Device.Open(&Mixer));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a device that plays says nothing";
    EXPECT_EQ(Device.State(), Host::TAudioState::Playing);
    EXPECT_EQ(Device.Status(), "playing through dummy");
    Device.Close();
    EXPECT_EQ(Device.State(), Host::TAudioState::Closed);
}

} // namespace
