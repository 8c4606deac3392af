// The example game, headless: the arrow keys fly the ship (on the screen too), a gem picked up
// and a mine hit change the score and the lives, a click blows a mine up, and Esc ends the
// program with status 0. The title screen holds the game until Play, and Quit or Esc on it ends
// the game.
#include "common/HeadlessApp.h"

#include <GemsForm.h>
#include <OptionsForm.h>
#include <TitleForm.h>

#include <flipbook/platform/windows/Joystick.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

class GemsGame : public ::testing::Test {
protected:
    GemsGame() {
        Vcl::Application->CreateForm(Form);
        Form->Show();
        App.Run();
    }
    // Each key pressed and released, then a frame.
    void Tap(std::initializer_list<int> Keys) {
        for (int Key : Keys) {
            Host::Headless().KeyDown(Key);
            Host::Headless().KeyUp(Key);
        }
        Frames(1);
    }
    void Frames(int Count) {
        for (int I = 0; I < Count; ++I) {
            App.Clock().Advance(16);
            App.Run();
            App.Idle();
        }
    }
    // The ship's colours are blue-grey; the background is a dark navy.
    bool ShipDrawnAt(int X, int Y) {
        const Win::TPoint Origin = Form->ClientToScreen(Win::Point(0, 0));
        const Win::COLORREF C = Host::THeadlessBackend::ScreenPixel(Origin.X + X, Origin.Y + Y);
        return (C & 0xFF) > 0x40; // red channel: the background has 0x08
    }
    HeadlessApp::TScope App;
    Gems::TGameForm* Form = nullptr;
};

TEST_F(GemsGame, ArrowKeysFlyTheShip) {
    Frames(100); // the shield blinks for the first frames
    const double X = Form->Ship()->X(), Y = Form->Ship()->Y();
    Host::Headless().KeyDown(Win::VK_LEFT);
    Host::Headless().KeyDown(Win::VK_UP);
    Frames(10);
    Host::Headless().KeyUp(Win::VK_LEFT);
    Host::Headless().KeyUp(Win::VK_UP);
    Frames(2);
    EXPECT_LT(Form->Ship()->X(), X - 30);
    EXPECT_LT(Form->Ship()->Y(), Y - 30);
    // The cockpit, at the middle of the ship, is on the screen where the ship now is.
    const int CX = int(Form->Ship()->CentreX()), CY = int(Form->Ship()->Y()) + 14;
    EXPECT_TRUE(ShipDrawnAt(CX, CY));
    EXPECT_FALSE(ShipDrawnAt(int(X) + 16, int(Y) + 14)) << "nothing left where it was";
}

TEST_F(GemsGame, AGamepadFliesTheShipToo) {
    Frames(100);
    const double X = Form->Ship()->X(), Y = Form->Ship()->Y();
    const int Pad = Win::JoystickInput::Attach("Test Pad", 6, 10, true);
    ASSERT_EQ(Pad, 0);
    Win::JoystickInput::SetAxis(Pad, Win::JoystickInput::AxisX, 65535); // stick right
    Win::JoystickInput::SetPov(Pad, Win::JOY_POVFORWARD);               // d-pad up
    Frames(5);
    Win::JoystickInput::Detach(Pad);
    Frames(5);
    EXPECT_EQ(Form->Ship()->X(), X + 20);
    EXPECT_EQ(Form->Ship()->Y(), Y - 20);
}

TEST_F(GemsGame, GemsScoreAndMinesCostALife) {
    Frames(100);
    ASSERT_EQ(Form->Score(), 0);
    Gems::TGem* Gem = Form->Gems().front();
    Gem->CentreOn(Form->Ship()->CentreX(), Form->Ship()->CentreY());
    Frames(1);
    EXPECT_EQ(Form->Score(), 10);
    EXPECT_EQ(Form->Lives(), 3);
    Gems::TMine* Mine = Form->Mines().front();
    Mine->CentreOn(Form->Ship()->CentreX(), Form->Ship()->CentreY() + 4);
    Mine->DX = Mine->DY = 0;
    Frames(1);
    EXPECT_EQ(Form->Lives(), 2);
    EXPECT_GT(Form->Ship()->Shield, 0) << "a moment without hits after one";
}

TEST_F(GemsGame, AClickOnAMineBlowsItUp) {
    Gems::TMine* Mine = Form->Mines().back();
    Mine->DX = Mine->DY = 0;
    // The frame is stretched to the display control; here both are 640 x 480.
    const int X = int(Mine->CentreX()), Y = int(Mine->CentreY());
    Host::Headless().Click(Form->Screen->Handle(), X, Y);
    Frames(1);
    EXPECT_EQ(Form->Score(), 5);
    EXPECT_NE(int(Mine->CentreX()) * 1000 + int(Mine->CentreY()), X * 1000 + Y)
        << "the mine went elsewhere";
}

