#include <flipbook/platform/host/AudioDevice.h>

#include <flipbook/platform/host/Backend.h>
#include <flipbook/platform/host/Clock.h>
#include <flipbook/platform/host/HeadlessAudio.h>

#include <algorithm>
#include <chrono>

namespace Host {

namespace {

constexpr size_t PieceFrames = 512;
constexpr auto FeedInterval = std::chrono::milliseconds(5);

TAudioDevice* Installed = nullptr;
std::vector<TAudioDevice*>& OpenDevices() {
    static std::vector<TAudioDevice*> Devices;
    return Devices;
}

} // namespace

TAudioDevice::TAudioDevice() : FBuffer(PieceFrames * AudioChannels) {}

// A derived device closes in its own destructor, while its StopOutput can still be reached.
TAudioDevice::~TAudioDevice() = default;

bool TAudioDevice::Open(TAudioMixer* Mixer) {
    if (Mixer == nullptr || (FMixer != nullptr && FMixer != Mixer)) return false;
    if (FMixer == Mixer) return true;
    FMixer = Mixer;
    OpenDevices().push_back(this);
    std::string Status;
    if (StartOutput(Status)) {
        FState = TAudioState::Playing;
        FStatus = Status;
        StartFeeding();
    } else {
        GoSilent(Status);
    }
    return true;
}

void TAudioDevice::Close() {
    if (FMixer == nullptr) return;
    if (FState == TAudioState::Playing) {
        StopFeeding();
        StopOutput();
    }
    auto& Devices = OpenDevices();
    Devices.erase(std::remove(Devices.begin(), Devices.end(), this), Devices.end());
    FMixer = nullptr;
    FState = TAudioState::Closed;
    FStatus = "closed";
}

void TAudioDevice::GoSilent(const std::string& Status) {
    FState = TAudioState::Silent;
    FStatus = Status;
    FLastMs = Milliseconds();
    FDueRemainder = 0;
}

bool TAudioDevice::FeedsOnThread() const {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

void TAudioDevice::StartFeeding() {
    if (!FFeeder) return;
    FFeeding = true;
    if (!FeedsOnThread()) return;
    FFeedThread = std::thread([this] {
        while (FFeeding.load(std::memory_order_acquire)) {
            FFeeder();
            std::this_thread::sleep_for(FeedInterval);
        }
    });
}

void TAudioDevice::StopFeeding() {
    FFeeding = false;
    if (FFeedThread.joinable()) FFeedThread.join();
}

// The frames the clock says are due since the last look, in pieces, the music fed before each.
void TAudioDevice::RenderDue() {
    const uint32_t Now = Milliseconds();
    uint32_t Elapsed = Now - FLastMs; // wraps with the clock
    FLastMs = Now;
    if (Elapsed >= 0x80000000u) return; // the clock went back
    Elapsed = std::min(Elapsed, MaxCatchUpMs);
    FDueRemainder += static_cast<uint64_t>(Elapsed) * AudioRate;
    uint64_t Due = FDueRemainder / 1000;
    FDueRemainder %= 1000;
    while (Due > 0) {
        const size_t Frames = static_cast<size_t>(std::min<uint64_t>(Due, PieceFrames));
        if (FFeeder) FFeeder();
        FMixer->Render(FBuffer.data(), Frames);
        Rendered(FBuffer.data(), Frames);
        Due -= Frames;
    }
}

void TAudioDevice::Pump() {
    if (FMixer == nullptr) return;
    std::string Reason;
    if (FState == TAudioState::Playing && OutputFailed(Reason)) {
        StopFeeding();
        StopOutput();
        GoSilent(Reason);
    }
    // The music is fed its ring's worth ahead, which covers far more than a frame's pause.
    if (FState == TAudioState::Playing && FFeeding && !FeedsOnThread()) FFeeder();
    if (FState == TAudioState::Silent) RenderDue();
    if (OnPump) OnPump();
}

TAudioDevice& AudioDevice() {
    if (Installed != nullptr) return *Installed;
    if (TAudioDevice* Device = Backend().Audio()) return *Device;
    return HeadlessAudio();
}

TAudioDevice* InstallAudioDevice(TAudioDevice* Device) {
    TAudioDevice* Previous = Installed;
    Installed = Device;
    return Previous;
}

void PumpAudio() {
    // By index, since an OnPump may close a device; one moved by that waits for the next look.
    auto& Devices = OpenDevices();
    for (size_t I = 0; I < Devices.size(); ++I)
        Devices[I]->Pump();
}

} // namespace Host
