/*
 * Plays a music file into an audio stream's ring, decoding it in chunks and passing them through a
 * converter. Fill drives the work: it moves converted frames into the ring and calls DecodeMore
 * whenever the converter has none, until the ring is full or the music has ended. DecodeMore
 * follows its place in the file in FPosition and goes around at the loop's end, by seeking or, for
 * a short loop, from a copy in memory. A read error ends the music as its last frame would, with
 * the message kept in FError.
 */
#include <flipbook/sound/MusicStream.h>

#include <flipbook/sound/SoundError.h>

#include <algorithm>
#include <cmath>

namespace Sound {

namespace {

constexpr size_t ChunkFrames = 2048;

uint64_t FrameAt(const TSoundFile& File, double Seconds) {
    return static_cast<uint64_t>(std::llround(Seconds * File.Rate()));
}

} // namespace

// Members are initialized in the order of their declaration, so FFile must be declared before
// those sized from its rate and channels, and FLoop before FShortLoop.
TMusicStream::TMusicStream(const std::string& FileName, const TMusicOptions& Options)
    : FFile(FileName), FConverter(FFile.Rate(), FFile.Channels(), FileName), FLoop(Options.Loop),
      FLoopStart(0), FLoopEnd(0), FDecoded(ChunkFrames * static_cast<size_t>(FFile.Channels())),
      FOut(ChunkFrames * Host::AudioChannels),
      FShortLoop(FLoop ? ChunkFrames * static_cast<size_t>(FFile.Channels()) : 0) {
    if (!std::isfinite(Options.LoopStart) || !std::isfinite(Options.LoopEnd) ||
        Options.LoopStart < 0 || Options.LoopEnd < 0)
        FFile.Fail("loop points must be positive seconds");
    FLoopStart = FrameAt(FFile, Options.LoopStart);
    // An FLoopEnd of 0 stands for the end of the file.
    FLoopEnd = Options.LoopEnd > 0 ? FrameAt(FFile, Options.LoopEnd) : 0;
    if ((FLoopEnd != 0 && FLoopEnd <= FLoopStart) ||
        FLoopStart >= std::max<uint64_t>(FFile.Frames(), 1))
        FFile.Fail("the loop points lie outside the music");
}

// Keeps what the chunk just decoded holds of the loop's first ChunkFrames frames, while they
// come in order from the loop's start.
void TMusicStream::KeepShortLoop(size_t Got) {
    // FPosition must already be past the chunk. With the loop starting at frame 3000, the chunk
    // 2048 to 4096 gives 1096 frames, and the next one adds 952 to make 2048.
    const uint64_t ChunkStart = FPosition - Got;
    const uint64_t Begin = std::max(ChunkStart, FLoopStart);
    const uint64_t End = std::min<uint64_t>(FPosition, FLoopStart + ChunkFrames);
    if (Begin >= End || Begin - FLoopStart != FShortLoopFrames) return;
    const size_t Channels = static_cast<size_t>(FFile.Channels());
    std::copy_n(FDecoded.begin() + static_cast<std::ptrdiff_t>((Begin - ChunkStart) * Channels),
                (End - Begin) * Channels,
                FShortLoop.begin() + static_cast<std::ptrdiff_t>(FShortLoopFrames * Channels));
    FShortLoopFrames = static_cast<size_t>(End - FLoopStart);
}

// A loop no longer than a chunk goes around from memory: a chunk of its frames, repeated.
void TMusicStream::RepeatShortLoop() {
    const size_t Channels = static_cast<size_t>(FFile.Channels());
    for (size_t Done = 0; Done < ChunkFrames;) {
        // A run stops at the loop's end or the chunk's. A loop of 500 frames fills 2048 as four
        // runs of 500 and one of 48, and the next chunk goes on from frame 48.
        const size_t Run = std::min(ChunkFrames - Done, FShortLoopFrames - FRepeatAt);
        std::copy_n(FShortLoop.begin() + static_cast<std::ptrdiff_t>(FRepeatAt * Channels),
                    Run * Channels,
                    FDecoded.begin() + static_cast<std::ptrdiff_t>(Done * Channels));
        Done += Run;
        FRepeatAt = (FRepeatAt + Run) % FShortLoopFrames;
    }
    FConverter.Put(FDecoded.data(), ChunkFrames);
}

void TMusicStream::DecodeMore() {
    if (FRepeating) {
        RepeatShortLoop();
        return;
    }
    size_t Want = ChunkFrames;
    // Keeps the read from passing the loop's end; FPosition never exceeds FLoopEnd here, so the
    // difference cannot wrap.
    if (FLoopEnd != 0) Want = static_cast<size_t>(std::min<uint64_t>(Want, FLoopEnd - FPosition));
    size_t Got = 0;
    try {
        Got = Want == 0 ? 0 : FFile.Read(FDecoded.data(), Want);
    } catch (const ESoundError& E) {
        FError = E.Message();
        FEnded = true;
        FConverter.Flush();
        return;
    }
    FPosition += Got;
    if (Got > 0) FConverter.Put(FDecoded.data(), Got);
    if (Got > 0 && FLoop) KeepShortLoop(Got);
    // A short read is not the end; only a read of nothing or reaching FLoopEnd is.
    if (Got > 0 && (FLoopEnd == 0 || FPosition < FLoopEnd)) return;
    // The end of the file or of the loop: around again from the loop's start, when a repeat
    // would play anything; from memory when the whole loop is held there.
    if (FLoop && FPosition > FLoopStart && FPosition - FLoopStart == FShortLoopFrames) {
        FRepeating = true;
        return;
    }
    // Requiring progress past FLoopStart stops a loop that yields no frames from seeking forever.
    // A failed seek ends the music.
    if (FLoop && FPosition > FLoopStart && FFile.Seek(FLoopStart)) {
        FPosition = FLoopStart;
        return;
    }
    FEnded = true;
    FConverter.Flush();
}

void TMusicStream::Fill(Host::TAudioStream& Stream) {
    for (;;) {
        // The ring counts single samples, the converter frames.
        const size_t Space = Stream.Ring.Space() / Host::AudioChannels;
        if (Space == 0) return;
        if (FConverter.Available() > 0) {
            const size_t Got = FConverter.Get(FOut.data(), std::min(Space, ChunkFrames));
            Stream.Ring.Write(FOut.data(), Got * Host::AudioChannels);
            if (Got > 0) continue;
        }
        if (FEnded) {
            // Stored after the last write with release order, so a reader that sees it with
            // acquire order also sees those samples.
            Stream.Finished.store(true, std::memory_order_release);
            return;
        }
        DecodeMore();
    }
}

} // namespace Sound
