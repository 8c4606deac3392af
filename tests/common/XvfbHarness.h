// A private X server for tests that show real windows: start Xvfb on a free display number,
// read a pixel of its screen through xwd and ImageMagick's convert, wait for child processes.
//
//     TXvfb Server(FindProgram("Xvfb"));          // stopped when Server goes
//     ScreenColor(Server.Display(), 120, 80)      // "#FF0000"
//
// A test that runs part of itself in a real window derives its fixture from TXvfbTest and starts
// its disabled child test with StartChildTest.
//
// Header only: every test program compiles tests/common.
#pragma once

#include <flipbook/platform/backends/sdl/SdlBackend.h>
#include <flipbook/platform/vcl/Forms.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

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

// Waits until the file exists, at most Limit; Pump runs meanwhile. The two sides of a test that
// runs in a real window tell each other each step this way.
template <class TPump>
bool AwaitFile(const std::filesystem::path& File, std::chrono::seconds Limit, TPump Pump) {
    auto Deadline = std::chrono::steady_clock::now() + Limit;
    while (!std::filesystem::exists(File)) {
        if (std::chrono::steady_clock::now() > Deadline) return false;
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Waits until Child has written File, at most Limit: "" when it has, otherwise what went wrong
// (the child ended first, or the time ran out).
inline std::string AwaitChildFile(pid_t Child, const std::filesystem::path& File,
                                  std::chrono::seconds Limit) {
    const auto Deadline = std::chrono::steady_clock::now() + Limit;
    while (!std::filesystem::exists(File)) {
        int Status = 0;
        if (waitpid(Child, &Status, WNOHANG) == Child)
            return "the child ended early, status " + std::to_string(Status);
        if (std::chrono::steady_clock::now() > Deadline)
            return "the child did not write " + File.filename().string() + " in time";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The child writes the file whole; a moment lets it finish.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return {};
}

// The child's side of a test in a real window: the sdl backend installed and a fresh
// application for the scope; Opened() is false, with SDL's reason in Error(), without a display.
// A fresh application is left behind again at the end, as the other tests expect one.
class TSdlChildApp {
public:
    TSdlChildApp() : FSdl(Host::TSdlBackend::Open(&FError)), FScope(FSdl.get()) {
        delete Vcl::Application;
        Vcl::Application = new Vcl::TApplication(nullptr);
        Vcl::Application->Initialize();
    }
    ~TSdlChildApp() {
        delete Vcl::Application;
        Vcl::Application = new Vcl::TApplication(nullptr);
    }
    TSdlChildApp(const TSdlChildApp&) = delete;
    TSdlChildApp& operator=(const TSdlChildApp&) = delete;

    bool Opened() const { return FSdl != nullptr; }
    const std::string& Error() const { return FError; }

private:
    std::string FError;
    std::unique_ptr<Host::TSdlBackend> FSdl;
    Host::TBackendScope FScope;
};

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

// The colour at X, Y of what ImageMagick's convert reads as Source (after Feed, a command whose
// output goes to convert), as "#RRGGBB" (or the tools' output on failure). Both come from the
// test itself, never from outside.
inline std::string ConvertedColor(const std::string& Feed, const std::string& Source, int X,
                                  int Y) {
    std::string Command = Feed + "convert " + Source + " -crop 1x1+" + std::to_string(X) + "+" +
                          std::to_string(Y) + " txt:- 2>&1";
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

// The colour at X, Y of the server's screen.
inline std::string ScreenColor(const std::string& Display, int X, int Y) {
    return ConvertedColor("xwd -root -silent -display " + Display + " | ", "xwd:-", X, Y);
}

// The colour at X, Y of a picture file.
inline std::string FileColor(const std::string& File, int X, int Y) {
    return ConvertedColor("", "'" + File + "'", X, Y);
}

// Skips the test when Xvfb is not installed, fails it when the screenshot tools are missing, and
// otherwise starts a server that lasts until the test ends.
class TXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string Xvfb = FindProgram("Xvfb");
        if (Xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs xvfb)";
        ASSERT_FALSE(FindProgram("xwd").empty()) << "xwd is missing (package x11-apps)";
        ASSERT_FALSE(FindProgram("convert").empty()) << "convert is missing (package imagemagick)";
        FServer = std::make_unique<TXvfb>(Xvfb);
        ASSERT_FALSE(FServer->Display().empty()) << "Xvfb did not start";
    }

    const std::string& Display() const { return FServer->Display(); }

private:
    std::unique_ptr<TXvfb> FServer;
};

// Runs this test program again in a child process whose windows go to Display through the sdl
// backend, running only the disabled test Test (Suite.Name); Variables are added to its
// environment. The X and D-Bus libraries that SDL loads keep allocations of their own at exit
// (some in libraries already unloaded, so they cannot be told apart), so the child does not check
// for leaks; the headless runs of the same code do.
inline pid_t StartChildTest(const std::string& Display, const char* Program, const char* Test,
                            const std::vector<std::pair<const char*, std::string>>& Variables) {
    std::string Filter = std::string("--gtest_filter=") + Test;
    pid_t Child = fork();
    if (Child == 0) {
        setenv("DISPLAY", Display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        for (const auto& [Name, Value] : Variables)
            setenv(Name, Value.c_str(), 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl("/proc/self/exe", Program, Filter.c_str(), "--gtest_also_run_disabled_tests",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return Child;
}

} // namespace XvfbHarness
