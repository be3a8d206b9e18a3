#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/task/waits.h"
#include "engine/tween/tween.h"
#include "tools/bench/allocation_counter.h"

namespace {

engine::Task<> Co_Idle(float* ticks) {
    for (;;) {
        co_await engine::Delay(0.05);
        co_await engine::WaitUntil([ticks] { return *ticks >= 0.0f; });
        co_await engine::NextFrame();
        *ticks += 1.0f;
    }
}

TEST(SteadyFrame, WaitingTasksAndRunningTweensAllocateNothing) {
    engine::Log::SetEcho(false);
    engine::Run run;
    float ticks = 0.0f;
    for (int i = 0; i < 20; ++i) {
        engine::Object& box = run.GetWorld().CreateObject("box");
        engine::TweenMove(box, {5, 0, 0}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
        engine::TweenShakeRotation(box, 2.0f, {0, 0, 10}).SetLoops(-1);
        Co_Idle(&ticks).OwnedBy(box.Self()).Forget();
    }
    engine::Sequence sequence = engine::NewSequence();
    float value = 0.0f;
    sequence.Append(engine::TweenTo([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.3f))
        .AppendInterval(0.2f)
        .SetLoops(-1, engine::LoopType::Yoyo);
    run.Advance(0.5);  // warm up: first captures and list capacities
    const auto before = bench::AllocationCount();
    ASSERT_GT(before, 0);  // the counter is live
    run.Advance(2.0);
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
    EXPECT_GT(ticks, 20.0f);
    EXPECT_EQ(run.Tweens().PlayingCount(), 41u);
}

}  // namespace
