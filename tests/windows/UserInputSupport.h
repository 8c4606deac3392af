// The input tests' fixture: windows of the recording test class (and of one that asks for double
// clicks), the input messages they heard with both parameters, and a message loop that
// translates keys as a program's loop does.
#pragma once

#include "UserTestSupport.h"

#include <flipbook/platform/host/Clock.h>

#include <ostream>

namespace UserTest {

// One input message as a window heard it; lParam as the 32 bits Windows gives it.
struct TInputRecord {
    Win::HWND Window;
    Win::UINT Message;
    Win::WPARAM WParam;
    Win::DWORD LParam;
    friend bool operator==(const TInputRecord&, const TInputRecord&) = default;
    friend std::ostream& operator<<(std::ostream& Out, const TInputRecord& R) {
        return Out << "{" << R.Window << ", 0x" << std::hex << R.Message << ", 0x" << R.WParam
                   << ", 0x" << R.LParam << std::dec << "}";
    }
};

inline bool IsInputRecord(Win::UINT M) {
    return (M >= Win::WM_KEYDOWN && M <= Win::WM_SYSCHAR) ||
           (M >= Win::WM_MOUSEMOVE && M <= Win::WM_MOUSEWHEEL) || M == Win::WM_SETCURSOR ||
           M == Win::WM_MOUSEACTIVATE || M == Win::WM_CAPTURECHANGED || M == Win::WM_CANCELMODE ||
           M == Win::WM_ENABLE || M == Win::WM_ACTIVATE || M == Win::WM_SYSCOMMAND ||
           M == Win::WM_CLOSE;
}

inline Win::DWORD KeyData(Win::WORD ScanCode, Win::WORD Flags) {
    return 1u | (static_cast<Win::DWORD>(ScanCode | Flags) << 16);
}

inline Win::DWORD ClientPoint(int X, int Y) {
    return static_cast<Win::DWORD>(
        Win::MAKELPARAM(static_cast<Win::WORD>(X), static_cast<Win::WORD>(Y)));
}

class UserInputTest : public UserTestBase {
protected:
    UserInputTest() {
        static const bool Registered = [] {
            Win::WNDCLASSA Class;
            Class.style = Win::CS_DBLCLKS;
            Class.lpfnWndProc = &RecordingProc;
            Class.lpszClassName = "UserTestDoubleClicks";
            return Win::RegisterClassA(&Class) != 0;
        }();
        EXPECT_TRUE(Registered);
        Forget();
        Answer() = [this](Win::HWND W, Win::UINT M, Win::WPARAM WP, Win::LPARAM LP,
                          Win::LRESULT& Result) {
            if (IsInputRecord(M)) FInput.push_back({W, M, WP, static_cast<Win::DWORD>(LP)});
            return OnMessage && OnMessage(W, M, WP, LP, Result);
        };
    }
    ~UserInputTest() override {
        OnMessage = nullptr;
        Forget();
        // The base destroys the windows after this object's members are gone: their messages
        // must not reach the recorder above.
        Answer() = nullptr;
    }

    // The input state left by earlier tests goes: held keys and buttons, capture, cursor.
    static void Forget() {
        Win::Input::ReleaseAll();
        Win::SetActiveWindow(nullptr);
        HeadlessApp::DrainQueue();
        Win::SetCursorPos(-1000, -1000);
        Win::SetCursor(Win::LoadCursorA(nullptr, Win::MAKEINTRESOURCEA(Win::IDC_ARROW)));
    }

    Win::HWND MakeDoubleClicking(Win::HWND Parent, const Win::TRect& R) {
        Win::HWND W =
            Win::CreateWindowExA(0, "UserTestDoubleClicks", "", Win::WS_CHILD, R.Left, R.Top,
                                 R.Width(), R.Height(), Parent, nullptr, nullptr, nullptr);
        Win::ShowWindow(W, Win::SW_SHOWNA);
        return W;
    }
    Win::HWND MakeShown(Win::HWND Parent, const Win::TRect& R, Win::DWORD Style = 0) {
        Win::HWND W = Make(Parent, R, Style);
        Win::ShowWindow(W, Parent == nullptr ? Win::SW_SHOW : Win::SW_SHOWNA);
        return W;
    }

    // Takes every message there now as a program's loop does, translating keys; answers the
    // input messages heard since the last run (those sent meanwhile too).
    std::vector<TInputRecord> Run() {
        Win::MSG Msg;
        while (Win::PeekMessageA(&Msg, nullptr, 0, 0, Win::PM_REMOVE)) {
            if (Msg.message == Win::WM_QUIT) continue;
            Win::TranslateMessage(&Msg);
            Win::DispatchMessageA(&Msg);
        }
        std::vector<TInputRecord> Heard;
        Heard.swap(FInput);
        return Heard;
    }
    // Only the messages of one kind range from a run.
    static std::vector<TInputRecord> Only(const std::vector<TInputRecord>& All, Win::UINT First,
                                          Win::UINT Last) {
        std::vector<TInputRecord> Result;
        for (const TInputRecord& R : All)
            if (R.Message >= First && R.Message <= Last) Result.push_back(R);
        return Result;
    }

    // A handler a test may add; true when it answered.
    std::function<bool(Win::HWND, Win::UINT, Win::WPARAM, Win::LPARAM, Win::LRESULT&)> OnMessage;
    Host::TManualClockScope Clock;

private:
    std::vector<TInputRecord> FInput;
};

} // namespace UserTest
