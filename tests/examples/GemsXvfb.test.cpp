// Gems in a real window with a gamepad: a private X server (Xvfb) is started, this test program
// plays the game through the sdl backend in a child process with one of SDL's virtual gamepads
// plugged in, pushes its stick to the right, and the screenshot shows the ship where it flew.
#include "tests/common/XvfbHarness.h"

#include <GemsForm.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace XvfbHarness;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* ReadyVariable = "FLIPBOOK_GEMS_TEST_READY";
constexpr const char* DoneVariable = "FLIPBOOK_GEMS_TEST_DONE";

using GemsXvfbTest = TXvfbTest;

TEST_F(GemsXvfbTest, AVirtualGamepadFliesTheShipInARealWindow) {
    const fs::path Dir = fs::temp_directory_path() / ("flipbook_gems_" + std::to_string(getpid()));
    fs::create_directories(Dir);
    const fs::path Ready = Dir / "ready";
    const fs::path Done = Dir / "done";
    const pid_t Child = StartChildTest(Display(), "tests_examples",
                                       "GemsXvfbChild.DISABLED_PlaysWithAVirtualGamepad",
                                       {{ReadyVariable, Ready.string()},
                                        {DoneVariable, Done.string()},
                                        {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_EQ(AwaitChildFile(Child, Ready, std::chrono::seconds(40)), "");
    int StartX = 0, X = 0, Y = 0, Left = 0, Top = 0;
    std::ifstream(Ready) >> StartX >> X >> Y >> Left >> Top;
    // The ship's cockpit, on the screen, where the ship is now; the field around it is navy.
    const std::string Cockpit = ScreenColor(Display(), Left + X + 16, Top + Y + 14);
    std::ofstream(Done.string()) << "done\n";
    EXPECT_EQ(WaitFor(Child, std::chrono::seconds(20)), 0) << "the game failed";
    fs::remove_all(Dir);

    EXPECT_GT(X, StartX + 40) << "the stick to the right flew the ship right";
    ASSERT_EQ(Cockpit.size(), 7u) << Cockpit;
    EXPECT_GT(std::stoi(Cockpit.substr(1, 2), nullptr, 16), 0x40)
        << "the ship is drawn there: " << Cockpit;
}

// The child's part: runs only when the test above starts it.
TEST(GemsXvfbChild, DISABLED_PlaysWithAVirtualGamepad) {
    const char* ReadyFile = std::getenv(ReadyVariable);
    const char* DoneFile = std::getenv(DoneVariable);
    if (ReadyFile == nullptr || DoneFile == nullptr) GTEST_SKIP() << "started by GemsXvfbTest only";

    TSdlChildApp App;
    ASSERT_TRUE(App.Opened()) << "cannot open a display: " << App.Error();
    const int Pad = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(Pad, 0) << SDL_GetError();

    Gems::TGameForm* Form = nullptr;
    Vcl::Application->CreateForm(Form);
    Form->SetBounds(0, 0, Gems::FieldWidth, Gems::FieldHeight); // the whole of the test's screen
    int Frames = 0;
    int StartX = 0;
    const auto GiveUp = Clock::now() + std::chrono::seconds(60);
    Form->Timer->SetOnTimer([&](Vcl::TObject* Sender, int32_t Lag) {
        Form->TimerTimer(Sender, Lag);
        ++Frames;
        // The ship blinks for its first hundred frames; then the stick goes right for thirty.
        SDL_Joystick* Stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(Pad));
        if (Frames == 100 && Stick != nullptr) {
            StartX = int(Form->Ship()->X());
            SDL_JoystickSetVirtualAxis(Stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
        }
        if (Frames == 130 && Stick != nullptr) {
            SDL_JoystickSetVirtualAxis(Stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
            const Win::TPoint Origin = Form->Screen->ClientToScreen(Win::Point(0, 0));
            std::ofstream(ReadyFile)
                << StartX << ' ' << int(Form->Ship()->X()) << ' ' << int(Form->Ship()->Y()) << ' '
                << Origin.X << ' ' << Origin.Y << '\n';
        }
        if (fs::exists(DoneFile) || Clock::now() > GiveUp) Form->Close();
    });
    Vcl::Application->Run();
    EXPECT_GE(Frames, 130);
    SDL_JoystickDetachVirtual(Pad);
}

} // namespace
