// A screenshot of a form in a real window: a private X server (Xvfb) is started, this test
// program shows a form through the sdl backend in a child process and saves its client area
// with SaveFormPng, and the picture must show what the server's screen shows there.
#include "tests/common/XvfbHarness.h"

#include <flipbook/bitmaps/HeadlessRun.h>
#include <flipbook/platform/vcl/Canvas.h>
#include <flipbook/platform/vcl/Forms.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace XvfbHarness;
namespace fs = std::filesystem;

namespace {

constexpr const char* DirVariable = "FLIPBOOK_SCREENSHOT_XVFB_DIR";
constexpr int32_t FormLeft = 100, FormTop = 50;

// A blue square on the red form, at 20, 20 of its client area.
class TSquare : public Vcl::TCustomControl {
public:
    using Vcl::TCustomControl::TCustomControl;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(Vcl::clBlue);
        Canvas()->FillRect(Win::Rect(0, 0, Width(), Height()));
    }
};

} // namespace

using FormScreenshotXvfb = TXvfbTest;

TEST_F(FormScreenshotXvfb, TheSavedPictureIsWhatTheWindowShows) {
    fs::path Dir = fs::temp_directory_path() / ("flipbook_screenshot_" + std::to_string(getpid()));
    fs::create_directories(Dir);
    pid_t Child =
        StartChildTest(Display(), "tests_host", "FormScreenshotXvfbChild.DISABLED_SavesItsWindow",
                       {{DirVariable, Dir.string()}});
    const bool Saved = AwaitFile(Dir / "saved", std::chrono::seconds(30), [] {});
    ASSERT_TRUE(Saved) << "the child saved no screenshot";
    const std::string Shot = (Dir / "shot.png").string();
    for (const auto& [X, Y, Color] : {std::tuple{30, 30, "#0000FF"},
                                      {5, 5, "#FF0000"},
                                      {59, 59, "#0000FF"},
                                      {60, 60, "#FF0000"}}) {
        EXPECT_EQ(ScreenColor(Display(), FormLeft + X, FormTop + Y), Color) << X << ", " << Y;
        EXPECT_EQ(FileColor(Shot, X, Y), Color) << X << ", " << Y;
    }
    std::ofstream((Dir / "go").string()) << "go\n";
    EXPECT_EQ(WaitFor(Child, std::chrono::seconds(20)), 0) << "the form program failed";
    fs::remove_all(Dir);
}

// The child's part: runs only when the test above starts it.
TEST(FormScreenshotXvfbChild, DISABLED_SavesItsWindow) {
    const char* DirName = std::getenv(DirVariable);
    if (DirName == nullptr) GTEST_SKIP() << "started by FormScreenshotXvfb only";
    fs::path Dir = DirName;
    TSdlChildApp App;
    ASSERT_TRUE(App.Opened()) << "cannot open a display: " << App.Error();

    auto* Form = new Vcl::TForm(nullptr);
    Form->SetBounds(FormLeft, FormTop, 200, 150);
    Form->SetColor(Vcl::clRed);
    auto* Square = new TSquare(Form);
    Square->SetParent(Form);
    Square->SetBounds(20, 20, 40, 40);
    Form->Show();
    auto Pump = [] { Vcl::Application->ProcessMessages(); };
    for (int I = 0; I < 10; ++I)
        Pump();
    std::string Error;
    ASSERT_TRUE(Host::SaveFormPng(Form, (Dir / "shot.png").string(), &Error)) << Error;
    std::ofstream((Dir / "saved").string()) << "saved\n";
    ASSERT_TRUE(AwaitFile(Dir / "go", std::chrono::seconds(30), Pump));
    delete Form;
}
