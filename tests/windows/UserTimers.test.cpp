// Window timers: when WM_TIMER comes (the exact period, after everything else in the queue, one
// for many periods missed), restarting, killing, the clock's wrap, procedures, and a window that
// goes.
#include "UserTestSupport.h"

namespace {

using namespace UserTest;
using Win::HWND;

// Runs window timers against a manual clock that starts at 1000, so a test decides exactly when a
// period ends. Each test sets timers, moves the clock and then pumps the queue, mostly through
// Timers, which returns the ids that one window's procedure recorded. Nothing is heard until that
// pump, and the record is shared by all windows.
class UserTimersTest : public UserTestBase {
protected:
    // The WM_TIMER ids heard by W since the last call.
    std::vector<Win::WPARAM> Timers(HWND W) {
        Pump();
        std::vector<Win::WPARAM> Taken;
        for (const TRecord& R : Heard())
            if (R.Window == W && R.Message == Win::WM_TIMER) Taken.push_back(R.WParam);
        // This drops the records of other windows too, so ask about one window per step.
        Heard().clear();
        return Taken;
    }
    Host::TManualClockScope Clock{1000};
    using Ids = std::vector<Win::WPARAM>;
};

TEST_F(UserTimersTest, ComesAtTheExactPeriodOnceForManyMissed) {
    HWND W = Make(nullptr, Win::Bounds(0, 0, 10, 10));
    EXPECT_EQ(Win::SetTimer(W, 7, 100, nullptr), 7u);
    Clock.Clock().Advance(99);
    EXPECT_EQ(Timers(W), Ids{});
    Clock.Clock().Advance(1);
    EXPECT_EQ(Timers(W), Ids{7});
    Clock.Clock().Advance(99);
    EXPECT_EQ(Timers(W), Ids{}) << "the next period runs from when it was taken";
    // The clock goes from 1199 to 1649, 549 after the message taken at 1100: five periods end, yet
    // one message comes.
    Clock.Clock().Advance(450);
    EXPECT_EQ(Timers(W), Ids{7}) << "one message for the periods missed";
}

TEST_F(UserTimersTest, ComesAfterPostedMessagesAndPaintingInTheOrderSet) {
    HWND W = Make(nullptr, Win::Bounds(0, 0, 10, 10));
    Win::ShowWindow(W, Win::SW_SHOWNA);
    // Timer 2 is set before timer 1, so the expected order shows the order of setting and not of
    // ids.
    Win::SetTimer(W, 2, 10, nullptr);
    Win::SetTimer(W, 1, 10, nullptr);
    // Takes the messages of creating and showing, so that only what follows is compared.
    Pump();
    Heard().clear();
    Clock.Clock().Advance(10);
    Win::InvalidateRect(W, nullptr, Win::FALSE);
    Win::PostMessageA(W, Win::WM_USER, 0, 0);
    Pump();
    std::vector<Win::UINT> Order;
    for (const TRecord& R : Heard())
        if (R.Message == Win::WM_USER || R.Message == Win::WM_PAINT || R.Message == Win::WM_TIMER)
            Order.push_back(R.Message == Win::WM_TIMER ? Win::WM_TIMER + R.WParam : R.Message);
    EXPECT_EQ(Order, (std::vector<Win::UINT>{Win::WM_USER, Win::WM_PAINT, Win::WM_TIMER + 2,
                                             Win::WM_TIMER + 1}));
}

TEST_F(UserTimersTest, SettingAgainRestartsKillingStopsAndAWindowTakesItsTimersAlong) {
    HWND W = Make(nullptr, Win::Bounds(0, 0, 10, 10));
    Win::SetTimer(W, 1, 100, nullptr);
    Clock.Clock().Advance(60);
    Win::SetTimer(W, 1, 100, nullptr);
    // It is now 1120, 120 after the first setting but only 60 after the second, so the timer is
    // due at 1160.
    Clock.Clock().Advance(60);
    EXPECT_EQ(Timers(W), Ids{}) << "restarted";
    Clock.Clock().Advance(40);
    EXPECT_EQ(Timers(W), Ids{1});
    EXPECT_TRUE(Win::KillTimer(W, 1));
    EXPECT_FALSE(Win::KillTimer(W, 1));
    Clock.Clock().Advance(500);
    EXPECT_EQ(Timers(W), Ids{});

    HWND Goes = Make(nullptr, Win::Bounds(0, 0, 10, 10));
    Win::SetTimer(Goes, 3, 10, nullptr);
    Win::DestroyWindow(Goes);
    Clock.Clock().Advance(10);
    Win::MSG Msg;
    EXPECT_FALSE(Win::PeekMessageA(&Msg, nullptr, Win::WM_TIMER, Win::WM_TIMER, Win::PM_REMOVE));
    EXPECT_FALSE(Win::KillTimer(Goes, 3));
    EXPECT_EQ(Win::SetTimer(Goes, 3, 10, nullptr), 0u) << "no window";
    EXPECT_EQ(Win::SetTimer(nullptr, 3, 10, nullptr), 0u);
}

TEST_F(UserTimersTest, RunsAcrossTheClocksWrapAndTakesZeroAsOne) {
    HWND W = Make(nullptr, Win::Bounds(0, 0, 10, 10));
    Clock.Clock().Set(0xFFFFFFF0u);
    // 0xFFFFFFF0 + 0x20 wraps to 0x10 in 32 bits, so a plain comparison of times would find it due
    // at once.
    Win::SetTimer(W, 1, 0x20, nullptr);
    Win::SetTimer(W, 2, 0, nullptr);
    EXPECT_EQ(Timers(W), Ids{});
    Clock.Clock().Advance(1);
    EXPECT_EQ(Timers(W), Ids{2});
    Clock.Clock().Set(0x0Fu);
    EXPECT_EQ(Timers(W), Ids{2});
    // Both are due now; timer 1 was set first and comes first.
    Clock.Clock().Set(0x10u);
    EXPECT_EQ(Timers(W), (Ids{1, 2}));
}

std::vector<std::pair<Win::UINT_PTR, Win::DWORD>> Called;
void RecordTimer(HWND, Win::UINT Message, Win::UINT_PTR Id, Win::DWORD Time) {
    EXPECT_EQ(Message, Win::WM_TIMER);
    Called.emplace_back(Id, Time);
}

TEST_F(UserTimersTest, AProcedureIsCalledInsteadOfTheWindowAndWaitingStopsWhileOneIsDue) {
    HWND W = Make(nullptr, Win::Bounds(0, 0, 10, 10));
    // The list is global, because a plain function pointer cannot capture, and so it outlives a
    // test.
    Called.clear();
    Win::SetTimer(W, 4, 5, &RecordTimer);
    Clock.Clock().Advance(5);
    EXPECT_TRUE(Win::WaitMessage()) << "due: no wait (headless would answer that nothing comes)";
    EXPECT_EQ(Timers(W), Ids{}) << "not the window's";
    // The time passed is the clock's when due: 1000 + 5.
    EXPECT_EQ(Called, (std::vector<std::pair<Win::UINT_PTR, Win::DWORD>>{{4, 1005}}));
    EXPECT_FALSE(Win::WaitMessage()) << "none due";
}

} // namespace
