#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Work handed to the frame loop from any thread. Runs first in, first out at the start of a frame, never inline;
/// work posted while the queue runs waits for the next frame.
class PostQueue {
public:
    void Post(std::function<void()> work);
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
