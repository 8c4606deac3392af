// The timer test form in a real window: a private X server (Xvfb) is started, this test program
// runs the form through the sdl backend in a child process, and a screenshot of the server
// (xwd, read through ImageMagick's convert) must show the form's background colour.
#include "TimerTestForm.h"

#include "platform/host/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* ReadyVariable = "FLIPBOOK_SDL_TEST_READY";
constexpr const char* DoneVariable = "FLIPBOOK_SDL_TEST_DONE";

std::string FindProgram(const std::string& Name) {
    const char* Path = std::getenv("PATH");
    std::string Dirs = Path != nullptr ? Path : "/usr/bin:/bin";
    size_t Start = 0;
    while (Start <= Dirs.size()) {
        size_t End = Dirs.find(':', Start);
        if (End == std::string::npos) End = Dirs.size();
        fs::path Candidate = fs::path(Dirs.substr(Start, End - Start)) / Name;
        if (access(Candidate.c_str(), X_OK) == 0) return Candidate.string();
        Start = End + 1;
    }
    return {};
}

// Waits for a child to end, at most Limit; kills it when it does not. Its exit status, or -1.
int WaitFor(pid_t Child, std::chrono::milliseconds Limit) {
    auto Deadline = Clock::now() + Limit;
    int Status = 0;
    while (waitpid(Child, &Status, WNOHANG) == 0) {
        if (Clock::now() > Deadline) {
            kill(Child, SIGKILL);
            waitpid(Child, &Status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// A private X server on a free display number, stopped when the object goes.
class TXvfb {
public:
    explicit TXvfb(const std::string& Program) {
        int Pipe[2];
        if (pipe(Pipe) != 0) return;
        FPid = fork();
        if (FPid == 0) {
            close(Pipe[0]);
            std::string Fd = std::to_string(Pipe[1]);
            execl(Program.c_str(), Program.c_str(), "-displayfd", Fd.c_str(), "-screen", "0",
                  "640x480x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(Pipe[1]);
        // The server writes its display number once it accepts connections.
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
    const std::string& Display() const { return FDisplay; }

private:
    pid_t FPid = -1;
    std::string FDisplay;
};

// The colour at X, Y of the server's screen as "#RRGGBB", through xwd and convert.
std::string ScreenColor(const std::string& Display, int X, int Y) {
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

TEST(SdlWindowTest, TheFormShowsItsBackgroundColourInARealWindow) {
    std::string Xvfb = FindProgram("Xvfb");
    if (Xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs xvfb)";
    ASSERT_FALSE(FindProgram("xwd").empty()) << "xwd is missing (package x11-apps)";
    ASSERT_FALSE(FindProgram("convert").empty()) << "convert is missing (package imagemagick)";

    TXvfb Server(Xvfb);
    ASSERT_FALSE(Server.Display().empty()) << "Xvfb did not start";

    fs::path Dir = fs::temp_directory_path() / ("flipbook_sdl_" + std::to_string(getpid()));
    fs::create_directories(Dir);
    fs::path Ready = Dir / "ready";
    fs::path Done = Dir / "done";

    pid_t Child = fork();
    if (Child == 0) {
        setenv("DISPLAY", Server.Display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv(ReadyVariable, Ready.c_str(), 1);
        setenv(DoneVariable, Done.c_str(), 1);
        // The X and D-Bus libraries that SDL loads keep allocations of their own at exit (some
        // in libraries already unloaded, so they cannot be told apart); leaks of this code are
        // checked by the headless runs of the same form.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl("/proc/self/exe", "tests_support",
              "--gtest_filter=SdlWindowChild.DISABLED_RunsTheTimerForm",
              "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        _exit(127);
    }
    auto Deadline = Clock::now() + std::chrono::seconds(30);
    int Status = 0;
    bool Exited = false;
    while (!fs::exists(Ready) && Clock::now() < Deadline) {
        if (waitpid(Child, &Status, WNOHANG) == Child) {
            Exited = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(Exited) << "the form program ended early, status " << Status;
    ASSERT_TRUE(fs::exists(Ready)) << "the form did not tick in time";

    // The middle of the form, in screen coordinates.
    std::string Color = ScreenColor(Server.Display(), TimerTestFormLeft + TimerTestFormWidth / 2,
                                    TimerTestFormTop + TimerTestFormHeight / 2);
    std::ofstream(Done.string()) << "done\n";
    EXPECT_EQ(WaitFor(Child, std::chrono::seconds(20)), 0) << "the form program failed";
    fs::remove_all(Dir);

    Win::COLORREF Rgb = Vcl::ColorToRGB(TimerTestFormColor);
    char Expected[8];
    std::snprintf(Expected, sizeof Expected, "#%02X%02X%02X", Rgb & 0xFF, (Rgb >> 8) & 0xFF,
                  (Rgb >> 16) & 0xFF);
    EXPECT_EQ(Color, Expected);
}

// The child's part: runs only when the test above starts it.
TEST(SdlWindowChild, DISABLED_RunsTheTimerForm) {
    const char* ReadyFile = std::getenv(ReadyVariable);
    const char* DoneFile = std::getenv(DoneVariable);
    if (ReadyFile == nullptr || DoneFile == nullptr)
        GTEST_SKIP() << "started by SdlWindowTest only";

    std::string Error;
    std::unique_ptr<Host::TSdlBackend> Sdl = Host::TSdlBackend::Open(&Error);
    ASSERT_NE(Sdl, nullptr) << "cannot open a display: " << Error;
    Host::TBackendScope Scope(Sdl.get());
    delete Vcl::Application;
    Vcl::Application = new Vcl::TApplication(nullptr);
    Vcl::Application->Initialize();

    TTimerTestForm* Form = nullptr;
    Vcl::Application->CreateForm(Form);
    auto GiveUp = Clock::now() + std::chrono::seconds(60);
    Form->OnTick = [&](int32_t) {
        if (Form->Ticks.size() == 20) std::ofstream(ReadyFile) << "ready\n";
        if (fs::exists(DoneFile) || Clock::now() > GiveUp) Form->Close();
    };
    Vcl::Application->Run();
    EXPECT_GE(Form->Ticks.size(), 20u);
    delete Vcl::Application;
    Vcl::Application = new Vcl::TApplication(nullptr);
}

} // namespace
