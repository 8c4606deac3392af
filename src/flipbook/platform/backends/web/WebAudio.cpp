/*
 * Supplies mixed sound to a web page's audio output, which pulls it piece by piece. The page calls
 * FlipbookWebAudioChunk, which has the single TWebAudio render into FChunk and returns a pointer
 * to it. StartOutput sizes that buffer before it opens the output, and FOpen records whether there
 * is an output to close, to question or to render for.
 */
#include <flipbook/platform/backends/web/WebAudio.h>

#include <flipbook/platform/backends/web/WebPage.h>
#include <flipbook/platform/host/Warnings.h>

#include <algorithm>
#include <cstdlib>

#include <emscripten/emscripten.h>

namespace Host {

namespace {

// Takes a string the page allocated ("" for none).
std::string TakeReason(char* Text) {
    std::string Reason = Text != nullptr ? Text : "";
    // The text was copied above, so it can go; free accepts null.
    std::free(Text);
    return Reason;
}

} // namespace

bool TWebAudio::StartOutput(std::string& Status) {
    FChunk.assign(static_cast<size_t>(ChunkFrames) * AudioChannels, 0.0F);
    const std::string Refused =
        TakeReason(flipbook_audio_open(AudioRate, AudioChannels, ChunkFrames, Chunks));
    if (!Refused.empty()) {
        Status = "no audio device: " + Refused;
        WarnOnce("audio/silent", "Sound: " + Status + "; the program runs silently");
        return false;
    }
    FOpen = true;
    Status = std::string("playing through Web Audio's ") +
             (flipbook_audio_worklet() != 0 ? "AudioWorklet" : "ScriptProcessorNode");
    return true;
}

void TWebAudio::StopOutput() {
    if (!FOpen) return;
    flipbook_audio_close();
    FOpen = false;
}

bool TWebAudio::OutputFailed(std::string& Status) {
    if (!FOpen) return false;
    const std::string Reason = TakeReason(flipbook_audio_failure());
    if (Reason.empty()) return false;
    Status = "audio device failed: " + Reason;
    return true;
}

const float* TWebAudio::RenderChunk() {
    // The page may ask while nothing plays. It then gets zeros, not the previous piece again.
    if (FOpen && Mixer() != nullptr && State() == TAudioState::Playing)
        Mixer()->Render(FChunk.data(), ChunkFrames);
    else
        std::fill(FChunk.begin(), FChunk.end(), 0.0F);
    // The same buffer is filled at each call, so a piece has to be used before the next is asked
    // for.
    return FChunk.data();
}

TWebAudio& WebAudio() {
    static TWebAudio Device;
    return Device;
}

} // namespace Host

// The page's output asks for its next piece of sound.
extern "C" EMSCRIPTEN_KEEPALIVE const float* FlipbookWebAudioChunk() {
    return Host::WebAudio().RenderChunk();
}
