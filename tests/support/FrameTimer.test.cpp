// The frame timer on a form read from its resource, driven by the headless message loop and a
// manual clock.
#include "common/AllocationCounter.h"
#include "common/HeadlessApp.h"
#include "TimerTestForm.h"

#include <flipbook/platform/vcl/FormStreaming.h>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

using Lags = std::vector<int32_t>;

// A step of the clock, followed by one idle pass, and the lag count of the tick it gives (none
// for no tick).
struct TStep {
    uint32_t Advance;
    std::optional<int32_t> Lag;
};

class FrameTimerTest : public ::testing::Test {
protected:
    explicit FrameTimerTest(uint32_t ClockStart = 1000) : App(ClockStart) {
        Vcl::Application->CreateForm(Form);
        Form->Ticks.reserve(256);
    }
    DXClass::TDXTimer* Timer() const { return Form->DXTimer1; }
    // Lets Ms pass, then runs one pass of the loop with an empty queue.
    void After(uint32_t Ms) {
        App.Clock().Advance(Ms);
        App.Idle();
    }
    // True for a handler of any timer, not just the form's own, which is why tests that ask about
    // a second timer clear OnIdle first.
    bool IdleHooked() const { return static_cast<bool>(Vcl::Application->OnIdle()); }
    void ExpectSteps(const std::vector<TStep>& Steps) {
        for (size_t I = 0; I < Steps.size(); ++I) {
            size_t Before = Form->Ticks.size();
            After(Steps[I].Advance);
            if (Steps[I].Lag) {
                ASSERT_EQ(Form->Ticks.size(), Before + 1) << "step " << I;
                EXPECT_EQ(Form->Ticks.back(), *Steps[I].Lag) << "step " << I;
            } else {
                EXPECT_EQ(Form->Ticks.size(), Before) << "step " << I;
            }
        }
    }

    HeadlessApp::TScope App;
    TTimerTestForm* Form = nullptr;
};

TEST_F(FrameTimerTest, ReadFromTheFormAndStartedByLoaded) {
    ASSERT_NE(Timer(), nullptr);
    EXPECT_EQ(Timer()->Interval(), 10u);
    EXPECT_TRUE(Timer()->ActiveOnly());
    EXPECT_TRUE(Timer()->Enabled());
    EXPECT_EQ(Timer()->OnTimer().MethodName(), "DXTimer1Timer");
    EXPECT_EQ(Timer()->FrameRate(), 0);
    // The application is active from the start, so Loaded installed the idle handler at once.
    EXPECT_TRUE(IdleHooked());
    EXPECT_EQ(Form->Events, std::vector<char>{'C'});
}

TEST_F(FrameTimerTest, TheThreeValuesAreAlwaysWritten) {
    auto* Coded = new DXClass::TDXTimer(Form);
    Coded->SetName("DXTimer2");
    std::string Text = Vcl::WriteComponentText(Form);
    // Cuts off the text before DXTimer2, so values written for a component ahead of it cannot
    // satisfy the search. If the object is missing, find gives npos and substr throws, which fails
    // the test.
    std::string Block = Text.substr(Text.find("object DXTimer2"));
    for (const char* Line : {"ActiveOnly = True", "Enabled = True", "Interval = 1000"})
        EXPECT_NE(Block.find(Line), std::string::npos) << Line << " in\n" << Block;
}

