// The mixer: sounds and one music stream summed into the output, interleaved stereo float at
// 48 kHz. The program's thread (the main thread) sends commands through a lock-free queue and
// receives events through another; Render runs on the audio thread (or on the main thread when
// no device plays, see AudioDevice.h) and allocates nothing.
//
//     Host::TAudioMixer Mixer;
//     Host::TVoiceId Voice = Mixer.Play(&Clip, {.Volume = 0.5f, .Pan = -1});  // left only
//     Mixer.Render(Out, 480);                 // audio thread: 10 ms of output
//     Host::TAudioEvent Event;
//     while (Mixer.NextEvent(Event)) ...      // main thread: voices that ended, music that ended
//
// Voices: at most MaxVoices play at once; Play with every voice busy takes the one started
// longest ago (its end is reported as stolen). A voice counts as playing from Play until its
// end event has been taken with NextEvent, or until Stop.
// Gains: each voice is Volume times the master volume, split by a balance pan (-1 left, 0 both
// at full level, 1 right); the sum is clipped to [-1, 1]. Rate resamples linearly (2 is an
// octave up); rate 1 plays the clip's own samples unchanged.
#pragma once

#include <flipbook/platform/host/SpscRing.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Host {

constexpr int32_t AudioRate = 48000;
constexpr int32_t AudioChannels = 2;

// Samples in the output format: interleaved left/right float frames at AudioRate.
struct TAudioClip {
    std::vector<float> Samples;
    size_t Frames() const { return Samples.size() / AudioChannels; }
};

// Streamed samples in the output format (music): a producer (the feeder) fills Ring, the mixer
// drains it; Finished tells that no more will come.
struct TAudioStream {
    explicit TAudioStream(size_t CapacityFrames) : Ring(CapacityFrames * AudioChannels) {}
    TSpscRing<float> Ring;
    std::atomic<bool> Finished{false};
    uint32_t Serial = 0; // carried by its MusicEnded event
};

// 0 is no voice.
using TVoiceId = uint32_t;

struct TVoiceParams {
    float Volume = 1;
    float Pan = 0;
    float Rate = 1;
    bool Loop = false;
};

enum class TAudioEventKind : uint8_t { VoiceEnded, VoiceStopped, VoiceStolen, MusicEnded };

struct TAudioEvent {
    TAudioEventKind Kind = TAudioEventKind::VoiceEnded;
    TVoiceId Voice = 0; // the stream's Serial for music
};

class TAudioMixer {
public:
    static constexpr int32_t MaxVoices = 32;

    TAudioMixer();
    TAudioMixer(const TAudioMixer&) = delete;
    TAudioMixer& operator=(const TAudioMixer&) = delete;

    // Main thread. Play answers 0 when Clip is nil or empty or the command queue is full.
    TVoiceId Play(const TAudioClip* Clip, const TVoiceParams& Params);
    void Stop(TVoiceId Voice);
    void Pause(TVoiceId Voice);
    void Resume(TVoiceId Voice);
    void SetParams(TVoiceId Voice, const TVoiceParams& Params);
    bool IsPlaying(TVoiceId Voice) const;
    // The parameters the voice was last given (defaults for a voice that does not play).
    TVoiceParams Params(TVoiceId Voice) const;
    int32_t PlayingCount() const;
    void SetMasterVolume(float Value);
    float MasterVolume() const { return FMasterVolume; }

    // Stops every voice of Clip; the clip's memory may go once Done(returned sequence) is true.
    // 0 when the command queue is full (nothing was sent).
    uint64_t StopClip(const TAudioClip* Clip);

    // Music: one stream at a time; PlayMusic replaces the current one (without an end event).
    // Fades are linear over the given milliseconds; a fade-out ends the music (MusicEnded).
    // The stream may go once Done(returned sequence) is true.
    uint64_t PlayMusic(TAudioStream* Stream, uint32_t FadeInMs);
    void StopMusic(uint32_t FadeOutMs);
    void PauseMusic();
    void ResumeMusic();
    void SetMusicVolume(float Value);
    float MusicVolume() const { return FMusicVolume; }

