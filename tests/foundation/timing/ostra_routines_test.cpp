/*
 * Checks delayed calls and interpolations that run on behalf of an owner component. Each test
 * schedules a callback, moves the engine run forward by frames or seconds, and looks at a call
 * counter or a list of reported values. The run must be advanced for delayed work to happen, and
 * the owner's active state and the clock's time scale decide whether it does.
 */
#include "foundation/timing/ostra_routines.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/core/run.h"

namespace game {
namespace {

class Owner : public engine::Component {};

// Member order matters: the run owns the world, the object is created in it and the owner is added
// to that object.
struct Routines : ::testing::Test {
    engine::Run run;
    engine::Object& object = run.GetWorld().CreateObject("owner");
    Owner& owner = object.AddComponent<Owner>();
    int calls = 0;
};

TEST_F(Routines, ZeroDelayRunsNextFrameNotWithinTheCall) {
    OstraUtilities::InvokeRoutine(owner, [&] { ++calls; }, 0);
    EXPECT_EQ(calls, 0);
    run.Frame(1.0 / 60);
    EXPECT_EQ(calls, 1);
    // A further second shows that the call is made once and not repeated.
    run.Advance(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Routines, TimeScaleZeroHoldsTheCall) {
    run.GetClock().SetTimeScale(0);
    OstraUtilities::InvokeRoutine(owner, [&] { ++calls; }, 0);
    run.Advance(2);
    EXPECT_EQ(calls, 0);
    run.GetClock().SetTimeScale(1);
    run.Frame(1.0 / 60);
    EXPECT_EQ(calls, 1);
}

TEST_F(Routines, DeactivatedOrDestroyedOwnerDropsTheCall) {
    OstraUtilities::InvokeRoutine(owner, [&] { ++calls; }, 0.5f);
    object.SetActive(false);
    // Switching the object back on doesn't revive the call: it was lost at the moment of
    // deactivation.
    object.SetActive(true);
    run.Advance(1);
    EXPECT_EQ(calls, 0);

    OstraUtilities::InvokeRoutine(owner, [&] { ++calls; }, 0.5f);
    run.GetWorld().Destroy(object);
    run.Advance(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(Routines, DelayWaitsScaledSeconds) {
    OstraUtilities::InvokeRoutine(owner, [&] { ++calls; }, 0.5f);
    // 0.45 s falls short of the 0.5 s delay and 0.55 s is past it, with frames to spare on both
    // sides.
    run.Advance(0.45);
    EXPECT_EQ(calls, 0);
    run.Advance(0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Routines, LerpReportsOneTwiceAndDelayCallsOnce) {
    std::vector<float> reported;
    TrevikGames::Utils::CoroutineExtension::CoroutineLerp(owner, 10, 20, [&](float v) { reported.push_back(v); }, 0);
    EXPECT_EQ(reported, std::vector<float>{20});  // at once, no frame

    reported.clear();
    TrevikGames::Utils::CoroutineExtension::CoroutineLerp01(owner, [&](float v) { reported.push_back(v); }, 0.05f);
    // Five frames are about 0.083 s, enough to finish a 0.05 s lerp. The end value then arrives
    // twice in a row, so a callback must tolerate a repeated 1.
    run.Advance(5.0 / 60);
    ASSERT_GE(reported.size(), 3u);
    EXPECT_EQ(reported[reported.size() - 1], 1.0f);
    EXPECT_EQ(reported[reported.size() - 2], 1.0f);
    EXPECT_LT(reported[reported.size() - 3], 1.0f);

    TrevikGames::Utils::CoroutineExtension::CoroutineDelay(owner, [&] { ++calls; }, 0.1f);
    run.Advance(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace game
