// The real program in a real X server: started as a user starts it, its window appears, shows
// the form, the dark display area and the turning coin, and closing it ends the program cleanly.
#include "common/XvfbHarness.h"

#include <app/Unit1.h>
#include <flipbook/platform/backends/sdl/SdlBackend.h>

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool, ...) would clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The top-level window whose name is Name, or 0.
Window FindWindow(Display* X, Window Parent, const char* Name) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(X, Parent, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(X, children[i], &name) && name) {
            if (std::string(name) == Name) found = children[i];
            XFree(name);
        }
        if (!found) found = FindWindow(X, children[i], Name);
    }
    if (children) XFree(children);
    return found;
}

// What one screenshot of the window shows, as 0xRRGGBB values.
struct TShot {
    std::vector<uint32_t> Pixels;
    int Width = 0;
    uint32_t At(int X, int Y) const { return Pixels[static_cast<size_t>(Y * Width + X)]; }
};

TShot TakeShot(Display* X, Window W, int Width, int Height) {
    TShot shot;
    XImage* image = XGetImage(X, W, 0, 0, static_cast<unsigned>(Width),
                              static_cast<unsigned>(Height), AllPlanes, ZPixmap);
    if (!image) return shot;
    shot.Width = Width;
    shot.Pixels.resize(static_cast<size_t>(Width) * static_cast<size_t>(Height));
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            shot.Pixels[static_cast<size_t>(y * Width + x)] = XGetPixel(image, x, y) & 0xFFFFFF;
    XDestroyImage(image);
    return shot;
}

void Close(Display* X, Window W) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = W;
    event.xclient.message_type = XInternAtom(X, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(X, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(X, W, False, NoEventMask, &event);
    XFlush(X);
}

// Errors of requests about a window that has gone make the request fail instead of ending the
// test program.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Ends the program when the test leaves early, so that it never outlives the test (it holds the
// test's output open).
struct TChildGuard {
    pid_t Pid;
    ~TChildGuard() {
        if (Pid <= 0) return;
        kill(Pid, SIGKILL);
        waitpid(Pid, nullptr, 0);
    }
};

// The demo program on Display, as a user starts it.
pid_t StartDemo(const std::string& Display) {
    pid_t demo = fork();
    if (demo == 0) {
        setenv("DISPLAY", Display.c_str(), 1);
        // In the sanitizer build: what the X and D-Bus libraries keep at exit is theirs.
        std::string suppressions = std::string("suppressions=") + FLIPBOOK_SOURCE_DIR +
                                   "/tests/app/SystemLibraryLeaks.supp:print_suppressions=0";
        setenv("LSAN_OPTIONS", suppressions.c_str(), 1);
        std::string program = std::string(FLIPBOOK_BINARY_DIR) + "/flipbook-demo";
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return demo;
}

// A hash of the pattern's place: (236, 234) of the display area at (8, 8) of the window.
uint64_t PatternHash(const TShot& Shot) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 8 + 234; y < 8 + 265; ++y)
        for (int x = 8 + 236; x < 8 + 236 + 28; ++x)
            h = (h ^ Shot.At(x, y)) * 1099511628211ull;
    return h;
}

