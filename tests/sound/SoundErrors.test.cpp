// Bad sound data gets an ESoundError that names the file and says what is wrong; nothing is
// allocated on the word of a header that the file's size cannot back.
#include "sound/SoundFixtures.h"
#include "common/CaseName.h"

#include <flipbook/sound/SoundDecoder.h>
#include <flipbook/sound/SoundError.h>
#include <flipbook/sound/SoundItem.h>
#include <flipbook/sound/SoundPlayer.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using CaseName::PrintTo;

using namespace SoundFixtures;

// The message of the ESoundError that decoding Bytes as Name raises, or "" when none is raised.
std::string DecodeError(const std::vector<uint8_t>& Bytes, const std::string& Name) {
    try {
        Sound::DecodeSound(Bytes.data(), Bytes.size(), Name);
    } catch (const Sound::ESoundError& E) {
        return E.Message();
    }
    return "";
}

void Put32(std::vector<uint8_t>& Bytes, size_t At, uint32_t Value) {
    for (int I = 0; I < 4; ++I)
        Bytes[At + static_cast<size_t>(I)] = static_cast<uint8_t>(Value >> (8 * I));
}

size_t FindTag(const std::vector<uint8_t>& Bytes, const char* Tag) {
    const std::string Text(Bytes.begin(), Bytes.end());
    return Text.find(Tag);
}

struct TDamage {
    const char* Name;
    const char* File; // made by flipbook-sfx (tone, 0.2 s)
    const char* Options;
    std::function<void(std::vector<uint8_t>&)> Damage;
    const char* Expected; // part of the message after the file name
};

class SoundDamage : public ::testing::TestWithParam<TDamage> {};

TEST_P(SoundDamage, GivesAClearErrorNamingTheFile) {
    const TDamage& Case = GetParam();
    TFolder Folder;
    const std::string File = Folder / Case.File;
    ASSERT_TRUE(Synthesise("tone", File, std::string(Case.Options) + " --seconds 0.2"));
    std::vector<uint8_t> Bytes = ReadBytes(File);
    Case.Damage(Bytes);
    const std::string Message = DecodeError(Bytes, "boom.snd");
    EXPECT_EQ(Message.rfind("boom.snd: ", 0), 0u) << Message;
    EXPECT_NE(Message.find(Case.Expected), std::string::npos) << Message;
}

const TDamage Damages[] = {
    {"empty", "a.wav", "", [](auto& B) { B.clear(); }, ""},
    {"not_sound_at_all", "a.wav", "", [](auto& B) { B.assign(300, 'x'); }, ""},
    {"wav_cut_in_half", "a.wav", "", [](auto& B) { B.resize(B.size() / 2); }, "truncated"},
    {"wav_riff_longer_than_the_file", "a.wav", "",
     [](auto& B) { Put32(B, 4, static_cast<uint32_t>(B.size())); }, "truncated"},
    {"wav_ima_adpcm_cut", "a.wav", "--encoding ima", [](auto& B) { B.resize(B.size() * 2 / 3); },
     "truncated"},
    {"wav_header_only", "a.wav", "", [](auto& B) { B.resize(FindTag(B, "data") + 8); }, ""},
    {"wav_zero_channels", "a.wav", "",
     [](auto& B) {
         B[22] = 0;
         B[23] = 0;
     },
     ""},
    {"flac_cut_in_half", "a.flac", "", [](auto& B) { B.resize(B.size() / 2); }, "damaged data"},
    {"ogg_first_page_garbled", "a.ogg", "",
     [](auto& B) {
         for (size_t I = 40; I < 120 && I < B.size(); ++I)
             B[I] = static_cast<uint8_t>(B[I] ^ 0x5A);
     },
     ""},
};

INSTANTIATE_TEST_SUITE_P(Decoder, SoundDamage, ::testing::ValuesIn(Damages),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A data chunk that claims more than the file holds gives the frames that are there, and no
// more memory than they need.
TEST(SoundLimits, ADataChunkLongerThanTheFileGivesWhatIsThere) {
    TFolder Folder;
    ASSERT_TRUE(Synthesise("tone", Folder / "a.wav", "--seconds 0.2"));
    std::vector<uint8_t> Bytes = ReadBytes(Folder / "a.wav");
    Put32(Bytes, FindTag(Bytes, "data") + 4, 0x7FFFFFF0u);
    const Sound::TDecodedSound Sound = Sound::DecodeSound(Bytes.data(), Bytes.size(), "a.wav");
    EXPECT_EQ(Sound.Frames(), 9600u);
    EXPECT_LE(Sound.Samples.capacity(), 9600u);
}

// A header whose frame count the file cannot hold is refused before anything is allocated.
TEST(SoundLimits, HeaderLengthsMustFitTheFileSize) {
    EXPECT_EQ(Sound::MaxSamplesFor(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1000), 500u);
    EXPECT_EQ(Sound::MaxSamplesFor(SF_FORMAT_WAV | SF_FORMAT_PCM_24, 999), 333u);
    EXPECT_EQ(Sound::MaxSamplesFor(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1000), 250u);
    EXPECT_GT(Sound::MaxSamplesFor(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1000), 1000u);
}

// Items and players keep what they had when a load fails.
TEST(SoundItemErrors, AFailedLoadLeavesTheItemAsItWas) {
    TFolder Folder;
    const std::string Good = Folder / "good.wav";
    ASSERT_TRUE(Synthesise("click", Good, "--seconds 0.1"));
    Sound::TSoundPlayer Player(nullptr);
    auto* Item = static_cast<Sound::TSoundItem*>(Player.Items()->Add());
    Item->SetName("click");
    Item->LoadFromFile(Good);
    const std::vector<uint8_t> Before = Item->Data();
    ASSERT_NE(Item->Clip(), nullptr);

    const std::string Missing = Folder / "missing.wav";
    try {
        Item->LoadFromFile(Missing);
        FAIL() << "no error";
    } catch (const Sound::ESoundError& E) {
        EXPECT_EQ(E.Message(), Missing + ": cannot open the file");
    }
    WriteBytes(Folder / "bad.wav", {'R', 'I', 'F', 'F'});
    EXPECT_THROW(Item->LoadFromFile(Folder / "bad.wav"), Sound::ESoundError);
    EXPECT_EQ(Item->Data(), Before);
    EXPECT_NE(Item->Clip(), nullptr);

    try {
        Player.Play("nothing");
        FAIL() << "no error";
    } catch (const Sound::ESoundError& E) {
        EXPECT_EQ(E.Message(), "Sound 'nothing' not found");
    }
    try {
        Player.PlayMusic(Missing);
    } catch (...) {
        FAIL() << "an uninitialised player plays no music and raises nothing";
    }
}

} // namespace
