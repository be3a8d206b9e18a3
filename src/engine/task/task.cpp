/*
 * Carries a coroutine from start to destruction: the promise links itself to the current run's
 * scheduler, its waits register there, and the final suspend passes control to the awaiting task
 * or frees the frame. Promise and holder point at each other, so whichever moves or dies first
 * must update the other. Without a scheduler a task cannot wait, and its holder destroys the frame
 * itself.
 */
#include "engine/task/task.h"

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/task/cancellation.h"
#include "engine/task/task_scheduler.h"

namespace engine::detail {

WaitNode::~WaitNode() {
    if (scheduler) scheduler->Unregister(*this);
}

void WaitNode::Suspend(std::coroutine_handle<> coroutine, PromiseBase& waiter, int64_t earliestFrame) {
    handle = coroutine;
    promise = &waiter;
    minFrame = earliestFrame;
    // Marks the task as suspended, so that Busy sees it as idle and StopRoot can destroy it at
    // once.
    waiter.running = false;
    if (!waiter.scheduler) throw std::logic_error("A task waited after its run ended");
    waiter.scheduler->Register(*this);
}

void WaitNode::Finish() {
    // The promise is null when the await never suspended because its result was ready.
    if (promise) promise->running = true;
    if (error) std::rethrow_exception(std::exchange(error, nullptr));
    if (canceled) throw TaskCanceled();
}

PromiseBase::PromiseBase() {
    if (Run* run = Run::TryCurrent()) {
        scheduler = &run->Tasks();
        scheduler->Link(*this);
    }
}

PromiseBase::~PromiseBase() {
    if (holder) holder->_promise = nullptr;
    if (scheduler) {
        // Runs before Unlink, while the promise is still intact, since ending the entry writes its
        // routineSlot back to 0.
        if (routineSlot) scheduler->OnRoutineEnded(*this);
        scheduler->Unlink(*this);
    }
}

bool PromiseBase::OwnerAlive() const {
    if (!owner) return true;
    if (ownerIsObject) return ObjectSlots().Find(owner) != nullptr;
    return ComponentSlots().Find(owner) != nullptr;
}

void PromiseBase::ReportUnobserved() noexcept {
    if (!error || observed) return;
    observed = true;
    try {
        std::rethrow_exception(error);
    } catch (const TaskCanceled&) {  // NOLINT(bugprone-empty-catch): how a detached task is expected to stop
    } catch (const std::exception& failure) {
        Log::Error("Task failed: {}", failure.what());
    } catch (...) {
        Log::Error("Task failed with an unknown error");
    }
}

// An awaiting task is only signalled here, not resumed: it continues from DrainReady, off this
// coroutine's stack. With neither a parent nor a holder the frame destroys itself, so nothing may
// touch this object after that.
void PromiseBase::OnFinal() noexcept {
    done = true;
    running = false;
    if (parentNode) {
        if (scheduler) scheduler->Signal(*parentNode);
        return;
    }
    if (holder) return;  // its Task reads the result and frees the frame
    ReportUnobserved();
    self.destroy();
}

bool TaskHolder::IsCanceled() const {
    if (_killed) return true;
    if (!_promise || !_promise->done || !_promise->error) return false;
    // An exception_ptr reveals its type only by being rethrown, so the error is thrown and caught
    // here.
    try {
        std::rethrow_exception(_promise->error);
    } catch (const TaskCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

TaskHolder::TaskHolder(TaskHolder&& other) noexcept
    : _promise(std::exchange(other._promise, nullptr)), _killed(other._killed) {
    if (_promise) _promise->holder = this;
}

TaskHolder& TaskHolder::operator=(TaskHolder&& other) noexcept {
    if (this == &other) return *this;
    Release();
    _promise = std::exchange(other._promise, nullptr);
    _killed = other._killed;
    if (_promise) _promise->holder = this;
    return *this;
}

void TaskHolder::Release() noexcept {
    PromiseBase* promise = std::exchange(_promise, nullptr);
    if (!promise) return;
    promise->holder = nullptr;
    if (promise->done) {
        promise->ReportUnobserved();
        promise->self.destroy();
    } else if (promise->parent || !promise->scheduler) {
        // Either the awaiting frame is being destroyed (it ends with it) or the run is gone (nobody can resume it).
        promise->self.destroy();
    }
    // Otherwise it is detached and frees itself when it ends.
}

void TaskHolder::Detach() noexcept {
    PromiseBase* promise = _promise;
    if (!promise) return;
    // Release frees a finished frame, or one that no scheduler can resume; merely detaching it
    // would leave nobody to free it.
    if (promise->done || !promise->scheduler) {
        Release();
        return;
    }
    _promise = nullptr;
    promise->holder = nullptr;
}

void TaskHolder::SetOwner(SlotId id, bool isObject) {
    if (!_promise) return;
    _promise->owner = id;
    _promise->ownerIsObject = isObject;
}

void TaskHolder::ThrowIfNotDone() const {
    if (!IsDone()) throw std::logic_error("The task has not finished");
}

void TaskHolder::Stop() {
    if (!_promise || _promise->done) return;
    // Destroying a coroutine frame while it executes is undefined behaviour, hence the refusal.
    if (_promise->running) throw std::logic_error("A task cannot stop itself");
    if (_promise->scheduler) {
        // Kill clears _promise and sets _killed through the holder; the branch without a scheduler
        // does the same by hand.
        _promise->scheduler->Kill(*_promise);
    } else {
        PromiseBase* promise = std::exchange(_promise, nullptr);
        promise->holder = nullptr;
        promise->self.destroy();
        _killed = true;
    }
}

}  // namespace engine::detail
