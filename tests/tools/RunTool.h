// Running the command-line tools from a test as a user would, from the build folder.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace ToolTest {

struct TRun {
    int ExitCode;
    std::string Output; // standard output
    std::string Errors; // standard error
};

inline std::string ReadFile(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// CommandLine starts with the tool's name; the shell splits it into arguments.
inline TRun RunTool(const std::string& CommandLine) {
    static int runs = 0;
    const std::filesystem::path errors =
        std::filesystem::temp_directory_path() /
        ("flipbook-tool-stderr-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
    const std::string command =
        std::string(FLIPBOOK_BINARY_DIR) + "/" + CommandLine + " 2>" + errors.string();
    TRun run{-1, {}, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.Output.append(buffer, n);
    const int status = pclose(pipe);
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Errors = ReadFile(errors);
    std::filesystem::remove(errors);
    return run;
}

} // namespace ToolTest
