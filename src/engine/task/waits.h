#pragma once

#include <coroutine>
#include <type_traits>
#include <utility>

#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "engine/task/task_scheduler.h"
#include "engine/time/clock.h"

// The waits a task can make. Each one yields at least one frame, even a zero delay or a condition that already
// holds, and resumes in the task step of the frame loop. Each takes an optional cancellation token: a cancelled wait
// ends at the next task step by raising TaskCanceled in the task.

namespace engine {

enum class TimeKind : uint8_t {
    Scaled,    // game time: slowed by the time scale, held while it is 0
    Unscaled,  // frame time ignoring the time scale; stops while the app is paused
    Real,      // seconds of the run's real time, going on while the app is paused (resumes with the next frame)
};

namespace detail {

/// Base of the waits: registers with the scheduler of the suspending task.
template <class Derived>
struct WaitAwaiter : WaitNode {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> coroutine) {
        PromiseBase& waiter = coroutine.promise();
        static_cast<Derived*>(this)->Begin(*waiter.scheduler);
        Suspend(coroutine, waiter, waiter.scheduler->Frame() + 1);
    }
    void await_resume() { Finish(); }

    CancellationToken token;

private:
    friend Derived;
    explicit WaitAwaiter(CancellationToken cancelToken) : token(std::move(cancelToken)) {
        poll = &Derived::PollThunk;
        cancel = token.State();
    }
    WaitAwaiter(const WaitAwaiter& other) : WaitNode(other), token(other.token) { cancel = token.State(); }
};

struct DelayAwaiter : WaitAwaiter<DelayAwaiter> {
    DelayAwaiter(double delaySeconds, TimeKind timeKind, CancellationToken cancelToken)
        : WaitAwaiter(std::move(cancelToken)), seconds(delaySeconds), kind(timeKind) {}
    static double Now(const Clock& clock, TimeKind kind) {
        switch (kind) {
            case TimeKind::Scaled:
                return clock.TimePrecise();
            case TimeKind::Unscaled:
                return clock.UnscaledTimePrecise();
            case TimeKind::Real:
                return clock.RealTime();
        }
        return 0.0;
    }
    void Begin(TaskScheduler& scheduler) { due = Now(scheduler.GetClock(), kind) + seconds; }
    static bool PollThunk(WaitNode& node, const Clock& clock) {
        auto& self = static_cast<DelayAwaiter&>(node);
        // A scaled wait never ends while time is stopped, not even a zero one.
        if (self.kind == TimeKind::Scaled && clock.TimeScale() <= 0.0f) return false;
        return Now(clock, self.kind) + 1e-6 >= self.due;  // frame sums and float delays differ in the last bits
    }
    double seconds;
    TimeKind kind;
    double due = 0.0;
};

struct NextFrameAwaiter : WaitAwaiter<NextFrameAwaiter> {
    explicit NextFrameAwaiter(CancellationToken cancelToken) : WaitAwaiter(std::move(cancelToken)) {}
    void Begin(TaskScheduler&) {}
    static bool PollThunk(WaitNode&, const Clock&) { return true; }
};

template <class Predicate, bool kUntil>
struct ConditionAwaiter : WaitAwaiter<ConditionAwaiter<Predicate, kUntil>> {
    ConditionAwaiter(Predicate condition, CancellationToken cancelToken)
        : WaitAwaiter<ConditionAwaiter>(std::move(cancelToken)), predicate(std::move(condition)) {}
    void Begin(TaskScheduler&) {}
    static bool PollThunk(WaitNode& node, const Clock&) {
        auto& self = static_cast<ConditionAwaiter&>(node);
        return static_cast<bool>(self.predicate()) == kUntil;
    }
    Predicate predicate;  // held by value in the waiting frame: polling allocates nothing
};

}  // namespace detail

/// Waits `seconds` of scaled game time (held while the time scale is 0).
inline detail::DelayAwaiter Delay(double seconds, CancellationToken token = {}) {
    return {seconds, TimeKind::Scaled, std::move(token)};
}
/// Waits `seconds` of unscaled time: the time scale does not slow it; it stops while the app is paused.
inline detail::DelayAwaiter DelayUnscaled(double seconds, CancellationToken token = {}) {
    return {seconds, TimeKind::Unscaled, std::move(token)};
}
/// Waits `seconds` of real time, which goes on while the app is paused.
inline detail::DelayAwaiter DelayRealtime(double seconds, CancellationToken token = {}) {
    return {seconds, TimeKind::Real, std::move(token)};
}
inline detail::DelayAwaiter DelayIn(TimeKind kind, double seconds, CancellationToken token = {}) {
    return {seconds, kind, std::move(token)};
}
inline detail::NextFrameAwaiter NextFrame(CancellationToken token = {}) {
    return detail::NextFrameAwaiter(std::move(token));
}
/// Waits until `predicate` returns true, testing it once a frame in the task step (never within the call). The
/// predicate lives in the waiting frame; one that throws ends the wait with its error.
template <class Predicate>
detail::ConditionAwaiter<std::decay_t<Predicate>, true> WaitUntil(Predicate&& predicate, CancellationToken token = {}) {
    return {std::forward<Predicate>(predicate), std::move(token)};
}
template <class Predicate>
detail::ConditionAwaiter<std::decay_t<Predicate>, false> WaitWhile(Predicate&& predicate,
                                                                   CancellationToken token = {}) {
    return {std::forward<Predicate>(predicate), std::move(token)};
}

}  // namespace engine
