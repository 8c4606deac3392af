// The headless backend: scripted events arrive when the window manager next looks for messages,
// frames and vertical-blank waits return at once and are counted, and the screen can be read
// back.
#include "common/HeadlessApp.h"

#include <flipbook/bitmaps/Png.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// The window procedure is a plain function without access to the fixture, so it reaches the
// running test's list through this pointer. It must be set for as long as the window can get
// messages, as LoggingProc does not check it.
std::vector<std::string>* Log = nullptr;

Win::LRESULT LoggingProc(Win::HWND W, Win::UINT M, Win::WPARAM WP, Win::LPARAM LP) {
    switch (M) {
    case Win::WM_ACTIVATEAPP:
        Log->push_back(WP ? "app on" : "app off");
        break;
    case Win::WM_CLOSE:
        Log->push_back("close");
        return 0; // kept open
    case Win::WM_PAINT:
        Log->push_back("paint");
        break;
    case Win::WM_SIZE:
        Log->push_back("size " + std::to_string(Win::LOWORD(static_cast<Win::DWORD>(LP))) + "x" +
                       std::to_string(Win::HIWORD(static_cast<Win::DWORD>(LP))));
        break;
    default:
        break;
    }
    // Messages that are only logged still get their default handling. For WM_PAINT this fills the
    // window with the class brush, the colour that the screen test reads back.
    return Win::DefWindowProcA(W, M, WP, LP);
}

class HeadlessBackendTest : public ::testing::Test {
protected:
    HeadlessBackendTest() {
        // Set before the window is created, since creating it may already call LoggingProc.
        Log = &Heard;
        // A window class can be registered only once under its name, while the fixture is
        // constructed anew for each test; the static makes it happen once per process.
        static const bool Registered = [] {
            Win::WNDCLASSA Class;
            Class.lpfnWndProc = &LoggingProc;
            Class.hbrBackground = Win::CreateSolidBrush(0x00336699);
            Class.lpszClassName = "HeadlessTestWindow";
            return Win::RegisterClassA(&Class) != 0;
        }();
        EXPECT_TRUE(Registered);
        // Leftover messages and pixels of an earlier test are cleared before the new window
        // exists, so that Heard and the screen start empty.
        HeadlessApp::DrainQueue();
        Host::Screen().Reset();
        Window = Win::CreateWindowExA(0, "HeadlessTestWindow", "", 0, 10, 20, 30, 40, nullptr,
                                      nullptr, nullptr, nullptr);
    }
    ~HeadlessBackendTest() override {
        // The window goes first, then its remaining messages, and only then the log they may still
        // write to.
        Win::DestroyWindow(Window);
        HeadlessApp::DrainQueue();
        Log = nullptr;
    }
    static void Pump() {
        Win::MSG Msg;
        // PeekMessageA returns false on an empty queue and does not wait, so this ends once
        // everything has been handled.
        while (Win::PeekMessageA(&Msg, nullptr, 0, 0, Win::PM_REMOVE))
            Win::DispatchMessageA(&Msg);
    }
    std::vector<std::string> Heard;
    Win::HWND Window = nullptr;
    // One backend serves all the tests, so its counters and its OnWait carry over from one to the
    // next.
    Host::THeadlessBackend& Headless = Host::Headless();
};

TEST_F(HeadlessBackendTest, ScriptedEventsArriveInOrderAtTheNextLook) {
    Headless.Show(Window);
    Headless.Resize(Window, 50, 60);
    Headless.Close(Window);
    Headless.Deactivate();
    EXPECT_TRUE(Heard.empty()) << "nothing happens before the loop looks";
    EXPECT_TRUE(Headless.WaitForEvents()) << "events are waiting";
    Pump();
    // Show comes first in the script, yet its paint is heard last: WM_PAINT is handed out only
    // when no other message is waiting.
    EXPECT_EQ(Heard,
              (std::vector<std::string>{"app on", "size 50x60", "app off", "close", "paint"}));
    EXPECT_FALSE(Headless.HasPendingEvents());
    EXPECT_FALSE(Headless.WaitForEvents()) << "nothing more can come";
}

