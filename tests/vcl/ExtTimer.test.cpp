// TTimer: OnTimer through the application's message loop at the interval of the manual clock,
// what stops and restarts it, its errors.
#include "common/HeadlessApp.h"

#include <flipbook/platform/vcl/ExtCtrls.h>

#include <gtest/gtest.h>

namespace {

using namespace Vcl;

class ExtTimer : public ::testing::Test {
protected:
    ExtTimer() {
        // The timer belongs to Application, so the fixture does not delete it.
        Timer = new TTimer(Application);
        Timer->SetInterval(100);
        Timer->SetOnTimer(
            [this](TObject* Sender) { Log.push_back(Sender == Timer ? "tick" : "?"); });
    }
    // The clock moved on by Ms, then one pass of the loop.
    std::vector<std::string> After(uint32_t Ms) {
        App.Clock().Advance(Ms);
        App.Run();
        // The log is handed over and emptied, so each call returns only the ticks of its own
        // stretch of time.
        std::vector<std::string> Heard = Log;
        Log.clear();
        return Heard;
    }
    // Declared first, so the application is set up before the constructor body makes the timer.
    HeadlessApp::TScope App{5000};
    TTimer* Timer = nullptr;
    std::vector<std::string> Log;
    using Ticks = std::vector<std::string>;
};

TEST_F(ExtTimer, TicksEachIntervalThroughTheMessageLoop) {
    EXPECT_TRUE(Timer->Running());
    EXPECT_EQ(After(99), Ticks{});
    EXPECT_EQ(After(1), Ticks{"tick"});
    EXPECT_EQ(After(100), Ticks{"tick"});
    // Ten periods of 100 have passed, but one pass of the loop gives one tick and not ten.
    EXPECT_EQ(After(1000), Ticks{"tick"}) << "once for the periods missed";
}

struct TStopCase {
    const char* Name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*Stop)(TTimer*);
};

class ExtTimerStops : public ExtTimer, public ::testing::WithParamInterface<TStopCase> {};

TEST_P(ExtTimerStops, AndStartsAFreshPeriodWhenStartedAgain) {
    // Half the period is used up before the stop. If the timer resumed the old period it would
    // tick after another 50, and the check at 99 would fail.
    After(50);
    GetParam().Stop(Timer);
    EXPECT_FALSE(Timer->Running());
    EXPECT_EQ(After(500), Ticks{});
    // Each of the three settings is put back whichever one stopped the timer, so one body serves
    // all cases. The clock stands still meanwhile.
    Timer->SetEnabled(true);
    Timer->SetInterval(100);
    Timer->SetOnTimer([this](TObject*) { Log.push_back("tick"); });
    EXPECT_TRUE(Timer->Running());
    EXPECT_EQ(After(99), Ticks{});
    EXPECT_EQ(After(1), Ticks{"tick"});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ExtTimerStops,
    ::testing::Values(TStopCase{"Disabled", [](TTimer* T) { T->SetEnabled(false); }},
                      TStopCase{"IntervalZero", [](TTimer* T) { T->SetInterval(0); }},
                      TStopCase{"NoHandler", [](TTimer* T) { T->SetOnTimer(nullptr); }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ExtTimer, ANewIntervalStartsAFreshPeriod) {
    After(90);
    // With 90 of 100 gone, the old period would end in 10; the new one takes its full 50 from
    // here.
    Timer->SetInterval(50);
    EXPECT_EQ(After(49), Ticks{});
    EXPECT_EQ(After(1), Ticks{"tick"});
}

TEST_F(ExtTimer, AFreedTimerTicksNoMore) {
    // Timer dangles from here on, so nothing after this may use it.
    delete Timer;
    EXPECT_EQ(After(1000), Ticks{});
}

TEST_F(ExtTimer, WhatTheHandlerRaisesGoesToTheApplicationAndTheTimerGoesOn) {
    std::vector<std::string> Errors;
    Application->SetOnException(
        [&](TObject*, const std::exception& E) { Errors.push_back(E.what()); });
    Timer->SetOnTimer([](TObject*) { throw EInvalidOperation("no sound device"); });
    After(100);
    // The second tick shows that an exception neither stops the timer nor ends the message loop
    // for good.
    After(100);
    EXPECT_EQ(Errors, (std::vector<std::string>{"no sound device", "no sound device"}));
}

} // namespace
