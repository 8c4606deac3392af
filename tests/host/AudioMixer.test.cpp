// The mixer, rendered by hand: what each case puts out, frame by frame, and the events it gives.
#include "common/AllocationCounter.h"
#include "common/CaseName.h"

#include <flipbook/platform/host/AudioMixer.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using CaseName::PrintTo;

using Host::TAudioClip;
using Host::TAudioEvent;
using Host::TAudioEventKind;
using Host::TAudioMixer;
using Host::TVoiceId;
using Host::TVoiceParams;

// A clip of the given left samples, with the right ones the same.
TAudioClip Mono(std::vector<float> Samples) {
    TAudioClip Clip;
    for (float S : Samples) {
        // Every value goes in twice, once per channel, so two floats make one frame: Mono({0,
        // 0.1f}) holds 0, 0, 0.1, 0.1, which is two frames.
        Clip.Samples.push_back(S);
        Clip.Samples.push_back(S);
    }
    return Clip;
}

TAudioClip Constant(float Value, size_t Frames) {
    return Mono(std::vector<float>(Frames, Value));
}

// What a case has to work with: its clips, the voices it started, and a way to render on.
struct TRun {
    TAudioMixer Mixer;
    std::vector<float> Out; // interleaved, everything rendered so far
    // An expected event names its voice by its place in this list, because the ids themselves are
    // chosen by the mixer. A case therefore has to store what Play returned, or its events cannot
    // be matched.
    std::vector<TVoiceId> Voices;
    void Render(size_t Frames) {
        // The offset is taken before the resize and the pointer formed after it, since growing may
        // move the buffer. Each call appends: after Render(2) the next one starts at float 4.
        const size_t At = Out.size();
        Out.resize(At + Frames * 2);
        Mixer.Render(Out.data() + At, Frames);
    }
    std::vector<float> Left() const {
        std::vector<float> L;
        for (size_t I = 0; I < Out.size(); I += 2)
            L.push_back(Out[I]);
        return L;
    }
    std::vector<float> Right() const {
        std::vector<float> R;
        for (size_t I = 1; I < Out.size(); I += 2)
            R.push_back(Out[I]);
        return R;
    }
};

TVoiceParams With(float Volume, float Pan, float Rate, bool Loop) {
    TVoiceParams P;
    P.Volume = Volume;
    P.Pan = Pan;
    P.Rate = Rate;
    P.Loop = Loop;
    return P;
}

struct TMixCase {
    const char* Name;
    // Fills the clip vector in one assignment before the first Play. Play is given addresses of
    // its elements, which would dangle if the vector grew later.
    std::function<void(TRun&, std::vector<TAudioClip>&)> Act; // plays and renders
    // One value per frame rendered, silent ones included. Right must be as long as Left, because
    // the test checks only the length of Left and then indexes both.
    std::vector<float> Left;
    std::vector<float> Right;
    // Events as (kind, index into Voices).
    std::vector<std::pair<TAudioEventKind, size_t>> Events;
};

// The cases count on these defaults meaning full volume, centre pan, rate 1 and no loop; the sums
// they expect hold only then.
const TVoiceParams Plain{};

