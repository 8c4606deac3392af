#include <flipbook/platform/backends/sdlcommon/SdlAudio.h>

#include <SDL.h>

namespace Host {

void TSdlAudio::Callback(void* Device, uint8_t* Stream, int Length) {
    auto* Self = static_cast<TSdlAudio*>(Device);
    const size_t Frames = static_cast<size_t>(Length) / (sizeof(float) * AudioChannels);
    Self->Mixer()->Render(reinterpret_cast<float*>(Stream), Frames);
}

bool TSdlAudio::StartOutput(std::string& Status) {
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
