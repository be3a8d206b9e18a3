#pragma once

#include <atomic>
#include <memory>

#include "engine/task/task.h"

namespace engine {

struct CancelState {
    std::atomic<bool> canceled{false};
};

/// Read side of a cancellation. An empty token is never cancelled. Cheap to copy.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<CancelState> state) : _state(std::move(state)) {}

    bool IsCancellationRequested() const { return _state && _state->canceled.load(std::memory_order_acquire); }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw TaskCanceled();
    }
    const CancelState* State() const { return _state.get(); }

private:
    std::shared_ptr<CancelState> _state;
};

/// Cancels the waits given its token: they end at the next task step with TaskCanceled. Cancel may be called from
/// any thread; the waits still end on the main thread.
class CancellationSource {
public:
    CancellationSource() : _state(std::make_shared<CancelState>()) {}
    void Cancel() { _state->canceled.store(true, std::memory_order_release); }
    bool IsCancellationRequested() const { return _state->canceled.load(std::memory_order_acquire); }
    CancellationToken Token() const { return CancellationToken(_state); }

private:
    std::shared_ptr<CancelState> _state;
};

}  // namespace engine