const TMixCase MixCases[] = {
    {"two_voices_are_summed",
     [](TRun& R, auto& C) {
         C = {Constant(0.25f, 3), Constant(0.5f, 2)};
         R.Voices = {R.Mixer.Play(&C[0], Plain), R.Mixer.Play(&C[1], Plain)};
         // Frames 0 and 1 hold 0.25 + 0.5, frame 2 only the longer clip, and frame 3 nothing.
         // Voice 1 runs out first, so its event comes before that of voice 0.
         R.Render(4);
     },
     {0.75f, 0.75f, 0.25f, 0},
     {0.75f, 0.75f, 0.25f, 0},
     {{TAudioEventKind::VoiceEnded, 1}, {TAudioEventKind::VoiceEnded, 0}}},
    {"the_sum_is_clipped",
     [](TRun& R, auto& C) {
         C = {Mono({0.75f, -0.75f, 0.5f}), Mono({0.75f, -0.75f, 0.25f})};
         R.Voices = {R.Mixer.Play(&C[0], Plain), R.Mixer.Play(&C[1], Plain)};
         // The sums are 1.5, -1.5 and 0.75: the first two are cut to 1 and -1, the third is within
         // range and stays. Both voices end on the same frame, and their events then follow the
         // order they were started in.
         R.Render(3);
     },
     {1, -1, 0.75f},
     {1, -1, 0.75f},
     {{TAudioEventKind::VoiceEnded, 0}, {TAudioEventKind::VoiceEnded, 1}}},
    {"pan_left_silences_the_right",
     [](TRun& R, auto& C) {
         C = {Constant(0.5f, 2)};
         R.Voices = {R.Mixer.Play(&C[0], With(1, -1, 1, false))};
         R.Render(2);
     },
     {0.5f, 0.5f},
     {0, 0},
     {{TAudioEventKind::VoiceEnded, 0}}},
    {"pan_half_right_halves_the_left",
     [](TRun& R, auto& C) {
         C = {Constant(0.5f, 2)};
         // Panning only turns down the far side: the left gets 0.5 * (1 - 0.5) = 0.25 while the
         // right keeps its full 0.5. A centred voice thus plays at full level on both sides.
         R.Voices = {R.Mixer.Play(&C[0], With(1, 0.5f, 1, false))};
         R.Render(2);
     },
     {0.25f, 0.25f},
     {0.5f, 0.5f},
     {{TAudioEventKind::VoiceEnded, 0}}},
    {"voice_and_master_volume_multiply",
     [](TRun& R, auto& C) {
         C = {Constant(0.8f, 2)};
         R.Mixer.SetMasterVolume(0.5f);
         // 0.8 * 0.5 for the voice * 0.5 for the master gives 0.2.
         R.Voices = {R.Mixer.Play(&C[0], With(0.5f, 0, 1, false))};
         R.Render(2);
     },
     {0.2f, 0.2f},
     {0.2f, 0.2f},
     {{TAudioEventKind::VoiceEnded, 0}}},
    {"rate_two_skips_every_other_frame",
     [](TRun& R, auto& C) {
         C = {Mono({0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f})};
         // The positions read are 0, 2 and 4; the next, 6, lies past the six frames, so the voice
         // ends and the fourth frame is silent.
         R.Voices = {R.Mixer.Play(&C[0], With(1, 0, 2, false))};
         R.Render(4);
     },
     {0, 0.2f, 0.4f, 0},
     {0, 0.2f, 0.4f, 0},
     {{TAudioEventKind::VoiceEnded, 0}}},
    {"rate_half_interpolates_between_frames",
     [](TRun& R, auto& C) {
         C = {Mono({0, 0.2f, 0.4f})};
         // Positions go up by 0.5. At 2.5 the last frame, 0.4, is blended half and half with
         // silence, giving 0.2; only at position 3 is the clip over, hence seven frames for a clip
         // of three.
         R.Voices = {R.Mixer.Play(&C[0], With(1, 0, 0.5f, false))};
         R.Render(7);
     },
     {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.2f, 0},
     {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.2f, 0},
     {{TAudioEventKind::VoiceEnded, 0}}},
    {"a_loop_starts_over_and_never_ends",
     [](TRun& R, auto& C) {
         C = {Mono({0.1f, 0.2f, 0.3f})};
         R.Voices = {R.Mixer.Play(&C[0], With(1, 0, 1, true))};
         R.Render(7);
     },
     {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f},
     {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f},
     {}},
    // Between the last frame and the first a loop interpolates towards the first (a sound that
    // ends interpolates towards silence): no click at the loop point.
    {"a_slow_loop_interpolates_its_last_frame_towards_its_first",
     [](TRun& R, auto& C) {
         C = {Mono({0.1f, 0.2f, 0.3f})};
         // The sixth frame is at position 2.5, halfway from 0.3 to the first frame's 0.1, so 0.2;
         // position 3 is then 0 again.
         R.Voices = {R.Mixer.Play(&C[0], With(1, 0, 0.5f, true))};
         R.Render(8);
     },
     {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.2f, 0.1f, 0.15f},
     {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.2f, 0.1f, 0.15f},
     {}},
    {"a_loop_at_three_quarters_wraps_between_frames",
     [](TRun& R, auto& C) {
         C = {Mono({0.1f, 0.2f, 0.3f})};
         // The positions are 0, 0.75, 1.5, 2.25, 3 = 0 and 0.75. At 2.25 the value is 0.3 + 0.25 *
         // (0.1 - 0.3) = 0.25. The fraction has to survive each step for these to come out.
         R.Voices = {R.Mixer.Play(&C[0], With(1, 0, 0.75f, true))};
         R.Render(6);
     },
     {0.1f, 0.175f, 0.25f, 0.25f, 0.1f, 0.175f},
     {0.1f, 0.175f, 0.25f, 0.25f, 0.1f, 0.175f},
     {}},
    {"a_fast_loop_wraps_past_its_end",
     [](TRun& R, auto& C) {
         C = {Mono({0.1f, 0.2f, 0.3f})};
         R.Voices = {R.Mixer.Play(&C[0], With(1, 0, 2.5f, true))};
         R.Render(4);
     },
     // positions 0, 2.5 (0.3 towards 0.1), 5 = 2, 7.5 = 1.5
     {0.1f, 0.2f, 0.3f, 0.25f},
     {0.1f, 0.2f, 0.3f, 0.25f},
     {}},
    {"a_loop_faster_than_its_length_wraps_as_often_as_it_must",
     [](TRun& R, auto& C) {
         C = {Mono({0.1f, 0.2f, 0.3f})};
         // Taking the length off once is not enough here: 7 - 3 = 4 is still outside the clip, and
         // only a second time gives 1.
         R.Voices = {R.Mixer.Play(&C[0], With(1, 0, 7, true))};
         R.Render(4);
     },
     // positions 0, 7 = 1, 8 = 2, 9 = 0
     {0.1f, 0.2f, 0.3f, 0.1f},
     {0.1f, 0.2f, 0.3f, 0.1f},
     {}},
    {"stop_mid_sound_silences_it_at_once",
     [](TRun& R, auto& C) {
         C = {Mono({0.1f, 0.2f, 0.3f, 0.4f})};
         R.Voices = {R.Mixer.Play(&C[0], Plain)};
         R.Render(2);
         // Stopping gives VoiceStopped and no VoiceEnded as well, even though rendering goes on
         // past where the clip would have ended.
         R.Mixer.Stop(R.Voices[0]);
         R.Render(2);
     },
     {0.1f, 0.2f, 0, 0},
     {0.1f, 0.2f, 0, 0},
     {{TAudioEventKind::VoiceStopped, 0}}},
    {"pause_holds_the_position_until_resume",
     [](TRun& R, auto& C) {
         C = {Mono({0.1f, 0.2f, 0.3f})};
         R.Voices = {R.Mixer.Play(&C[0], Plain)};
         R.Render(1);
         R.Mixer.Pause(R.Voices[0]);
         // A paused voice still lets frames be rendered, as silence, but its position stays at 1,
         // so 0.2 is the first value after Resume.
         R.Render(2);
         R.Mixer.Resume(R.Voices[0]);
         R.Render(3);
     },
     {0.1f, 0, 0, 0.2f, 0.3f, 0},
     {0.1f, 0, 0, 0.2f, 0.3f, 0},
     {{TAudioEventKind::VoiceEnded, 0}}},
    {"changing_a_playing_voice_takes_effect_at_the_next_buffer",
     [](TRun& R, auto& C) {
         C = {Constant(0.5f, 4)};
         R.Voices = {R.Mixer.Play(&C[0], Plain)};
         R.Render(2);
         // Pan 1 mutes the left, and the right becomes 0.5 * 0.5 = 0.25. The position is kept: two
         // of the four frames are left, then comes silence.
         R.Mixer.SetParams(R.Voices[0], With(0.5f, 1, 1, false));
         R.Render(3);
     },
     {0.5f, 0.5f, 0, 0, 0},
     {0.5f, 0.5f, 0.25f, 0.25f, 0},
     {{TAudioEventKind::VoiceEnded, 0}}},
    {"ends_are_reported_in_the_order_they_happen",
     [](TRun& R, auto& C) {
         C = {Constant(0.1f, 3), Constant(0.1f, 1), Constant(0.1f, 2)};
         R.Voices = {R.Mixer.Play(&C[0], Plain), R.Mixer.Play(&C[1], Plain),
                     R.Mixer.Play(&C[2], Plain)};
         // All three ends fall within one buffer, so the order must come from the frame each voice
         // runs out on (after 1, 2 and 3 frames) and not from the order of starting.
         R.Render(4);
     },
     {0.3f, 0.2f, 0.1f, 0},
     {0.3f, 0.2f, 0.1f, 0},
     {{TAudioEventKind::VoiceEnded, 1},
      {TAudioEventKind::VoiceEnded, 2},
      {TAudioEventKind::VoiceEnded, 0}}},
};

