// Looped music: a loop short enough is read once and repeated from memory (not seeked to once
// per repeat), in order, with no gap.
#include <flipbook/platform/host/Wav.h>
#include <flipbook/sound/MusicStream.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path WriteWav(const std::vector<float>& Mono, int32_t Rate) {
    const fs::path Path =
        fs::temp_directory_path() / ("flipbook-music-" + std::to_string(getpid()) + ".wav");
    const std::vector<uint8_t> Bytes = Host::EncodeWav(Mono.data(), Mono.size(), 1, Rate);
    std::ofstream(Path, std::ios::binary)
        .write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
    return Path;
}

// The left channel of what the stream's ring holds now.
std::vector<float> Drain(Host::TAudioStream& Stream) {
    std::vector<float> Samples(Stream.Ring.Size());
    Samples.resize(Stream.Ring.Read(Samples.data(), Samples.size()));
    std::vector<float> Left;
    for (size_t I = 0; I < Samples.size(); I += Host::AudioChannels)
        Left.push_back(Samples[I]);
    return Left;
}

// Loops of one frame, of three, and of exactly the most that memory holds (2048 frames): once
// the file has been read through, it is not needed again (it is emptied here).
TEST(MusicStream, AShortLoopRepeatsFromMemory) {
    for (const size_t Length : {size_t(1), size_t(3), size_t(2048)}) {
        SCOPED_TRACE(Length);
        std::vector<float> Mono(Length);
        for (size_t I = 0; I < Length; ++I)
            Mono[I] = 0.25f + 0.5f * float(I % 3) / 2;
        const fs::path File = WriteWav(Mono, Host::AudioRate);
        Sound::TMusicStream Music(File.string(), {.Loop = true});
        Host::TAudioStream Stream(8192);
        Music.Fill(Stream);
        Drain(Stream);
        fs::resize_file(File, 0);
        for (int Round = 0; Round < 3; ++Round) {
            Music.Fill(Stream);
            EXPECT_FALSE(Stream.Finished.load()) << "the loop ended with its file";
            const std::vector<float> Left = Drain(Stream);
            ASSERT_EQ(Left.size(), 8192u);
            // The same rate: the loop's frames come out as they are, in order around the loop.
            for (size_t I = 0; I + Length < Left.size(); ++I)
                ASSERT_NEAR(Left[I], Left[I + Length], 1e-4) << "at " << I;
            for (size_t I = 0; I < Left.size(); ++I)
                ASSERT_NEAR(Left[I], 0.5f, 0.3f) << "at " << I; // never silence
        }
        EXPECT_TRUE(Music.Error().empty()) << Music.Error();
        fs::remove(File);
    }
}

} // namespace
