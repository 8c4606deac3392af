// The real program in a real X server: started as a user starts it, its window appears, shows
// the form, the dark display area and the turning coin, and closing it ends the program cleanly.
#include "common/XvfbHarness.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool, ...) would clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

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
    uint32_t At(int X, int Y) const { return Pixels[Y * Width + X]; }
};

TShot TakeShot(Display* X, Window W, int Width, int Height) {
    TShot shot;
    XImage* image = XGetImage(X, W, 0, 0, Width, Height, AllPlanes, ZPixmap);
    if (!image) return shot;
    shot.Width = Width;
    shot.Pixels.resize(size_t(Width) * Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            shot.Pixels[y * Width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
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
    pid_t demo = fork();
    if (demo == 0) {
        setenv("DISPLAY", server.Display().c_str(), 1);
        std::string program = std::string(FLIPBOOK_BINARY_DIR) + "/flipbook-demo";
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(demo, 0);

    Display* x = XOpenDisplay(server.Display().c_str());
    ASSERT_NE(x, nullptr);
    Window window = 0;
    while (!window && Clock::now() - start < std::chrono::seconds(20)) {
        window = FindWindow(x, DefaultRootWindow(x), "Form1");
        if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(window, 0u) << "no window titled Form1 appeared";

    // Screenshots over a second: the first frame that shows the coin, then how often it turns.
    XWindowAttributes attributes;
    XGetWindowAttributes(x, window, &attributes);
    ASSERT_GE(attributes.width, 8 + 313);
    ASSERT_GE(attributes.height, 8 + 265);
    std::set<uint64_t> looks;
    TShot shot;
    double firstFrameMs = -1;
    const Clock::time_point shotsStart = Clock::now();
    while (Clock::now() - shotsStart < std::chrono::milliseconds(1200)) {
        shot = TakeShot(x, window, attributes.width, attributes.height);
        ASSERT_FALSE(shot.Pixels.empty());
        if (shot.At(8 + 10, 8 + 10) == 0x00000F) {
            if (firstFrameMs < 0)
                firstFrameMs =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            looks.insert(PatternHash(shot));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    std::printf("first presented frame after %.0f ms; %zu different looks of the coin place\n",
                firstFrameMs, looks.size());
    EXPECT_GE(firstFrameMs, 0) << "the display area never showed the clear colour";
    // The form's background around the area, the dark area itself, and a coin that turns.
    EXPECT_EQ(shot.At(2, 2), 0xC0C0C0u);
    EXPECT_EQ(shot.At(8 + 313 + 2, 20), 0xC0C0C0u);
    EXPECT_EQ(shot.At(8, 8), 0x00000Fu);
    EXPECT_EQ(shot.At(8 + 312, 8 + 264), 0x00000Fu);
    EXPECT_GE(looks.size(), 2u);

    Close(x, window);
    XCloseDisplay(x);
    EXPECT_EQ(XvfbHarness::WaitFor(demo, std::chrono::seconds(20)), 0);
}

} // namespace
