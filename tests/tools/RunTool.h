// Running the command-line tools from a test as a user would, from the build folder, optionally
// under resource limits or without root's privileges; and a scratch folder whose files a test
// can compare before and after a run.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define FLIPBOOK_TOOLS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FLIPBOOK_TOOLS_UNDER_ASAN 1
#endif
#endif

namespace ToolTest {

struct TRun {
    int ExitCode;       // -1 when the tool did not exit by itself (a crash, a signal)
    std::string Output; // standard output
    std::string Errors; // standard error
};

struct TLimits {
    rlim_t FileSize = RLIM_INFINITY; // bytes any file written may reach
    // Bytes of address space. The address sanitizer needs far more address space than it uses,
    // so in such a build it refuses single allocations above the limit instead.
    rlim_t Memory = RLIM_INFINITY;
    bool Unprivileged = false; // run as user and group 65534 when the tests run as root
};

inline std::string ReadFile(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& Path, const std::string& Bytes) {
    std::ofstream(Path, std::ios::binary).write(Bytes.data(), std::streamsize(Bytes.size()));
}

namespace Detail {

// In the child, before the tool starts; failures end the child with 125.
inline void ApplyLimits(const TLimits& Limits) {
    const rlimit FileSize{Limits.FileSize, Limits.FileSize};
    if (Limits.FileSize != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &FileSize) != 0) _exit(125);
    if (Limits.Memory != RLIM_INFINITY) {
#ifdef FLIPBOOK_TOOLS_UNDER_ASAN
        const char* Given = std::getenv("ASAN_OPTIONS");
        const std::string Options = std::string(Given ? Given : "") +
                                    ":allocator_may_return_null=1:max_allocation_size_mb=" +
                                    std::to_string(Limits.Memory >> 20);
        setenv("ASAN_OPTIONS", Options.c_str(), 1);
#else
        const rlimit Memory{Limits.Memory, Limits.Memory};
        if (setrlimit(RLIMIT_AS, &Memory) != 0) _exit(125);
#endif
    }
    if (Limits.Unprivileged && geteuid() == 0) {
        const gid_t Nobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0) _exit(125);
    }
}

} // namespace Detail

// CommandLine starts with the tool's name; the shell splits it into arguments and may redirect.
inline TRun RunTool(const std::string& CommandLine, const TLimits& Limits = {}) {
    static int runs = 0;
    const std::filesystem::path errors =
        std::filesystem::temp_directory_path() /
        ("flipbook-tool-stderr-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
    // exec: the tool takes the shell's place, so a tool killed by a signal shows as one.
    const std::string command = "exec " + std::string(FLIPBOOK_BINARY_DIR) + "/" + CommandLine;
    TRun run{-1, {}, {}};
    int output[2];
    if (pipe(output) != 0) return run;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (errorFile < 0 || dup2(output[1], 1) < 0 || dup2(errorFile, 2) < 0) _exit(125);
        close(output[0]);
        std::string ChildCommand = command;
        if (Limits.Unprivileged && geteuid() == 0) {
            // The user the tool runs as may not reach into the build tree (a checkout in a folder
            // only its owner may enter): the tool is opened here and started through its
            // descriptor, which needs only the tool's own execute bits.
            const std::string Tool = CommandLine.substr(0, CommandLine.find(' '));
            const int ToolFile =
                open((std::string(FLIPBOOK_BINARY_DIR) + "/" + Tool).c_str(), O_RDONLY);
            if (ToolFile < 0) _exit(125);
            ChildCommand =
                "exec /proc/self/fd/" + std::to_string(ToolFile) + CommandLine.substr(Tool.size());
        }
        Detail::ApplyLimits(Limits);
        execl("/bin/sh", "sh", "-c", ChildCommand.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        run.Output.append(buffer, size_t(n));
    }
    close(output[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.ExitCode = WEXITSTATUS(status);
    run.Errors = ReadFile(errors);
    std::filesystem::remove(errors);
    return run;
}

// A fresh folder per test, removed afterwards; Snapshot gives every file below it with its
// bytes, to show that a run changed nothing it should not have.
class TScratch : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        Dir = std::filesystem::temp_directory_path() /
              ("flipbook-tools-" + std::to_string(getpid()) + "-" + test->name());
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override {
        // Folders a test made read-only must be writable again to be removed.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir))
            if (entry.is_directory())
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all);
        std::filesystem::remove_all(Dir);
    }

    std::string At(const std::string& Name) const { return (Dir / Name).string(); }

    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir))
            files[entry.path().string()] = entry.is_directory() ? "(folder)" : ReadFile(entry);
        return files;
    }

    std::filesystem::path Dir;
};

} // namespace ToolTest