class MixerCases : public ::testing::TestWithParam<TMixCase> {};

TEST_P(MixerCases, RenderAsExpected) {
    const TMixCase& Case = GetParam();
    TRun Run;
    std::vector<TAudioClip> Clips;
    Case.Act(Run, Clips);
    const std::vector<float> Left = Run.Left(), Right = Run.Right();
    // This has to stop the test, since the loop below indexes the expected values by the rendered
    // length.
    ASSERT_EQ(Left.size(), Case.Left.size());
    for (size_t I = 0; I < Left.size(); ++I) {
        // Sums and blends of values like 0.1 are not exact in floating point, so a small
        // difference is allowed.
        EXPECT_NEAR(Left[I], Case.Left[I], 1e-6) << "left frame " << I;
        EXPECT_NEAR(Right[I], Case.Right[I], 1e-6) << "right frame " << I;
    }
    std::vector<std::pair<TAudioEventKind, size_t>> Events;
    TAudioEvent Event;
    while (Run.Mixer.NextEvent(Event)) {
        // Turns the voice id back into its place in Voices. An id that is not there gives
        // Voices.size(), which matches no expected event and so fails the comparison below.
        size_t Index = 0;
        while (Index < Run.Voices.size() && Run.Voices[Index] != Event.Voice)
            ++Index;
        Events.emplace_back(Event.Kind, Index);
    }
    EXPECT_EQ(Events, Case.Events);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Mixer, MixerCases, ::testing::ValuesIn(MixCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// With every voice busy, Play takes the one started longest ago.
TEST(MixerVoices, TheOldestVoiceIsStolenWhenAllAreBusy) {
    TAudioMixer Mixer;
    // Quiet enough that the sum of all the voices is not clipped (32 of them give 0.32), and long
    // enough that none ends in the 20 frames rendered here, so a steal is the only event to
    // expect.
    const TAudioClip Clip = Constant(0.01f, 100);
    std::vector<TVoiceId> Voices;
    for (int I = 0; I < TAudioMixer::MaxVoices; ++I)
        Voices.push_back(Mixer.Play(&Clip, Plain));
    std::vector<float> Out(2 * 10);
    Mixer.Render(Out.data(), 10);
    EXPECT_NEAR(Out[0], 0.01f * TAudioMixer::MaxVoices, 1e-5);
    EXPECT_EQ(Mixer.PlayingCount(), TAudioMixer::MaxVoices);

    const TVoiceId Newest = Mixer.Play(&Clip, With(1, 0, 1, false));
    EXPECT_NE(Newest, 0u);
    // The swap shows as soon as Play returns, before anything more is rendered.
    EXPECT_FALSE(Mixer.IsPlaying(Voices[0]));
    EXPECT_TRUE(Mixer.IsPlaying(Voices[1]));
    EXPECT_TRUE(Mixer.IsPlaying(Newest));
    Mixer.Render(Out.data(), 10);
    TAudioEvent Event;
    ASSERT_TRUE(Mixer.NextEvent(Event));
    EXPECT_EQ(Event.Kind, TAudioEventKind::VoiceStolen);
    EXPECT_EQ(Event.Voice, Voices[0]);
    EXPECT_FALSE(Mixer.NextEvent(Event));
    // The next one takes the second oldest: the stolen slot is the newest now.
    Mixer.Play(&Clip, Plain);
    EXPECT_FALSE(Mixer.IsPlaying(Voices[1]));
    EXPECT_TRUE(Mixer.IsPlaying(Newest));
}

// Music: a stream faded in linearly, at its own volume, then faded out to an end event.
TEST(MixerMusic, FadesInAndOutAtItsOwnVolume) {
    TAudioMixer Mixer;
    Host::TAudioStream Stream(4800);
    // The end event of music carries this number in its Voice field, as checked at the end.
    Stream.Serial = 7;
    const std::vector<float> Half(4800 * 2, 0.5f);
    Stream.Ring.Write(Half.data(), Half.size());
    Mixer.SetMusicVolume(0.5f);
    Mixer.PlayMusic(&Stream, 1); // 48 frames
    std::vector<float> Out(2 * 96);
    Mixer.Render(Out.data(), 96);
    EXPECT_NEAR(Out[0], 0, 1e-6);
    // Sample 0.5 * music volume 0.5 * fade 24 / 48 = 0.125. By frame 60 the fade is complete and
    // the full 0.25 is heard.
    EXPECT_NEAR(Out[24 * 2], 0.5f * 0.5f * 24 / 48, 1e-3);
    EXPECT_NEAR(Out[60 * 2], 0.25f, 1e-6);

    Mixer.StopMusic(1);
    // The fade starts from 0.25, is half way down at frame 24 (read from the right channel this
    // time) and has reached exact silence by frame 60.
    Mixer.Render(Out.data(), 96);
    EXPECT_NEAR(Out[0], 0.25f, 1e-2);
    EXPECT_NEAR(Out[24 * 2 + 1], 0.125f, 1e-2);
    EXPECT_EQ(Out[60 * 2], 0);
    TAudioEvent Event;
    // The fade-out alone brings this end: at most 192 of the 4800 frames written have been played,
    // so the stream is far from drained.
    ASSERT_TRUE(Mixer.NextEvent(Event));
    EXPECT_EQ(Event.Kind, TAudioEventKind::MusicEnded);
    EXPECT_EQ(Event.Voice, 7u);
}

// A stream that is finished ends once drained; until then missing samples are silence.
TEST(MixerMusic, AFinishedStreamEndsWhenDrained) {
    TAudioMixer Mixer;
    Host::TAudioStream Stream(64);
    const std::vector<float> Some(10 * 2, 0.5f);
    Stream.Ring.Write(Some.data(), Some.size());
    // With a fade of 0 the music is at full level from the start, so the values below are compared
    // exactly.
    Mixer.PlayMusic(&Stream, 0);
    std::vector<float> Out(2 * 20);
    // Twice as many frames as the stream holds: frame 9 is the last with sound, frame 10 the first
    // without.
    Mixer.Render(Out.data(), 20);
    EXPECT_EQ(Out[9 * 2], 0.5f);
    EXPECT_EQ(Out[10 * 2], 0);
    TAudioEvent Event;
    EXPECT_FALSE(Mixer.NextEvent(Event)); // an underrun, not the end
    // Set only after the ring has run empty, so the next Render has nothing to play and still must
    // report the end.
    Stream.Finished = true;
    Mixer.Render(Out.data(), 20);
    ASSERT_TRUE(Mixer.NextEvent(Event));
    EXPECT_EQ(Event.Kind, TAudioEventKind::MusicEnded);
}

// The audio thread's work allocates nothing: 32 voices (resampled, looping, ending, stolen),
// music and the events they give, buffer after buffer.
TEST(MixerVoices, RenderingAllocatesNothing) {
    TAudioMixer Mixer;
    const TAudioClip Clip = Constant(0.01f, 300);
    Host::TAudioStream Stream(48000);
    const std::vector<float> Music(48000 * 2, 0.1f);
    std::vector<float> Out(2 * 512);
    // Eight more than the mixer can hold, so every round of Play calls below has to steal voices.
    std::vector<TVoiceId> Voices(TAudioMixer::MaxVoices + 8);
    Mixer.Render(Out.data(), 512); // a first buffer, before counting
    // The clip, the music and the vectors are made before this point, so what is counted is the
    // work on the ring, the mixer and its events.
    const size_t Before = AllocationCounter::Count();
    Stream.Ring.Write(Music.data(), Music.size());
    Mixer.PlayMusic(&Stream, 10);
    for (int Buffer = 0; Buffer < 50; ++Buffer) {
        // Rates run from 1 to 1 + 39 / 16 = 3.4375 and every third voice loops. The others get
        // through 300 frames within a buffer of 512, so ends happen as well as steals.
        for (size_t V = 0; V < Voices.size(); ++V)
            Voices[V] =
                Mixer.Play(&Clip, With(0.5f, 0, 1 + static_cast<float>(V) / 16, V % 3 == 0));
        Mixer.Render(Out.data(), 512);
        TAudioEvent Event;
        while (Mixer.NextEvent(Event)) {
        }
    }
    EXPECT_EQ(AllocationCounter::Count(), Before);
}

} // namespace