TEST_F(FrameTimerTest, TicksAndLagCounts) {
    struct TCase {
        const char* Name;
        uint32_t Interval;
        std::vector<TStep> Steps;
    };
    // The lag is the elapsed time divided by the interval, rounded down, and the remainder is
    // dropped at each tick. With interval 10, 19 ms give 1 and the next 25 ms give 2; carrying the
    // 9 ms over would make 34 ms and a lag of 3. Passes without a tick leave the time stamp alone,
    // so 0, 9 and 30 ms add up to 39 and give 3.
    const std::vector<TCase> Cases = {
        {"interval 10", 10, {{9, {}}, {1, 1}, {19, 1}, {25, 2}, {0, {}}, {9, {}}, {30, 3}}},
        // Every call ticks; the lag is the milliseconds since the last tick, at least 1.
        {"interval 0", 0, {{0, 1}, {0, 1}, {7, 7}, {1, 1}}},
        // 2^31 and more behave as 0.
        {"interval 2^31", 0x80000000u, {{0, 1}, {5, 5}}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Timer()->SetInterval(Case.Interval);
        After(100); // a tick that starts the steps afresh
        ExpectSteps(Case.Steps);
    }
    EXPECT_EQ(Timer()->Interval(), 0u) << "an interval of 2^31 or more reads back as 0";
}

class FrameTimerWrapTest : public FrameTimerTest {
protected:
    // Starts 16 ms before the 32-bit clock wraps. The first two steps reach 0xFFFFFFFA, and 25 ms
    // later the clock reads 0x13; the difference modulo 2^32 is still 25, hence a lag of 2.
    FrameTimerWrapTest() : FrameTimerTest(0xFFFFFFF0u) {}
};

TEST_F(FrameTimerWrapTest, ElapsedTimeIsTrueAcrossTheWrapOfTheClock) {
    ExpectSteps({{9, {}}, {1, 1}, {25, 2}});
    EXPECT_LT(App.Clock().Milliseconds(), 0x100u) << "the clock wrapped";
}

TEST_F(FrameTimerTest, FrameRateRoundsOverTheTrueWindowLength) {
    struct TCase {
        int32_t Ticks;
        uint32_t WindowMs;
        int32_t FrameRate;
    };
    // 61 ticks in 1016 ms are 60.04 a second. The other two are exact halves, 2.5 and 3.5, which
    // round to their even neighbours 2 and 4.
    const TCase Cases[] = {{61, 1016, 60}, {5, 2000, 2}, {7, 2000, 4}};
    Timer()->SetInterval(0);
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Ticks << " ticks in " << Case.WindowMs << " ms");
        // Each case starts a fresh window: the tick that closes one starts the next.
        After(1000);
        int32_t Previous = Timer()->FrameRate();
        // With interval 0 each pass ticks. In the first case 60 passes of 1 ms stay well under a
        // second, then an advance of 956 ms brings the 61st tick at 1016 ms; the tick that closes
        // a window counts in it.
        for (int32_t I = 1; I < Case.Ticks; ++I)
            After(1);
        EXPECT_EQ(Timer()->FrameRate(), Previous) << "a window under 1000 ms changes nothing";
        After(Case.WindowMs - static_cast<uint32_t>(Case.Ticks - 1));
        EXPECT_EQ(Timer()->FrameRate(), Case.FrameRate);
    }
}

TEST_F(FrameTimerTest, FrameRateIsSetBeforeTheTickThatClosesTheWindow) {
    Timer()->SetInterval(0);
    After(1000); // closes the first window (one tick in it)
    std::vector<int32_t> RatesSeen;
    // The tick at 500 ms still sees the 1 from the window before; the one at 1000 ms closes a
    // window of two ticks, and the handler already reads 2.
    Form->OnTick = [&](int32_t) { RatesSeen.push_back(Timer()->FrameRate()); };
    After(500);
    After(500);
    EXPECT_EQ(RatesSeen, (std::vector<int32_t>{1, 2}));
}

TEST_F(FrameTimerTest, PausesWhileInactiveAndResumesWithFreshTimeStamps) {
    Form->Show();
    App.Run();
    After(10);
    ASSERT_EQ(Form->Ticks.size(), 1u);

    Host::Headless().Deactivate();
    App.Run();
    EXPECT_FALSE(Vcl::Application->Active());
    EXPECT_FALSE(IdleHooked());
    App.Clock().Advance(500);
    App.Run();
    EXPECT_EQ(Form->Ticks.size(), 1u) << "no ticks while the application is inactive";

    // With the time stamp from before the pause, the first step below would measure 509 ms and
    // tick with a lag of 50.
    Host::Headless().Activate(Form->Handle());
    App.Run();
    EXPECT_TRUE(Vcl::Application->Active());
    // The lag counts from the resume, not from the tick before the pause.
    ExpectSteps({{9, {}}, {1, 1}});
    EXPECT_EQ(Form->Events, (std::vector<char>{'C', 'A', 'D', 'A'}));
}

TEST_F(FrameTimerTest, ActivationEventsFireWhileDisabled) {
    Timer()->SetEnabled(false);
    EXPECT_FALSE(IdleHooked());
    Form->Show();
    App.Run();
    Host::Headless().Deactivate();
    App.Run();
    Host::Headless().Activate(Form->Handle());
    App.Run();
    EXPECT_EQ(Form->Events, (std::vector<char>{'C', 'A', 'D', 'A'}));
    EXPECT_FALSE(IdleHooked()) << "a disabled timer does not hook the idle time on activation";
    After(50);
    EXPECT_TRUE(Form->Ticks.empty());
}