TEST_F(HeadlessBackendTest, FramesAndVerticalBlankWaitsAreCountedEachOnItsOwn) {
    // The counts run on across tests, so only the differences from these starting values are
    // compared.
    const uint64_t Frames = Headless.FramesPresented(), Waits = Headless.VerticalBlankWaits();
    Headless.Present(Host::TPresentTiming::Now);
    EXPECT_EQ(Headless.FramesPresented(), Frames + 1);
    EXPECT_EQ(Headless.VerticalBlankWaits(), Waits);
    // Presenting at the vertical blank adds to both counts, while WaitForVerticalBlank below adds
    // to the waits alone.
    Headless.Present(Host::TPresentTiming::AtVerticalBlank);
    EXPECT_EQ(Headless.FramesPresented(), Frames + 2);
    EXPECT_EQ(Headless.VerticalBlankWaits(), Waits + 1);
    Headless.WaitForVerticalBlank();
    EXPECT_EQ(Headless.FramesPresented(), Frames + 2);
    EXPECT_EQ(Headless.VerticalBlankWaits(), Waits + 2);
    // Looking for messages shows nothing new: the screen is all there is.
    Pump();
    EXPECT_EQ(Headless.FramesPresented(), Frames + 2);
}

TEST_F(HeadlessBackendTest, OnWaitCanScriptMore) {
    int Waits = 0;
    // Called when the queue is empty: true means there may be something new, false that nothing
    // will come. The first call scripts a paint, the second gives up.
    Headless.OnWait = [&] {
        if (++Waits > 1) return false;
        Headless.Paint(Window);
        return true;
    };
    Headless.Show(Window);
    Pump();
    // The first paint has been handled and forgotten by now, so the WM_PAINT below can only come
    // from OnWait.
    Heard.clear();
    Win::MSG Msg;
    EXPECT_EQ(Win::GetMessageA(&Msg, nullptr, 0, 0), 1);
    EXPECT_EQ(Msg.message, Win::WM_PAINT);
    Win::DispatchMessageA(&Msg);
    // With nothing more to come, GetMessageA returns -1 instead of blocking forever.
    EXPECT_EQ(Win::GetMessageA(&Msg, nullptr, 0, 0), -1);
    EXPECT_EQ(Waits, 2);
    // The function refers to the local Waits, and the backend outlives this test, so it has to be
    // taken out again.
    Headless.OnWait = nullptr;
}

TEST_F(HeadlessBackendTest, TheScreenCanBeReadAndSaved) {
    Headless.Show(Window);
    Pump();
    // 10, 20 is the window's top left pixel; the one to its left is outside and still 0 after the
    // reset.
    EXPECT_EQ(Host::THeadlessBackend::ScreenPixel(10, 20), 0x00336699u);
    EXPECT_EQ(Host::THeadlessBackend::ScreenPixel(9, 20), 0u);

    std::string File = testing::TempDir() + "headless_window.png";
    std::string Error;
    ASSERT_TRUE(DIB::SaveScreenPng(Win::Bounds(10, 20, 30, 40), File, &Error)) << Error;
    std::ifstream In(File, std::ios::binary);
    std::vector<unsigned char> Bytes{std::istreambuf_iterator<char>(In), {}};
    // A PNG has 8 bytes of signature and 8 of chunk length and type before the width at 16 and the
    // height at 20, so 24 bytes are needed for the reads below.
    ASSERT_GE(Bytes.size(), 24u);
    EXPECT_EQ(Bytes[1], 'P');
    auto Word = [&](size_t At) {
        // PNG numbers are big-endian. The casts come before the shifts because a byte would
        // otherwise be shifted as a signed int.
        return (uint32_t(Bytes[At]) << 24) | (uint32_t(Bytes[At + 1]) << 16) |
               (uint32_t(Bytes[At + 2]) << 8) | Bytes[At + 3];
    };
    EXPECT_EQ(Word(16), 30u) << "width";
    EXPECT_EQ(Word(20), 40u) << "height";
    std::remove(File.c_str());
    EXPECT_FALSE(DIB::SaveScreenPng(Win::Rect(5, 5, 5, 5), File, &Error)) << "an empty rectangle";
}

} // namespace
