#include "engine/task/routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/task/waits.h"

namespace {

using engine::Task;
constexpr double kFrame = 1.0 / 60.0;

// A component whose routines write into its own heap-allocated state, so a routine that outlived it would be a
// use-after-free under ASan.
class Blinker : public engine::Component {
public:
    Task<> Co_Blink(int times) {
        for (int i = 0; i < times; ++i) {
            co_await engine::NextFrame();
            blinks->push_back(i);
        }
    }
    Task<> Co_HideSelf() {
        co_await engine::NextFrame();
        GetObject().SetActive(false);  // stops this very routine while it runs
        blinks->push_back(-1);         // the rest of this step still runs...
        co_await engine::NextFrame();
        blinks->push_back(-2);  // ...but nothing after its next wait
    }
    std::unique_ptr<std::vector<int>> blinks = std::make_unique<std::vector<int>>();
};

struct Routines : ::testing::Test {
    Routines() {
        engine::Log::SetEcho(false);
        object = &run.GetWorld().CreateObject("lamp");
        blinker = &object->AddComponent<Blinker>();
    }
    engine::Run run;
    engine::Object* object;
    Blinker* blinker;
};

TEST_F(Routines, EndAtOnceWhenTheirObjectIsDeactivated) {
    engine::RoutineHandle routine = engine::StartRoutine(*blinker, &Blinker::Co_Blink, 10);
    run.Advance(kFrame * 2);
    EXPECT_EQ(blinker->blinks->size(), 2u);
    EXPECT_TRUE(engine::IsRoutineRunning(routine));
    object->SetActive(false);
    EXPECT_FALSE(engine::IsRoutineRunning(routine));
    object->SetActive(true);  // it does not come back
    run.Advance(kFrame * 3);
    EXPECT_EQ(blinker->blinks->size(), 2u);
    EXPECT_EQ(run.Tasks().LiveTaskCount(), 0u);

    // Nothing starts on an inactive owner, and the coroutine is not even entered.
    object->SetActive(false);
    EXPECT_FALSE(engine::StartRoutine(*blinker, &Blinker::Co_Blink, 1));
}

TEST_F(Routines, EndWhenTheirComponentIsDestroyedAndTouchNothingAfterwards) {
    engine::StartRoutine(*blinker, &Blinker::Co_Blink, 10);
    run.Advance(kFrame);
    run.GetWorld().DestroyNow(*blinker);  // frees the component and its vector
    run.Advance(kFrame * 3);
    EXPECT_EQ(run.Tasks().LiveTaskCount(), 0u);
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectRunsNoFurther) {
    engine::StartRoutine(*blinker, &Blinker::Co_HideSelf);
    run.Advance(kFrame * 4);
    EXPECT_EQ(*blinker->blinks, (std::vector<int>{-1}));
    EXPECT_EQ(run.Tasks().LiveTaskCount(), 0u);
}

TEST_F(Routines, CanBeStoppedThroughTheirHandle) {
    engine::RoutineHandle first = engine::StartRoutine(*blinker, &Blinker::Co_Blink, 10);
    engine::RoutineHandle second = engine::StartRoutine(*blinker, &Blinker::Co_Blink, 10);
    run.Advance(kFrame);
    engine::StopRoutine(second);
    run.Advance(kFrame * 2);
    EXPECT_EQ(blinker->blinks->size(), 4u);  // two from the first frame, then only the first routine
    EXPECT_TRUE(engine::IsRoutineRunning(first));
    EXPECT_FALSE(engine::IsRoutineRunning(second));
}

TEST_F(Routines, DelayedCallsRunOnALaterFrameOnceScaledTimeHasPassed) {
    int calls = 0;
    engine::CallLater(*blinker, [&] { ++calls; }, 0.0);
    EXPECT_EQ(calls, 0);  // never inside the call
    run.Frame(kFrame);
    EXPECT_EQ(calls, 1);

    run.GetClock().SetTimeScale(0.0f);
    engine::CallLater(*blinker, [&] { ++calls; }, 0.1);
    run.Advance(1.0);
    EXPECT_EQ(calls, 1);  // held while the time scale is 0
    run.GetClock().SetTimeScale(1.0f);
    run.Advance(0.2);
    EXPECT_EQ(calls, 2);

    engine::CallLater(*blinker, [&] { ++calls; }, 0.1);
    object->SetActive(false);
    object->SetActive(true);
    run.Advance(0.5);
    EXPECT_EQ(calls, 2);  // dropped with the deactivation
}

TEST_F(Routines, APostedCallOfADestroyedOwnerTouchesNothing) {
    auto state = std::make_unique<int>(0);
    int* raw = state.get();
    engine::Handle<Blinker> owner(blinker);
    // The post runs at the start of the next frame; it must check its owner, which is destroyed by then.
    run.Posts().Post([owner, raw] {
        if (owner) ++*raw;
    });
    run.GetWorld().DestroyNow(*object);
    run.Frame(kFrame);
    EXPECT_EQ(*state, 0);
}

}  // namespace