// Under the title screen nothing moves but the stars: a held arrow and a click on a mine do
// nothing, nor does Options (once its dialog is cancelled); Play (clicked here; the runner's test
// below presses Enter) starts the game, and the same arrow then flies the ship.
TEST_F(GemsGame, TheTitleScreenHoldsTheGameUntilPlay) {
    Form->ShowTitle();
    Frames(2);
    Gems::TTitleForm* Title = Form->Title();
    ASSERT_NE(Title, nullptr);
    EXPECT_TRUE(Title->Visible());
    EXPECT_TRUE(Title->Active());
    const double X = Form->Ship()->X();
    Gems::TMine* Mine = Form->Mines().back();
    const double MineX = Mine->X();
    Host::Headless().Click(Form->Screen->Handle(), int(Mine->CentreX()), int(Mine->CentreY()));
    Host::Headless().KeyDown(Win::VK_RIGHT);
    Frames(10);
    Host::Headless().KeyUp(Win::VK_RIGHT);
    Host::Headless().Click(Title->OptionsButton->Handle(), 5, 5);
    Frames(1);
    ASSERT_NE(Form->Options(), nullptr);
    Tap({Win::VK_ESCAPE});
    ASSERT_EQ(Form->Options(), nullptr);
    EXPECT_EQ(Form->Ship()->X(), X);
    EXPECT_EQ(Mine->X(), MineX);
    EXPECT_EQ(Form->Score(), 0);
    ASSERT_EQ(Form->Title(), Title) << "Options leaves the title screen up";
    Host::Headless().Click(Title->PlayButton->Handle(), 5, 5);
    Frames(1);
    EXPECT_EQ(Form->Title(), nullptr);
    EXPECT_TRUE(Form->Active()) << "the game has the keys again";
    Host::Headless().KeyDown(Win::VK_RIGHT);
    Frames(10);
    Host::Headless().KeyUp(Win::VK_RIGHT);
    EXPECT_EQ(Form->Ship()->X(), X + 40);
}

TEST_F(GemsGame, QuitOnTheTitleScreenClosesTheGame) {
    Form->ShowTitle();
    Frames(1);
    Host::Headless().Click(Form->Title()->QuitButton->Handle(), 5, 5);
    Frames(1);
    EXPECT_EQ(Form->Title(), nullptr);
    EXPECT_TRUE(Vcl::Application->Terminated());
}

// Options on the title screen opens the dialog modal with the settings as they are (volume
// full, windowed) and the focus on the volume; Left moves it a tenth down, Home to nothing, Right
// a tenth up; OK (Enter or its click) applies the volume, Cancel (Esc or its click) leaves it.
TEST_F(GemsGame, TheOptionsDialogAppliesTheVolumeOnOkOnly) {
    const struct {
        std::initializer_list<int> Keys;
        bool ClickOk, ClickCancel; // else Enter or Esc after the keys, in Keys
        double Volume;
    } Runs[] = {
        {{Win::VK_LEFT, Win::VK_LEFT, Win::VK_LEFT, Win::VK_RETURN}, false, false, 0.7},
        {{Win::VK_HOME, Win::VK_RIGHT}, true, false, 0.1},
        {{Win::VK_RIGHT}, true, false, 1.0}, // already at the top
        {{Win::VK_LEFT, Win::VK_LEFT, Win::VK_ESCAPE}, false, false, 1.0},
        {{Win::VK_HOME}, false, true, 1.0},
    };
    Form->ShowTitle();
    Frames(1);
    Gems::TTitleForm* Title = Form->Title();
    for (const auto& Run : Runs) {
        SCOPED_TRACE(Run.Volume);
        Form->Sounds->SetMasterVolume(1);
        App.Clock().Advance(1000); // this click is not the second of a double click
        Host::Headless().Click(Title->OptionsButton->Handle(), 5, 5);
        Frames(1);
        Gems::TOptionsForm* Options = Form->Options();
        ASSERT_NE(Options, nullptr);
        EXPECT_TRUE(Options->Modal());
        EXPECT_TRUE(Options->Active());
        EXPECT_TRUE(Options->VolumeBar->Focused());
        EXPECT_EQ(Options->VolumeBar->Position(), 10);
        EXPECT_FALSE(Options->FullScreenBox->Checked());
        Tap(Run.Keys);
        if (Run.ClickOk) Host::Headless().Click(Options->OkButton->Handle(), 5, 5);
        if (Run.ClickCancel) Host::Headless().Click(Options->CancelButton->Handle(), 5, 5);
        Frames(1);
        EXPECT_EQ(Form->Options(), nullptr);
        EXPECT_DOUBLE_EQ(Form->Sounds->MasterVolume(), Run.Volume);
        EXPECT_EQ(Form->Title(), Title) << "the title screen stays up";
    }
}

