/*
 * Replaces a file by writing a temporary one, syncing it and renaming it over the target. Once the
 * temporary file exists, each failing step removes it and reports through Fail.
 */
#include <flipbook/platform/host/FileWrite.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Host {

namespace {

bool Fail(std::string* Error, const std::string& What, int Code) {
    if (Error != nullptr) *Error = What + ": " + std::strerror(Code);
    return false;
}

} // namespace

bool WriteFileSafely(const std::string& FileName, const std::vector<uint8_t>& Bytes,
                     std::string* Error) {
    // Staying in the target's directory keeps the rename within one file system. mkstemp
    // overwrites the X characters, so Temp then holds the real name.
    std::string Temp = FileName + ".XXXXXX";
    const int Fd = mkstemp(Temp.data());
    if (Fd < 0) return Fail(Error, "cannot create a temporary file beside " + FileName, errno);
    size_t Written = 0;
    while (Written < Bytes.size()) {
        const ssize_t N = write(Fd, Bytes.data() + Written, Bytes.size() - Written);
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) {
            // A write of 0 bytes sets no errno, so EIO is reported instead.
            const int Code = N < 0 ? errno : EIO;
            close(Fd);
            unlink(Temp.c_str());
            return Fail(Error, "cannot write " + FileName, Code);
        }
        Written += static_cast<size_t>(N);
    }
    // mkstemp gives access to the owner alone, hence the wider mode.
    if (fchmod(Fd, 0644) != 0 || fsync(Fd) != 0) {
        // Saved first because close and unlink may change errno.
        const int Code = errno;
        close(Fd);
        unlink(Temp.c_str());
        return Fail(Error, "cannot write " + FileName, Code);
    }
    if (close(Fd) != 0) {
        const int Code = errno;
        unlink(Temp.c_str());
        return Fail(Error, "cannot write " + FileName, Code);
    }
    if (std::rename(Temp.c_str(), FileName.c_str()) != 0) {
        const int Code = errno;
        unlink(Temp.c_str());
        return Fail(Error, "cannot replace " + FileName, Code);
    }
    return true;
}

} // namespace Host
