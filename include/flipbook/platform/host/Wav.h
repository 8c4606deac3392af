// Interleaved float samples as a 16-bit PCM WAV file (rounded, clipped to full scale).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Host {

std::vector<uint8_t> EncodeWav(const float* Samples, size_t Frames, int32_t Channels, int32_t Rate);
// Written through SaveFileSafely.
bool SaveWav(const std::string& FileName, const float* Samples, size_t Frames, int32_t Channels,
             int32_t Rate, std::string* Error = nullptr);

} // namespace Host
