/*
 * Plays the clips of an item collection, and one streamed piece of music, through a mixer that an
 * audio device renders. Decoded music passes through a ring that the feeder fills and the mixer
 * reads. Mixer events travel back through TakeEvents, which posts them to the application window,
 * and MainWindowHook, which raises the matching handlers. Clips and rings that the audio side may
 * still read wait in retired lists until the mixer is done with them. Until Initialize has run,
 * playing calls start nothing, though volumes are remembered.
 */
#include <flipbook/sound/SoundPlayer.h>

#include <flipbook/platform/vcl/TypeInfo.h>
#include <flipbook/sound/SoundError.h>

#include <algorithm>
#include <cmath>

namespace Sound {

namespace {

// A second of music between the feeder and the mixer.
constexpr size_t MusicRingFrames = Host::AudioRate;

// The counter is shared by all players, so a session number also tells apart the messages of two
// players hooked to the same window. It has no lock of its own.
uint32_t NextSession() {
    static uint32_t Session = 0;
    return ++Session;
}

// A volume: at least 0; 1 for a value that is not a number.
double Volume(double Value) {
    return std::isfinite(Value) ? std::max(0.0, Value) : 1.0;
}

float Gain(double Value) {
    return static_cast<float>(Volume(Value));
}

} // namespace

const Vcl::TClassInfo TSoundPlayer::ClassInfo = Vcl::Publish<TSoundPlayer>(
    "TSoundPlayer", &Vcl::TComponent::ClassInfo,
    {
        Vcl::Prop::Boolean("AutoInitialize", &TCustomSoundPlayer::AutoInitialize,
                           &TCustomSoundPlayer::SetAutoInitialize, true),
        Vcl::Prop::Object("Items", &TCustomSoundPlayer::Items),
        Vcl::Prop::Double("MasterVolume", &TCustomSoundPlayer::MasterVolume,
                          &TCustomSoundPlayer::SetMasterVolume, 1.0),
        Vcl::Prop::Double("MusicVolume", &TCustomSoundPlayer::MusicVolume,
                          &TCustomSoundPlayer::SetMusicVolume, 1.0),
        Vcl::Prop::Event("OnFinalize", &TCustomSoundPlayer::OnFinalize,
                         &TCustomSoundPlayer::SetOnFinalize),
        Vcl::Prop::Event("OnInitialize", &TCustomSoundPlayer::OnInitialize,
                         &TCustomSoundPlayer::SetOnInitialize),
        Vcl::Prop::Event("OnMusicEnd", &TCustomSoundPlayer::OnMusicEnd,
                         &TCustomSoundPlayer::SetOnMusicEnd),
        Vcl::Prop::Event("OnSoundEnd", &TCustomSoundPlayer::OnSoundEnd,
                         &TCustomSoundPlayer::SetOnSoundEnd),
    });

const Vcl::TClassInfo& TSoundPlayer::ClassType() const {
    return ClassInfo;
}

TCustomSoundPlayer::TCustomSoundPlayer(Vcl::TComponent* AOwner)
    : TComponent(AOwner), FItems(new TSoundCollection(this)) {}

TCustomSoundPlayer::~TCustomSoundPlayer() {
    // An OnFinalize handler may throw, and an exception leaving a destructor would end the
    // program, so it is dropped here.
    try {
        Finalize();
    } catch (...) {
    }
    delete FItems; // the player is finalised: clips are freed at once
}

// ---- life cycle ------------------------------------------------------------------------------

void TCustomSoundPlayer::Initialize() {
    // Calling Initialize again restarts the player: the old device, mixer and music go first. On a
    // player that is not initialised this returns at once.
    Finalize();
    auto Mixer = std::make_unique<Host::TAudioMixer>();
    // Volumes set while the player was closed reach the mixer here.
    Mixer->SetMasterVolume(Gain(FMasterVolume));
    Mixer->SetMusicVolume(Gain(FMusicVolume));
    Host::TAudioDevice* Device = &Host::AudioDevice();
    if (Device->Mixer() != nullptr) {
        // Another player has the device: this one runs silently on a device of its own.
        FOwnDevice = std::make_unique<Host::TSilentAudio>(
            std::string("the ") + Device->Name() + " audio device is in use by another player");
        Device = FOwnDevice.get();
    }
    Device->SetFeeder([this] { FeedMusic(); });
    Device->OnPump = [this] { TakeEvents(); };
    Device->Open(Mixer.get());
    FDevice = Device;
    FMixer = std::move(Mixer);
    // A new number for each start makes MainWindowHook ignore messages still queued from an
    // earlier one.
    FSession = NextSession();
    if (Vcl::Application != nullptr && !FHooked) {
        Vcl::Application->HookMainWindow(
            Vcl::TWindowHook(this, &TCustomSoundPlayer::MainWindowHook));
        FHooked = true;
    }
    // Runs last, so that the handler can already play sounds and music.
    DoInitialize();
}

void TCustomSoundPlayer::Finalize() {
    if (!Initialized()) return;
    std::exception_ptr Raised;
    try {
        // The handler runs while the device and mixer are still in place. Whatever it throws is
        // held until the shutdown is complete and raised again at the end, so a failing handler
        // cannot leave the player half closed.
        DoFinalize();
    } catch (...) {
        Raised = std::current_exception();
    }
    if (FDevice != nullptr) {
        // Closing comes before anything is freed, because the device was opened with a bare
        // pointer to the mixer, and the mixer in turn reads clips and rings owned here.
        FDevice->Close();
        FDevice->OnPump = nullptr;
        FDevice->SetFeeder(nullptr);
        FDevice = nullptr;
    }
    FOwnDevice.reset();
    // Nothing renders the mixer now: whatever waited for the audio side can go.
    FRetiredClips.clear();
    FRetiredStreams.clear();
    {
        // The lock FeedMusic takes, so music and ring cannot vanish in the middle of a Fill.
        std::lock_guard Lock(FMusicLock);
        FMusic.reset();
        FMusicRing.reset();
    }
    FMusicPlaying = false;
    FMixer.reset();
    if (FHooked && Vcl::Application != nullptr) {
        Vcl::Application->UnhookMainWindow(
            Vcl::TWindowHook(this, &TCustomSoundPlayer::MainWindowHook));
        FHooked = false;
    }
    if (Raised) std::rethrow_exception(Raised);
}

void TCustomSoundPlayer::Loaded() {
    TComponent::Loaded();
    if (FAutoInitialize && !ComponentState().Contains(Vcl::csDesigning)) Initialize();
}

Host::TAudioState TCustomSoundPlayer::State() const {
    return FDevice != nullptr ? FDevice->State() : Host::TAudioState::Closed;
}

std::string TCustomSoundPlayer::Status() const {
    return FDevice != nullptr ? FDevice->Status() : "not initialised";
}

void TCustomSoundPlayer::DoInitialize() {
    FOnInitialize(this);
}

// While the player is destroyed with its owner, the owner's handlers are not called: the
// program's class derived from the form is gone.
void TCustomSoundPlayer::DoFinalize() {
    if (!ComponentState().Contains(Vcl::csDestroying)) FOnFinalize(this);
}

void TCustomSoundPlayer::DoSoundEnd(Host::TVoiceId Voice, TSoundEndReason Reason) {
    if (!ComponentState().Contains(Vcl::csDestroying)) FOnSoundEnd(this, Voice, Reason);
}

void TCustomSoundPlayer::DoMusicEnd() {
    if (!ComponentState().Contains(Vcl::csDestroying)) FOnMusicEnd(this);
}

// ---- sounds ----------------------------------------------------------------------------------

void TCustomSoundPlayer::SetItems(TSoundCollection* Value) {
    FItems->Assign(Value);
}

Host::TVoiceParams TCustomSoundPlayer::ParamsOf(const TSoundItem* Item) {
    // An item has no rate of its own, so Rate keeps the default of TVoiceParams.
    Host::TVoiceParams Params;
    Params.Volume = static_cast<float>(Item->Volume());
    Params.Pan = static_cast<float>(Item->Pan());
    Params.Loop = Item->Loop();
    return Params;
}

Host::TVoiceId TCustomSoundPlayer::Play(const std::string& Name) {
    return Play(FItems->Find(Name));
}

Host::TVoiceId TCustomSoundPlayer::Play(int32_t Index) {
    return Play(FItems->Items(Index));
}

Host::TVoiceId TCustomSoundPlayer::Play(TSoundItem* Item) {
    // ParamsOf reads through the item, so null must be caught before it is called. 0 is the voice
    // returned when nothing was started.
    return Item == nullptr ? 0 : Play(Item, ParamsOf(Item));
}

Host::TVoiceId TCustomSoundPlayer::Play(TSoundItem* Item, const Host::TVoiceParams& Params) {
    if (!Initialized() || Item == nullptr) return 0;
    return FMixer->Play(Item->Clip(), Params);
}

void TCustomSoundPlayer::Stop(Host::TVoiceId Voice) {
    if (Initialized()) FMixer->Stop(Voice);
}

void TCustomSoundPlayer::Pause(Host::TVoiceId Voice) {
    if (Initialized()) FMixer->Pause(Voice);
}

void TCustomSoundPlayer::Resume(Host::TVoiceId Voice) {
    if (Initialized()) FMixer->Resume(Voice);
}

bool TCustomSoundPlayer::IsPlaying(Host::TVoiceId Voice) const {
    return Initialized() && FMixer->IsPlaying(Voice);
}

void TCustomSoundPlayer::StopAll() {
    if (!Initialized()) return;
    // Stops by clip, going through this player's own items, so music goes on. Items without a
    // sound are skipped.
    for (int32_t I = 0; I < FItems->Count(); ++I)
        if (const Host::TAudioClip* Clip = FItems->Items(I)->Clip()) FMixer->StopClip(Clip);
}

// Reads the voice's current parameters, changes one and writes them all back, so that setting the
// pan keeps the volume, rate and loop. Change is a plain function pointer, which is why the
// lambdas passed in capture nothing and the loop flag travels as 1 or 0. A voice that has ended is
// left alone.
void TCustomSoundPlayer::ChangeVoice(Host::TVoiceId Voice,
                                     void (*Change)(Host::TVoiceParams&, double), double Value) {
    if (!IsPlaying(Voice)) return;
    Host::TVoiceParams Params = FMixer->Params(Voice);
    Change(Params, Value);
    FMixer->SetParams(Voice, Params);
}

void TCustomSoundPlayer::SetVoiceVolume(Host::TVoiceId Voice, double Value) {
    ChangeVoice(
        Voice, [](Host::TVoiceParams& P, double V) { P.Volume = Gain(V); }, Value);
}

void TCustomSoundPlayer::SetVoicePan(Host::TVoiceId Voice, double Value) {
    ChangeVoice(
        Voice, [](Host::TVoiceParams& P, double V) { P.Pan = static_cast<float>(V); }, Value);
}

void TCustomSoundPlayer::SetVoiceRate(Host::TVoiceId Voice, double Value) {
    ChangeVoice(
        Voice, [](Host::TVoiceParams& P, double V) { P.Rate = static_cast<float>(V); }, Value);
}

void TCustomSoundPlayer::SetVoiceLoop(Host::TVoiceId Voice, bool Value) {
    ChangeVoice(
        Voice, [](Host::TVoiceParams& P, double V) { P.Loop = V != 0; }, Value ? 1 : 0);
}

void TCustomSoundPlayer::SetMasterVolume(double Value) {
    FMasterVolume = Volume(Value);
    if (Initialized()) FMixer->SetMasterVolume(Gain(Value));
}

void TCustomSoundPlayer::ReleaseClip(std::unique_ptr<Host::TAudioClip> Clip) {
    // With no mixer running, the clip is simply freed when the parameter goes out of scope.
    if (!Clip || !Initialized()) return;
    // The number identifies the stop command, and the clip must live until the mixer reports it
    // done. 0 means that the command was not accepted, in which case FreeRetired sends it again.
    const uint64_t Sequence = FMixer->StopClip(Clip.get());
    FRetiredClips.push_back({Sequence, std::move(Clip)});
}

// ---- music -----------------------------------------------------------------------------------

void TCustomSoundPlayer::PlayMusic(const std::string& FileName, const TMusicOptions& Options) {
    if (!Initialized()) return;
    // The new music is opened before the current one is touched, so if this throws, the old music
    // plays on.
    auto Music = std::make_unique<TMusicStream>(FileName, Options);
    auto Ring = std::make_unique<Host::TAudioStream>(MusicRingFrames);
    // The serial comes back as Voice in the MusicEnded event, which is how the end of replaced
    // music is told from the end of the current one.
    Ring->Serial = ++FMusicSerial;
    Music->Fill(*Ring); // ready before the mixer first looks
    Host::TAudioStream* Stream = Ring.get();
    std::unique_ptr<Host::TAudioStream> Previous;
    {
        // Music and ring change together under the lock; otherwise the feeder could fill the new
        // ring from the old music. The slow work of opening and the first Fill is done before it,
        // so the feeder is not held up.
        std::lock_guard Lock(FMusicLock);
        FMusic = std::move(Music);
        Previous = std::move(FMusicRing);
        FMusicRing = std::move(Ring);
    }
    const uint64_t Sequence = FMixer->PlayMusic(Stream, Options.FadeInMs);
    // The mixer may read the previous ring until it has carried out the command to switch, so the
    // ring is kept under that command's number.
    if (Previous) FRetiredStreams.push_back({Sequence, std::move(Previous)});
    FMusicPlaying = Sequence != 0;
    FMusicError.clear();
}

void TCustomSoundPlayer::StopMusic(uint32_t FadeOutMs) {
    // FMusicPlaying stays set during a fade; TakeEvents clears it when the mixer reports the end.
    if (Initialized() && FMusicPlaying) FMixer->StopMusic(FadeOutMs);
}

void TCustomSoundPlayer::PauseMusic() {
    if (Initialized()) FMixer->PauseMusic();
}

void TCustomSoundPlayer::ResumeMusic() {
    if (Initialized()) FMixer->ResumeMusic();
}

void TCustomSoundPlayer::SetMusicVolume(double Value) {
    FMusicVolume = Volume(Value);
    if (Initialized()) FMixer->SetMusicVolume(Gain(Value));
}

// The feeder thread while a device plays, the main thread otherwise.
void TCustomSoundPlayer::FeedMusic() {
    // Held for the whole Fill, so PlayMusic and Finalize wait for a decode in progress before they
    // swap or free the stream.
    std::lock_guard Lock(FMusicLock);
    if (FMusic && FMusicRing) FMusic->Fill(*FMusicRing);
}

// ---- events ----------------------------------------------------------------------------------

// Main thread, whenever the message loop looks for messages: the audio side's events become
// messages to the application window, handled in order like any other.
void TCustomSoundPlayer::TakeEvents() {
    // The sweep uses FMixer only for entries in the retired lists, which are emptied in Finalize
    // before the mixer goes.
    FreeRetired();
    Host::TAudioEvent Event;
    while (FMixer && FMixer->NextEvent(Event)) {
        if (Event.Kind == Host::TAudioEventKind::MusicEnded) {
            if (Event.Voice != FMusicSerial) continue; // music that was replaced
            FMusicPlaying = false;
            std::lock_guard Lock(FMusicLock);
            // Read under the lock because the feeder thread may be working on the same stream.
            if (FMusic) FMusicError = FMusic->Error();
        }
        // The kind takes the low 8 bits and the session the bits above. Session 3 with kind 2
        // gives 3 * 256 + 2 = 770, from which MainWindowHook gets back 770 >> 8 = 3 and 770 & 0xFF
        // = 2.
        const auto Tag =
            (static_cast<Win::LPARAM>(FSession) << 8) | static_cast<uint8_t>(Event.Kind);
        if (Vcl::Application != nullptr)
            Win::PostMessage(Vcl::Application->Handle(), CM_SOUNDEVENT, Event.Voice, Tag);
    }
}

void TCustomSoundPlayer::FreeRetired() {
    // First sends again the commands whose number is still 0, then drops the entries whose command
    // is done. An entry still at 0 stays in the list, since the mixer may be reading its object.
    auto Sweep = [this](auto& List, auto Resend) {
        for (auto& Item : List)
            if (Item.Sequence == 0) Item.Sequence = Resend(Item.Object.get());
        List.erase(std::remove_if(List.begin(), List.end(),
                                  [this](const auto& Item) {
                                      return Item.Sequence != 0 && FMixer->Done(Item.Sequence);
                                  }),
                   List.end());
    };
    Sweep(FRetiredClips, [this](Host::TAudioClip* Clip) { return FMixer->StopClip(Clip); });
    // A stream's command is never resent: it was replaced by a PlayMusic that got through.
    Sweep(FRetiredStreams, [](Host::TAudioStream*) { return uint64_t{0}; });
}

bool TCustomSoundPlayer::MainWindowHook(Vcl::TMessage& Message) {
    // Returning false leaves the message to others, which matters when several players hook the
    // same window: each takes just the events carrying its own session number.
    if (Message.Msg != CM_SOUNDEVENT || (Message.LParam >> 8) != static_cast<Win::LPARAM>(FSession))
        return false;
    const auto Voice = static_cast<Host::TVoiceId>(Message.WParam);
    switch (static_cast<Host::TAudioEventKind>(Message.LParam & 0xFF)) {
    case Host::TAudioEventKind::VoiceEnded:
        DoSoundEnd(Voice, erFinished);
        break;
    case Host::TAudioEventKind::VoiceStopped:
        DoSoundEnd(Voice, erStopped);
        break;
    case Host::TAudioEventKind::VoiceStolen:
        DoSoundEnd(Voice, erStolen);
        break;
    case Host::TAudioEventKind::MusicEnded:
        // Music started after this end was taken replaced the music that ended.
        if (Voice == FMusicSerial) DoMusicEnd();
        break;
    }
    return true;
}

} // namespace Sound
