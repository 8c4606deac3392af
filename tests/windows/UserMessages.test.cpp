// The message queue, painting with update rectangles, and DCs over the screen.
#include "UserTestSupport.h"

namespace {

using namespace UserTest;
using Win::HWND;

// Runs real window calls and checks what comes out of them: the messages that Peek and Get hand
// back, the paint messages a window procedure heard, or the pixels left on the screen. A test
// makes its windows with Make, shows them, and where painting matters calls Pump so that pending
// messages are handled before it looks. The host and the screen outlive a test's local variables,
// so hooks and listeners that refer to locals are taken out before the test ends.
class UserMessagesTest : public UserTestBase {};

TEST_F(UserMessagesTest, QueueOrderAndFilters) {
    HWND A = Make(nullptr, Win::Bounds(0, 0, 10, 10));
    HWND B = Make(nullptr, Win::Bounds(0, 0, 10, 10));
    Win::ShowWindow(A, Win::SW_SHOWNA);
    // WM_PAINT is made from the invalid area only when the rest of the queue is empty, so it comes
    // out last although this call comes first.
    Win::InvalidateRect(A, nullptr, Win::TRUE);
    Win::PostMessageA(A, Win::WM_USER + 1, 0, 0);
    Win::PostMessageA(B, Win::WM_USER + 2, 0, 0);
    Win::PostMessageA(A, Win::WM_USER + 3, 0, 0);
    Win::PostQuitMessage(5);

    Win::MSG Msg;
    // PM_NOREMOVE leaves the message queued, which is why WM_USER + 2 turns up again in Order.
    ASSERT_TRUE(Win::PeekMessageA(&Msg, B, 0, 0, Win::PM_NOREMOVE));
    EXPECT_EQ(Msg.message, Win::WM_USER + 2u) << "window filter";
    ASSERT_TRUE(
        Win::PeekMessageA(&Msg, nullptr, Win::WM_USER + 3, Win::WM_USER + 3, Win::PM_REMOVE));
    EXPECT_EQ(Msg.message, Win::WM_USER + 3u) << "range filter";

    // Posted messages in order, then WM_QUIT, then WM_PAINT.
    std::vector<Win::UINT> Order;
    while (Win::PeekMessageA(&Msg, nullptr, 0, 0, Win::PM_REMOVE)) {
        Order.push_back(Msg.message);
        if (Msg.message == Win::WM_QUIT) {
            EXPECT_EQ(Msg.wParam, 5u);
        }
        // Dispatching lets the window paint and so validate itself; an area left invalid would
        // keep producing WM_PAINT and the loop would not end.
        Win::DispatchMessageA(&Msg);
    }
    EXPECT_EQ(Order, (std::vector<Win::UINT>{Win::WM_USER + 1, Win::WM_USER + 2, Win::WM_QUIT,
                                             Win::WM_PAINT}));
}

TEST_F(UserMessagesTest, GetMessageDoesNotWaitWhenNothingCanArrive) {
    Win::MSG Msg;
    // With nothing queued and no OnWait hook set by this test yet, the call returns -1 instead of
    // blocking.
    EXPECT_EQ(Win::GetMessageA(&Msg, nullptr, 0, 0), -1);
    Win::PostQuitMessage(0);
    EXPECT_EQ(Win::GetMessageA(&Msg, nullptr, 0, 0), 0);
    int Waits = 0;
    // The hook runs when the queue is empty. It posts a message and returns true, so GetMessageA
    // looks again and finds it after a single wait.
    Host::Headless().OnWait = [&] {
        ++Waits;
        Win::PostMessageA(nullptr, Win::WM_USER, 0, 0);
        return true;
    };
    EXPECT_EQ(Win::GetMessageA(&Msg, nullptr, 0, 0), 1);
    EXPECT_EQ(Msg.message, Win::WM_USER);
    EXPECT_EQ(Waits, 1);
    // The lambda refers to the local Waits, so it must not stay installed after the test.
    Host::Headless().OnWait = nullptr;
}

TEST_F(UserMessagesTest, PaintErasesWithTheClassBrushInsideTheUpdateRectOnly) {
    HWND W = Make(nullptr, Win::Bounds(10, 10, 40, 30));
    Win::ShowWindow(W, Win::SW_SHOWNA);
    Pump(); // the first paint fills all of it
    EXPECT_EQ(ScreenPixel(10, 10), 0x0000FFu);
    EXPECT_EQ(ScreenPixel(49, 39), 0x0000FFu);
    EXPECT_EQ(ScreenPixel(50, 40), 0u) << "outside the window";

    // Paint into the screen behind the window's back, then ask for part of it only.
    Win::HDC DC = Win::GetDC(nullptr);
    Win::TRect Whole = Win::Bounds(10, 10, 40, 30);
    // Colours given to GDI hold red in the low byte, while ScreenPixel has red in the high one:
    // 0x0000FF here reads back as 0xFF0000.
    Win::HBRUSH Red = Win::CreateSolidBrush(0x0000FF);
    Win::FillRect(DC, &Whole, Red);
    Win::ReleaseDC(nullptr, DC);
    // Client coordinates: with the window at (10, 10) this is 15 to 24 on the screen each way, so
    // (15, 15) is repainted and (14, 15) is not.
    Win::TRect Part = Win::Bounds(5, 5, 10, 10);
    Win::InvalidateRect(W, &Part, Win::TRUE);
    Win::TRect Update;
    EXPECT_TRUE(Win::GetUpdateRect(W, &Update, Win::FALSE));
    EXPECT_EQ(Update, Part);
    Pump();
    EXPECT_EQ(ScreenPixel(15, 15), 0x0000FFu) << "repainted";
    EXPECT_EQ(ScreenPixel(14, 15), 0xFF0000u) << "outside the update rectangle";
    EXPECT_FALSE(Win::GetUpdateRect(W, &Update, Win::FALSE)) << "validated";
    Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(Red));
}

