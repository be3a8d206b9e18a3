#pragma once

#include <cstddef>
#include <functional>

namespace engine {

/// Calls `work(i)` for every i below `count` and returns once all are done: on the calling thread and, when there is
/// enough of it, on up to `most - 1` threads of its own (never more than the machine has cores). For a short burst of
/// independent pieces of work, such as rasterising pictures; `work` must be safe to call from several threads at once.
void ForEachAtOnce(size_t count, size_t most, const std::function<void(size_t)>& work);

}  // namespace engine