// O in the game opens the dialog over the field, which waits under it; it shows the volume M left
// (none); the full screen box (Tab, then Space) switches full screen only with OK.
TEST_F(GemsGame, OInTheGameOpensTheOptionsAndOkSwitchesFullScreen) {
    Tap({'M', 'O'});
    Gems::TOptionsForm* Options = Form->Options();
    ASSERT_NE(Options, nullptr);
    EXPECT_EQ(Options->VolumeBar->Position(), 0);
    Gems::TMine* Mine = Form->Mines().back();
    const double MineX = Mine->X(), MineY = Mine->Y();
    Frames(5);
    EXPECT_EQ(Mine->X(), MineX);
    EXPECT_EQ(Mine->Y(), MineY);
    Tap({Win::VK_TAB});
    Tap({Win::VK_SPACE});
    EXPECT_TRUE(Options->FullScreenBox->Checked());
    Tap({Win::VK_ESCAPE});
    EXPECT_FALSE(Form->Screen->Options().Contains(DXDraws::doFullScreen));
    Tap({'O'});
    ASSERT_NE(Form->Options(), nullptr);
    EXPECT_FALSE(Form->Options()->FullScreenBox->Checked());
    Tap({Win::VK_TAB});
    Tap({Win::VK_SPACE});
    Tap({Win::VK_RETURN});
    EXPECT_EQ(Form->Options(), nullptr);
    EXPECT_TRUE(Form->Screen->Options().Contains(DXDraws::doFullScreen));
    EXPECT_DOUBLE_EQ(Form->Sounds->MasterVolume(), 0);
    EXPECT_TRUE(Form->Active()) << "the game has the keys again";
    Frames(5);
    EXPECT_NE(Mine->X(), MineX) << "the game goes on";
}

// The program's report line when run with Options and Script as its input script; "" with a
// failure when it did not end with status 0.
std::string RunProgram(const std::string& Options, const std::string& Script) {
    // One file per test: ctest runs the tests of this program side by side.
    const std::string File = ::testing::TempDir() + "gems-input-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                             ".txt";
    std::ofstream(File) << Script;
    const std::string Command = std::string(FLIPBOOK_BINARY_DIR) +
                                "/examples/gems/flipbook-example-gems " + Options + " --input " +
                                File;
    FILE* Pipe = popen(Command.c_str(), "r");
    if (Pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << Command;
        return "";
    }
    char Line[256] = {};
    const bool Read = std::fgets(Line, sizeof Line, Pipe) != nullptr;
    EXPECT_EQ(pclose(Pipe), 0) << Script;
    std::remove(File.c_str());
    return Read ? Line : "";
}

TEST(GemsProgram, EscEndsItWithStatusZero) {
    // Held for 20 frames at 4 pixels a frame from 304, then Esc before the 30th frame.
    EXPECT_EQ(
        RunProgram("--frames 200",
                   "tick=5 key-down VK_RIGHT\ntick=25 key-up VK_RIGHT\ntick=30 key VK_ESCAPE\n"),
        "frames=29 score=0 lives=3 ship=384,402 closed\n");
}

// With --title the runner shows the title screen first: the script's Enter plays, and its Esc
// (the Cancel button, Quit) ends the program before the game starts.
TEST(GemsProgram, TheTitleScreenAnswersTheScript) {
    const struct {
        const char* Script;
        const char* Report;
    } Runs[] = {
        {"tick=5 key-down VK_RIGHT\ntick=25 key-up VK_RIGHT\n",
         "frames=40 score=0 lives=3 ship=304,402\n"},
        {"tick=3 key VK_RETURN\ntick=5 key-down VK_RIGHT\ntick=25 key-up VK_RIGHT\n",
         "frames=40 score=0 lives=3 ship=384,402\n"},
        {"tick=3 key VK_ESCAPE\n", "frames=2 score=0 lives=3 ship=304,402 closed\n"},
    };
    for (const auto& Run : Runs)
        EXPECT_EQ(RunProgram("--title --frames 40", Run.Script), Run.Report) << Run.Script;
}

} // namespace
