// A private X server for tests that show real windows: start Xvfb on a free display number,
// read a pixel of its screen through xwd and ImageMagick's convert, wait for child processes.
//
//     TXvfb Server(FindProgram("Xvfb"));          // stopped when Server goes
//     ScreenColor(Server.Display(), 120, 80)      // "#FF0000"
//
// Header only: every test program compiles tests/common.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace XvfbHarness {

// The full path of Name on PATH, or "".
inline std::string FindProgram(const std::string& Name) {
    const char* Path = std::getenv("PATH");
    std::string Dirs = Path != nullptr ? Path : "/usr/bin:/bin";
    size_t Start = 0;
    while (Start <= Dirs.size()) {
        size_t End = Dirs.find(':', Start);
        if (End == std::string::npos) End = Dirs.size();
        std::filesystem::path Candidate =
            std::filesystem::path(Dirs.substr(Start, End - Start)) / Name;
        if (access(Candidate.c_str(), X_OK) == 0) return Candidate.string();
        Start = End + 1;
    }
    return {};
}

// Waits for a child to end, at most Limit, and kills it when it does not. Its exit status, or
// -1 when it was killed or did not exit normally.
inline int WaitFor(pid_t Child, std::chrono::milliseconds Limit) {
    auto Deadline = std::chrono::steady_clock::now() + Limit;
    int Status = 0;
    while (waitpid(Child, &Status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > Deadline) {
            kill(Child, SIGKILL);
            waitpid(Child, &Status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// Xvfb on a free display (it reports the number through -displayfd), stopped on destruction.
class TXvfb {
public:
    explicit TXvfb(const std::string& Program, const char* Screen = "640x480x24") {
        int Pipe[2];
        if (pipe(Pipe) != 0) return;
        FPid = fork();
        if (FPid == 0) {
            close(Pipe[0]);
            std::string Fd = std::to_string(Pipe[1]);
            execl(Program.c_str(), Program.c_str(), "-displayfd", Fd.c_str(), "-screen", "0",
                  Screen, "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(Pipe[1]);
        pollfd Poll{Pipe[0], POLLIN, 0};
        std::string Number;
        while (poll(&Poll, 1, 10000) > 0) {
            char C;
            if (read(Pipe[0], &C, 1) != 1 || C == '\n') break;
            Number += C;
        }
        close(Pipe[0]);
        if (!Number.empty()) FDisplay = ":" + Number;
    }
    ~TXvfb() {
        if (FPid <= 0) return;
        kill(FPid, SIGTERM);
        WaitFor(FPid, std::chrono::seconds(5));
    }
    TXvfb(const TXvfb&) = delete;
    TXvfb& operator=(const TXvfb&) = delete;

    // ":N", or "" when the server did not start.
    const std::string& Display() const { return FDisplay; }

private:
    pid_t FPid = -1;
    std::string FDisplay;
};

// The colour at X, Y of the server's screen as "#RRGGBB" (or the tools' output on failure).
inline std::string ScreenColor(const std::string& Display, int X, int Y) {
    std::string Command = "xwd -root -silent -display " + Display + " | convert xwd:- -crop 1x1+" +
                          std::to_string(X) + "+" + std::to_string(Y) + " txt:- 2>&1";
    FILE* Pipe = popen(Command.c_str(), "r");
    if (Pipe == nullptr) return "popen failed";
    std::string Output;
    char Buffer[256];
    while (fgets(Buffer, sizeof Buffer, Pipe) != nullptr)
        Output += Buffer;
    pclose(Pipe);
    size_t Hash = Output.find('#', Output.find('\n'));
    return Hash != std::string::npos ? Output.substr(Hash, 7) : Output;
}

} // namespace XvfbHarness
