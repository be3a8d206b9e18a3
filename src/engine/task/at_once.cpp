#include "engine/task/at_once.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace engine {

void ForEachAtOnce(size_t count, size_t most, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next{0};
    auto take = [&] {
        for (size_t i = next++; i < count; i = next++)
            work(i);
    };
    // A thread is worth starting for two pieces or more: one piece the caller does sooner on its own.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t helpers = std::min({count / 2, std::max<size_t>(most, 1) - 1, cores - 1});
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i)
        threads.emplace_back(take);
    take();
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace engine
