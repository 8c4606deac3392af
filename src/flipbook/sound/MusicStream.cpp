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

TMusicStream::TMusicStream(const std::string& FileName, const TMusicOptions& Options)
    : FFile(FileName), FConverter(FFile.Rate(), FFile.Channels(), FileName), FLoop(Options.Loop),
      FLoopStart(0), FLoopEnd(0), FDecoded(ChunkFrames * static_cast<size_t>(FFile.Channels())),
      FOut(ChunkFrames * Host::AudioChannels) {
    if (!std::isfinite(Options.LoopStart) || !std::isfinite(Options.LoopEnd) ||
        Options.LoopStart < 0 || Options.LoopEnd < 0)
        FFile.Fail("loop points must be positive seconds");
    FLoopStart = FrameAt(FFile, Options.LoopStart);
    FLoopEnd = Options.LoopEnd > 0 ? FrameAt(FFile, Options.LoopEnd) : 0;
    if ((FLoopEnd != 0 && FLoopEnd <= FLoopStart) ||
        FLoopStart >= std::max<uint64_t>(FFile.Frames(), 1))
        FFile.Fail("the loop points lie outside the music");
}

void TMusicStream::DecodeMore() {
    size_t Want = ChunkFrames;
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
    if (Got > 0 && (FLoopEnd == 0 || FPosition < FLoopEnd)) return;
    // The end of the file or of the loop: around again from the loop's start, when a repeat
    // would play anything.
    if (FLoop && FPosition > FLoopStart && FFile.Seek(FLoopStart)) {
        FPosition = FLoopStart;
        return;
    }
    FEnded = true;
    FConverter.Flush();
}

void TMusicStream::Fill(Host::TAudioStream& Stream) {
    for (;;) {
        const size_t Space = Stream.Ring.Space() / Host::AudioChannels;
        if (Space == 0) return;
        if (FConverter.Available() > 0) {
            const size_t Got = FConverter.Get(FOut.data(), std::min(Space, ChunkFrames));
            Stream.Ring.Write(FOut.data(), Got * Host::AudioChannels);
            if (Got > 0) continue;
        }
        if (FEnded) {
            Stream.Finished.store(true, std::memory_order_release);
            return;
        }
        DecodeMore();
    }
}

} // namespace Sound
