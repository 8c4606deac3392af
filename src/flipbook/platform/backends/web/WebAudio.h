// The audio device of a web page: the mixer plays through the page's Web Audio (WebAudio.js), in
// an AudioWorklet where the browser has one (a ScriptProcessorNode otherwise), which the browser
// starts at the person's first key or click. The page asks for the sound in pieces of
// ChunkFrames frames, Chunks of them ahead (about 64 ms), and the mixer renders each on the
// page's thread between the program's passes, as a page has no threads. A page without Web Audio,
// or whose output fails, leaves the program running silently, with the reason in Status.
#pragma once

#include <flipbook/platform/host/AudioDevice.h>

#include <cstdint>
#include <vector>

namespace Host {

class TWebAudio : public TAudioDevice {
public:
    static constexpr int32_t ChunkFrames = 1024;
    static constexpr int32_t Chunks = 3;

    ~TWebAudio() override { Close(); }
    const char* Name() const override { return "web"; }

    // The page's next piece: ChunkFrames interleaved frames (silence while nothing plays).
    const float* RenderChunk();

protected:
    bool StartOutput(std::string& Status) override;
    void StopOutput() override;
    bool OutputFailed(std::string& Status) override;

private:
    std::vector<float> FChunk;
    bool FOpen = false;
};

TWebAudio& WebAudio();

} // namespace Host
