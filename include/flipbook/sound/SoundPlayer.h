// The sound player: a component that a form holds beside the display control, the timer and the
// image list. It keeps a collection of named sounds (stored in the form), plays them on voices,
// streams one music file, and has a master volume.
//
//     auto* Player = new Sound::TSoundPlayer(Form);    // usually read from the form instead
//     Player->Initialize();                           // Loaded does this when AutoInitialize
//     Host::TVoiceId V = Player->Play("click");       // the item's volume, pan and loop
//     Player->SetVoiceRate(V, 1.5);                   // per voice: volume, pan, rate, loop
//     Player->PlayMusic("theme.ogg", {.Loop = true, .FadeInMs = 500});
//     Player->SetOnSoundEnd(...);                     // called from the message loop
//
// Voices: up to Host::TAudioMixer::MaxVoices (32) sound at once; a Play with all of them busy
// takes the voice started longest ago (OnSoundEnd tells it was stolen). Play answers 0, and
// nothing sounds, while the player is not initialised.
//
// The device: Initialize never raises for want of sound. Without an audio device, or when the
// device fails while playing, the program goes on silently; State and Status say so. Sounds
// still end at their times and their events still come.
//
// Events come through the message loop on the main thread (the audio thread never calls into
// the program): OnSoundEnd for every voice that ends (finished, stopped or stolen, in that
// order of happening), OnMusicEnd when the music ends or its fade-out is done. A voice stops
// counting as playing when its end is taken in from the mixer, just before the event is posted.
#pragma once

#include <flipbook/platform/host/AudioDevice.h>
#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/platform/vcl/Events.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/Messages.h>
#include <flipbook/sound/MusicStream.h>
#include <flipbook/sound/SoundCollection.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Sound {

// Posted to the application window for each event of a player.
constexpr Win::UINT CM_SOUNDEVENT = Vcl::CM_BASE + 0x80;

enum TSoundEndReason : uint8_t { erFinished, erStopped, erStolen };

using TSoundEndEvent = Vcl::TEvent<Vcl::TObject*, Host::TVoiceId, TSoundEndReason>;

class TCustomSoundPlayer : public Vcl::TComponent {
public:
    explicit TCustomSoundPlayer(Vcl::TComponent* AOwner);
    // Finalises (the events still fire). A subclass that overrides the Do methods calls
    // Finalize in its own destructor, while it is whole.
    ~TCustomSoundPlayer() override;
    const char* ClassName() const override { return "TCustomSoundPlayer"; }

    // Opens the audio device (finalising first), then OnInitialize. Never raises for the
    // device: without one the player is initialised and silent.
    void Initialize();
    // OnFinalize, then every voice and the music stop and the device closes; a no-op when idle.
    void Finalize();
    bool Initialized() const { return FMixer != nullptr; }
    bool AutoInitialize() const { return FAutoInitialize; }
    void SetAutoInitialize(bool Value) { FAutoInitialize = Value; }
    void Loaded() override;

    // Closed, Playing (heard) or Silent, and why ("not initialised" while closed).
    Host::TAudioState State() const;
    std::string Status() const;

    TSoundCollection* Items() const { return FItems; }
    void SetItems(TSoundCollection* Value);

    // Starts the item (found by name: ESoundError "Sound '%s' not found"; by index: the
    // collection's list error) with its own volume, pan and loop, or with Params.
    Host::TVoiceId Play(const std::string& Name);
    Host::TVoiceId Play(int32_t Index);
    Host::TVoiceId Play(TSoundItem* Item);
    Host::TVoiceId Play(TSoundItem* Item, const Host::TVoiceParams& Params);
    static Host::TVoiceParams ParamsOf(const TSoundItem* Item);

    // Voices that are not playing are ignored.
    void Stop(Host::TVoiceId Voice);
    void Pause(Host::TVoiceId Voice);
    void Resume(Host::TVoiceId Voice);
    bool IsPlaying(Host::TVoiceId Voice) const;
    void StopAll();
    void SetVoiceVolume(Host::TVoiceId Voice, double Value);
    void SetVoicePan(Host::TVoiceId Voice, double Value);
    void SetVoiceRate(Host::TVoiceId Voice, double Value);
    void SetVoiceLoop(Host::TVoiceId Voice, bool Value);

