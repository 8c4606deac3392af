// The audio device without sound: the mixer renders on the main thread as the (usually manual)
// clock advances, so a test or the runner knows exactly what would have been heard and when.
// Capturing keeps that output.
//
//     Host::HeadlessAudio().StartCapture();
//     ...                                         // run the program; the clock moves on
//     Host::HeadlessAudio().SaveWav("out.wav");   // 16-bit stereo at 48 kHz
#pragma once

#include <flipbook/platform/host/AudioDevice.h>

#include <string>
#include <vector>

namespace Host {

class THeadlessAudio : public TSilentAudio {
public:
    THeadlessAudio() : TSilentAudio("headless: nothing is heard") {}
    ~THeadlessAudio() override { Close(); }
    const char* Name() const override { return "headless"; }

    // Keeps everything rendered from now on (what was kept before is dropped).
    void StartCapture();
    void StopCapture() { FCapturing = false; }
    // Interleaved stereo float frames at AudioRate.
    const std::vector<float>& Captured() const { return FCaptured; }
    // What was kept, as a 16-bit WAV file written safely (see SafeFile.h).
    bool SaveWav(const std::string& FileName, std::string* Error = nullptr) const;

protected:
    void Rendered(const float* Samples, size_t Frames) override;

private:
    bool FCapturing = false;
    std::vector<float> FCaptured;
};

THeadlessAudio& HeadlessAudio();

} // namespace Host
