// The timer test form in a real window: a private X server (Xvfb) is started, this test program
// runs the form through the sdl backend in a child process, and a screenshot of the server
// (xwd, read through ImageMagick's convert) must show the form's background colour.
#include "TimerTestForm.h"

#include "tests/common/XvfbHarness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace XvfbHarness;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* ReadyVariable = "FLIPBOOK_SDL_TEST_READY";
constexpr const char* DoneVariable = "FLIPBOOK_SDL_TEST_DONE";

using SdlWindowTest = TXvfbTest;

TEST_F(SdlWindowTest, TheFormShowsItsBackgroundColourInARealWindow) {
    fs::path Dir = fs::temp_directory_path() / ("flipbook_sdl_" + std::to_string(getpid()));
    fs::create_directories(Dir);
    fs::path Ready = Dir / "ready";
    fs::path Done = Dir / "done";

    pid_t Child =
        StartChildTest(Display(), "tests_support", "SdlWindowChild.DISABLED_RunsTheTimerForm",
                       {{ReadyVariable, Ready.string()}, {DoneVariable, Done.string()}});
    ASSERT_EQ(AwaitChildFile(Child, Ready, std::chrono::seconds(30)), "");

    // The middle of the form, in screen coordinates.
    std::string Color = ScreenColor(Display(), TimerTestFormLeft + TimerTestFormWidth / 2,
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

    TSdlChildApp App;
    ASSERT_TRUE(App.Opened()) << "cannot open a display: " << App.Error();

    TTimerTestForm* Form = nullptr;
    Vcl::Application->CreateForm(Form);
    auto GiveUp = Clock::now() + std::chrono::seconds(60);
    Form->OnTick = [&](int32_t) {
        if (Form->Ticks.size() == 20) std::ofstream(ReadyFile) << "ready\n";
        if (fs::exists(DoneFile) || Clock::now() > GiveUp) Form->Close();
    };
    Vcl::Application->Run();
    EXPECT_GE(Form->Ticks.size(), 20u);
}

} // namespace
