// Writing a file so that a failure never leaves a damaged one behind. The bytes go to a new
// temporary file in the target's folder; every write, the flush to disk and the close are checked,
// and only a complete file is renamed over the target. Where the file system allows, the
// temporary file has no name until it is complete (so even a killed program leaves nothing);
// elsewhere it is named ".NAME.XXXXXX", and SIGINT, SIGTERM and SIGHUP (unless the program
// handles them itself) remove it before the program ends. A file size limit (SIGXFSZ, unless
// handled) makes the write fail with "File too large" instead of ending the program. A target that
// exists keeps its permission bits, and one its user may not write is refused; a new one gets the
// usual 0666 less the umask. A target that is a symbolic link to a file replaces the file it points
// to and keeps the link. A target that is not a regular file (a terminal, a pipe, /dev/null) is
// written in place, as there is nothing there to replace.
//
// Usage:
//     Host::TSafeFile File("out.png");
//     File.Write(Header, 8);
//     File.Write(Body, Size);              // after a failure, writes do nothing
//     if (!File.Commit()) Report(File.Error());
//     // destroyed without a successful Commit, it removes its temporary file
//
// Errors name the target and give the system's reason: cannot write "out.png": Permission denied.
#pragma once

#include <cstddef>
#include <string>

namespace Host {

class TSafeFile {
public:
    explicit TSafeFile(std::string Target);
    ~TSafeFile();
    TSafeFile(const TSafeFile&) = delete;
    TSafeFile& operator=(const TSafeFile&) = delete;

    // False once anything has failed.
    bool Write(const void* Data, size_t Size);
    // Puts the written bytes in place of the target; false, with the target untouched, when any
    // step up to and including the rename failed.
    bool Commit();

    bool Failed() const { return !FError.empty(); }
    const std::string& Error() const { return FError; }

private:
    bool Fail(int Errno);
    void Discard();
    // The temporary name, removed when a signal ends the program; "" for none.
    void SetTempPath(std::string Path);

    std::string FTarget;    // as the caller named it, for messages
    std::string FFinalPath; // the file the rename replaces (a link's destination)
    std::string FFolder;    // of the final path, with its final slash, or ""
    std::string FName;      // of the final path, without its folder
    std::string FTempPath;  // the temporary file's name; empty when it has none or in place
    bool FUnnamed = false;  // the temporary file has no name yet
    int FFile = -1;
    std::string FError;
};

// Writes Size bytes as the whole content of Target, as TSafeFile does; false, with the reason in
// Error when given, on failure.
bool SaveFileSafely(const std::string& Target, const void* Data, size_t Size,
                    std::string* Error = nullptr);

} // namespace Host
