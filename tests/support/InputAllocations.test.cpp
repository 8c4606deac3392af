// A frame of input allocates nothing: keys, text, moves, a click and the wheel scripted on the
// headless backend, routed by the window manager and handled by a program's loop.
#include "common/AllocationCounter.h"

#include <flipbook/platform/backends/headless/HeadlessBackend.h>
#include <flipbook/platform/windows/Windows.h>

#include <gtest/gtest.h>

namespace {

void OneFrame(Win::HWND Window) {
    Host::THeadlessBackend& Headless = Host::Headless();
    Headless.KeyDown(Win::VK_LSHIFT);
    Headless.KeyDown('A');
    Headless.Text("A\xC3\xA9");
    Headless.KeyUp('A');
    Headless.KeyUp(Win::VK_LSHIFT);
    Headless.KeyDown(Win::VK_RETURN);
    Headless.KeyUp(Win::VK_RETURN);
    Headless.MouseMove(Window, 10, 10);
    Headless.Click(Window, 20, 20);
    Headless.Click(Window, 20, 20);
    Headless.MouseWheel(Window, 20, 20, Win::WHEEL_DELTA);
    Win::MSG Msg;
    while (Win::PeekMessageA(&Msg, nullptr, 0, 0, Win::PM_REMOVE)) {
        Win::TranslateMessage(&Msg);
        Win::DispatchMessageA(&Msg);
    }
}

TEST(InputAllocations, AFrameOfInputAllocatesNothing) {
    static const bool Registered = [] {
        Win::WNDCLASSA Class;
        Class.style = Win::CS_DBLCLKS;
        Class.lpfnWndProc = &Win::DefWindowProcA;
        Class.lpszClassName = "InputAllocationsWindow";
        return Win::RegisterClassA(&Class) != 0;
    }();
    ASSERT_TRUE(Registered);
    Win::HWND Window = Win::CreateWindowExA(0, "InputAllocationsWindow", "", 0, 0, 0, 100, 100,
                                            nullptr, nullptr, nullptr, nullptr);
    Win::ShowWindow(Window, Win::SW_SHOW);
    OneFrame(Window); // the queues grow to their working size
    const size_t Before = AllocationCounter::Count();
    OneFrame(Window);
    EXPECT_EQ(AllocationCounter::Count(), Before);
    Win::DestroyWindow(Window);
}

} // namespace
