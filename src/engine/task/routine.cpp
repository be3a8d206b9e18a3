/*
 * Ties tasks to the current run: routines go to its TaskScheduler under an owning component, and
 * small coroutines build delays and joins on top. Starting a routine or stopping all routines of
 * an owner uses Run::Current, while asking about or stopping a single handle also works without a
 * run.
 */
#include "engine/task/routine.h"

#include "engine/core/run.h"
#include "engine/task/waits.h"

namespace engine {

namespace detail {
PostQueue* CurrentPosts() {
    return &Run::Current().Posts();
}
}  // namespace detail

RoutineHandle StartRoutine(Component& owner, Task<> task) {
    return Run::Current().Tasks().AddRoutine(owner, std::move(task));
}

bool IsRoutineRunning(RoutineHandle routine) {
    Run* run = Run::TryCurrent();
    return run && run->Tasks().IsRunning(routine);
}

void StopRoutine(RoutineHandle& routine) {
    if (Run* run = Run::TryCurrent()) run->Tasks().StopRoutine(routine);
    // Cleared even when there is no run, so the caller's handle is empty afterwards.
    routine = {};
}

void StopRoutines(Component& owner) {
    Run::Current().Tasks().StopRoutinesOf(owner);
}

Task<> Co_CallAfter(std::function<void()> action, double delaySeconds) {
    co_await Delay(delaySeconds);
    action();
}

RoutineHandle CallLater(Component& owner, std::function<void()> action, double delaySeconds) {
    if (!owner.GetObject().ActiveInHierarchy() || owner.IsDestroying()) return {};
    return StartRoutine(owner, Co_CallAfter(std::move(action), delaySeconds));
}

// Tasks start when created, so awaiting them in turn does not serialise them: waits of 1, 3 and 2
// seconds end after about 3, not 6.
Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

Task<size_t> WhenAny(std::vector<Task<>> tasks) {
    if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task");
    // Scans in order, so if tasks 1 and 2 are both done by then, 1 is returned.
    auto finished = [&tasks]() -> std::optional<size_t> {
        for (size_t i = 0; i < tasks.size(); ++i)
            if (tasks[i].IsDone()) return i;
        return std::nullopt;
    };
    std::optional<size_t> index = finished();
    if (!index) {
        co_await WaitUntil([&finished] { return finished().has_value(); });
        index = finished();
    }
    if (!index) throw std::logic_error("WhenAny woke with no task finished");
    tasks[*index].Result();
    co_return *index;
}

}  // namespace engine
