#pragma once

#include <cstddef>
#include <vector>

namespace engine {

/// Memory for one kind of fixed-size value, handed out from blocks of many slots: values made one after another lie
/// one after another, each starting on a cache line, so a loop over thousands of them (moving objects, drawing
/// them) streams through memory instead of hopping round the heap between unrelated allocations. The first block is
/// small; later ones are a huge page each where the system offers them, so that thousands of values need only a
/// few address translations. A freed slot is the next one handed out. Main thread only; every slot must be freed
/// before the pool goes.
class ObjectPool {
public:
    /// Slots of at least `size` bytes.
    explicit ObjectPool(size_t size);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    void* Allocate();
    void Free(void* slot) noexcept;
    size_t LiveCount() const { return _live; }

private:
    static constexpr size_t kLine = 64;
    static constexpr size_t kFirstBlockSlots = 128;
    static constexpr size_t kLargeBlockBytes = size_t{2} << 20;  // one huge page

    struct Block {
        std::byte* memory;
        size_t slots;
        size_t alignment;
    };
    void AddBlock();

    size_t _slotSize;
    std::vector<Block> _blocks;
    std::vector<void*> _free;  // most recently freed last (kept outside the slots, so freed slots can be poisoned)
    size_t _usedInLastBlock = 0;
    size_t _slotCount = 0;  // in all blocks
    size_t _live = 0;
};

}  // namespace engine
