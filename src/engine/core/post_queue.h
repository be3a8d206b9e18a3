#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

/// Work handed to the frame loop from any thread. Runs first in, first out at the start of a frame, never inline;
/// work posted while the queue runs waits for the next frame.
class PostQueue {
public:
    void Post(std::function<void()> work);
    /// Work that belongs to an object or component: skipped when its owner is gone by the time it would run. The
    /// handle is only read on the frame loop, so this may be called from any thread.
    template <class T, class Work>
    void Post(Handle<T> owner, Work work) {
        Post([owner, work = std::move(work)]() mutable {
            if (owner) work();
        });
    }
    /// Runs what was queued before this call. An exception is logged and the rest still runs.
    void RunPending();
    /// Drops what is queued (at shutdown) without running it.
    void Clear();
    bool Empty() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
    std::vector<std::function<void()>> _running;  // kept to reuse its capacity
};

}  // namespace engine
