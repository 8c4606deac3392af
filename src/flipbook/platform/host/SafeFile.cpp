#include <flipbook/platform/host/SafeFile.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <mutex>
#include <utility>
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

// The temporary names that exist now, so that a signal that ends the program removes them first.
// Fixed room: the handler may not allocate; a name beyond the room is simply not guarded.
std::array<std::atomic<const char*>, 32> Pending{};

void RemovePendingAndEnd(int Signal) {
    for (auto& Slot : Pending)
        if (const char* Path = Slot.exchange(nullptr)) ::unlink(Path);
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

// While any temporary name exists, interrupts that would end the program (those it has not
// chosen to handle itself) remove the names first; the dispositions are put back after the last
// name goes, so that a library set up later (SDL's quit on SIGINT) still finds the defaults.
constexpr int Interrupts[] = {SIGINT, SIGTERM, SIGHUP};
std::mutex GuardLock;
int Guarded = 0;
bool Installed[std::size(Interrupts)] = {};

void Guard(const char* Path) {
    const std::lock_guard<std::mutex> Lock(GuardLock);
    for (auto& Slot : Pending) {
        const char* Free = nullptr;
        if (Slot.compare_exchange_strong(Free, Path)) break;
    }
    if (Guarded++ > 0) return;
    for (size_t I = 0; I < std::size(Interrupts); ++I) {
        struct sigaction Old {};
        Installed[I] = ::sigaction(Interrupts[I], nullptr, &Old) == 0 && Old.sa_handler == SIG_DFL;
        if (!Installed[I]) continue;
        struct sigaction New {};
        New.sa_handler = &RemovePendingAndEnd;
        sigemptyset(&New.sa_mask);
        ::sigaction(Interrupts[I], &New, nullptr);
    }
}

void Unguard(const char* Path) {
    const std::lock_guard<std::mutex> Lock(GuardLock);
    for (auto& Slot : Pending) {
        const char* Mine = Path;
        if (Slot.compare_exchange_strong(Mine, nullptr)) break;
    }
    if (--Guarded > 0) return;
    for (size_t I = 0; I < std::size(Interrupts); ++I) {
        struct sigaction Now {};
        // Only ours goes: a handler the program set meanwhile stays.
        if (std::exchange(Installed[I], false) && ::sigaction(Interrupts[I], nullptr, &Now) == 0 &&
            Now.sa_handler == &RemovePendingAndEnd)
            std::signal(Interrupts[I], SIG_DFL);
    }
}

// Once per process: a file size limit makes a write fail with EFBIG instead of ending the
// program (where the program has not chosen otherwise), so that the file is cleaned up and the
// reason reported.
void IgnoreFileSizeSignalOnce() {
    static const bool Done = [] {
        struct sigaction Old {};
        if (::sigaction(SIGXFSZ, nullptr, &Old) == 0 && Old.sa_handler == SIG_DFL)
            std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)Done;
}

// A file in Folder that has no name: nothing is left of it, whatever ends the program, until it
// is linked. -1 where the file system cannot make one.
int OpenUnnamed(const std::string& Folder) {
#ifdef O_TMPFILE
    return ::open(Folder.empty() ? "." : Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
#else
    (void)Folder;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// A fresh name ".Name.XXXXXX" in Folder for the file open as File, linked to it; "" on failure,
// with errno set.
std::string LinkWithFreshName(int File, const std::string& Folder, const std::string& Name) {
    const std::string Source = "/proc/self/fd/" + std::to_string(File);
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        std::string Temp = Folder + "." + Name + ".XXXXXX";
        const int Probe = ::mkstemp(Temp.data()); // a free name, taken at once
        if (Probe < 0) return {};
        ::close(Probe);
        ::unlink(Temp.c_str());
        if (::linkat(AT_FDCWD, Source.c_str(), AT_FDCWD, Temp.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return Temp;
        if (errno != EEXIST) return {};
    }
    errno = EEXIST;
    return {};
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

    IgnoreFileSizeSignalOnce();
    SplitPath(FFinalPath, FFolder, FName);
    FFile = OpenUnnamed(FFolder);
    FUnnamed = FFile >= 0;
    if (!FUnnamed) {
        std::string Temp = FFolder + "." + FName + ".XXXXXX";
        FFile = ::mkostemp(Temp.data(), O_CLOEXEC);
        if (FFile < 0) {
            Fail(errno);
            return;
        }
        SetTempPath(std::move(Temp));
    }
    if (::fchmod(FFile, Mode) != 0) Fail(errno);
}

void TSafeFile::SetTempPath(std::string Path) {
    if (!FTempPath.empty()) Unguard(FTempPath.c_str());
    FTempPath = std::move(Path);
    if (!FTempPath.empty()) Guard(FTempPath.c_str());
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
    const bool InPlace = !FUnnamed && FTempPath.empty();
    if (!InPlace && ::fsync(FFile) != 0) return Fail(errno);
    if (FUnnamed) {
        std::string Linked = LinkWithFreshName(FFile, FFolder, FName);
        if (Linked.empty()) return Fail(errno);
        SetTempPath(std::move(Linked));
        FUnnamed = false;
    }
    const int Closed = ::close(FFile);
    FFile = -1;
    if (Closed != 0) return Fail(errno);
    if (FTempPath.empty()) return true;
    if (::rename(FTempPath.c_str(), FFinalPath.c_str()) != 0) return Fail(errno);
    SetTempPath({});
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
    SetTempPath({});
}

bool SaveFileSafely(const std::string& Target, const void* Data, size_t Size, std::string* Error) {
    TSafeFile File(Target);
    if (File.Write(Data, Size) && File.Commit()) return true;
    if (Error) *Error = File.Error();
    return false;
}

} // namespace Host
