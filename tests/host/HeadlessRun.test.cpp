// Running a form's frames without a display: exactly the frames asked for, input at its tick,
// an end of the program or a stopped timer noticed, and a frame saved only when it was reached.
#include "common/HeadlessApp.h"

#include <flipbook/bitmaps/HeadlessRun.h>
#include <flipbook/bitmaps/PictureFiles.h>
#include <flipbook/platform/vcl/Graphic.h>
#include <flipbook/support/FrameTimer.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a form that owns a 20 ms frame timer, with a handler counting the ticks. Members
// are built in the order declared, so the application scope, whose clock starts at 1000 ms, stands
// before the form is made.
class HeadlessRun : public ::testing::Test {
protected:
    HeadlessRun() {
        Form->SetName("Board");
        Form->SetBounds(0, 0, 64, 48);
        Timer->SetActiveOnly(false);
        Timer->SetInterval(20);
        Timer->SetEnabled(false); // a timer made in code starts when enabled anew
        Timer->SetEnabled(true);
        Timer->SetOnTimer([this](Vcl::TObject*, int32_t) { ++Ticks; });
    }
    // Deleting the form also frees the timer it owns, and the application scope is still alive at
    // this point. Removing a file that a test did not write is no error.
    ~HeadlessRun() override {
        delete Form;
        fs::remove(File);
    }

    HeadlessApp::TScope App{1000};
    Vcl::TForm* Form = new Vcl::TForm(nullptr);
    DXClass::TDXTimer* Timer = new DXClass::TDXTimer(Form);
    int Ticks = 0;
    // The process number keeps test programs running side by side from sharing a file.
    const std::string File = (fs::temp_directory_path() /
                              ("flipbook-headless-run-" + std::to_string(::getpid()) + ".png"))
                                 .string();
};

TEST_F(HeadlessRun, RunsExactlyTheFramesAskedForOnePassATickAndGoesOnFromThere) {
    const Host::THeadlessRun First = Host::RunFrames(Form, 5);
    EXPECT_EQ(First.Frames, 5);
    EXPECT_FALSE(First.Closed);
    EXPECT_EQ(Ticks, 5);
    EXPECT_TRUE(Form->Visible());
    // One interval a tick on the test's own clock, whose start the timer already knew.
    EXPECT_EQ(App.Clock().Milliseconds(), 1000u + 5 * 20);
    EXPECT_EQ(Host::RunFrames(Form, 3).Frames, 3);
    EXPECT_EQ(Ticks, 8);
    // The program's own handler is back in place.
    Timer->OnTimer()(Timer, 1);
    EXPECT_EQ(Ticks, 9);
}

// The key is due at tick 3 and must be heard when two ticks have been counted, so it comes before
// the third; -1 would mean it did not arrive.
TEST_F(HeadlessRun, HandsTheScriptsEventsOverBeforeTheTickTheyAreDueAt) {
    int TicksAtKey = -1;
    Form->SetOnKeyDown([&](Vcl::TObject*, uint16_t& Key, Vcl::TShiftState) {
        if (Key == Win::VK_SPACE) TicksAtKey = Ticks;
    });
    Host::TInputScript Input;
    ASSERT_TRUE(Input.Parse("tick=3 key VK_SPACE"));
    Host::RunFrames(Form, 4, &Input);
    EXPECT_EQ(TicksAtKey, 2);
}

TEST_F(HeadlessRun, StopsWhenTheProgramEndsAndSavesNoFrameItDidNotReach) {
    Timer->SetOnTimer([this](Vcl::TObject*, int32_t) {
        // Ends the program in the ninth of ten frames, one short of the frame to be saved.
        if (++Ticks == 9) Vcl::Application->Terminate();
    });
    std::string Error;
    EXPECT_FALSE(Host::SaveFramePng(Form, 10, File, &Error));
    EXPECT_EQ(Ticks, 9);
    EXPECT_EQ(Error, "SaveFramePng: the program ended after 9 of 10 frames; nothing was saved");
    EXPECT_FALSE(fs::exists(File));
}

// Ending in the very frame asked for is no failure: all four were reached, so the picture is
// written.
TEST_F(HeadlessRun, AProgramEndingInTheLastFrameStillHasThatFrameSaved) {
    Timer->SetOnTimer([this](Vcl::TObject*, int32_t) {
        if (++Ticks == 4) Vcl::Application->Terminate();
    });
    std::string Error;
    EXPECT_TRUE(Host::SaveFramePng(Form, 4, File, &Error)) << Error;
    EXPECT_TRUE(fs::exists(File));
}

// A disabled timer brings no ticks, so the run has to return by itself, with 0 frames.
TEST_F(HeadlessRun, AStoppedTimerEndsTheRunInsteadOfWaitingForever) {
    Timer->SetEnabled(false);
    const Host::THeadlessRun Run = Host::RunFrames(Form, 5);
    EXPECT_EQ(Run.Frames, 0);
    EXPECT_EQ(Ticks, 0);
}

TEST_F(HeadlessRun, SavesTheFormsClientAreaOnceTheLastFrameIsShown) {
    std::string Error;
    ASSERT_TRUE(Host::SaveFramePng(Form, 2, File, &Error)) << Error;
    EXPECT_EQ(Ticks, 2);
    // Read back from disk to compare with the client area, which need not equal the 64 by 48 given
    // to SetBounds.
    const std::unique_ptr<Vcl::TGraphic> Saved = DIB::LoadPictureFile(File);
    EXPECT_EQ(Saved->Width(), Form->ClientWidth());
    EXPECT_EQ(Saved->Height(), Form->ClientHeight());
}

TEST_F(HeadlessRun, AFormWithoutAFrameTimerIsNamedInTheError) {
    Vcl::TForm Plain(nullptr);
    Plain.SetName("Menu");
    try {
        Host::RunFrames(&Plain, 1);
        // Reached when RunFrames throws nothing; without it the test would pass unnoticed.
        FAIL() << "no error";
    } catch (const Vcl::Exception& E) {
        EXPECT_STREQ(E.what(), "RunFrames: the form Menu holds no frame timer (TDXTimer) to run "
                               "its frames");
    }
}

} // namespace
