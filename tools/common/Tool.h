// What every command-line tool here does alike, around its own work:
//   - `--help` or `-h` anywhere prints the usage on standard output and exits 0;
//   - a command line the tool cannot take (Tool::EUsage) prints the reason and the usage on
//     standard error and exits 2;
//   - any other failure prints "tool: message" on standard error and exits 1;
//   - output that could not be written to standard output is a failure too, found at the end;
//   - a file size limit makes a write fail with "File too large" instead of ending the program,
//     so the tool can clean up and say so.
// Header only: a folder under tools/ with sources of its own is built as a tool.
//
// Usage:
//     int main(int argc, char** argv) {
//         return Tool::Main({"flipbook-x", "usage: flipbook-x FILE\n"}, argc, argv,
//                           [](const Tool::TArguments& Args) {
//                               if (Args.size() != 1) throw Tool::EUsage("one file, please");
//                               ...
//                               return 0;
//                           });
//     }
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tool {

// A command line that the tool cannot take; the message says why.
class EUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TTool {
    const char* Name;  // as messages start: "flipbook-dib"
    const char* Usage; // whole lines, each ending in a newline
};

// The arguments after the tool's own name.
using TArguments = std::vector<std::string_view>;

// Flushes standard output; false, with the reason, when anything written to it was lost.
inline bool FlushStandardOutput(std::string& Error) {
    errno = 0;
    const bool Flushed = std::fflush(stdout) == 0;
    const int Reason = errno;
    if (Flushed && !std::ferror(stdout)) return true;
    Error = "cannot write standard output";
    if (Reason != 0) Error += std::string(": ") + std::strerror(Reason);
    return false;
}

// Writes Text to standard output; raises, with the reason, when it cannot.
inline void WriteStandardOutput(std::string_view Text) {
    if (std::fwrite(Text.data(), 1, Text.size(), stdout) != Text.size())
        throw std::runtime_error(std::string("cannot write standard output: ") +
                                 std::strerror(errno));
}

inline int Main(const TTool& Tool, int argc, char** argv,
                const std::function<int(const TArguments&)>& Body) {
    std::signal(SIGXFSZ, SIG_IGN);
    const TArguments Arguments(argc > 0 ? argv + 1 : argv, argv + argc);
    int Status = 0;
    try {
        bool Help = false;
        for (std::string_view Argument : Arguments)
            Help = Help || Argument == "--help" || Argument == "-h";
        if (Help)
            std::fputs(Tool.Usage, stdout);
        else
            Status = Body(Arguments);
    } catch (const EUsage& E) {
        std::fprintf(stderr, "%s: %s\n%s", Tool.Name, E.what(), Tool.Usage);
        Status = 2;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: out of memory\n", Tool.Name);
        Status = 1;
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s: %s\n", Tool.Name, E.what());
        Status = 1;
    }
    // A tool that failed has said why; what it printed before matters no more.
    std::string Error;
    if (!FlushStandardOutput(Error) && Status == 0) {
        std::fprintf(stderr, "%s: %s\n", Tool.Name, Error.c_str());
        Status = 1;
    }
    return Status;
}

} // namespace Tool
