#include <flipbook/platform/host/Clock.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

// The real clock runs, in milliseconds: over a wait of at least 30 ms it moves by at least 29
// (a reading truncates) and by no more than the system's steady clock saw around it, plus one.
TEST(Clock, RealClockRunsInMilliseconds) {
    Host::TRealClock Real;
    const auto SteadyBefore = std::chrono::steady_clock::now();
    const uint32_t Start = Real.Milliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const uint32_t End = Real.Milliseconds();
    const auto SteadyAfter = std::chrono::steady_clock::now();
    const auto Around =
        std::chrono::duration_cast<std::chrono::milliseconds>(SteadyAfter - SteadyBefore).count();
    EXPECT_GE(End - Start, 29u);
    EXPECT_LE(int64_t{End - Start}, Around + 1);
}

TEST(Clock, ManualClockScopesNestAndRestore) {
    Host::TClock* Real = &Host::CurrentClock();
    {
        Host::TManualClockScope Outer(100);
        EXPECT_EQ(Host::Milliseconds(), 100u);
        {
            Host::TManualClockScope Inner(5);
            Inner.Clock().Advance(10);
            EXPECT_EQ(Host::Milliseconds(), 15u);
        }
        EXPECT_EQ(Host::Milliseconds(), 100u);
        Outer.Clock().Set(0xFFFFFFFFu);
        Outer.Clock().Advance(2);
        EXPECT_EQ(Host::Milliseconds(), 1u);
    }
    EXPECT_EQ(&Host::CurrentClock(), Real);
}

} // namespace