TEST_F(FrameTimerTest, ActiveOnlyDecidesWhetherDeactivationPauses) {
    Form->Show();
    App.Run();
    Timer()->SetActiveOnly(false);
    Host::Headless().Deactivate();
    App.Run();
    // The clock has stood still until here, so the passes made by Run gave no ticks and this is
    // the first.
    After(10);
    EXPECT_EQ(Form->Ticks.size(), 1u) << "without ActiveOnly the timer runs while inactive";

    Timer()->SetActiveOnly(true);
    EXPECT_FALSE(IdleHooked()) << "ActiveOnly set while inactive pauses a started timer";
    Host::Headless().Activate(Form->Handle());
    App.Run();
    EXPECT_TRUE(IdleHooked());
    Timer()->SetActiveOnly(true);
    EXPECT_TRUE(IdleHooked()) << "ActiveOnly set while active leaves the timer running";
}

TEST_F(FrameTimerTest, EnabledStartsAndStops) {
    Timer()->SetEnabled(false);
    EXPECT_FALSE(IdleHooked());
    After(50);
    EXPECT_TRUE(Form->Ticks.empty());
    Timer()->SetEnabled(true);
    EXPECT_TRUE(IdleHooked());
    // Enabling takes a fresh time stamp: counted from before the stop, the first step would
    // measure 59 ms and tick.
    ExpectSteps({{9, {}}, {1, 1}});
}

TEST_F(FrameTimerTest, ATimerMadeInCodeStaysStoppedUntilEnabledAgain) {
    auto* Coded = new DXClass::TDXTimer(Form);
    // Removes the hook of the form's timer, so that IdleHooked answers for Coded alone.
    Vcl::Application->SetOnIdle(nullptr);
    Coded->SetEnabled(true); // already True: nothing happens
    EXPECT_FALSE(IdleHooked());
    // A new timer has Enabled True without running, as Loaded has not been called; only the change
    // from False to True starts it.
    Coded->SetEnabled(false);
    Coded->SetEnabled(true);
    EXPECT_TRUE(IdleHooked());
}

TEST_F(FrameTimerTest, LoadedAtDesignTimeDoesNotStart) {
    Vcl::Application->SetOnIdle(nullptr);
    auto* Designed = new DXClass::TDXTimer(Form);
    // The designing state has to be in place before Loaded runs. The second timer, loaded without
    // it, shows that Loaded hooks the idle time otherwise.
    Designed->SetDesigning(true);
    Designed->Loaded();
    EXPECT_FALSE(IdleHooked());
    auto* Running = new DXClass::TDXTimer(Form);
    Running->Loaded();
    EXPECT_TRUE(IdleHooked());
}

TEST_F(FrameTimerTest, AnExceptionFromOnTimerPassesOutAfterTheBookkeeping) {
    Timer()->SetInterval(0);
    After(1000);
    Form->OnTick = [](int32_t) { throw std::runtime_error("tick failed"); };
    App.Clock().Advance(1000);
    EXPECT_THROW(Vcl::Application->HandleMessage(), std::runtime_error);
    EXPECT_EQ(Timer()->FrameRate(), 1) << "the rate was updated before OnTimer ran";
    // Cleared, or the next tick would throw again. The lag of 3 is counted from the tick that
    // threw; had its time stamp not been stored, it would be 1003.
    Form->OnTick = nullptr;
    ExpectSteps({{3, 3}});
}

TEST_F(FrameTimerTest, DestroyingTheTimerUnhooksIt) {
    delete Timer();
    EXPECT_FALSE(IdleHooked());
    // The application window's hooks no longer reach the freed timer.
    Host::Headless().Deactivate();
    App.Run();
    Host::Headless().Activate(Vcl::Application->Handle());
    App.Run();
    EXPECT_EQ(Form->Events, std::vector<char>{'C'});
}

TEST_F(FrameTimerTest, IdlePassesWithoutATickAllocateNothing) {
    After(10);
    // The elapsed time stays at 1 ms of the interval of 10 during the five passes, so none of them
    // ticks; the tick count at the end confirms it.
    App.Clock().Advance(1);
    size_t Before = AllocationCounter::Count();
    for (int I = 0; I < 5; ++I)
        Vcl::Application->HandleMessage();
    EXPECT_EQ(AllocationCounter::Count(), Before);
    // A counter that never moved would pass the check above as well, so one allocation is made to
    // prove that it moves.
    int* volatile Probe = new int(1); // volatile: the allocation cannot be optimised away
    delete Probe;
    ASSERT_GT(AllocationCounter::Count(), Before) << "the counter sees allocations";
    EXPECT_EQ(Form->Ticks.size(), 1u);
}

} // namespace
