/*
 * Encodes float samples as a 16-bit PCM WAV image in memory and hands it to SaveFileSafely when a
 * file is wanted. The Put helpers append the low byte first, whatever the byte order of the
 * machine. EncodeWav writes a 44-byte header and then the samples, interleaved by channel as they
 * came.
 */
#include <flipbook/platform/host/Wav.h>

#include <flipbook/platform/host/SafeFile.h>

#include <algorithm>
#include <cmath>

namespace Host {

namespace {

void Put16(std::vector<uint8_t>& Out, uint32_t V) {
    Out.push_back(static_cast<uint8_t>(V));
    Out.push_back(static_cast<uint8_t>(V >> 8));
}

void Put32(std::vector<uint8_t>& Out, uint32_t V) {
    Put16(Out, V & 0xFFFF);
    Put16(Out, V >> 16);
}

void PutTag(std::vector<uint8_t>& Out, const char* Tag) {
    Out.insert(Out.end(), Tag, Tag + 4);
}

} // namespace

std::vector<uint8_t> EncodeWav(const float* Samples, size_t Frames, int32_t Channels,
                               int32_t Rate) {
    const auto DataBytes = static_cast<uint32_t>(Frames * static_cast<size_t>(Channels) * 2);
    const auto BlockAlign = static_cast<uint32_t>(Channels * 2);
    std::vector<uint8_t> Out;
    Out.reserve(44 + DataBytes);
    PutTag(Out, "RIFF");
    // Counts what follows this field: 36 more header bytes and the data. 100 stereo frames are 400
    // data bytes, so 436 is written.
    Put32(Out, 36 + DataBytes);
    PutTag(Out, "WAVE");
    PutTag(Out, "fmt ");
    Put32(Out, 16);
    Put16(Out, 1); // PCM
    Put16(Out, static_cast<uint32_t>(Channels));
    Put32(Out, static_cast<uint32_t>(Rate));
    Put32(Out, static_cast<uint32_t>(Rate) * BlockAlign);
    Put16(Out, BlockAlign);
    Put16(Out, 16);
    PutTag(Out, "data");
    Put32(Out, DataBytes);
    for (size_t I = 0; I < Frames * static_cast<size_t>(Channels); ++I) {
        // NaN and the infinities become silence; clamp alone would let NaN through to lrint.
        const float S = std::isfinite(Samples[I]) ? std::clamp(Samples[I], -1.0f, 1.0f) : 0.0f;
        // Full scale is symmetric: -1.0 gives -32767, stored as 0x8001.
        const auto V = static_cast<int32_t>(std::lrint(S * 32767.0f));
        Put16(Out, static_cast<uint32_t>(V) & 0xFFFF);
    }
    return Out;
}

bool SaveWav(const std::string& FileName, const float* Samples, size_t Frames, int32_t Channels,
             int32_t Rate, std::string* Error) {
    const std::vector<uint8_t> Bytes = EncodeWav(Samples, Frames, Channels, Rate);
    return SaveFileSafely(FileName, Bytes.data(), Bytes.size(), Error);
}

} // namespace Host
