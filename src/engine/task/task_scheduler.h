#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/task/task.h"

namespace engine {

class Clock;
class Component;
class World;

/// Names a routine started on a component; reads as not running once it ended or was stopped.
struct RoutineHandle {
    uint32_t slot = 0;  // 1 + index in the table; 0 is empty
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
};

/// Resumes the run's waiting tasks in the frame's task step and keeps the routines of components. Owned by the run;
/// main thread only. Nothing here allocates in a steady frame: its lists keep their capacity.
class TaskScheduler {
public:
    TaskScheduler(Clock& clock, World& world);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    /// The task step of a frame: resumes every wait that is due, then whatever their endings woke.
    void Step();
    /// Destroys every detached task frame and forgets the rest; called when the run ends.
    void Shutdown();

    size_t WaitingCount() const;
    size_t LiveTaskCount() const;

    // Routines.
    RoutineHandle AddRoutine(Component& owner, Task<> task);
    bool IsRunning(RoutineHandle routine) const;
    void StopRoutine(RoutineHandle routine);
    /// Ends every routine of `owner` at once (its object was deactivated or it is being destroyed).
    void StopRoutinesOf(Component& owner);

    // Used by the task machinery.
    void Register(detail::WaitNode& node);
    void Signal(detail::WaitNode& node);
    void Unregister(detail::WaitNode& node);
    void Link(detail::PromiseBase& promise);
    void Unlink(detail::PromiseBase& promise);
    /// Ends `promise` now: its frame (and what it awaits) is destroyed, its awaiter gets TaskCanceled.
    void Kill(detail::PromiseBase& promise);
    void OnRoutineEnded(detail::PromiseBase& promise);
    int64_t Frame() const;
    const Clock& GetClock() const { return _clock; }

private:
    struct RoutineEntry {
        detail::PromiseBase* root = nullptr;
        SlotId owner;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };
    void Resume(detail::WaitNode& node);
    void DrainReady();
    void Compact();
    void EndRoutineEntry(uint32_t index);
    void StopRoot(detail::PromiseBase& root);
    static bool Busy(const detail::PromiseBase& root);

    Clock& _clock;
    World& _world;
    std::vector<detail::WaitNode*> _waits;
    std::vector<detail::WaitNode*> _ready;
    std::vector<detail::PromiseBase*> _pendingStops;  // stopped while running; freed at the next step
    bool _waitHoles = false;
    detail::PromiseBase* _live = nullptr;
    size_t _liveCount = 0;
    std::vector<RoutineEntry> _routines;
    uint32_t _freeRoutine = 0;  // 1 + index of a free entry, 0 when none
    bool _shutDown = false;
};

}  // namespace engine
