// Windows of a test class whose procedure records every message it gets, for the window-manager
// tests.
#pragma once

#include "common/HeadlessApp.h"

#include <flipbook/platform/windows/Windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace UserTest {

struct TRecord {
    Win::HWND Window;
    Win::UINT Message;
    Win::WPARAM WParam;
    friend bool operator==(const TRecord&, const TRecord&) = default;
};

// What the test windows heard, in order; and a per-test handler that may answer first.
inline std::vector<TRecord>& Heard() {
    static std::vector<TRecord> List;
    return List;
}
inline std::function<bool(Win::HWND, Win::UINT, Win::WPARAM, Win::LPARAM, Win::LRESULT&)>&
Answer() {
    static std::function<bool(Win::HWND, Win::UINT, Win::WPARAM, Win::LPARAM, Win::LRESULT&)> F;
    return F;
}

inline Win::LRESULT RecordingProc(Win::HWND W, Win::UINT M, Win::WPARAM WP, Win::LPARAM LP) {
    Heard().push_back({W, M, WP});
    Win::LRESULT Result = 0;
    if (Answer() && Answer()(W, M, WP, LP, Result)) return Result;
    return Win::DefWindowProcA(W, M, WP, LP);
}

// The messages that Window heard, in order (those of every window for 0).
inline std::vector<Win::UINT> MessagesOf(Win::HWND Window) {
    std::vector<Win::UINT> Result;
    for (const TRecord& R : Heard())
        if (Window == nullptr || R.Window == Window) Result.push_back(R.Message);
    return Result;
}

// A 32-bit screen pixel, read straight from the screen's buffer ($RRGGBB).
inline uint32_t ScreenPixel(int32_t X, int32_t Y) {
    const Host::TPixelBuffer& B = Host::Screen().Buffer();
    return reinterpret_cast<const uint32_t*>(B.Row(Y))[X] & 0xFFFFFF;
}

class UserTestBase : public ::testing::Test {
protected:
    UserTestBase() {
        HeadlessApp::DrainQueue();
        Host::Screen().Reset();
        Heard().clear();
        Answer() = nullptr;
        static const bool Registered = [] {
            Win::WNDCLASSA Class;
            Class.lpfnWndProc = &RecordingProc;
            Class.hbrBackground = Win::CreateSolidBrush(0x00FF0000); // blue
            Class.lpszClassName = "UserTestWindow";
            return Win::RegisterClassA(&Class) != 0;
        }();
        EXPECT_TRUE(Registered);
        FWindowsBefore = Win::WindowCount();
    }
    ~UserTestBase() override {
        for (Win::HWND W : FMade)
            Win::DestroyWindow(W);
        EXPECT_EQ(Win::WindowCount(), FWindowsBefore) << "windows left behind";
        Answer() = nullptr;
        HeadlessApp::DrainQueue();
        Host::Screen().Reset();
    }
    Win::HWND Make(Win::HWND Parent, const Win::TRect& R, Win::DWORD Style = 0) {
        if (Parent != nullptr) Style |= Win::WS_CHILD;
        Win::HWND W =
            Win::CreateWindowExA(0, "UserTestWindow", "test", Style, R.Left, R.Top, R.Width(),
                                 R.Height(), Parent, nullptr, nullptr, nullptr);
        if (Parent == nullptr && W != nullptr) FMade.push_back(W);
        return W;
    }
    // Handles every message that is there now, as a message loop would.
    static void Pump() {
        Win::MSG Msg;
        while (Win::PeekMessageA(&Msg, nullptr, 0, 0, Win::PM_REMOVE))
            if (Msg.message != Win::WM_QUIT) Win::DispatchMessageA(&Msg);
    }

private:
    std::vector<Win::HWND> FMade;
    size_t FWindowsBefore = 0;
};

} // namespace UserTest
