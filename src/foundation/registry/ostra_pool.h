#pragma once

#include <memory>
#include <vector>

#include "engine/core/run.h"

namespace game {

/// A free list of plain objects of one class for things made and dropped at a high rate (trail segments, grid
/// blocks). `T` derives from OstraPool<T>. Pop hands an object to the caller; Push gives it back, unless 1000 are
/// already held. Push neither resets the object nor checks it is not held already: callers reset fields and push
/// each object once. The pool belongs to the run.
template <class T>
class OstraPool {
public:
    static constexpr size_t MaxSize = 1000;

    static std::unique_ptr<T> Pop() {
        auto& pool = Pool();
        if (pool.empty()) pool.push_back(std::make_unique<T>());
        std::unique_ptr<T> top = std::move(pool.back());
        pool.pop_back();
        return top;
    }
    static void Push(std::unique_ptr<T> t) {
        auto& pool = Pool();
        if (t && pool.size() < MaxSize) pool.push_back(std::move(t));
    }
    static size_t Count() { return Pool().size(); }

private:
    friend T;
    OstraPool() = default;

    struct State {
        std::vector<std::unique_ptr<T>> pool;  // last in, first out
    };
    static std::vector<std::unique_ptr<T>>& Pool() { return engine::PerRun<State>().pool; }
};

}  // namespace game
