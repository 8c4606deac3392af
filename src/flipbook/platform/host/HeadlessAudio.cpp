/*
 * Appends rendered samples to a buffer while capturing is on and writes that buffer as a WAV file
 * on request.
 */
#include <flipbook/platform/host/HeadlessAudio.h>

#include <flipbook/platform/host/Wav.h>

namespace Host {

void THeadlessAudio::StartCapture() {
    FCaptured.clear();
    // Room for ten seconds, 960,000 floats at 48 kHz stereo, so that shorter captures need no
    // reallocation.
    FCaptured.reserve(static_cast<size_t>(AudioRate) * AudioChannels * 10);
    FCapturing = true;
}

bool THeadlessAudio::SaveWav(const std::string& FileName, std::string* Error) const {
    return Host::SaveWav(FileName, FCaptured.data(), FCaptured.size() / AudioChannels,
                         AudioChannels, AudioRate, Error);
}

void THeadlessAudio::Rendered(const float* Samples, size_t Frames) {
    if (FCapturing) FCaptured.insert(FCaptured.end(), Samples, Samples + Frames * AudioChannels);
}

THeadlessAudio& HeadlessAudio() {
    static THeadlessAudio Device;
    return Device;
}

} // namespace Host