    double MasterVolume() const { return FMasterVolume; }
    void SetMasterVolume(double Value);

    // Streams FileName (ESoundError naming it when it cannot be read), replacing the music that
    // plays. Nothing happens while the player is not initialised.
    void PlayMusic(const std::string& FileName, const TMusicOptions& Options = {});
    void StopMusic(uint32_t FadeOutMs = 0);
    void PauseMusic();
    void ResumeMusic();
    bool MusicPlaying() const { return FMusicPlaying; }
    double MusicVolume() const { return FMusicVolume; }
    void SetMusicVolume(double Value);
    // Why the last music ended early (damaged data), or "".
    const std::string& MusicError() const { return FMusicError; }

    // Frees Clip once no voice can be playing it any more.
    void ReleaseClip(std::unique_ptr<Host::TAudioClip> Clip);

    const Vcl::TNotifyEvent& OnInitialize() const { return FOnInitialize; }
    void SetOnInitialize(const Vcl::TNotifyEvent& Value) { FOnInitialize = Value; }
    const Vcl::TNotifyEvent& OnFinalize() const { return FOnFinalize; }
    void SetOnFinalize(const Vcl::TNotifyEvent& Value) { FOnFinalize = Value; }
    const TSoundEndEvent& OnSoundEnd() const { return FOnSoundEnd; }
    void SetOnSoundEnd(const TSoundEndEvent& Value) { FOnSoundEnd = Value; }
    const Vcl::TNotifyEvent& OnMusicEnd() const { return FOnMusicEnd; }
    void SetOnMusicEnd(const Vcl::TNotifyEvent& Value) { FOnMusicEnd = Value; }

protected:
    virtual void DoInitialize();
    virtual void DoFinalize();
    virtual void DoSoundEnd(Host::TVoiceId Voice, TSoundEndReason Reason);
    virtual void DoMusicEnd();

private:
    template <class T> struct TRetired {
        uint64_t Sequence = 0; // 0 while the stop could not be sent yet
        std::unique_ptr<T> Object;
    };

    void TakeEvents();
    void FreeRetired();
    void FeedMusic();
    bool MainWindowHook(Vcl::TMessage& Message);
    void ChangeVoice(Host::TVoiceId Voice, void (*Change)(Host::TVoiceParams&, double),
                     double Value);

    TSoundCollection* FItems;
    bool FAutoInitialize = true;
    double FMasterVolume = 1;
    double FMusicVolume = 1;
    std::unique_ptr<Host::TAudioMixer> FMixer;
    Host::TAudioDevice* FDevice = nullptr;
    std::unique_ptr<Host::TSilentAudio> FOwnDevice; // while another player has the device
    uint32_t FSession = 0;
    bool FHooked = false;

    std::vector<TRetired<Host::TAudioClip>> FRetiredClips;
    std::vector<TRetired<Host::TAudioStream>> FRetiredStreams;

    // The feeder's side; FMusicLock is held only while the feeder tops the ring up or the
    // program swaps the music, never by the audio thread.
    std::mutex FMusicLock;
    std::unique_ptr<TMusicStream> FMusic;
    std::unique_ptr<Host::TAudioStream> FMusicRing;
    uint32_t FMusicSerial = 0;
    bool FMusicPlaying = false;
    std::string FMusicError;

    Vcl::TNotifyEvent FOnInitialize;
    Vcl::TNotifyEvent FOnFinalize;
    TSoundEndEvent FOnSoundEnd;
    Vcl::TNotifyEvent FOnMusicEnd;
};

// The player with its properties and events published for the form reader.
class TSoundPlayer : public TCustomSoundPlayer {
public:
    using TCustomSoundPlayer::TCustomSoundPlayer;
    const char* ClassName() const override { return "TSoundPlayer"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override;
};

} // namespace Sound
