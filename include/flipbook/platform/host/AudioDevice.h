// Where the mixer's output goes. A device either plays (the mixer renders on the device's audio
// thread) or is silent: no device could be opened, the one in use failed, or the headless backend
// is in use. A silent device still renders on the main thread as the clock advances, so sounds
// end, and their events come, at the same times as when they are heard.
//
//     Host::TAudioDevice& Device = Host::AudioDevice();  // sdl with the sdl backend, else headless
//     Device.Open(&Mixer);                               // never raises
//     if (Device.State() != Host::TAudioState::Playing) puts(Device.Status().c_str());
//     ...                                                // the message loop calls PumpAudio
//     Device.Close();
//
// One mixer at a time per device. Streamed music is fed by the Feeder callback: while a device
// plays, on a thread of its own, or from every Pump where there are no threads (a web page);
// while it is silent, on the main thread before every rendered piece.
#pragma once

#include <flipbook/platform/host/AudioMixer.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Host {

enum class TAudioState : uint8_t { Closed, Playing, Silent };

class TAudioDevice {
public:
    TAudioDevice();
    virtual ~TAudioDevice();
    TAudioDevice(const TAudioDevice&) = delete;
    TAudioDevice& operator=(const TAudioDevice&) = delete;
    virtual const char* Name() const = 0;

    // Starts output of Mixer (not owned); a device that cannot start goes silent, with the
    // reason in Status. False when another mixer has the device (nothing changes then).
    bool Open(TAudioMixer* Mixer);
    // Stops output; afterwards nothing renders the mixer any more.
    void Close();
    TAudioMixer* Mixer() const { return FMixer; }
    TAudioState State() const { return FState; }
    const std::string& Status() const { return FStatus; }

    // Set before Open; the owner of the streamed music fills its streams here.
    void SetFeeder(std::function<void()> Feeder) { FFeeder = std::move(Feeder); }

    // Main thread, from the message loop: notices a device that failed (it goes silent), feeds
    // the music while playing without a feeding thread, renders what is due when silent (at most
    // the last MaxCatchUpMs of a longer pause; a clock that went back renders nothing), then
    // calls OnPump. Never raises.
    static constexpr uint32_t MaxCatchUpMs = 60000;
    void Pump();
    std::function<void()> OnPump;

protected:
    // Starts the device's own output of Mixer(); false (with the reason) when it cannot.
    virtual bool StartOutput(std::string& Status) = 0;
    virtual void StopOutput() = 0;
    // Whether the output that started has failed since (with the reason).
    virtual bool OutputFailed(std::string&) { return false; }
    // Each piece rendered on the main thread while silent.
    virtual void Rendered(const float*, size_t) {}
    // Whether the feeder runs on a thread of its own while the device plays (where the
    // platform has threads), or from Pump.
    virtual bool FeedsOnThread() const;

private:
    void GoSilent(const std::string& Status);
    void RenderDue();
    void StartFeeding();
    void StopFeeding();

    TAudioMixer* FMixer = nullptr;
    TAudioState FState = TAudioState::Closed;
    std::string FStatus = "closed";
    std::function<void()> FFeeder;
    std::thread FFeedThread;
    std::atomic<bool> FFeeding{false};
    uint32_t FLastMs = 0;
    uint64_t FDueRemainder = 0; // frames * 1000 not yet rendered
    std::vector<float> FBuffer;
};

// A device that never plays: the mixer renders by the clock, nothing is heard; Status gives the
// reason it was made with.
class TSilentAudio : public TAudioDevice {
public:
    explicit TSilentAudio(std::string Reason) : FReason(std::move(Reason)) {}
    ~TSilentAudio() override { Close(); }
    const char* Name() const override { return "silent"; }

protected:
    bool StartOutput(std::string& Status) override {
        Status = FReason;
        return false;
    }
    void StopOutput() override {}

private:
    std::string FReason;
};

// The device in use: the installed one, else SDL's while the sdl backend is in use, else the
// headless one.
TAudioDevice& AudioDevice();
// Installs a device (not owned; nullptr goes back to the choice above); returns the previous.
TAudioDevice* InstallAudioDevice(TAudioDevice* Device);
// Pumps every open device; the message loop calls it whenever it looks for messages.
void PumpAudio();

} // namespace Host
