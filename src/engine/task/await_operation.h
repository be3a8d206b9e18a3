#pragma once

#include <memory>

#include "engine/assets/async_operation.h"
#include "engine/task/completion_source.h"
#include "engine/task/task.h"

namespace engine {

/// Waits for a scene or asset operation; true when it succeeded. An operation already done answers at once;
/// otherwise the task resumes in the frame step where the operation finishes, after its other callbacks.
template <class Operation>
Task<bool> Await(std::shared_ptr<Operation> operation) {
    if (!operation->IsDone()) {
        CompletionSource<> finished;
        operation->OnDone([finished]() mutable { finished.TrySetResult(); });
        co_await finished;
    }
    co_return operation->Succeeded();
}

}  // namespace engine
