// flipbook-sfx: every kind of sound in every container it writes, decoding to the length asked
// for and not silent; bad options and unwritable targets fail without leaving files behind.
#include "sound/SoundFixtures.h"

#include <flipbook/sound/SoundDecoder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

using namespace SoundFixtures;

TEST(SfxTool, EveryKindInEveryContainerDecodes) {
    TFolder Folder;
    for (const char* Kind : {"tone", "noise", "click", "collision", "music"}) {
        for (const char* Extension : {"wav", "ogg", "flac", "opus"}) {
            const std::string File = Folder / (std::string(Kind) + "." + Extension);
            ASSERT_TRUE(Synthesise(Kind, File, "--seconds 0.25 --channels 2")) << File;
            const std::vector<uint8_t> Bytes = ReadBytes(File);
            const Sound::TDecodedSound Sound = Sound::DecodeSound(Bytes.data(), Bytes.size(), File);
            EXPECT_EQ(Sound.Rate, 48000) << File;
            EXPECT_EQ(Sound.Channels, 2) << File;
            EXPECT_NEAR(static_cast<double>(Sound.Frames()), 12000, 12000 * 0.01) << File;
            float Peak = 0;
            for (float S : Sound.Samples)
                Peak = std::max(Peak, std::fabs(S));
            EXPECT_GT(Peak, 0.05f) << File;
            // The default volume is 0.5; lossy codecs overshoot on noise and sharp edges.
            const bool Lossless =
                std::string(Extension) == "wav" || std::string(Extension) == "flac";
            EXPECT_LE(Peak, Lossless ? 0.5f : 1.0f) << File;
        }
    }
}

TEST(SfxTool, BadRequestsFailAndLeaveNoFile) {
    TFolder Folder;
    const std::string Tool = BinaryDir() + "/flipbook-sfx ";
    EXPECT_NE(Shell(Tool + "bell '" + (Folder / "a.wav") + "'"), 0);
    EXPECT_NE(Shell(Tool + "tone '" + (Folder / "a.wav") + "' --rate 12"), 0);
    EXPECT_NE(Shell(Tool + "tone '" + (Folder / "a.wav") + "' --encoding ima --format ogg"), 0);
    EXPECT_NE(Shell(Tool + "tone '" + (Folder / "no/a.wav") + "'"), 0);
    EXPECT_TRUE(std::filesystem::is_empty(Folder / ""));
}

} // namespace
