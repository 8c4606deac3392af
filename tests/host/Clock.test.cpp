#include <flipbook/platform/host/Clock.h>

#include <gtest/gtest.h>

namespace {

TEST(Clock, RealClockRunsForward) {
    Host::TRealClock Real;
    const uint32_t Start = Real.Milliseconds();
    // Monotonic: a later reading is never earlier (modulo the 32-bit wrap).
    EXPECT_LT(Real.Milliseconds() - Start, 60000u);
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