TEST_F(UserMessagesTest, ParentsRepaintBeforeTheChildrenTheyCover) {
    HWND Parent = Make(nullptr, Win::Bounds(0, 0, 100, 100));
    HWND Child = Make(Parent, Win::Bounds(10, 10, 20, 20), Win::WS_VISIBLE);
    Win::ShowWindow(Parent, Win::SW_SHOWNA);
    Pump();
    Heard().clear();
    Win::InvalidateRect(Parent, nullptr, Win::TRUE);
    Pump();
    std::vector<HWND> Painted;
    for (const TRecord& R : Heard())
        if (R.Message == Win::WM_PAINT) Painted.push_back(R.Window);
    EXPECT_EQ(Painted, (std::vector<HWND>{Parent, Child}));
}

TEST_F(UserMessagesTest, WindowDCsDrawOnlyWhereTheWindowShows) {
    HWND Parent = Make(nullptr, Win::Bounds(100, 100, 50, 50));
    // Half of the child lies outside its parent.
    HWND Child = Make(Parent, Win::Bounds(30, 30, 40, 40), Win::WS_VISIBLE);
    Win::HBRUSH White = Win::CreateSolidBrush(0xFFFFFF);
    // Reaches past the child on every side, so only the DC's clipping limits the fill. The child
    // spans 130 to 169 on the screen and its parent ends at 149.
    Win::TRect Big = Win::Rect(-100, -100, 100, 100);
    auto FillThrough = [&](HWND W) {
        Win::HDC DC = Win::GetDC(W);
        ASSERT_NE(DC, nullptr);
        Win::FillRect(DC, &Big, White);
        EXPECT_EQ(Win::ReleaseDC(W, DC), 1);
    };
    FillThrough(Child);
    EXPECT_EQ(ScreenPixel(140, 140), 0u) << "nothing is drawn into a hidden window";

    Win::ShowWindow(Parent, Win::SW_SHOWNA);
    FillThrough(Child);
    EXPECT_EQ(ScreenPixel(130, 130), 0xFFFFFFu);
    EXPECT_EQ(ScreenPixel(149, 149), 0xFFFFFFu);
    EXPECT_EQ(ScreenPixel(150, 150), 0u) << "clipped to the parent";
    EXPECT_EQ(ScreenPixel(129, 129), 0u);

    Win::HDC Screen = Win::GetDC(nullptr);
    // A refused release leaves the DC open, so the next line can still release it.
    EXPECT_EQ(Win::ReleaseDC(Child, Screen), 0) << "not a DC of that window";
    EXPECT_EQ(Win::ReleaseDC(nullptr, Screen), 1);
    Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(White));
}

TEST_F(UserMessagesTest, OpenDCsFollowAModeChange) {
    HWND W = Make(nullptr, Win::Bounds(0, 0, 20, 20));
    Win::ShowWindow(W, Win::SW_SHOWNA);
    // Taken before the mode change and used after it, so it has to draw into the new 16-bit
    // buffer, where white is 0xFFFF.
    Win::HDC DC = Win::GetDC(W);
    ASSERT_TRUE(Host::Screen().SetDisplayMode(320, 200, 16));
    Win::HBRUSH White = Win::CreateSolidBrush(0xFFFFFF);
    Win::TRect R = Win::Rect(0, 0, 20, 20);
    Win::FillRect(DC, &R, White);
    const Host::TPixelBuffer& B = Host::Screen().Buffer();
    EXPECT_EQ(reinterpret_cast<const uint16_t*>(B.Row(5))[5], 0xFFFF);
    Win::ReleaseDC(W, DC);
    Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(White));
}

TEST_F(UserMessagesTest, ChangesThroughWindowDCsReachTheScreenListeners) {
    struct TListener final : Host::TScreenListener {
        std::vector<Win::TRect> Changed;
        void ScreenPixelsChanged(const Win::TRect& Rect) override { Changed.push_back(Rect); }
    } Listener;
    Host::Screen().AddListener(&Listener);
    HWND W = Make(nullptr, Win::Bounds(50, 60, 20, 20));
    Win::ShowWindow(W, Win::SW_SHOWNA);
    Pump();
    Host::Screen().RemoveListener(&Listener);
    ASSERT_FALSE(Listener.Changed.empty());
    EXPECT_EQ(Listener.Changed.front(), Win::Bounds(50, 60, 20, 20));
}

} // namespace
