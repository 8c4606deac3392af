/*
 * Keeps the stream position in the object and hands it to pread on every read, so the descriptor's
 * own offset plays no part. The size is taken once, at opening, and seeks from the end use that
 * figure. System failures are thrown with the errno text.
 */
#include "FileReadStream.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TFileReadStream::TFileReadStream(const std::string& FileName) {
    FFile = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (FFile < 0) Fail(errno);
    struct stat Info;
    const int Problem = ::fstat(FFile, &Info) != 0 ? errno
                        : S_ISDIR(Info.st_mode)    ? EISDIR
                        : Info.st_size > INT32_MAX ? EFBIG
                                                   : 0;
    // Problem already holds the errno, which close could change. The destructor does not run when
    // a constructor throws, so the descriptor is closed here.
    if (Problem != 0) {
        ::close(FFile);
        Fail(Problem);
    }
    FSize = static_cast<int32_t>(Info.st_size);
}

TFileReadStream::~TFileReadStream() {
    if (FFile >= 0) ::close(FFile);
}

int32_t TFileReadStream::Read(void* Buffer, int32_t Count) {
    int32_t Done = 0;
    while (Done < Count) {
        const ssize_t Got = ::pread(FFile, static_cast<char*>(Buffer) + Done, size_t(Count - Done),
                                    off_t(FPosition) + Done);
        if (Got < 0 && errno == EINTR) continue;
        if (Got < 0) Fail(errno);
        if (Got == 0) break;
        Done += static_cast<int32_t>(Got);
    }
    FPosition += Done;
    return Done;
}

int32_t TFileReadStream::Write(const void*, int32_t) {
    Fail(EBADF);
}

int32_t TFileReadStream::Seek(int32_t Offset, uint16_t Origin) {
    const int64_t Base =
        Origin == Vcl::soFromCurrent ? FPosition : (Origin == Vcl::soFromEnd ? FSize : 0);
    // The sum is made in 64 bits so that it cannot overflow before the range check. A target past
    // the end is accepted, and a Read there returns 0.
    const int64_t Target = Base + Offset;
    if (Target < 0 || Target > INT32_MAX) throw Vcl::EStreamError("Stream seek error");
    FPosition = static_cast<int32_t>(Target);
    return FPosition;
}

void TFileReadStream::Fail(int Errno) {
    throw Vcl::EStreamError(std::strerror(Errno));
}
