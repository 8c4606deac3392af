#include <flipbook/platform/host/SafeFile.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Host {

namespace {

// The process's file creation mask, read without changing it (umask() can only be read by
// setting it, which races with other threads creating files). Where it cannot be read, new files
// stay private to their owner.
mode_t CreationMask() {
    std::FILE* Status = std::fopen("/proc/self/status", "re");
    unsigned Mask = 077;
    if (Status != nullptr) {
        char Line[256];
        while (std::fgets(Line, sizeof Line, Status) != nullptr)
            if (std::sscanf(Line, "Umask: %o", &Mask) == 1) break;
        std::fclose(Status);
    }
    return static_cast<mode_t>(Mask & 0777);
}

// The folder part of Path, with its final slash ("" for a bare name), and the name after it.
void SplitPath(const std::string& Path, std::string& Folder, std::string& Name) {
    const size_t Slash = Path.rfind('/');
    Folder = Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1);
    Name = Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

} // namespace

TSafeFile::TSafeFile(std::string Target) : FTarget(std::move(Target)) {
    if (FTarget.empty()) {
        Fail(ENOENT);
        return;
    }
    mode_t Mode = 0;
    struct stat Info;
    if (::stat(FTarget.c_str(), &Info) == 0) {
        if (S_ISDIR(Info.st_mode)) {
            Fail(EISDIR);
            return;
        }
        if (!S_ISREG(Info.st_mode)) {
            FFile = ::open(FTarget.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            if (FFile < 0) Fail(errno);
            return;
        }
        char* Resolved = ::realpath(FTarget.c_str(), nullptr);
        if (Resolved == nullptr) {
            Fail(errno);
            return;
        }
        FFinalPath = Resolved;
        std::free(Resolved);
        // A file its user may not write is not replaced either.
        if (::access(FFinalPath.c_str(), W_OK) != 0) {
            Fail(errno);
            return;
        }
        Mode = Info.st_mode & 0777;
    } else if (errno == ENOENT) {
        FFinalPath = FTarget;
        Mode = 0666 & ~CreationMask();
    } else {
        Fail(errno);
        return;
    }

    std::string Folder, Name;
    SplitPath(FFinalPath, Folder, Name);
    std::string Temp = Folder + "." + Name + ".XXXXXX";
    FFile = ::mkostemp(Temp.data(), O_CLOEXEC);
    if (FFile < 0) {
        Fail(errno);
        return;
    }
    FTempPath = Temp;
    if (::fchmod(FFile, Mode) != 0) Fail(errno);
}

TSafeFile::~TSafeFile() {
    Discard();
}

bool TSafeFile::Write(const void* Data, size_t Size) {
    if (Failed() || FFile < 0) return false;
    const char* Next = static_cast<const char*>(Data);
    while (Size > 0) {
        const ssize_t Done = ::write(FFile, Next, Size);
        if (Done < 0 && errno == EINTR) continue;
        if (Done < 0) return Fail(errno);
        if (Done == 0) return Fail(EIO);
        Next += Done;
        Size -= size_t(Done);
    }
    return true;
}

bool TSafeFile::Commit() {
    if (Failed() || FFile < 0) return false;
    // In place there is nothing to flush to disk or rename: a device or pipe takes the bytes as
    // they come.
    if (!FTempPath.empty() && ::fsync(FFile) != 0) return Fail(errno);
    const int Closed = ::close(FFile);
    FFile = -1;
    if (Closed != 0) return Fail(errno);
    if (FTempPath.empty()) return true;
    if (::rename(FTempPath.c_str(), FFinalPath.c_str()) != 0) return Fail(errno);
    FTempPath.clear();
    return true;
}

bool TSafeFile::Fail(int Errno) {
    if (FError.empty()) FError = "cannot write \"" + FTarget + "\": " + std::strerror(Errno);
    Discard();
    return false;
}

void TSafeFile::Discard() {
    if (FFile >= 0) ::close(FFile);
    FFile = -1;
    if (!FTempPath.empty()) ::unlink(FTempPath.c_str());
    FTempPath.clear();
}

bool SaveFileSafely(const std::string& Target, const void* Data, size_t Size, std::string* Error) {
    TSafeFile File(Target);
    if (File.Write(Data, Size) && File.Commit()) return true;
    if (Error) *Error = File.Error();
    return false;
}

} // namespace Host
