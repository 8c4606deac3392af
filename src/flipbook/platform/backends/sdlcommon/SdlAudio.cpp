#include <flipbook/platform/backends/sdlcommon/SdlAudio.h>

#include <flipbook/platform/backends/sdlcommon/StderrCapture.h>
#include <flipbook/platform/host/Warnings.h>

#include <SDL.h>

namespace Host {

namespace {

// The one line a program without sound prints, instead of the audio libraries' own.
void SayItRunsSilently(const std::string& Status) {
    WarnOnce("audio/silent", "Sound: " + Status + "; the program runs silently");
}

} // namespace

void TSdlAudio::Callback(void* Device, uint8_t* Stream, int Length) {
    auto* Self = static_cast<TSdlAudio*>(Device);
    const size_t Frames = static_cast<size_t>(Length) / (sizeof(float) * AudioChannels);
    Self->Mixer()->Render(reinterpret_cast<float*>(Stream), Frames);
}

// What the audio libraries print while the device opens is held back; it is passed on when a
// device plays, and dropped for the one line above when the program goes silent.
bool TSdlAudio::StartOutput(std::string& Status) {
    bool Opened;
    {
        TStderrCapture Quiet;
        Opened = OpenOutput(Status);
        if (Opened) Quiet.Release();
    }
    if (!Opened) SayItRunsSilently(Status);
    return Opened;
}

bool TSdlAudio::OpenOutput(std::string& Status) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Status = std::string("no audio device: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec Wanted{};
    Wanted.freq = AudioRate;
    Wanted.format = AUDIO_F32SYS;
    Wanted.channels = AudioChannels;
    Wanted.samples = BufferFrames;
    Wanted.callback = &TSdlAudio::Callback;
    Wanted.userdata = this;
    SDL_AudioSpec Obtained{};
    // No changes allowed: SDL converts to the hardware's format itself.
    FDevice = SDL_OpenAudioDevice(nullptr, 0, &Wanted, &Obtained, 0);
    if (FDevice == 0) {
        Status = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(FDevice, 0);
    Status = std::string("playing through ") + SDL_GetCurrentAudioDriver();
    return true;
}

void TSdlAudio::StopOutput() {
    if (FDevice == 0) return;
    SDL_CloseAudioDevice(FDevice); // waits for the callback to return
    FDevice = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool TSdlAudio::OutputFailed(std::string& Status) {
    if (FDevice == 0 || SDL_GetAudioDeviceStatus(FDevice) != SDL_AUDIO_STOPPED) return false;
    Status = std::string("audio device failed: ") + SDL_GetError();
    return true;
}

TSdlAudio& SdlAudio() {
    static TSdlAudio Device;
    return Device;
}

} // namespace Host
