// A stream that reads a file through its descriptor, so a picture is read straight into its own
// memory without a copy of the whole file first. Its errors (Vcl::EStreamError) give the system's
// own reason, "Is a directory"; the caller knows which file it meant.
#pragma once

#include <flipbook/platform/vcl/Streams.h>

#include <string>

class TFileReadStream : public Vcl::TStream {
public:
    // Raises Vcl::EStreamError when the file cannot be opened, is a folder, or holds more than
    // a stream can address.
    explicit TFileReadStream(const std::string& FileName);
    ~TFileReadStream() override;
    TFileReadStream(const TFileReadStream&) = delete;
    TFileReadStream& operator=(const TFileReadStream&) = delete;

    const char* ClassName() const override { return "TFileReadStream"; }

    int32_t Read(void* Buffer, int32_t Count) override;
    // Raises: the stream only reads.
    int32_t Write(const void* Buffer, int32_t Count) override;
    int32_t Seek(int32_t Offset, uint16_t Origin) override;
    int32_t Size() override { return FSize; }

private:
    [[noreturn]] static void Fail(int Errno);

    int FFile = -1;
    int32_t FSize = 0;
    int32_t FPosition = 0;
};
