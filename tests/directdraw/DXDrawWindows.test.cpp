// The display control among real windows (a private X server, the sdl backend in a child
// process): a form on top of the control keeps its pixels while frames run, a resizable form
// resized from outside re-lays-out the control and the frame fills it, and full screen shows the
// frame over the whole display and gives the desktop back afterwards.
#include "tests/common/XvfbHarness.h"

#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/DirectDrawSurface.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/backends/sdl/SdlBackend.h>
#include <flipbook/platform/vcl/Forms.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace XvfbHarness;
namespace fs = std::filesystem;

namespace {

constexpr const char* DirVariable = "FLIPBOOK_WINDOWS_XVFB_DIR";
constexpr const char* ScenarioVariable = "FLIPBOOK_WINDOWS_XVFB_SCENARIO";
constexpr uint32_t FrameRaw = 0x00FF8000; // what each frame is filled with
constexpr const char* FrameColor = "#FF8000";
constexpr const char* ResizeCaption = "flipbook-resize-test";

fs::path StepFile(const fs::path& Dir, const char* What, int Step) {
    return Dir / (std::string(What) + std::to_string(Step));
}

// The parent's side: starts the child on its own server, then runs it step by step.
class DXDrawWindowsXvfb : public ::testing::Test {
protected:
    void Start(const char* Scenario, const char* Screen) {
        const std::string Xvfb = FindProgram("Xvfb");
        if (Xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs xvfb)";
        ASSERT_FALSE(FindProgram("xwd").empty()) << "xwd is missing (package x11-apps)";
        ASSERT_FALSE(FindProgram("convert").empty()) << "convert is missing (package imagemagick)";
        FServer = std::make_unique<TXvfb>(Xvfb, Screen);
        ASSERT_FALSE(FServer->Display().empty()) << "Xvfb did not start";
        FDir = fs::temp_directory_path() /
               ("flipbook_windows_" + std::string(Scenario) + std::to_string(getpid()));
        fs::create_directories(FDir);
        FChild = StartChildTest(Display(), "tests_directdraw",
                                "DXDrawWindowsChild.DISABLED_RunsTheScenario",
                                {{DirVariable, FDir.string()}, {ScenarioVariable, Scenario}});
    }
    void TearDown() override {
        if (FChild > 0) {
            std::ofstream(StepFile(FDir, "step", 99).string()) << "quit\n";
            EXPECT_EQ(WaitFor(FChild, std::chrono::seconds(20)), 0) << "the form program failed";
        }
        if (!FDir.empty()) fs::remove_all(FDir);
    }
    // Asks the child for its next step and waits until frames ran after it; what it reported.
    std::string Step() {
        const int N = FStep++;
        std::ofstream(StepFile(FDir, "step", N).string()) << "go\n";
        const fs::path Ready = StepFile(FDir, "ready", N);
        const bool Done = AwaitFile(Ready, std::chrono::seconds(30), [] {});
        EXPECT_TRUE(Done && waitpid(FChild, nullptr, WNOHANG) == 0) << "step " << N;
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the file is written whole
        std::ifstream In(Ready);
        std::stringstream Text;
        Text << In.rdbuf();
        return Text.str();
    }
    const std::string& Display() const { return FServer->Display(); }
    std::string Color(int X, int Y) const { return ScreenColor(Display(), X, Y); }

private:
    std::unique_ptr<TXvfb> FServer;
    fs::path FDir;
    pid_t FChild = -1;
    int FStep = 0;
};

TEST_F(DXDrawWindowsXvfb, AFormOverTheControlKeepsItsPixels) {
    Start("overlap", "640x480x24");
    if (IsSkipped() || HasFatalFailure()) return;
    Step();
    EXPECT_EQ(Color(50, 50), FrameColor);
    EXPECT_EQ(Color(350, 250), FrameColor);
    // The red form at (100, 100)-(200, 200) lies on top.
    EXPECT_EQ(Color(150, 150), "#FF0000");
    EXPECT_EQ(Color(101, 101), "#FF0000");
    EXPECT_EQ(Color(198, 198), "#FF0000");
    EXPECT_EQ(Color(99, 150), FrameColor);
}

TEST_F(DXDrawWindowsXvfb, ResizingTheWindowReLaysOutTheControlAndTheFrameFillsIt) {
    Start("resize", "640x480x24");
    if (IsSkipped() || HasFatalFailure()) return;
    Step();
    EXPECT_EQ(Color(20 + 150, 20 + 100), FrameColor);
    EXPECT_NE(Color(20 + 450, 20 + 350), FrameColor);
    const std::string Command = "xdotool search --name " + std::string(ResizeCaption) +
                                " windowsize %@ 500 400 >/dev/null 2>&1";
    ASSERT_EQ(std::system(("DISPLAY=" + Display() + " " + Command).c_str()), 0);
    std::string Sizes;
    for (int Try = 0; Try < 50 && Sizes != "500 400 500 400\n"; ++Try)
        Sizes = Step();                    // the resize arrives some frames later
    EXPECT_EQ(Sizes, "500 400 500 400\n"); // the control's size, then its surface's
    EXPECT_EQ(Color(20 + 499, 20 + 399), FrameColor);
    EXPECT_EQ(Color(20 + 250, 20 + 200), FrameColor);
    EXPECT_NE(Color(20 + 505, 20 + 405), FrameColor);
}

TEST_F(DXDrawWindowsXvfb, FullScreenShowsTheFrameOverTheDisplayAndGivesItBack) {
    // 640 x 480 on an 800 x 480 display: the mode fills the height, with bars at the sides.
    Start("fullscreen", "800x480x24");
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string Windowed = Step();
    EXPECT_EQ(Color(60, 50), FrameColor);
    EXPECT_NE(Color(700, 400), FrameColor);

    Step(); // full screen
    for (auto [X, Y] : {std::pair{80, 0}, {400, 240}, {719, 479}, {81, 478}})
        EXPECT_EQ(Color(X, Y), FrameColor) << X << ", " << Y;
    for (auto [X, Y] : {std::pair{79, 240}, {0, 0}, {720, 240}, {799, 479}})
        EXPECT_EQ(Color(X, Y), "#000000") << X << ", " << Y;
    // A click on the display lands on the mode's pixel under it.
    const std::string Click =
        "DISPLAY=" + Display() + " xdotool mousemove 400 120 click 1 >/dev/null 2>&1";
    ASSERT_EQ(std::system(Click.c_str()), 0);
    std::string Clicked;
    for (int Try = 0; Try < 50 && Clicked.rfind("click", 0) != 0; ++Try)
        Clicked = Step();
    EXPECT_EQ(Clicked, "click 320 120\n");

    EXPECT_EQ(Step(), Windowed); // the screen's mode and the form's bounds, as before
    EXPECT_EQ(Color(60, 50), FrameColor);
    EXPECT_NE(Color(700, 400), FrameColor);
}

// The child's side.

void Report(const fs::path& File, const std::string& Text) {
    const fs::path Part = File.string() + ".part";
    std::ofstream(Part.string()) << Text;
    fs::rename(Part, File);
}

std::string SizesOf(const DXDraws::TDXDraw& DXDraw) {
    return std::to_string(DXDraw.Width()) + " " + std::to_string(DXDraw.Height()) + " " +
           std::to_string(DXDraw.SurfaceWidth()) + " " + std::to_string(DXDraw.SurfaceHeight()) +
           "\n";
}

std::string ModeAndBoundsOf(const Vcl::TForm& Form) {
    std::ostringstream Text;
    Text << Host::Screen().Width() << " " << Host::Screen().Height() << " "
         << Host::Screen().BitCount() << " " << Form.Left() << " " << Form.Top() << " "
         << Form.Width() << " " << Form.Height() << "\n";
    return Text.str();
}

void SetFullScreen(DXDraws::TDXDraw& DXDraw, bool On) {
    DXDraw.Finalize();
    DXDraws::TDXDrawOptions Options = DXDraw.Options();
    if (On)
        Options.Include(DXDraws::doFullScreen);
    else
        Options.Exclude(DXDraws::doFullScreen);
    DXDraw.SetOptions(Options);
    DXDraw.Initialize();
}

} // namespace

