/*
 * Fills a temporary file, flushes it to disk and renames it over the target, in that order, so the
 * target's name does not come to point at partial data. A failure after the temporary file exists
 * removes it before the exception leaves.
 */
#include "SafeWrite.h"

#include <flipbook/platform/vcl/SysUtils.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FormTool {

namespace {

[[noreturn]] void Fail(const std::string& What, const std::string& FileName, int Error) {
    throw Vcl::EWriteError("Cannot " + What + " \"" + FileName + "\": " + std::strerror(Error));
}

} // namespace

void WriteFileSafely(const std::string& FileName, std::string_view Bytes) {
    size_t Slash = FileName.rfind('/');
    std::string Folder = Slash == std::string::npos ? "." : FileName.substr(0, Slash + 1);
    // The temporary file shares the target's folder because rename cannot cross file systems.
    std::string Temp = (Slash == std::string::npos ? "" : Folder) + ".flipbook-form-XXXXXX";
    int File = mkstemp(Temp.data());
    if (File < 0) Fail("create a temporary file beside", FileName, errno);
    auto Abandon = [&](const char* What, int Error) {
        close(File);
        unlink(Temp.c_str());
        Fail(What, FileName, Error);
    };
    // The new file gets the permissions a plain new file would.
    mode_t Mask = umask(0);
    // The mask can be read only by setting it, so the old value goes straight back. With 022 the
    // file gets 0644 instead of mkstemp's 0600.
    umask(Mask);
    if (fchmod(File, 0666 & ~Mask) != 0) Abandon("set the permissions of", errno);
    size_t Done = 0;
    while (Done < Bytes.size()) {
        ssize_t Wrote = write(File, Bytes.data() + Done, Bytes.size() - Done);
        if (Wrote < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as EIO, or the loop might never end.
        if (Wrote <= 0) Abandon("write", Wrote < 0 ? errno : EIO);
        Done += static_cast<size_t>(Wrote);
    }
    if (fsync(File) != 0) Abandon("write", errno);
    // Abandon would close the descriptor a second time, so this path cleans up by itself.
    if (close(File) != 0) {
        int Error = errno;
        unlink(Temp.c_str());
        Fail("write", FileName, Error);
    }
    if (std::rename(Temp.c_str(), FileName.c_str()) != 0) {
        int Error = errno;
        unlink(Temp.c_str());
        Fail("replace", FileName, Error);
    }
}

} // namespace FormTool
