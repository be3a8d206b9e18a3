#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {

class Clock;
class TaskScheduler;
class Component;
class Object;
struct CancelState;

/// What a cancelled wait, a cancelled completion source and a task whose owner went away end with. Catchable like
/// any error; a fire-and-forget task that ends with it is not reported as a failure.
class TaskCanceled : public std::runtime_error {
public:
    TaskCanceled() : std::runtime_error("Task canceled") {}
    explicit TaskCanceled(const char* why) : std::runtime_error(why) {}
};

template <class T = void>
class Task;

namespace detail {

class PromiseBase;
class TaskHolder;

/// One suspended wait, living in the waiting coroutine's frame. The scheduler polls it once a frame (or is signalled)
/// and resumes the coroutine; the node unregisters itself when the frame is destroyed first, so the scheduler never
/// touches a dead frame.
struct WaitNode {
    using Poll = bool (*)(WaitNode& node, const Clock& clock);

    WaitNode() = default;
    WaitNode(const WaitNode& other) : poll(other.poll), cancel(other.cancel) {}  // copies are never registered
    WaitNode& operator=(const WaitNode&) = delete;
    ~WaitNode();

    /// Registers the suspending coroutine with the scheduler's polled list.
    void Suspend(std::coroutine_handle<> coroutine, PromiseBase& waiter, int64_t minFrame);
    /// Raises the error of the wait (a cancellation or a failing predicate) in the resumed coroutine.
    void Finish();

    std::coroutine_handle<> handle;
    PromiseBase* promise = nullptr;
    Poll poll = nullptr;  // null: resumed only when signalled
    const CancelState* cancel = nullptr;
    TaskScheduler* scheduler = nullptr;  // set while registered
    int64_t minFrame = 0;                // never resumed before this frame
    int32_t waitIndex = -1;
    int32_t readyIndex = -1;
    bool canceled = false;
    std::exception_ptr error;
};

/// What every task's promise shares: the links of its await chain, its owner and its place in the scheduler.
class PromiseBase {
public:
    PromiseBase();
    ~PromiseBase();
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> coroutine) noexcept {
            coroutine.promise().OnFinal();  // may destroy the frame: touch nothing afterwards
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    void OnFinal() noexcept;
    bool OwnerAlive() const;
    /// Logs a failure nobody awaited (cancellations excepted) and marks it seen.
    void ReportUnobserved() noexcept;

    std::coroutine_handle<> self;
    TaskScheduler* scheduler = nullptr;  // null once the run has shut its scheduler down
    PromiseBase* parent = nullptr;       // the task awaiting this one
    WaitNode* parentNode = nullptr;      // that task's awaiter, signalled when this one ends
    PromiseBase* child = nullptr;        // the task this one awaits
    TaskHolder* holder = nullptr;        // the Task that owns the frame; null when detached
    std::exception_ptr error;
    SlotId owner;
    bool ownerIsObject = false;
    bool done = false;
    bool running = true;  // executing its body (eager start or resumed); false while suspended
    bool stopRequested = false;
    bool observed = false;
    uint32_t routineSlot = 0;  // 1 + index in the routine table; 0 when not a routine
    PromiseBase* prevLive = nullptr;
    PromiseBase* nextLive = nullptr;
};

template <class T>
class Promise : public PromiseBase {
public:
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& value) {
        result.emplace(std::forward<U>(value));
    }
    std::optional<T> result;
};

template <>
class Promise<void> : public PromiseBase {
public:
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

/// The part of Task that does not depend on the result type: ownership of the frame.
class TaskHolder {
public:
    TaskHolder(const TaskHolder&) = delete;
    TaskHolder& operator=(const TaskHolder&) = delete;

    /// Finished: returned, failed, stopped or ended with its owner.
    bool IsDone() const { return !_promise || _promise->done; }
    /// Ended early: stopped, or its owner went away, or it failed with TaskCanceled.
    bool IsCanceled() const;
    bool IsFailed() const { return _promise && _promise->done && _promise->error; }
    /// Ends the task now without running more of it (destructors of its frame run). A task awaiting it gets
    /// TaskCanceled. Calling it from inside the task itself is refused (logic_error).
    void Stop();

protected:
    TaskHolder() = default;
    explicit TaskHolder(PromiseBase* promise) : _promise(promise) { _promise->holder = this; }
    TaskHolder(TaskHolder&& other) noexcept;
    TaskHolder& operator=(TaskHolder&& other) noexcept;
    ~TaskHolder() { Release(); }