    // Whether the audio side has taken every command up to Sequence.
    bool Done(uint64_t Sequence) const { return FDone.load(std::memory_order_acquire) >= Sequence; }

    // Main thread: the next event, in the order the audio side produced them.
    bool NextEvent(TAudioEvent& Event);

    // Audio thread: Frames frames of interleaved stereo into Out.
    void Render(float* Out, size_t Frames);

private:
    enum class TCommandKind : uint8_t {
        Play,
        Stop,
        Pause,
        Resume,
        Params,
        Master,
        StopClip,
        MusicPlay,
        MusicStop,
        MusicPause,
        MusicResume,
        MusicVolume
    };
    struct TCommand {
        TCommandKind Kind = TCommandKind::Play;
        int32_t Slot = 0;
        TVoiceId Voice = 0;
        const TAudioClip* Clip = nullptr;
        TAudioStream* Stream = nullptr;
        TVoiceParams Params;
        float Value = 0;
        uint32_t Ms = 0;
        uint64_t Sequence = 0;
    };
    // What the audio side plays in one slot.
    struct TVoice {
        TVoiceId Id = 0;
        const TAudioClip* Clip = nullptr;
        uint64_t Position = 0; // frames, 32.32 fixed point
        uint64_t Step = 0;
        float GainLeft = 0;
        float GainRight = 0;
        TVoiceParams Params;
        bool Paused = false;
    };
    // What the main thread knows of a slot.
    struct TSlot {
        TVoiceId Id = 0;
        uint64_t Started = 0;
        TVoiceParams Params;
    };
    struct TMusic {
        TAudioStream* Stream = nullptr;
        bool Paused = false;
        float Fade = 1;     // current fade gain
        float FadeStep = 0; // per frame
        float FadeTarget = 1;
        bool StopAtTarget = false;
    };
    void EndMusic();

    static constexpr size_t ChunkFrames = 512;

    uint64_t Send(TCommand Command);
    // Sends a command for a voice that plays; false when it does not or the queue is full.
    bool SendToVoice(TCommandKind Kind, TVoiceId Voice, const TVoiceParams& Params = {});
    int32_t SlotOf(TVoiceId Voice) const;
    void Apply(const TCommand& Command);
    void StartVoice(const TCommand& Command);
    void EndVoice(TVoice& Voice, TAudioEventKind Kind);
    void SetGains(TVoice& Voice) const;
    void StartFade(float Target, uint32_t Ms, bool StopAtTarget);
    // Mixes until the voice or the piece ends; the frame it ended at, or Frames.
    size_t MixVoice(TVoice& Voice, float* Out, size_t Frames);
    void MixMusic(float* Out, size_t Frames);
    void RenderChunk(float* Out, size_t Frames);

    // Main thread.
    TSpscRing<TCommand> FCommands;
    std::array<TSlot, MaxVoices> FSlots{};
    uint64_t FSequence = 0;
    uint64_t FStarted = 0;
    uint32_t FNextSerial = 1;
    float FMasterVolume = 1;
    float FMusicVolume = 1;

    // Audio side.
    std::array<TVoice, MaxVoices> FVoices{};
    TMusic FMusic;
    float FMaster = 1;
    float FMusicGain = 1;
    std::vector<float> FScratch;
    // Voices that ended within the piece being rendered, reported in the order they ended.
    struct TEnded {
        size_t Frame;
        TVoiceId Voice;
    };
    std::array<TEnded, MaxVoices> FEnded{};
    size_t FEndedCount = 0;

    // Between them.
    TSpscRing<TAudioEvent> FEvents;
    std::atomic<uint64_t> FDone{0};
};

} // namespace Host