// Runs only when a test above starts it.
TEST(DXDrawWindowsChild, DISABLED_RunsTheScenario) {
    const char* DirName = std::getenv(DirVariable);
    const char* ScenarioName = std::getenv(ScenarioVariable);
    if (DirName == nullptr || ScenarioName == nullptr) GTEST_SKIP() << "started by a test only";
    const fs::path Dir = DirName;
    const std::string Scenario = ScenarioName;

    std::string Error;
    std::unique_ptr<Host::TSdlBackend> Sdl = Host::TSdlBackend::Open(&Error);
    ASSERT_NE(Sdl, nullptr) << "cannot open a display: " << Error;
    Host::TBackendScope Scope(Sdl.get());

    auto Form = std::make_unique<Vcl::TForm>(nullptr);
    if (Scenario == "overlap") Form->SetBounds(0, 0, 400, 300);
    if (Scenario == "resize") Form->SetBounds(20, 20, 300, 200);
    if (Scenario == "fullscreen") Form->SetBounds(50, 40, 300, 200);
    Form->SetCaption(Scenario == "resize" ? ResizeCaption : "flipbook-form");
    auto* DXDraw = new DXDraws::TDXDraw(Form.get());
    DXDraw->SetParent(Form.get());
    DXDraw->SetAlign(Vcl::alClient);
    DXDraw->SetOptions(DXDraw->Options() + DXDraws::TDXDrawOptions{DXDraws::doStretch});
    DXDraw->Display()->SetWidth(640);
    DXDraw->Display()->SetHeight(480);
    DXDraw->Display()->SetBitCount(32);
    Form->Show();
    ASSERT_TRUE(DXDraw->Initialized());
    std::unique_ptr<Vcl::TForm> Cover;
    if (Scenario == "overlap") {
        Cover = std::make_unique<Vcl::TForm>(nullptr);
        Cover->SetBounds(100, 100, 100, 100);
        Cover->SetColor(Vcl::clRed);
        Cover->Show();
    }

    std::string Clicked;
    int ClickedStep = -1;
    DXDraw->SetOnMouseDown(
        [&](Vcl::TObject*, Vcl::TMouseButton, Vcl::TShiftState, int32_t X, int32_t Y) {
            Clicked = "click " + std::to_string(X) + " " + std::to_string(Y) + "\n";
        });
    auto Frame = [&] {
        Vcl::Application->ProcessMessages();
        if (DXDraw->Initialized()) {
            DXDraw->Surface()->Fill(FrameRaw);
            DXDraw->Flip();
        }
        Vcl::Application->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    for (int Step = 0;; ++Step) {
        while (true) {
            if (fs::exists(StepFile(Dir, "step", 99))) return;
            if (fs::exists(StepFile(Dir, "step", Step))) break;
            Frame();
        }
        std::string Answer = "done\n";
        if (Scenario == "resize") Answer = SizesOf(*DXDraw);
        if (Scenario == "fullscreen") {
            // 0: windowed; 1: full screen; then the click, once it came; then windowed again.
            const bool AwaitsClick = Step >= 2 && ClickedStep < 0;
            if (Step == 1) SetFullScreen(*DXDraw, true);
            if (Step >= 2 && !AwaitsClick) SetFullScreen(*DXDraw, false);
            Answer = ModeAndBoundsOf(*Form);
            if (AwaitsClick) {
                Answer = Clicked.empty() ? "waiting\n" : Clicked;
                if (!Clicked.empty()) ClickedStep = Step;
            }
        }
        for (int I = 0; I < 10; ++I)
            Frame();
        Report(StepFile(Dir, "ready", Step), Answer);
    }
}