    /// Dropping a task that still runs detaches it: it goes on and frees itself when it ends, logging a failure.
    void Release() noexcept;
    void Detach() noexcept;
    void SetOwner(SlotId id, bool isObject);
    void ThrowIfNotDone() const;

    friend class engine::TaskScheduler;
    friend class PromiseBase;
    template <class>
    friend class engine::Task;
    template <class>
    friend struct TaskAwaiter;

    PromiseBase* _promise = nullptr;
    bool _killed = false;  // the frame was ended early by Stop or by its owner
};

template <class T>
struct TaskAwaiter : WaitNode {
    explicit TaskAwaiter(TaskHolder& task) : task(&task) {}
    bool await_ready() const noexcept { return task->IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> coroutine) noexcept {
        PromiseBase& me = coroutine.promise();
        PromiseBase* awaited = task->_promise;
        awaited->parent = &me;
        awaited->parentNode = this;
        me.child = awaited;
        me.running = false;
        handle = coroutine;
        promise = &me;
    }
    T await_resume() {
        if (promise) promise->child = nullptr;
        if (!task->_promise) throw TaskCanceled("Awaited task was stopped");
        PromiseBase* awaited = task->_promise;
        awaited->parent = nullptr;
        awaited->parentNode = nullptr;
        awaited->observed = true;
        if (awaited->error) std::rethrow_exception(awaited->error);
        if constexpr (!std::is_void_v<T>) {
            std::optional<T>& result = static_cast<Promise<T>*>(awaited)->result;
            if (!result) throw TaskCanceled("Awaited task ended without a result");  // co_return always sets it
            return std::move(*result);
        }
    }
    TaskHolder* task;
};

}  // namespace detail

/// A coroutine of the frame loop. It runs at once up to its first wait and resumes in the frame's task step, on the
/// main thread only. Awaiting it from another task hands over its result or its error; awaiting one that already
/// finished continues at once. Dropping a running task detaches it (same as Forget): it goes on, frees itself when
/// it ends, and a failure is logged; a finished one whose failure nobody read logs it when dropped.
/// Coroutines take their parameters by value: the frame outlives the caller's arguments.
template <class T>
class [[nodiscard]] Task : public detail::TaskHolder {
public:
    using promise_type = detail::Promise<T>;

    Task() = default;
    explicit Task(promise_type& promise) : TaskHolder(&promise) {}
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;

    /// Lets the task go on by itself; a failure is logged.
    void Forget() && { Detach(); }

    /// Ends the task at its next wait once `owner` is destroyed, without running further code of it.
    Task& OwnedBy(Handle<Component> owner) & {
        SetOwner(owner.Id(), false);
        return *this;
    }
    Task&& OwnedBy(Handle<Component> owner) && {
        SetOwner(owner.Id(), false);
        return std::move(*this);
    }
    Task& OwnedBy(Handle<Object> owner) & {
        SetOwner(owner.Id(), true);
        return *this;
    }
    Task&& OwnedBy(Handle<Object> owner) && {
        SetOwner(owner.Id(), true);
        return std::move(*this);
    }

    /// The result of a finished task; rethrows its error. Throws logic_error while it runs.
    decltype(auto) Result() const {
        ThrowIfNotDone();
        if (!_promise) throw TaskCanceled("Task was stopped");
        _promise->observed = true;
        if (_promise->error) std::rethrow_exception(_promise->error);
        if constexpr (!std::is_void_v<T>) {
            const std::optional<T>& result = static_cast<promise_type*>(_promise)->result;
            if (!result) throw TaskCanceled("Task ended without a result");  // co_return always sets it
            return static_cast<const T&>(*result);
        }
    }

    detail::TaskAwaiter<T> operator co_await() & noexcept { return detail::TaskAwaiter<T>(*this); }
    detail::TaskAwaiter<T> operator co_await() && noexcept { return detail::TaskAwaiter<T>(*this); }
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    self = std::coroutine_handle<Promise<T>>::from_promise(*this);
    return Task<T>(*this);
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    self = std::coroutine_handle<Promise<void>>::from_promise(*this);
    return Task<void>(*this);
}
}  // namespace detail

}  // namespace engine
