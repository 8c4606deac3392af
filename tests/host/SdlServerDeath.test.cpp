// A program showing a window through the sdl backend whose X server goes away: it ends at once
// (status 1) instead of waiting on the dead connection for ever. The child opens its display as
// programs do (Host::OpenDisplay keeps the backend until the process ends), shows a window and
// runs its message loop; the test then stops the server under it, several times over.
#include <flipbook/platform/host/Display.h>
#include <flipbook/platform/windows/Windows.h>
#include "tests/common/XvfbHarness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace XvfbHarness;
namespace fs = std::filesystem;

constexpr const char* ReadyVariable = "FLIPBOOK_SDL_DEATH_READY";

} // namespace

TEST(SdlServerDeath, AProgramEndsPromptlyWhenItsXServerDies) {
    const std::string Xvfb = FindProgram("Xvfb");
    if (Xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs xvfb)";
    const fs::path Ready =
        fs::temp_directory_path() / ("flipbook_sdl_death_" + std::to_string(getpid()));
    // The hang came in about half the runs; three in a row show it nearly always.
    for (int Run = 0; Run < 3; ++Run) {
        fs::remove(Ready);
        auto Server = std::make_unique<TXvfb>(Xvfb);
        ASSERT_FALSE(Server->Display().empty()) << "Xvfb did not start";
        const pid_t Child = StartChildTest(Server->Display(), "tests_host",
                                           "SdlServerDeathChild.DISABLED_RunsUntilTheServerDies",
                                           {{ReadyVariable, Ready.string()}});
        ASSERT_GT(Child, 0);
        const std::string Failure = AwaitChildFile(Child, Ready, std::chrono::seconds(30));
        if (!Failure.empty()) {
            WaitFor(Child, std::chrono::seconds(1));
            FAIL() << Failure;
        }
        Server.reset(); // the X server ends, dropping the child's connection
        EXPECT_EQ(WaitFor(Child, std::chrono::seconds(10)), 1)
            << "run " << Run << ": the program did not end with status 1";
    }
    fs::remove(Ready);
}

TEST(SdlServerDeathChild, DISABLED_RunsUntilTheServerDies) {
    const char* Ready = std::getenv(ReadyVariable);
    if (Ready == nullptr) GTEST_SKIP() << "started by SdlServerDeath only";
    ASSERT_TRUE(Host::OpenDisplay("tests_host"));
    Win::WNDCLASSA Class;
    Class.lpfnWndProc = &Win::DefWindowProcA;
    Class.hbrBackground = Win::CreateSolidBrush(0x0000FF00);
    Class.lpszClassName = "SdlServerDeathWindow";
    ASSERT_TRUE(Win::RegisterClassA(&Class));
    Win::CreateWindowExA(0, "SdlServerDeathWindow", "Doomed", Win::WS_VISIBLE, 0, 0, 160, 120,
                         nullptr, nullptr, nullptr, nullptr);
    for (int Pass = 0; Pass < 100000; ++Pass) {
        Win::MSG Msg;
        while (Win::PeekMessageA(&Msg, nullptr, 0, 0, Win::PM_REMOVE))
            Win::DispatchMessageA(&Msg);
        if (Pass == 5) std::ofstream(Ready) << "ready\n";
        Win::WaitMessage();
    }
    FAIL() << "the message loop outlived its X server";
}
