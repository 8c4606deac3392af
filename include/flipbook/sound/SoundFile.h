// One open libsndfile handle over bytes in memory or a file on disk, closed with the object, with
// the checks every reader of sound files makes (channels, rate, frames against the file size).
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <string>

namespace Sound {

// Bytes in memory as libsndfile reads them.
struct TSoundBytes {
    const uint8_t* Data = nullptr;
    sf_count_t Size = 0;
    sf_count_t Position = 0;
};

class TSoundFile {
public:
    // Over Size bytes at Data (kept by the caller while the object lives).
    TSoundFile(const uint8_t* Data, size_t Size, const std::string& Name);
    // Over the file FileName, read as it is needed.
    explicit TSoundFile(const std::string& FileName);
    ~TSoundFile();
    TSoundFile(const TSoundFile&) = delete;
    TSoundFile& operator=(const TSoundFile&) = delete;

    const SF_INFO& Info() const { return FInfo; }
    int32_t Rate() const { return FInfo.samplerate; }
    int32_t Channels() const { return FInfo.channels; }
    uint64_t Frames() const { return static_cast<uint64_t>(FInfo.frames); }
    const std::string& Name() const { return FName; }

    // Up to Frames frames into Out; fewer at the end. Raises ESoundError on damaged data.
    size_t Read(float* Out, size_t Frames);
    // Moves to frame Frame; false when the file cannot seek there.
    bool Seek(uint64_t Frame);
    // Raises ESoundError "<name>: <What>".
    [[noreturn]] void Fail(const std::string& What) const;

private:
    void Check(uint64_t Size);

    TSoundBytes FMemory;
    SNDFILE* FFile = nullptr;
    SF_INFO FInfo{};
    std::string FName;
};

} // namespace Sound
