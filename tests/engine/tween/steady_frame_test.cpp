/*
 * Replaces the program's global operator new and delete to count allocations, then shows that
 * frames with waiting tasks and looping tweens allocate nothing once warmed up. The count is
 * compared across two seconds of frames, and an allocation on any thread would show in it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/task/waits.h"
#include "engine/tween/tween.h"

// Counts every allocation of the test program, so a test can show that a frame allocates nothing. ThreadSanitizer
// brings its own operator new, so there the count is not taken.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define NL_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef NL_COUNT_ALLOCATIONS
#define NL_COUNT_ALLOCATIONS 1
#endif

namespace {
// Atomic because any thread may allocate; relaxed order is enough for a plain tally.
std::atomic<long> g_allocations{0};
}

#if NL_COUNT_ALLOCATIONS
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory, so at least one byte
    // is requested.
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
// Replaced together with the plain form, so that either one frees what malloc gave.
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
#endif

namespace {

engine::Task<> Co_Idle(float* ticks) {
    for (;;) {
        co_await engine::Delay(0.05);
        // True at every check, since ticks starts at 0 and only grows, so each round passes
        // through all three waits.
        co_await engine::WaitUntil([ticks] { return *ticks >= 0.0f; });
        co_await engine::NextFrame();
        *ticks += 1.0f;
    }
}

TEST(SteadyFrame, WaitingTasksAndRunningTweensAllocateNothing) {
    if (!NL_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under ThreadSanitizer";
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
    const long before = g_allocations.load();
    ASSERT_GT(before, 0);  // the counter is live
    run.Advance(2.0);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(ticks, 20.0f);
    // Twenty boxes with two tweens each plus the sequence make 41; the tween inside the sequence
    // is not counted by itself.
    EXPECT_EQ(run.Tweens().PlayingCount(), 41u);
}

}  // namespace
