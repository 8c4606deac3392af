// Fuzz target: streaming music from a file with loop points, as the feeder does: the file's
// bytes are the input after a 4-byte header that picks the loop points and the read pattern.
#include "FuzzTarget.h"

#include <flipbook/sound/MusicStream.h>
#include <flipbook/sound/SoundError.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 4 || Size > (1u << 18)) return 0;
    const int Fd = memfd_create("music", 0);
    if (Fd < 0) return 0;
    const bool Written = write(Fd, Data + 4, Size - 4) == static_cast<ssize_t>(Size - 4);
    Sound::TMusicOptions Options;
    Options.Loop = (Data[0] & 1) != 0;
    Options.LoopStart = Data[1] / 256.0;
    Options.LoopEnd = Data[2] == 0 ? 0 : Options.LoopStart + Data[2] / 64.0;
    try {
        if (Written) {
            Sound::TMusicStream Music("/proc/self/fd/" + std::to_string(Fd), Options);
            Host::TAudioStream Stream(1024 + 64 * size_t{Data[3]});
            float Drain[2048];
            // A few seconds of output at most: enough to go round a short loop many times.
            for (int Pass = 0; Pass < 64 && !Stream.Finished; ++Pass) {
                Music.Fill(Stream);
                Stream.Ring.Read(Drain, sizeof Drain / sizeof Drain[0]);
            }
        }
    } catch (const Sound::ESoundError&) {
    }
    close(Fd);
    return 0;
}
