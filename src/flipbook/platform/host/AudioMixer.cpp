/*
 * Mixes a fixed set of voices and one music stream into interleaved stereo floats. The main-thread
 * methods keep their own table, FSlots, and send commands through a queue; Render drains that
 * queue, updates FVoices and FMusic, and then mixes in chunks. Endings travel back through a
 * second queue, which NextEvent reads. A voice that ends by itself keeps its main-thread slot
 * until its event is read, so NextEvent has to be called regularly.
 */
#include <flipbook/platform/host/AudioMixer.h>

#include <algorithm>
#include <cmath>

namespace Host {

namespace {

constexpr size_t CommandCapacity = 1024;
constexpr size_t EventCapacity = 1024;
constexpr int32_t SlotBits = 5;
// An id holds its slot in the low bits, and masking with MaxVoices - 1 extracts it only when
// MaxVoices is exactly this power of two.
static_assert((1 << SlotBits) == TAudioMixer::MaxVoices);
constexpr double FixedOne = 4294967296.0; // 2^32

// Frames of the clip to advance per output frame, in 32.32 fixed point: a rate of 1.5 gives
// 6442450944. The lower clamp keeps the step above zero, so a voice cannot stand still; NaN and
// infinity count as 1.
uint64_t StepOf(float Rate) {
    const double R =
        std::isfinite(Rate) ? std::clamp(static_cast<double>(Rate), 1.0 / 64, 64.0) : 1.0;
    return static_cast<uint64_t>(std::llround(R * FixedOne));
}

float Finite(float Value, float Fallback) {
    return std::isfinite(Value) ? Value : Fallback;
}

} // namespace

TAudioMixer::TAudioMixer()
    : FCommands(CommandCapacity), FScratch(ChunkFrames * AudioChannels), FEvents(EventCapacity) {}

// ---- main thread ----------------------------------------------------------------------------

uint64_t TAudioMixer::Send(TCommand Command) {
    // FSequence grows only after a successful push, so a full queue leaves no gap in the numbers,
    // and 0 stays free to mean failure.
    Command.Sequence = FSequence + 1;
    if (!FCommands.Push(Command)) return 0;
    return ++FSequence;
}

// Compares the whole id, not just the slot, so an old id whose slot has been reused gives -1.
// Serial 3 in slot 2 is 3 * 32 + 2 = 98, and 98 & 31 gives slot 2 again.
int32_t TAudioMixer::SlotOf(TVoiceId Voice) const {
    if (Voice == 0) return -1;
    const auto Slot = static_cast<int32_t>(Voice & (MaxVoices - 1));
    return FSlots[static_cast<size_t>(Slot)].Id == Voice ? Slot : -1;
}

TVoiceId TAudioMixer::Play(const TAudioClip* Clip, const TVoiceParams& Params) {
    if (Clip == nullptr || Clip->Frames() == 0) return 0;
    // A free slot, else the one started longest ago.
    size_t Slot = 0;
    for (size_t I = 0; I < FSlots.size(); ++I) {
        if (FSlots[I].Id == 0) {
            Slot = I;
            break;
        }
        if (FSlots[I].Started < FSlots[Slot].Started) Slot = I;
    }
    const TVoiceId Id = (FNextSerial << SlotBits) | static_cast<TVoiceId>(Slot);
    TCommand Command;
    Command.Kind = TCommandKind::Play;
    Command.Slot = static_cast<int32_t>(Slot);
    Command.Voice = Id;
    Command.Clip = Clip;
    Command.Params = Params;
    // The table changes only once the command is queued. When the queue is full, the voice that
    // would have lost its slot stays known under its old id.
    if (Send(Command) == 0) return 0;
    // The serial wraps within the bits above the slot and skips 0, since serial 0 in slot 0 would
    // make id 0, which means no voice.
    FNextSerial = (FNextSerial + 1) & ((1u << (32 - SlotBits)) - 1);
    if (FNextSerial == 0) FNextSerial = 1;
    FSlots[Slot] = TSlot{Id, ++FStarted, Params};
    return Id;
}

bool TAudioMixer::SendToVoice(TCommandKind Kind, TVoiceId Voice, const TVoiceParams& Params) {
    const int32_t Slot = SlotOf(Voice);
    if (Slot < 0) return false;
    TCommand Command;
    Command.Kind = Kind;
    Command.Slot = Slot;
    Command.Voice = Voice;
    Command.Params = Params;
    return Send(Command) != 0;
}

void TAudioMixer::Stop(TVoiceId Voice) {
    // The slot is free for the next Play before the audio side has stopped the voice. That works
    // because commands are applied in the order sent, the Stop before the new Play.
    if (SendToVoice(TCommandKind::Stop, Voice)) FSlots[Voice & (MaxVoices - 1)].Id = 0;
}

void TAudioMixer::Pause(TVoiceId Voice) {
    SendToVoice(TCommandKind::Pause, Voice);
}

void TAudioMixer::Resume(TVoiceId Voice) {
    SendToVoice(TCommandKind::Resume, Voice);
}

// The stored copy holds the values as given, and only if the command was queued; SetGains limits
// them on the audio side.
void TAudioMixer::SetParams(TVoiceId Voice, const TVoiceParams& Params) {
    if (SendToVoice(TCommandKind::Params, Voice, Params))
        FSlots[Voice & (MaxVoices - 1)].Params = Params;
}

TVoiceParams TAudioMixer::Params(TVoiceId Voice) const {
    const int32_t Slot = SlotOf(Voice);
    return Slot < 0 ? TVoiceParams{} : FSlots[static_cast<size_t>(Slot)].Params;
}

// Answers from the main-thread table, so a paused voice counts as playing, and so does a finished
// one until NextEvent has read its end.
bool TAudioMixer::IsPlaying(TVoiceId Voice) const {
    return SlotOf(Voice) >= 0;
}

int32_t TAudioMixer::PlayingCount() const {
    return static_cast<int32_t>(
        std::count_if(FSlots.begin(), FSlots.end(), [](const TSlot& S) { return S.Id != 0; }));
}

// Negative values become 0 and non-finite ones 1. There is no upper limit, as RenderChunk clamps
// the final mix.
void TAudioMixer::SetMasterVolume(float Value) {
    TCommand Command;
    Command.Kind = TCommandKind::Master;
    Command.Value = std::max(0.0f, Finite(Value, 1));
    if (Send(Command) != 0) FMasterVolume = Command.Value;
}

// The returned sequence number reaches FDone once Render has applied the command; from then on no
// voice reads the clip unless a later Play names it. 0 means the queue was full and nothing will
// stop.
uint64_t TAudioMixer::StopClip(const TAudioClip* Clip) {
    TCommand Command;
    Command.Kind = TCommandKind::StopClip;
    Command.Clip = Clip;
    return Send(Command);
}

uint64_t TAudioMixer::PlayMusic(TAudioStream* Stream, uint32_t FadeInMs) {
    TCommand Command;
    Command.Kind = TCommandKind::MusicPlay;
    Command.Stream = Stream;
    Command.Ms = FadeInMs;
    return Send(Command);
}

void TAudioMixer::StopMusic(uint32_t FadeOutMs) {
    TCommand Command;
    Command.Kind = TCommandKind::MusicStop;
    Command.Ms = FadeOutMs;
    Send(Command);
}

void TAudioMixer::PauseMusic() {
    TCommand Command;
    Command.Kind = TCommandKind::MusicPause;
    Send(Command);
}

void TAudioMixer::ResumeMusic() {
    TCommand Command;
    Command.Kind = TCommandKind::MusicResume;
    Send(Command);
}

void TAudioMixer::SetMusicVolume(float Value) {
    TCommand Command;
    Command.Kind = TCommandKind::MusicVolume;
    Command.Value = std::max(0.0f, Finite(Value, 1));
    if (Send(Command) != 0) FMusicVolume = Command.Value;
}

bool TAudioMixer::NextEvent(TAudioEvent& Event) {
    if (!FEvents.Pop(Event)) return false;
    // A voice that ended by itself frees its slot now; stopped and stolen ones already did.
    if (Event.Kind == TAudioEventKind::VoiceEnded) {
        // If the slot was given to a newer voice before this event was read, SlotOf finds no match
        // and the newer voice keeps it.
        const int32_t Slot = SlotOf(Event.Voice);
        if (Slot >= 0) FSlots[static_cast<size_t>(Slot)].Id = 0;
    }
    return true;
}

// ---- audio side -----------------------------------------------------------------------------

void TAudioMixer::EndVoice(TVoice& Voice, TAudioEventKind Kind) {
    if (Voice.Id != 0) FEvents.Push(TAudioEvent{Kind, Voice.Id}); // dropped when nobody listens
    Voice = TVoice{};
}

void TAudioMixer::SetGains(TVoice& Voice) const {
    const float Volume = std::max(0.0f, Finite(Voice.Params.Volume, 1));
    const float Pan = std::clamp(Finite(Voice.Params.Pan, 0), -1.0f, 1.0f);
    // In the centre both sides get the full volume, and panning only lowers the far side: Pan 0.5
    // at volume 1 gives left 0.5 and right 1.
    Voice.GainLeft = Volume * std::min(1.0f, 1 - Pan);
    Voice.GainRight = Volume * std::min(1.0f, 1 + Pan);
    Voice.Step = StepOf(Voice.Params.Rate);
}

// A slot with Id 0 always holds a default TVoice, since each ending resets the whole struct. The
// new voice therefore inherits no position or pause from the one before.
void TAudioMixer::StartVoice(const TCommand& Command) {
    TVoice& Voice = FVoices[static_cast<size_t>(Command.Slot)];
    if (Voice.Id != 0) EndVoice(Voice, TAudioEventKind::VoiceStolen);
    Voice.Id = Command.Voice;
    Voice.Clip = Command.Clip;
    Voice.Params = Command.Params;
    SetGains(Voice);
}

// Fades from the current level, so stopping during a fade-in causes no jump. At 48 kHz, 500 ms is
// 24000 frames, and a rise from 0 to 1 moves by 1/24000 per frame. FadeStep 0 means that no fade
// is under way, which MusicStop and MixMusic rely on.
void TAudioMixer::StartFade(float Target, uint32_t Ms, bool StopAtTarget) {
    FMusic.FadeTarget = Target;
    FMusic.StopAtTarget = StopAtTarget;
    const double Frames = static_cast<double>(Ms) * AudioRate / 1000;
    if (Frames < 1) {
        FMusic.Fade = Target;
        FMusic.FadeStep = 0;
    } else {
        FMusic.FadeStep = static_cast<float>((Target - FMusic.Fade) / Frames);
    }
}

void TAudioMixer::Apply(const TCommand& Command) {
    // Relies on the enum listing the kinds that carry a slot first, up to Params; for the others
    // Slot has no meaning.
    TVoice* Voice = Command.Kind <= TCommandKind::Params
                        ? &FVoices[static_cast<size_t>(Command.Slot)]
                        : nullptr;
    // The voice may have ended or been replaced while the command waited; its id then differs and
    // the command is ignored.
    const bool Same = Voice != nullptr && Voice->Id == Command.Voice;
    switch (Command.Kind) {
    case TCommandKind::Play:
        StartVoice(Command);
        break;
    case TCommandKind::Stop:
        if (Same) EndVoice(*Voice, TAudioEventKind::VoiceStopped);
        break;
    case TCommandKind::Pause:
        if (Same) Voice->Paused = true;
        break;
    case TCommandKind::Resume:
        if (Same) Voice->Paused = false;
        break;
    case TCommandKind::Params:
        if (Same) {
            Voice->Params = Command.Params;
            SetGains(*Voice);
        }
        break;
    case TCommandKind::Master:
        FMaster = Command.Value;
        break;
    case TCommandKind::StopClip:
        for (TVoice& V : FVoices)
            if (V.Id != 0 && V.Clip == Command.Clip) EndVoice(V, TAudioEventKind::VoiceStopped);
        break;
    case TCommandKind::MusicPlay:
        // Clears any pause or fade of the previous stream. The music volume survives because
        // FMusicGain lies outside TMusic.
        FMusic = TMusic{};
        FMusic.Stream = Command.Stream;
        FMusic.Fade = Command.Ms == 0 ? 1.0f : 0.0f;
        StartFade(1, Command.Ms, false);
        break;
    case TCommandKind::MusicStop:
        if (FMusic.Stream != nullptr) StartFade(0, Command.Ms, true);
        // With a fade shorter than one frame, or a level already at 0, there is nothing to fade,
        // so the music ends here rather than in MixMusic.
        if (FMusic.Stream != nullptr && FMusic.FadeStep == 0) EndMusic();
        break;
    case TCommandKind::MusicPause:
        FMusic.Paused = true;
        break;
    case TCommandKind::MusicResume:
        FMusic.Paused = false;
        break;
    case TCommandKind::MusicVolume:
        FMusicGain = Command.Value;
        break;
    }
}

// Adds the voice to Out, interpolating between neighbouring frames, and returns how many frames it
// filled. A clip of 3 frames at rate 1.5 is read at 0 and 1.5, reaches 3 and returns 2. A voice
// ending on the very last frame also returns Frames, so the caller must check Position too.
size_t TAudioMixer::MixVoice(TVoice& Voice, float* Out, size_t Frames) {
    const float* Samples = Voice.Clip->Samples.data();
    const uint64_t Length = Voice.Clip->Frames();
    const uint64_t End = Length << 32;
    const float Left = Voice.GainLeft * FMaster;
    const float Right = Voice.GainRight * FMaster;
    for (size_t F = 0; F < Frames; ++F) {
        // Position is below End at the top of each pass, so Index is inside the clip; Play refuses
        // empty clips, for which this could not hold.
        const uint64_t Index = Voice.Position >> 32;
        const float Frac =
            static_cast<float>(Voice.Position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
        const float* A = Samples + Index * 2;
        // The frame after the last is the first again when looping, silence otherwise.
        float NextL = 0, NextR = 0;
        if (Index + 1 < Length) {
            NextL = A[2];
            NextR = A[3];
        } else if (Voice.Params.Loop) {
            NextL = Samples[0];
            NextR = Samples[1];
        }
        Out[F * 2] += (A[0] + (NextL - A[0]) * Frac) * Left;
        Out[F * 2 + 1] += (A[1] + (NextR - A[1]) * Frac) * Right;
        Voice.Position += Voice.Step;
        if (Voice.Position >= End) {
            if (!Voice.Params.Loop) return F + 1;
            // One step can span up to 64 frames, more than a short clip has, so a single
            // subtraction might not be enough. The remainder also keeps the fraction: 10.5 in a
            // clip of 3 frames becomes 1.5.
            Voice.Position %= End;
        }
    }
    return Frames;
}

void TAudioMixer::MixMusic(float* Out, size_t Frames) {
    // Returning before the read leaves the ring untouched while paused, so both the music and its
    // fade stand still.
    if (FMusic.Stream == nullptr || FMusic.Paused) return;
    // FScratch has room for ChunkFrames frames, which is why Render never asks for more at a time.
    const size_t Got = FMusic.Stream->Ring.Read(FScratch.data(), Frames * 2) / 2;
    for (size_t F = 0; F < Got; ++F) {
        const float Gain = FMusic.Fade * FMusicGain * FMaster;
        Out[F * 2] += FScratch[F * 2] * Gain;
        Out[F * 2 + 1] += FScratch[F * 2 + 1] * Gain;
        if (FMusic.FadeStep != 0) {
            FMusic.Fade += FMusic.FadeStep;
            // A rising fade ends on reaching the target, a falling one on passing below it. The
            // overshoot is set back to the target before another frame uses it.
            if ((FMusic.FadeStep > 0) == (FMusic.Fade >= FMusic.FadeTarget)) {
                FMusic.Fade = FMusic.FadeTarget;
                FMusic.FadeStep = 0;
                if (FMusic.StopAtTarget) break;
            }
        }
    }
    const bool FadedOut = FMusic.StopAtTarget && FMusic.FadeStep == 0;
    // Underruns are silence; the end is when the stream is finished and drained.
    const bool Drained = Got < Frames && FMusic.Stream->Finished.load(std::memory_order_acquire) &&
                         FMusic.Stream->Ring.Size() == 0;
    if (FadedOut || Drained) EndMusic();
}

void TAudioMixer::EndMusic() {
    FEvents.Push(TAudioEvent{TAudioEventKind::MusicEnded, FMusic.Stream->Serial});
    FMusic = TMusic{};
}

void TAudioMixer::RenderChunk(float* Out, size_t Frames) {
    // Voices and music add to what is there, so the chunk has to start as silence.
    std::fill(Out, Out + Frames * 2, 0.0f);
    FEndedCount = 0;
    for (TVoice& Voice : FVoices) {
        if (Voice.Id == 0 || Voice.Paused) continue;
        const size_t EndFrame = MixVoice(Voice, Out, Frames);
        // A full count alone does not tell whether the voice ended on the last frame; its position
        // does.
        if (EndFrame == Frames && Voice.Position < (uint64_t{Voice.Clip->Frames()} << 32)) continue;
        // Kept in the order of their end frames (slot order among equal ones).
        size_t At = FEndedCount++;
        // Insertion by end frame: slots 0, 1 and 2 ending at 90, 40 and 90 are reported as 1, 0,
        // 2. The strict comparison keeps equal ones in slot order.
        while (At > 0 && FEnded[At - 1].Frame > EndFrame) {
            FEnded[At] = FEnded[At - 1];
            --At;
        }
        FEnded[At] = TEnded{EndFrame, Voice.Id};
        Voice = TVoice{};
    }
    for (size_t I = 0; I < FEndedCount; ++I)
        FEvents.Push(TAudioEvent{TAudioEventKind::VoiceEnded, FEnded[I].Voice});
    MixMusic(Out, Frames);
    // Clamped only after everything is summed, so loud parts that cancel each other out are not
    // distorted first.
    for (size_t I = 0; I < Frames * 2; ++I)
        Out[I] = std::clamp(Out[I], -1.0f, 1.0f);
}

void TAudioMixer::Render(float* Out, size_t Frames) {
    TCommand Command;
    uint64_t Last = 0;
    while (FCommands.Pop(Command)) {
        Apply(Command);
        Last = Command.Sequence;
    }
    // Published after the commands are applied, so whoever reads this number with acquire knows
    // that they have taken effect. Sequences start at 1, so 0 means that none came.
    if (Last != 0) FDone.store(Last, std::memory_order_release);
    for (size_t Start = 0; Start < Frames; Start += ChunkFrames)
        RenderChunk(Out + Start * 2, std::min(ChunkFrames, Frames - Start));
}

} // namespace Host
