/*
 * Jobs cross threads through two vectors: posting appends to one under the mutex, and a drain
 * swaps it with the other and runs that one unlocked.
 */
#include "engine/core/post_queue.h"

#include <exception>

#include "engine/core/log.h"

namespace engine {

void PostQueue::Post(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(work));
}

void PostQueue::RunPending() {
    {
        std::lock_guard lock(_mutex);
        if (_queue.empty()) return;
        // With the lock released after the swap, a job can call Post itself without deadlocking.
        _running.swap(_queue);
    }
    for (auto& work : _running) {
        try {
            work();
        } catch (const std::exception& error) {
            Log::Error("Posted work failed: {}", error.what());
        } catch (...) {
            Log::Error("Posted work failed with an unknown error");
        }
    }
    _running.clear();
}

void PostQueue::Clear() {
    std::lock_guard lock(_mutex);
    _queue.clear();
}

bool PostQueue::Empty() const {
    std::lock_guard lock(_mutex);
    return _queue.empty();
}

}  // namespace engine
