/*
 * Finds the folder of the running program and makes a data folder for the current user. Both paths
 * end in '/'; on failure the result is empty and the reason goes to *Error if one was given.
 * UserFolder checks its names before joining them, so that they cannot lead outside the base
 * folder.
 */
#include <flipbook/platform/host/Folders.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Host {

namespace {

std::string Fail(std::string* Error, const std::string& Why) {
    if (Error != nullptr) *Error = Why;
    return {};
}

// A name that stays one folder below its parent.
bool IsFolderName(std::string_view Name) {
    // The explicit length keeps the zero byte in the search set; system calls would cut a path
    // short at one.
    return !Name.empty() && Name != "." && Name != ".." &&
           Name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// Makes Folder (ending in '/') and the folders above it that are missing, for the person alone.
bool MakeFolders(const std::string& Folder, std::string* Error) {
    // Starts at 1 to skip the root's slash. "/a/b/" makes "/a" and then "/a/b", the last only
    // because of the final slash.
    for (size_t Slash = Folder.find('/', 1); Slash != std::string::npos;
         Slash = Folder.find('/', Slash + 1)) {
        const std::string Part = Folder.substr(0, Slash);
        if (::mkdir(Part.c_str(), 0700) == 0) continue;
        // Saved because the stat call below may overwrite errno before the message is built.
        const int Errno = errno;
        struct stat Info;
        if (Errno == EEXIST && ::stat(Part.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode)) continue;
        Fail(Error,
             "cannot make the folder \"" + Part + "\": " +
                 (Errno == EEXIST ? "a file of that name is in the way" : std::strerror(Errno)));
        return false;
    }
    return true;
}

} // namespace

std::string ExecutableFolder(std::string* Error) {
#ifdef __EMSCRIPTEN__
    (void)Error;
    return "/";
#else
    std::vector<char> Path(256);
    for (;;) {
        const ssize_t Length = ::readlink("/proc/self/exe", Path.data(), Path.size());
        if (Length < 0)
            return Fail(Error, std::string("cannot find the program's executable: ") +
                                   std::strerror(errno));
        // readlink cuts a long path silently and adds no terminator, so a result that fills the
        // buffer may be incomplete and is read again with twice the room.
        if (static_cast<size_t>(Length) < Path.size()) {
            const std::string Executable(Path.data(), static_cast<size_t>(Length));
            return Executable.substr(0, Executable.rfind('/') + 1);
        }
        Path.resize(Path.size() * 2);
    }
#endif
}

std::string UserFolder(const std::string& Organization, const std::string& Application,
                       std::string* Error) {
    if (!IsFolderName(Application))
        return Fail(Error, "UserFolder: the application name \"" + Application +
                               "\" is not a folder name (empty, '.', '..' or with '/')");
    if (!Organization.empty() && !IsFolderName(Organization))
        return Fail(Error, "UserFolder: the organization name \"" + Organization +
                               "\" is not a folder name ('.', '..' or with '/')");
    std::string Folder;
    const char* DataHome = std::getenv("XDG_DATA_HOME");
    const char* Home = std::getenv("HOME");
    // A relative, empty or unset value is passed over in favour of HOME, so the result does not
    // depend on the working directory.
    if (DataHome != nullptr && DataHome[0] == '/')
        Folder = DataHome;
    else if (Home != nullptr && Home[0] == '/')
        Folder = std::string(Home) + "/.local/share";
    else
        return Fail(Error, "UserFolder: neither XDG_DATA_HOME nor HOME names a folder");
    if (Folder.back() != '/') Folder += '/';
    if (!Organization.empty()) Folder += Organization + '/';
    Folder += Application + '/';
    if (!MakeFolders(Folder, Error)) return {};
    return Folder;
}

} // namespace Host
