/*
 * Settles an operation once, as succeeded or failed, then hands its waiting callbacks to the
 * guard; one added later goes there at once.
 */
#include "engine/assets/async_operation.h"

#include "engine/core/hook_guard.h"

namespace engine {

void AsyncOperation::OnDone(std::function<void()> callback) {
    if (IsDone()) {
        detail::Guarded("Completion callback", callback);
    } else {
        _callbacks.push_back(std::move(callback));
    }
}

void AsyncOperation::Succeed() {
    if (IsDone()) return;
    _status = Status::Succeeded;
    _progress = 1.0f;
    Finish();
}

void AsyncOperation::Fail(std::string error) {
    if (IsDone()) return;
    _status = Status::Failed;
    _error = std::move(error);
    Finish();
}

void AsyncOperation::Finish() {
    // The list is local, so the loop touches no member even if a callback drops the last handle to
    // this operation.
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (auto& callback : callbacks)
        detail::Guarded("Completion callback", callback);
}

}  // namespace engine
