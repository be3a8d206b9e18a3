#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/core/post_queue.h"
#include "engine/task/waits.h"

namespace engine {

namespace detail {
struct NoValue {};
PostQueue* CurrentPosts();
}  // namespace detail

/// A task completed by hand: a callback-driven operation hands out a task and completes it later with a result, an
/// error or a cancellation. The first completion wins; later ones are ignored (the Try forms tell).
///
/// Main thread, except the Post forms: a worker thread completes it through the run's post queue, so the result
/// lands at the start of a following frame and the awaiting task resumes in that frame's task step. The run must
/// outlive the worker (join workers before the run ends). An awaiting task resumes in the task step of the frame in
/// which the source was completed, or the next one; awaiting a completed source continues at once.
template <class T = void>
class CompletionSource {
    using Value = std::conditional_t<std::is_void_v<T>, detail::NoValue, T>;
    struct State {
        std::optional<Value> value;
        std::exception_ptr error;
        bool done = false;
        PostQueue* posts = nullptr;
    };

    struct Awaiter : detail::WaitAwaiter<Awaiter> {
        Awaiter(std::shared_ptr<State> sourceState, CancellationToken token)
            : detail::WaitAwaiter<Awaiter>(std::move(token)), state(std::move(sourceState)) {}
        bool await_ready() const noexcept { return state->done; }
        void Begin(TaskScheduler&) {}
        template <class P>
        void await_suspend(std::coroutine_handle<P> coroutine) {
            detail::PromiseBase& waiter = coroutine.promise();
            this->Suspend(coroutine, waiter, 0);  // resumes in the step of the completion, no extra frame
        }
        static bool PollThunk(detail::WaitNode& node, const Clock&) { return static_cast<Awaiter&>(node).state->done; }
        T await_resume() {
            this->Finish();
            if (state->error) std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>) {
                std::optional<Value>& value = state->value;
                if (!value) throw TaskCanceled("Completed without a value");  // every completion sets one
                return *value;
            }
        }
        std::shared_ptr<State> state;
    };

public:
    CompletionSource() : _state(std::make_shared<State>()) { _state->posts = detail::CurrentPosts(); }

    bool IsDone() const { return _state->done; }

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        if (_state->done) return false;
        _state->value.emplace(std::move(value));
        _state->done = true;
        return true;
    }
    template <class U = T>
        requires(std::is_void_v<U>)
    bool TrySetResult() {
        if (_state->done) return false;
        _state->value.emplace();
        _state->done = true;
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (_state->done) return false;
        _state->error = std::move(error);
        _state->done = true;
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(TaskCanceled())); }

    template <class... Args>
    void SetResult(Args&&... args) {
        TrySetResult(std::forward<Args>(args)...);
    }
    void SetException(std::exception_ptr error) { TrySetException(std::move(error)); }
    void SetCanceled() { TrySetCanceled(); }

    /// From any thread: completes on the main thread at the start of a following frame.
    template <class... Args>
    void PostResult(Args... args) {
        _state->posts->Post([source = *this, args...]() mutable { source.TrySetResult(std::move(args)...); });
    }
    void PostException(std::exception_ptr error) {
        _state->posts->Post([source = *this, error]() mutable { source.TrySetException(error); });
    }
    void PostCanceled() {
        _state->posts->Post([source = *this]() mutable { source.TrySetCanceled(); });
    }

    /// Waits for the completion; the token ends only this wait, not the source.
    Awaiter Wait(CancellationToken token = {}) const { return Awaiter(_state, std::move(token)); }
    Awaiter operator co_await() const { return Wait(); }

    /// The completion as a task of its own.
    Task<T> GetTask() const { return AwaitState(*this); }

private:
    static Task<T> AwaitState(CompletionSource source) { co_return co_await source; }

    std::shared_ptr<State> _state;
};

}  // namespace engine
