// The display control in a real window: a private X server (Xvfb) is started, this test program
// runs a form with the control through the sdl backend in a child process, filling and
// flipping each frame with another raw value, and a screenshot of the server must show each
// frame's colour inside the control as soon as the flip returned, before the program looked for
// messages again.
#include "tests/common/XvfbHarness.h"

#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/DirectDrawSurface.h>
#include <flipbook/platform/backends/sdl/SdlBackend.h>
#include <flipbook/platform/vcl/Forms.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace XvfbHarness;
namespace fs = std::filesystem;

namespace {

constexpr const char* DirVariable = "FLIPBOOK_DXDRAW_XVFB_DIR";
// The frames' raw values on the 8-8-8 screen and how the server shows them.
struct TFrame {
    uint32_t Raw;
    const char* Color;
};
constexpr TFrame Frames[] = {{0x00FF0000, "#FF0000"},
                             {0x0000FF00, "#00FF00"},
                             {0x000000FF, "#0000FF"},
                             {0x00204080, "#204080"}};
constexpr int32_t FormLeft = 100, FormTop = 50;
// A point inside the control (at 8, 8 of the form, 313 x 265).
constexpr int32_t ProbeX = FormLeft + 8 + 150, ProbeY = FormTop + 8 + 130;
// A point of the form beside the control.
constexpr int32_t OutsideX = FormLeft + 8 + 313 + 20;

fs::path Signal(const fs::path& Dir, const char* What, size_t Frame) {
    return Dir / (std::string(What) + std::to_string(Frame));
}

} // namespace

using DXDrawXvfb = TXvfbTest;

TEST_F(DXDrawXvfb, EachFrameShowsItsColourInTheRealWindow) {
    fs::path Dir = fs::temp_directory_path() / ("flipbook_dxdraw_" + std::to_string(getpid()));
    fs::create_directories(Dir);
    pid_t Child =
        StartChildTest(Display(), "tests_directdraw", "DXDrawXvfbChild.DISABLED_PresentsEachFrame",
                       {{DirVariable, Dir.string()}});

    auto ChildAlive = [&] { return waitpid(Child, nullptr, WNOHANG) == 0; };
    for (size_t I = 0; I < std::size(Frames); ++I) {
        std::ofstream(Signal(Dir, "go", I).string()) << "go\n";
        bool Shown = AwaitFile(Signal(Dir, "shown", I), std::chrono::seconds(30), [] {});
        ASSERT_TRUE(Shown && ChildAlive()) << "frame " << I << " was not presented";
        EXPECT_EQ(ScreenColor(Display(), ProbeX, ProbeY), Frames[I].Color) << "frame " << I;
        // Only the control's area shows the frame.
        EXPECT_NE(ScreenColor(Display(), OutsideX, ProbeY), Frames[I].Color) << "frame " << I;
        std::ofstream(Signal(Dir, "seen", I).string()) << "seen\n";
    }
    std::ofstream(Signal(Dir, "go", std::size(Frames)).string()) << "go\n";
    EXPECT_EQ(WaitFor(Child, std::chrono::seconds(20)), 0) << "the form program failed";
    fs::remove_all(Dir);
}

// The child's part: runs only when the test above starts it.
TEST(DXDrawXvfbChild, DISABLED_PresentsEachFrame) {
    const char* DirName = std::getenv(DirVariable);
    if (DirName == nullptr) GTEST_SKIP() << "started by DXDrawXvfb only";
    fs::path Dir = DirName;

    std::string Error;
    std::unique_ptr<Host::TSdlBackend> Sdl = Host::TSdlBackend::Open(&Error);
    ASSERT_NE(Sdl, nullptr) << "cannot open a display: " << Error;
    Host::TBackendScope Scope(Sdl.get());

    auto* Form = new Vcl::TForm(nullptr);
    Form->SetBounds(FormLeft, FormTop, 400, 320);
    auto* DXDraw = new DXDraws::TDXDraw(Form);
    DXDraw->SetParent(Form);
    DXDraw->SetBounds(8, 8, 313, 265);
    Form->Show();
    ASSERT_TRUE(DXDraw->Initialized());

    auto Pump = [] { Vcl::Application->ProcessMessages(); };
    for (size_t I = 0; I < std::size(Frames); ++I) {
        ASSERT_TRUE(AwaitFile(Signal(Dir, "go", I), std::chrono::seconds(30), Pump));
        DXDraw->Surface()->Fill(Frames[I].Raw);
        DXDraw->Flip();
        // The flip showed the frame: no message is looked for until the screenshot was taken.
        std::ofstream(Signal(Dir, "shown", I).string()) << "shown\n";
        ASSERT_TRUE(AwaitFile(Signal(Dir, "seen", I), std::chrono::seconds(30), [] {}));
    }
    ASSERT_TRUE(AwaitFile(Signal(Dir, "go", std::size(Frames)), std::chrono::seconds(30), Pump));
    delete Form;
}
