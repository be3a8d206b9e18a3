#pragma once

#include <cstddef>
#include <vector>

namespace engine {

/// Memory for one kind of fixed-size value, handed out from blocks of many slots: values made one after another lie
/// one after another, each on a cache line of its own, so a loop over thousands of them (moving objects, drawing
/// them) streams through memory instead of hopping round the heap between unrelated allocations. A freed slot is
/// the next one handed out. Main thread only; every slot must be freed before the pool goes.
class ObjectPool {
public:
    /// Slots of at least `size` bytes, starting on a cache line.
    explicit ObjectPool(size_t size);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    void* Allocate();
    void Free(void* slot) noexcept;
    size_t LiveCount() const { return _live; }

private:
    static constexpr size_t kLine = 64;
    static constexpr size_t kSlotsPerBlock = 128;

    size_t _slotSize;
    std::vector<std::byte*> _blocks;
    std::vector<void*> _free;  // most recently freed last (kept outside the slots, so freed slots can be poisoned)
    size_t _usedInLastBlock = kSlotsPerBlock;
    size_t _live = 0;
};

}  // namespace engine
