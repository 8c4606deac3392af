// The audio device through SDL's audio subsystem: 48 kHz stereo float, 512-frame buffers (about
// 11 ms, so that a sound starts within about 25 ms of Play). SDL converts to
// whatever the hardware takes. No device, or a device that stops (unplugged, driver failure),
// leaves the program running silently with the reason in Status; the audio libraries' own
// messages about a missing device are kept off the terminal then, and one line says instead that
// the program runs silently and why.
#pragma once

#include <flipbook/platform/host/AudioDevice.h>

#include <cstdint>

namespace Host {

class TSdlAudio : public TAudioDevice {
public:
    ~TSdlAudio() override { Close(); }
    const char* Name() const override { return "sdl"; }

    static constexpr uint16_t BufferFrames = 512;

protected:
    bool StartOutput(std::string& Status) override;
    void StopOutput() override;
    bool OutputFailed(std::string& Status) override;

private:
    bool OpenOutput(std::string& Status);
    static void Callback(void* Device, uint8_t* Stream, int Length);
    uint32_t FDevice = 0;
};

TSdlAudio& SdlAudio();

} // namespace Host
