/*
 * Checks when a CooldownTimer is ready, how much wait it reports and how edits change that wait.
 * The fixture and its timer share one hand-set clock, so a test writes a time, acts, and reads the
 * timer without sleeping or running frames. The final test leaves that clock and advances an
 * engine run instead, to compare the default time source with the scaled one.
 */
#include "foundation/timing/cooldown_timer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/run.h"

namespace game::TrevikGames::Core {
namespace {

/// A clock the test sets by hand.
struct ManualTime final : ITimeSource {
    float now = 0.0f;
    float Now() const override { return now; }
};

struct Cooldown : ::testing::Test {
    // Declared before the timer because members are initialised in order and the timer takes this
    // pointer. Both keep the same clock, so writing time->now is seen at the timer's next reading.
    std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>();
    CooldownTimer timer{"t", time};
};

TEST_F(Cooldown, NewTimerIsReadyWithNothingLeft) {
    EXPECT_TRUE(timer.IsReady());
    EXPECT_EQ(timer.Remaining(), 0.0f);
    EXPECT_EQ(timer.Elapsed(), 0.0f);
    EXPECT_EQ(timer.RemainingLabel(), "00:00");
    EXPECT_EQ(CooldownTimer("", time).Name(), "Cooldown");
    timer.Start();  // duration 0: nothing
    EXPECT_FALSE(timer.IsInitialized());
}

TEST_F(Cooldown, ReadyExactlyAtNextReady) {
    timer.Init(30);
    time->now = 29.9f;
    EXPECT_FALSE(timer.IsReady());
    time->now = 30.0f;
    EXPECT_TRUE(timer.IsReady());
}

TEST_F(Cooldown, ConsumeShortensAPendingWaitOnly) {
    timer.Init(30);
    time->now = 5;
    timer.Consume(10);
    // 30 s of wait, less 5 s passed and 10 s consumed, leaves 15.
    EXPECT_FLOAT_EQ(timer.Remaining(), 15.0f);
    time->now = 40;
    timer.Consume(10);  // already ready: nothing
    timer.Reset();
    // Reset begins a full wait at 40: the earlier Consume cut that one wait, not the 30 s
    // duration.
    EXPECT_FLOAT_EQ(timer.Remaining(), 30.0f);
}

TEST_F(Cooldown, PauseFreezesTheWaitAndResumeContinuesIt) {
    timer.Init(30);
    time->now = 10;
    timer.Pause();
    // 100 s go by while paused, yet the 30 - 10 = 20 s left at the pause must survive both the gap
    // and Resume.
    time->now = 110;
    EXPECT_FALSE(timer.IsReady());
    EXPECT_FLOAT_EQ(timer.Remaining(), 20.0f);
    timer.Resume();
    EXPECT_FLOAT_EQ(timer.Remaining(), 20.0f);

    CooldownTimer ready("r", time);
    ready.Init(1, false);
    ready.Pause();  // a paused timer is never ready
    EXPECT_FALSE(ready.IsReady());
}

// The interstitial spacing is consumed right after it starts: on a frozen clock that must read ready, which float
// next-ready arithmetic gets wrong (0.1 + 30 - 30 is not 0.1 in floats).
TEST_F(Cooldown, InitThenConsumeExistingIsReadyOnAFrozenClock) {
    for (float now : {0.1f, 0.7f, 1234.567f}) {
        time->now = now;
        timer.Init(30);
        timer.ConsumeExisting();
        EXPECT_TRUE(timer.IsReady()) << now;
    }
}

TEST_F(Cooldown, RemainingEditsAndTheirGuards) {
    const struct {
        const char* what;
        void (*edit)(CooldownTimer&);
        float remaining;
        bool initialized;
    } cases[] = {
        {"negative Init ignored", [](CooldownTimer& t) { t.Init(-1); }, 0, false},
        {"SetRemaining(-5) initialises, ready", [](CooldownTimer& t) { t.SetRemaining(-5); }, 0, true},
        {"AddTime on a fresh 30 s wait",
         [](CooldownTimer& t) {
             t.Init(30);
             t.AddTime(10);
         },
         40, true},
        {"SetRemainingNormalized(0.5) of 30 s",
         [](CooldownTimer& t) {
             t.Init(30);
             t.SetRemainingNormalized(0.5f);
         },
         15, true},
        {"SetRemainingNormalized with duration 0",
         [](CooldownTimer& t) {
             t.Init(0);
             t.SetRemainingNormalized(0.5f);
         },
         0, true},
        {"TrySetRemaining uninitialised", [](CooldownTimer& t) { EXPECT_FALSE(t.TrySetRemaining(5)); }, 0, false},
    };
    for (const auto& c : cases) {
        // A new timer for each row, so no edit inherits the state left by the row before.
        CooldownTimer t("c", time);
        c.edit(t);
        EXPECT_FLOAT_EQ(t.Remaining(), c.remaining) << c.what;
        EXPECT_EQ(t.IsInitialized(), c.initialized) << c.what;
    }
}

TEST_F(Cooldown, ElapsedNeverNegative) {
    timer.Init(30);
    // The wait is now 40 s against a duration of 30. At time 5 there are 35 left, and 30 - 35
    // would be -5, so Elapsed is held at 0; at 15 there are 25 left and 30 - 25 = 5.
    timer.AddTime(10);
    time->now = 5;
    EXPECT_EQ(timer.Elapsed(), 0.0f);
    time->now = 15;
    EXPECT_FLOAT_EQ(timer.Elapsed(), 5.0f);
}

TEST_F(Cooldown, LabelsShowMinutesAndSeconds) {
    const struct {
        float remaining;
        const char* label;
    } cases[] = {{75.4f, "01:15"}, {6000, "99:00"}, {0.4f, "00:00"}, {59.9996f, "01:00"}, {3599, "59:59"}};
    for (const auto& c : cases) {
        timer.SetRemaining(c.remaining);
        EXPECT_EQ(timer.RemainingLabel(), c.label) << c.remaining;
    }
}

TEST(CooldownSources, DefaultFollowsRealTimeAndScaledStopsAtTimeScaleZero) {
    engine::Run run;
    CooldownTimer real(2, true);
    CooldownTimer scaled(2, true, "s", std::make_shared<ScaledTimeSource>());
    run.GetClock().SetTimeScale(0);
    // Three seconds outlast both 2 s waits in real time, but at time scale 0 the scaled clock
    // stands still.
    run.Advance(3);
    EXPECT_TRUE(real.IsReady());
    EXPECT_FALSE(scaled.IsReady());
}

}  // namespace
}  // namespace game::TrevikGames::Core
