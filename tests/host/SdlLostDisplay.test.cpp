// A program showing a window through the sdl backend (opened as programs open it, with
// Host::OpenDisplay) when its X server ends: Xlib ends the program, and the backend's clean-up
// at exit must not wait for ever on the dead connection.
#include "tests/common/XvfbHarness.h"

#include <flipbook/platform/host/Display.h>
#include <flipbook/platform/vcl/Forms.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace XvfbHarness;
namespace fs = std::filesystem;

constexpr const char* ReadyVariable = "FLIPBOOK_LOST_DISPLAY_READY";

} // namespace

TEST(SdlLostDisplay, AProgramWhoseXServerEndsEndsTooWithXlibsStatus) {
    const std::string Xvfb = FindProgram("Xvfb");
    if (Xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs xvfb)";
    auto Server = std::make_unique<TXvfb>(Xvfb);
    ASSERT_FALSE(Server->Display().empty()) << "Xvfb did not start";
    const fs::path Ready =
        fs::temp_directory_path() / ("flipbook_lost_display_" + std::to_string(getpid()));
    const pid_t Child =
        StartChildTest(Server->Display(), "tests_host",
                       "SdlLostDisplayChild.DISABLED_ShowsAWindowUntilTheServerEnds",
                       {{ReadyVariable, Ready.string()}});
    ASSERT_EQ(AwaitChildFile(Child, Ready, std::chrono::seconds(30)), "");
    Server.reset(); // the server ends
    EXPECT_EQ(WaitFor(Child, std::chrono::seconds(10)), 1) << "the program did not end by itself";
    fs::remove(Ready);
}

// The child's part: runs only when the test above starts it.
TEST(SdlLostDisplayChild, DISABLED_ShowsAWindowUntilTheServerEnds) {
    const char* Ready = std::getenv(ReadyVariable);
    if (Ready == nullptr) GTEST_SKIP() << "started by SdlLostDisplay only";
    ASSERT_TRUE(Host::OpenDisplay("tests_host"));
    auto* Form = new Vcl::TForm(nullptr);
    Form->SetBounds(20, 20, 200, 150);
    Form->Show();
    Vcl::Application->ProcessMessages();
    std::ofstream(Ready) << "ready\n";
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < Deadline) {
        Vcl::Application->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    delete Form;
    FAIL() << "the program outlived its X server";
}