TEST(DemoWindow, RunsInARealWindowAndEndsCleanlyWhenClosed) {
    std::string xvfb = XvfbHarness::FindProgram("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    XvfbHarness::TXvfb server(xvfb, "1024x768x24");
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";

    const Clock::time_point start = Clock::now();
    pid_t demo = StartDemo(server.Display());
    ASSERT_GT(demo, 0);
    TChildGuard guard{demo};

    Display* x = XOpenDisplay(server.Display().c_str());
    ASSERT_NE(x, nullptr);
    XSetErrorHandler(IgnoreXError);

    // Waits for the first frame that shows the display area (the window is looked up again
    // whenever it cannot be read: it may be re-made while the program starts). How each tick
    // shows is checked tick by tick by the test below.
    Window window = 0;
    XWindowAttributes attributes{};
    TShot shot;
    double firstFrameMs = -1;
    while (Clock::now() - start < std::chrono::seconds(30)) {
        if (!window) {
            window = FindWindow(x, DefaultRootWindow(x), "Form1");
            if (window && !XGetWindowAttributes(x, window, &attributes)) window = 0;
        }
        if (window) shot = TakeShot(x, window, attributes.width, attributes.height);
        if (window && !shot.Pixels.empty() && attributes.width >= 8 + 313 &&
            attributes.height >= 8 + 265 && shot.At(8 + 10, 8 + 10) == 0x00000F) {
            firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        if (shot.Pixels.empty()) window = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(window, 0u) << "no window titled Form1 appeared";
    ASSERT_GE(firstFrameMs, 0) << "the display area never showed the clear colour";
    std::printf("first presented frame after %.0f ms\n", firstFrameMs);
    // The form's background around the area, and the dark area itself.
    EXPECT_EQ(shot.At(2, 2), 0xC0C0C0u);
    EXPECT_EQ(shot.At(8 + 313 + 2, 20), 0xC0C0C0u);
    EXPECT_EQ(shot.At(8, 8), 0x00000Fu);
    EXPECT_EQ(shot.At(8 + 312, 8 + 264), 0x00000Fu);

    Close(x, window);
    XCloseDisplay(x);
    EXPECT_EQ(XvfbHarness::WaitFor(demo, std::chrono::seconds(20)), 0);
    guard.Pid = -1;
}

// Another X client (a window manager's kill, a broken session) destroys the program's window
// while it runs: the form closes as if by its close box and the program ends cleanly, where
// Xlib's default would end it over the next request about the window ("BadWindow").
TEST(DemoWindow, EndsCleanlyWhenAnotherClientDestroysItsWindow) {
    std::string xvfb = XvfbHarness::FindProgram("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    XvfbHarness::TXvfb server(xvfb, "1024x768x24");
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    pid_t demo = StartDemo(server.Display());
    ASSERT_GT(demo, 0);
    TChildGuard guard{demo};
    Display* x = XOpenDisplay(server.Display().c_str());
    ASSERT_NE(x, nullptr);
    XSetErrorHandler(IgnoreXError);

    // Once the program presents frames, its window goes.
    Window window = 0;
    bool running = false;
    for (auto start = Clock::now(); !running && Clock::now() - start < std::chrono::seconds(30);) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        window = FindWindow(x, DefaultRootWindow(x), "Form1");
        XWindowAttributes attributes{};
        if (!window || !XGetWindowAttributes(x, window, &attributes) || attributes.width < 20)
            continue;
        TShot shot = TakeShot(x, window, attributes.width, attributes.height);
        running = !shot.Pixels.empty() && shot.At(18, 18) == 0x00000F;
    }
    ASSERT_TRUE(running) << "the demo never presented a frame";
    XDestroyWindow(x, window);
    XSync(x, False);
    EXPECT_EQ(XvfbHarness::WaitFor(demo, std::chrono::seconds(20)), 0);
    guard.Pid = -1;
    XCloseDisplay(x);
}

} // namespace

namespace {

// The demo's form in a real window, tick by tick: this test program runs the form through the sdl
// backend in a child process, which after each tick (the frame is on the screen then) reports
// the tick with the sprite's pattern and waits for the go-ahead. Every screenshot must show the
// coin of the reported pattern: one look per pattern, another look for another pattern.
constexpr const char* TickDirVariable = "FLIPBOOK_DEMO_TICK_DIR";
constexpr int ReportedTicks = 40; // four patterns at ten ticks each

fs::path TickFile(const fs::path& Dir, const char* What, int Tick) {
    return Dir / (std::string(What) + std::to_string(Tick));
}

using DemoWindowTicks = XvfbHarness::TXvfbTest;

TEST_F(DemoWindowTicks, EveryTickShowsTheCoinOfItsPattern) {
    fs::path dir = fs::temp_directory_path() / ("flipbook_demo_ticks_" + std::to_string(getpid()));
    fs::create_directories(dir);
    pid_t child = XvfbHarness::StartChildTest(Display(), "tests_app",
                                              "DemoWindowChild.DISABLED_ReportsEachTick",
                                              {{TickDirVariable, dir.string()}});
    ASSERT_GT(child, 0);
    TChildGuard guard{child};
    ::Display* x = XOpenDisplay(Display().c_str());
    ASSERT_NE(x, nullptr);
    XSetErrorHandler(IgnoreXError);

    std::map<int, uint64_t> lookOfPattern;
    std::set<uint64_t> looks;
    for (int tick = 1; tick <= ReportedTicks; ++tick) {
        const fs::path report = TickFile(dir, "tick", tick);
        ASSERT_TRUE(XvfbHarness::AwaitFile(report, std::chrono::seconds(30),
                                           [&] { ASSERT_EQ(waitpid(child, nullptr, WNOHANG), 0); }))
            << "tick " << tick << " was not reported";
        int pattern = -1;
        std::ifstream(report) >> pattern;
        Window window = FindWindow(x, DefaultRootWindow(x), "Form1");
        XWindowAttributes attributes{};
        ASSERT_TRUE(window && XGetWindowAttributes(x, window, &attributes)) << "tick " << tick;
        const TShot shot = TakeShot(x, window, attributes.width, attributes.height);
        ASSERT_GE(shot.Width, 8 + 313) << "tick " << tick;
        EXPECT_EQ(shot.At(8 + 10, 8 + 10), 0x00000Fu) << "tick " << tick;
        const uint64_t look = PatternHash(shot);
        looks.insert(look);
        const auto [known, added] = lookOfPattern.emplace(pattern, look);
        EXPECT_EQ(known->second, look)
            << "tick " << tick << " shows pattern " << pattern << " unlike an earlier tick";
        std::ofstream(TickFile(dir, "go", tick)) << "go\n";
    }
    EXPECT_GE(lookOfPattern.size(), 4u) << "the coin turned through its patterns";
    EXPECT_EQ(looks.size(), lookOfPattern.size()) << "each pattern has a look of its own";
    XCloseDisplay(x);
    EXPECT_EQ(XvfbHarness::WaitFor(child, std::chrono::seconds(20)), 0);
    guard.Pid = -1;
    fs::remove_all(dir);
}

// The child's part: runs only when the test above starts it.
TEST(DemoWindowChild, DISABLED_ReportsEachTick) {
    const char* dirName = std::getenv(TickDirVariable);
    if (dirName == nullptr) GTEST_SKIP() << "started by DemoWindowTicks only";
    const fs::path dir = dirName;
    std::string error;
    std::unique_ptr<Host::TSdlBackend> sdl = Host::TSdlBackend::Open(&error);
    ASSERT_NE(sdl, nullptr) << "cannot open a display: " << error;
    Host::TBackendScope scope(sdl.get());
    delete Vcl::Application;
    Vcl::Application = new Vcl::TApplication(nullptr);
    Vcl::Application->Initialize();
    Vcl::Application->CreateForm(Unit1::Form1);

    const DXClass::TDXTimerEvent demoTick = Unit1::Form1->DXTimer1->OnTimer();
    int tick = 0;
    bool answered = true;
    Unit1::Form1->DXTimer1->SetOnTimer([&](Vcl::TObject* sender, int32_t lagCount) {
        if (tick == ReportedTicks) return;
        demoTick(sender, lagCount);
        sdl->PumpEvents(); // shows the frame at once
        ++tick;
        // Written beside the report and renamed onto it, so that it is never read half-written.
        const fs::path report = TickFile(dir, "tick", tick);
        std::ofstream(report.string() + ".part") << Unit1::Sprite->CurrentPattern() << "\n";
        fs::rename(report.string() + ".part", report);
        answered =
            XvfbHarness::AwaitFile(TickFile(dir, "go", tick), std::chrono::seconds(30), [] {});
        if (!answered || tick == ReportedTicks) Unit1::Form1->Close();
    });
    Vcl::Application->Run();
    EXPECT_TRUE(answered);
    EXPECT_EQ(tick, ReportedTicks);
    delete Vcl::Application;
    Vcl::Application = new Vcl::TApplication(nullptr);
}

TEST(DemoWindow, WithoutADisplayItSaysSoAndEnds) {
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    pid_t demo = fork();
    if (demo == 0) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        dup2(output[1], STDERR_FILENO);
        close(output[0]);
        std::string program = std::string(FLIPBOOK_BINARY_DIR) + "/flipbook-demo";
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(demo, 0);
    TChildGuard guard{demo};
    close(output[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(output[0]);
    EXPECT_EQ(XvfbHarness::WaitFor(demo, std::chrono::seconds(20)), 1);
    guard.Pid = -1;
    EXPECT_NE(text.find("flipbook-demo: cannot open a display"), std::string::npos) << text;
}

} // namespace
