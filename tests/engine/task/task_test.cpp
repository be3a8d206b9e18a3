/*
 * Runs coroutine tasks on an engine run and checks when they resume, finish, fail and get freed. A
 * coroutine starts with a plain call, goes as far as its first wait, and then moves on only as the
 * test steps frames, so an expectation placed between two steps pins down when a resume happens.
 * Results come back through pointers into the test's locals or through the task object. The
 * fixture's run has to exist first, since the waits name no run and Co_Stamp asks for the current
 * one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/task/completion_source.h"
#include "engine/task/routine.h"
#include "engine/task/waits.h"

namespace {

using engine::Task;

// Time checks allow about one kFrame of slack, because a wait ends on a frame and not between two.
constexpr double kFrame = 1.0 / 60.0;

// Heap state the coroutines write through: once freed, a late write is a use-after-free that ASan reports.
struct Probe {
    int steps = 0;
    std::vector<std::string> notes;
};

struct Tasks : ::testing::Test {
    Tasks() { engine::Log::SetEcho(false); }
    engine::Run run;
};

// The count goes up after the wait, so the call itself leaves *counter alone and n frames later it
// reads the smaller of n and frames. The task keeps only the pointer, so the counter has to
// outlive it.
Task<> Co_CountFrames(int* counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame();
        ++*counter;
    }
}

Task<int> Co_Add(int a, int b) {
    co_await engine::NextFrame();
    co_return a + b;
}

// The throw comes after a wait, so it happens in a later frame, off the caller's stack, and has to
// be carried by the task.
Task<int> Co_Fail() {
    co_await engine::NextFrame();
    throw std::runtime_error("broken");
}

Task<> Co_AwaitSum(std::string* out) {
    // The child starts inside this expression and its first wait suspends this coroutine too, so
    // *out keeps its old text until frames have run.
    const int sum = co_await Co_Add(2, 3);
    *out = std::to_string(sum);
    // A child's exception comes out of the co_await, so an ordinary catch handles it. Appending to
    // the text proves the order: first "5", then " broken".
    try {
        co_await Co_Fail();
    } catch (const std::runtime_error& error) {
        *out += std::string(" ") + error.what();
    }
}

TEST_F(Tasks, RunEagerlyAndHandResultsAndErrorsToTheAwaiter) {
    std::string out = "none";
    Task<> task = Co_AwaitSum(&out);
    EXPECT_FALSE(task.IsDone());  // ran up to the child's first wait, within the call
    EXPECT_EQ(out, "none");
    run.Advance(kFrame * 4);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(out, "5 broken");
}

// Stage 1 is set within the call and stage 2 after the wait, which tells a wait that yielded from
// one that went straight through. Apart from NextFrame, the waits are already satisfied when they
// are reached.
Task<> Co_WaitZero(int* stage, int kind) {
    *stage = 1;
    switch (kind) {
        case 0:
            co_await engine::Delay(0.0);
            break;
        case 1:
            co_await engine::DelayUnscaled(0.0);
            break;
        case 2:
            co_await engine::NextFrame();
            break;
        case 3:
            co_await engine::WaitUntil([] { return true; });
            break;
        case 4:
            co_await engine::WaitWhile([] { return false; });
            break;
        default:
            ADD_FAILURE() << "no wait of kind " << kind;
    }
    *stage = 2;
}

TEST_F(Tasks, EveryWaitYieldsAtLeastAFrame) {
    for (int kind = 0; kind < 5; ++kind) {
        int stage = 0;
        Co_WaitZero(&stage, kind).Forget();
        EXPECT_EQ(stage, 1) << "kind " << kind;
        // A single frame has to be enough as well: these waits may cost one frame but not two.
        run.Frame(kFrame);
        EXPECT_EQ(stage, 2) << "kind " << kind;
    }
}

// Stamps real time for both kinds of delay, so they can be compared on one axis. Callers preset
// *at to -1, which then means still waiting.
Task<> Co_Stamp(double* at, bool scaled, double seconds) {
    if (scaled) {
        co_await engine::Delay(seconds);
    } else {
        co_await engine::DelayUnscaled(seconds);
    }
    *at = engine::Run::Current().GetClock().RealTime();
}

TEST_F(Tasks, ScaledDelaysHoldWhileTimeIsStoppedAndUnscaledOnesDoNot) {
    double scaledAt = -1.0, unscaledAt = -1.0, zeroAt = -1.0;
    run.GetClock().SetTimeScale(0.0f);
    Co_Stamp(&scaledAt, true, 0.5).Forget();
    Co_Stamp(&zeroAt, true, 0.0).Forget();
    Co_Stamp(&unscaledAt, false, 0.5).Forget();
    // One real second passes while game time stands still, so only the unscaled half second can
    // run out here.
    run.Advance(1.0, kFrame);
    EXPECT_LT(scaledAt, 0.0);
    EXPECT_LT(zeroAt, 0.0);  // not even a zero delay ends while time is stopped
    EXPECT_NEAR(unscaledAt, 0.5, kFrame + 1e-6);
    run.GetClock().SetTimeScale(2.0f);
    run.Advance(0.5, kFrame);
    // Time moves again after 1.0 s, and the zero delay ends on the first frame after that. The
    // scaled delay needs 0.5 / 2 = 0.25 s of real time, which gives 1.25.
    EXPECT_NEAR(zeroAt, 1.0 + kFrame, 1e-6);
    EXPECT_NEAR(scaledAt, 1.25, kFrame + 1e-6);  // half a second of game time at double speed
}

TEST_F(Tasks, UnscaledDelaysStopWhileTheAppIsPaused) {
    double at = -1.0;
    Co_Stamp(&at, false, 0.2).Forget();
    run.SetPaused(true);
    run.Advance(1.0, kFrame);
    EXPECT_LT(at, 0.0);
    run.SetPaused(false);
    run.Advance(0.5, kFrame);
    // Real time went on during the paused second, so a stamp above 1.0 shows that the 0.2 s delay
    // was held and did not run out during the pause.
    EXPECT_GT(at, 1.0);
}

Task<> Co_WaitCancellable(engine::CancellationToken token, std::string* out) {
    try {
        co_await engine::Delay(10.0, token);
        *out = "finished";
    } catch (const engine::TaskCanceled&) {
        *out = "canceled";
    }
}

TEST_F(Tasks, CancelledWaitsEndWithACatchableError) {
    engine::CancellationSource source;
    std::string out;
    Co_WaitCancellable(source.Token(), &out).Forget();
    run.Advance(0.5);
    EXPECT_TRUE(out.empty());
    source.Cancel();
    run.Frame(kFrame);
    EXPECT_EQ(out, "canceled");
}

// The source is taken by value and lives in the coroutine frame. Copies share one completion,
// which is why the tests can complete it through their own copy.
Task<int> Co_AwaitSource(engine::CompletionSource<int> source) {
    co_return co_await source;
}

TEST_F(Tasks, CompletionSourcesResumeTheirAwaiterInTheTaskStep) {
    engine::CompletionSource<int> source;
    Task<int> task = Co_AwaitSource(source);
    source.SetResult(7);
    source.SetResult(8);          // the first completion wins
    EXPECT_FALSE(task.IsDone());  // never resumed inline
    run.Frame(kFrame);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), 7);

    // No coroutine awaits this one: the task from GetTask carries the cancellation itself, and
    // reading its result throws.
    engine::CompletionSource<int> canceled;
    Task<int> other = canceled.GetTask();
    canceled.SetCanceled();
    run.Advance(kFrame * 2);
    EXPECT_TRUE(other.IsCanceled());
    EXPECT_THROW(other.Result(), engine::TaskCanceled);
}

TEST_F(Tasks, ThreadedCompletionFromAWorkerIsPostedToTheFrameLoop) {
    engine::CompletionSource<int> source;
    Task<int> task = Co_AwaitSource(source);
    std::thread worker([source]() mutable { source.PostResult(42); });
    // Joining first makes sure the post has been made, so the check below shows that delivery is
    // deferred and not that the thread was slow.
    worker.join();
    EXPECT_FALSE(source.IsDone());  // lands at the start of the next frame
    run.Frame(kFrame);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), 42);
}

Task<> Co_Throw() {
    co_await engine::NextFrame();
    throw std::runtime_error("lost in the background");
}

TEST_F(Tasks, DroppedTasksRunOnAndTheirFailuresAreLogged) {
    engine::LogCapture log;
    int frames = 0;
    {
        Task<> dropped = Co_CountFrames(&frames, 3);
    }  // detached: goes on without its handle
    Co_Throw().Forget();
    run.Advance(kFrame * 5);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(log.Contains("lost in the background", engine::LogLevel::Error));
    EXPECT_EQ(run.Tasks().LiveTaskCount(), 0u);  // both frames freed themselves

    // A finished failure that nobody read is reported when its task is dropped.
    {
        // The failure happens while the handle could still be read, so it is only at the closing
        // brace that it counts as unread.
        Task<int> unread = Co_Fail();
        run.Advance(kFrame * 2);
    }
    EXPECT_TRUE(log.Contains("broken", engine::LogLevel::Error));
}

TEST_F(Tasks, WaitingFramesAreFreedWhenTheRunEnds) {
    // LeakSanitizer reports the frames and the probe if shutdown does not destroy them.
    auto run2 = std::make_unique<engine::Run>();
    // The use count shows whether the frame is alive: one reference is held here and one by the
    // coroutine's parameter.
    auto probe = std::make_shared<Probe>();
    // The probe is a parameter and not a capture, because parameters are copied into the coroutine
    // frame while captures stay in the lambda object, which is gone after this statement.
    [](std::shared_ptr<Probe> p) -> Task<> {
        co_await engine::Delay(100.0);
        p->steps++;
    }(probe)
                                        .Forget();
    // Leaves a second frame suspended, this one on a source that is not completed instead of on a
    // delay.
    engine::CompletionSource<int> never;
    Co_AwaitSource(never).Forget();
    EXPECT_EQ(probe.use_count(), 2);
    run2.reset();
    EXPECT_EQ(probe.use_count(), 1);
    EXPECT_EQ(probe->steps, 0);
}

class Holder : public engine::Component {};

// The loop has no exit, so the task ends only by being canceled. The parameter local is unused in
// the body; its use count tells the test when the frame is gone.
Task<> Co_Touch(Probe* probe, std::shared_ptr<int> local) {
    for (;;) {
        co_await engine::NextFrame();
        probe->steps++;  // after the owner is gone this would write freed memory
    }
}

// Only the child is tied to the owner. This coroutine lives on to catch the cancellation and note
// it.
Task<> Co_Outer(engine::Handle<engine::Object> owner, Probe* probe, std::shared_ptr<int> local, std::string* out) {
    try {
        co_await Co_Touch(probe, std::move(local)).OwnedBy(owner);
    } catch (const engine::TaskCanceled&) {
        *out = "child ended";
    }
}

TEST_F(Tasks, AnOwnedTaskEndsAtItsNextWaitOnceItsOwnerIsDestroyed) {
    engine::Object& object = run.GetWorld().CreateObject("owner");
    auto probe = std::make_unique<Probe>();
    auto local = std::make_shared<int>(0);
    Task<> task = Co_Touch(probe.get(), local).OwnedBy(object.Self());
    run.Advance(kFrame * 3);
    EXPECT_EQ(probe->steps, 3);
    run.GetWorld().DestroyNow(object);
    probe.reset();  // what the task writes to is gone with its owner
    run.Advance(kFrame * 3);
    EXPECT_TRUE(task.IsDone());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(local.use_count(), 1);  // the frame was destroyed and its parameters with it
}

TEST_F(Tasks, AnOwnedChildEndsAloneAndItsAwaiterGetsTaskCanceled) {
    engine::Object& object = run.GetWorld().CreateObject("owner");
    auto probe = std::make_unique<Probe>();
    auto local = std::make_shared<int>(0);
    std::string out;
    Task<> task = Co_Outer(object.Self(), probe.get(), local, &out);
    run.Advance(kFrame * 2);
    EXPECT_EQ(probe->steps, 2);
    run.GetWorld().DestroyNow(object);
    probe.reset();
    run.Advance(kFrame * 2);
    EXPECT_EQ(out, "child ended");  // the awaiter is not owned, so it goes on
    EXPECT_TRUE(task.IsDone());
    // Catching the child's cancellation makes this a normal end, so the outer task is done but not
    // canceled.
    EXPECT_FALSE(task.IsCanceled());
    EXPECT_EQ(local.use_count(), 1);
}

TEST_F(Tasks, WhenAllAndWhenAnyWaitForTheirTasks) {
    int a = 0, b = 0;
    std::vector<Task<>> both;
    both.push_back(Co_CountFrames(&a, 2));
    both.push_back(Co_CountFrames(&b, 4));
    Task<> all = engine::WhenAll(std::move(both));
    std::vector<Task<>> either;
    either.push_back(Co_CountFrames(&a, 10));
    either.push_back(Co_CountFrames(&b, 1));
    Task<size_t> any = engine::WhenAny(std::move(either));
    // After three frames the two-frame task is done and the four-frame one is not, so WhenAll
    // still waits. In the other group the one-frame task, at index 1, has won.
    run.Advance(kFrame * 3);
    EXPECT_FALSE(all.IsDone());
    ASSERT_TRUE(any.IsDone());
    EXPECT_EQ(any.Result(), 1u);
    run.Advance(kFrame * 2);
    EXPECT_TRUE(all.IsDone());
}

}  // namespace
