/*
 * Drives suspended coroutines once per frame: Step ends roots whose stop was deferred, resumes
 * tasks whose awaited task finished, then polls the registered waits and resumes those that are
 * due or cancelled. Resuming may start, finish or destroy other tasks, so both wait lists are
 * walked by index and removed nodes leave null entries until cleanup. Routines are root tasks in a
 * table, reached through handles checked by generation.
 */
#include "engine/task/task_scheduler.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/task/cancellation.h"
#include "engine/time/clock.h"

namespace engine {

using detail::PromiseBase;
using detail::WaitNode;

TaskScheduler::TaskScheduler(Clock& clock, World& world) : _clock(clock), _world(world) {
    _waits.reserve(64);
    _ready.reserve(16);
}

TaskScheduler::~TaskScheduler() {
    Shutdown();
}

int64_t TaskScheduler::Frame() const {
    return _clock.FrameCount();
}

size_t TaskScheduler::WaitingCount() const {
    return static_cast<size_t>(std::count_if(_waits.begin(), _waits.end(), [](auto* node) { return node; }));
}

size_t TaskScheduler::LiveTaskCount() const {
    return _liveCount;
}

void TaskScheduler::Link(PromiseBase& promise) {
    promise.nextLive = _live;
    if (_live) _live->prevLive = &promise;
    _live = &promise;
    ++_liveCount;
}

void TaskScheduler::Unlink(PromiseBase& promise) {
    if (promise.prevLive) promise.prevLive->nextLive = promise.nextLive;
    if (promise.nextLive) promise.nextLive->prevLive = promise.prevLive;
    if (_live == &promise) _live = promise.nextLive;
    promise.prevLive = promise.nextLive = nullptr;
    --_liveCount;
    // stopRequested means the promise is in _pendingStops; left there, it would have Step read a
    // destroyed frame.
    if (promise.stopRequested) std::erase(_pendingStops, &promise);
}

void TaskScheduler::Register(WaitNode& node) {
    node.scheduler = this;
    node.waitIndex = static_cast<int32_t>(_waits.size());
    _waits.push_back(&node);
}

void TaskScheduler::Signal(WaitNode& node) {
    // Setting the scheduler makes ~WaitNode unregister, so an awaiting frame destroyed before the
    // drain leaves a null here, not a dangling pointer.
    node.scheduler = this;
    node.readyIndex = static_cast<int32_t>(_ready.size());
    _ready.push_back(&node);
}

// Nulls the entry instead of erasing it, because other nodes keep their indexes and Step may be
// iterating. With three waits, removing index 1 leaves 0 and 2 valid; Compact later moves 2 to 1.
void TaskScheduler::Unregister(WaitNode& node) {
    if (node.waitIndex >= 0) {
        _waits[node.waitIndex] = nullptr;
        _waitHoles = true;
        node.waitIndex = -1;
    }
    if (node.readyIndex >= 0) {
        _ready[node.readyIndex] = nullptr;
        node.readyIndex = -1;
    }
    node.scheduler = nullptr;
}

void TaskScheduler::Step() {
    for (size_t i = 0; i < _pendingStops.size(); ++i) {
        PromiseBase* root = _pendingStops[i];
        if (!Busy(*root)) {
            // The next entry moves into this position, so i steps back; at 0 the unsigned index
            // wraps and ++i returns it to 0.
            _pendingStops.erase(_pendingStops.begin() + static_cast<ptrdiff_t>(i--));
            root->stopRequested = false;
            Kill(*root);
        }
    }
    const int64_t frame = _clock.FrameCount();
    DrainReady();                        // completions signalled since the last step
    const size_t count = _waits.size();  // waits begun during this pass are due next frame at the earliest
    for (size_t i = 0; i < count; ++i) {
        WaitNode* node = _waits[i];
        // Waits begun by the DrainReady above already lie within count, so minFrame holds them
        // back: in frame 10 a wait with minFrame 11 is skipped, while one with 0 may end in this
        // step.
        if (!node || node->minFrame > frame) continue;
        const bool canceled = node->cancel && node->cancel->canceled.load(std::memory_order_acquire);
        if (!canceled && node->poll) {
            bool due;
            try {
                due = node->poll(*node, _clock);
            } catch (...) {
                // A throwing predicate counts as due; Finish raises its error inside the waiting
                // coroutine.
                node->error = std::current_exception();
                due = true;
            }
            if (!due) continue;
        } else if (!canceled) {
            continue;
        }
        node->canceled = canceled;
        // Removed before resuming, since the resumed coroutine may destroy the node.
        Unregister(*node);
        Resume(*node);
        DrainReady();
    }
    Compact();
}

void TaskScheduler::DrainReady() {
    for (size_t i = 0; i < _ready.size(); ++i) {
        WaitNode* node = _ready[i];
        if (!node) continue;
        Unregister(*node);
        Resume(*node);
    }
    _ready.clear();
}

void TaskScheduler::Compact() {
    if (!_waitHoles) return;
    size_t out = 0;
    for (WaitNode* node : _waits) {
        if (!node) continue;
        node->waitIndex = static_cast<int32_t>(out);
        _waits[out++] = node;
    }
    _waits.resize(out);
    _waitHoles = false;
}

void TaskScheduler::Resume(WaitNode& node) {
    // The outermost task of the chain whose owner is gone or that was stopped ends here, with all it awaits.
    PromiseBase* victim = nullptr;
    // Walks outwards from the waiting task and keeps the last match: if A awaits B, B awaits C,
    // and both A and C must end, A is the one killed.
    for (PromiseBase* at = node.promise; at; at = at->parent)
        if (at->stopRequested || !at->OwnerAlive()) victim = at;
    if (victim) {
        if (victim->stopRequested) {
            victim->stopRequested = false;
            std::erase(_pendingStops, victim);
        }
        Kill(*victim);
        return;
    }
    node.promise->running = true;
    node.handle.resume();
}

// The parent node is copied first because the promise is gone after destroy. Signalling it resumes
// the parent, whose await finds the holder empty and throws TaskCanceled.
void TaskScheduler::Kill(PromiseBase& promise) {
    WaitNode* parentNode = promise.parentNode;
    if (promise.parent) promise.parent->child = nullptr;
    if (detail::TaskHolder* holder = promise.holder) {
        holder->_promise = nullptr;
        holder->_killed = true;
        promise.holder = nullptr;
    }
    promise.self.destroy();  // its awaited tasks go with it
    if (parentNode) Signal(*parentNode);
}

// A task awaiting another has its own running flag false, so the child chain is followed to find
// code that is executing.
bool TaskScheduler::Busy(const PromiseBase& root) {
    for (const PromiseBase* at = &root; at; at = at->child)
        if (at->running) return true;
    return false;
}

void TaskScheduler::StopRoot(PromiseBase& root) {
    if (root.done) return;
    if (Busy(root)) {
        // It is executing right now (it deactivated its own object, say): end it before it runs again.
        if (!root.stopRequested) _pendingStops.push_back(&root);
        root.stopRequested = true;
        return;
    }
    Kill(root);
}

RoutineHandle TaskScheduler::AddRoutine(Component& owner, Task<> task) {
    PromiseBase* root = task._promise;
    if (!root || root->done) return {};
    if (!owner.IsActiveAndEnabled() || owner.IsDestroying()) {
        Log::Warning("A routine cannot start on an inactive {}", typeid(owner).name());
        if (!root->running) task.Stop();
        return {};
    }
    uint32_t index;
    // _freeRoutine and nextFree hold index + 1, with 0 ending the list: after index 3 is freed,
    // _freeRoutine is 4 and the next routine reuses index 3.
    if (_freeRoutine) {
        index = _freeRoutine - 1;
        _freeRoutine = _routines[index].nextFree;
    } else {
        index = static_cast<uint32_t>(_routines.size());
        _routines.push_back({});
    }
    RoutineEntry& entry = _routines[index];
    entry.root = root;
    entry.owner = owner.HandleId();
    root->routineSlot = index + 1;
    root->owner = owner.HandleId();
    root->ownerIsObject = false;
    // Drops the holder, so the frame frees itself when it ends; the table keeps a plain pointer,
    // cleared through OnRoutineEnded.
    std::move(task).Forget();
    _world.NoteRoutineStarted(owner);
    return {index + 1, entry.generation};
}

bool TaskScheduler::IsRunning(RoutineHandle routine) const {
    if (!routine || routine.slot > _routines.size()) return false;
    const RoutineEntry& entry = _routines[routine.slot - 1];
    return entry.root && entry.generation == routine.generation;
}

void TaskScheduler::EndRoutineEntry(uint32_t index) {
    RoutineEntry& entry = _routines[index];
    if (entry.root) entry.root->routineSlot = 0;
    entry.root = nullptr;
    if (Component* owner = detail::ComponentSlots().Find(entry.owner)) _world.NoteRoutineEnded(*owner);
    entry.owner = {};
    // Handles given out earlier stop matching, even once the slot is reused.
    ++entry.generation;
    entry.nextFree = _freeRoutine;
    _freeRoutine = index + 1;
}

void TaskScheduler::OnRoutineEnded(PromiseBase& promise) {
    EndRoutineEntry(promise.routineSlot - 1);
}

void TaskScheduler::StopRoutine(RoutineHandle routine) {
    if (!IsRunning(routine)) return;
    PromiseBase* root = _routines[routine.slot - 1].root;
    // Resets routineSlot first, so ~PromiseBase does not end the entry a second time when StopRoot
    // destroys the frame.
    EndRoutineEntry(routine.slot - 1);
    StopRoot(*root);
}

void TaskScheduler::StopRoutinesOf(Component& owner) {
    const SlotId id = owner.HandleId();
    for (uint32_t i = 0; i < _routines.size(); ++i) {
        RoutineEntry& entry = _routines[i];
        if (!entry.root || !(entry.owner == id)) continue;
        PromiseBase* root = entry.root;
        EndRoutineEntry(i);
        StopRoot(*root);
    }
}

void TaskScheduler::Shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    // Destroy detached roots first; destroying one may free others, so start over each time.
    for (bool again = true; again;) {
        again = false;
        for (PromiseBase* at = _live; at; at = at->nextLive) {
            // Held and awaited tasks are left to their holder or awaiting frame, and a running
            // frame must not be destroyed.
            if (!at->holder && !at->parent && !at->running) {
                at->self.destroy();
                again = true;
                break;
            }
        }
    }
    for (WaitNode* node : _waits)
        if (node) node->scheduler = nullptr, node->waitIndex = -1;
    for (WaitNode* node : _ready)
        if (node) node->scheduler = nullptr, node->readyIndex = -1;
    _waits.clear();
    _ready.clear();
    _pendingStops.clear();
    // Tasks still held by someone are freed by their holder later; they must not call back into this scheduler.
    for (PromiseBase* at = _live; at;) {
        PromiseBase* next = at->nextLive;
        // With a null scheduler, a later Release destroys the frame directly and a new wait
        // throws.
        at->scheduler = nullptr;
        at->routineSlot = 0;
        at->prevLive = at->nextLive = nullptr;
        at = next;
    }
    _live = nullptr;
    _liveCount = 0;
    _routines.clear();
    _freeRoutine = 0;
}

}  // namespace engine
