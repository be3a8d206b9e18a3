#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/task/task.h"
#include "engine/task/task_scheduler.h"

namespace engine {

/// Runs `task` as a routine of `owner`: it ends at once, running no more of its code, when the owner's object is
/// deactivated, the owner is disabled or destroyed, or the handle is stopped. The task has already run up to its
/// first wait; on an inactive owner it is stopped there and the handle is empty. Prefer the member form, which does
/// not start the coroutine at all on an inactive owner.
RoutineHandle StartRoutine(Component& owner, Task<> task);

/// Starts `(owner.*coroutine)(args...)` as a routine of `owner`, or nothing when the owner is not active.
template <class C, class... Params, class... Args>
    requires std::is_base_of_v<Component, C>
RoutineHandle StartRoutine(C& owner, Task<> (C::*coroutine)(Params...), Args&&... args) {
    if (!owner.IsActiveAndEnabled() || owner.IsDestroying()) return {};
    return StartRoutine(static_cast<Component&>(owner), (owner.*coroutine)(std::forward<Args>(args)...));
}

bool IsRoutineRunning(RoutineHandle routine);
/// Ends the routine now; harmless on an ended or empty one.
void StopRoutine(RoutineHandle& routine);
void StopRoutines(Component& owner);

/// Waits `delaySeconds` of scaled time, then calls `action` once. The action never runs within the call, even for a
/// zero delay, nor while the time scale is 0. An empty action fails when the wait ends.
Task<> Co_CallAfter(std::function<void()> action, double delaySeconds);
/// Co_CallAfter as a routine of `owner`: dropped when the owner is deactivated or destroyed first.
RoutineHandle CallLater(Component& owner, std::function<void()> action, double delaySeconds);

/// Ends when every task has ended; the first error (in the given order) is raised after all have ended.
Task<> WhenAll(std::vector<Task<>> tasks);
/// Ends when one of the tasks has ended and gives its index (its error, if it failed, is raised). The others are
/// detached and run on.
Task<size_t> WhenAny(std::vector<Task<>> tasks);

}  // namespace engine
