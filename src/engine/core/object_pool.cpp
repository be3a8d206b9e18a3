#include "engine/core/object_pool.h"

#include <algorithm>
#include <cassert>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NL_POOL_POISONS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define NL_POOL_POISONS 1
#endif
#ifdef NL_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {

// Under AddressSanitizer a freed slot is marked unreadable, so a use after free is still caught as it would be
// with the heap's own allocations.
void Poison(void* memory, size_t size) {
#ifdef NL_POOL_POISONS
    __asan_poison_memory_region(memory, size);
#else
    (void)memory, (void)size;
#endif
}

void Unpoison(void* memory, size_t size) {
#ifdef NL_POOL_POISONS
    __asan_unpoison_memory_region(memory, size);
#else
    (void)memory, (void)size;
#endif
}

// Only advice: without huge pages the block works the same, with more translations.
void AskForHugePages(void* memory, size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(memory, size, MADV_HUGEPAGE);
#else
    (void)memory, (void)size;
#endif
}

}  // namespace

ObjectPool::ObjectPool(size_t size) : _slotSize((size + kLine - 1) / kLine * kLine) {}

ObjectPool::~ObjectPool() {
    assert(_live == 0 && "every slot is freed before its pool");
    for (const Block& block : _blocks) {
        Unpoison(block.memory, _slotSize * block.slots);
        ::operator delete(block.memory, std::align_val_t{block.alignment});
    }
}

void ObjectPool::AddBlock() {
    const bool first = _blocks.empty();
    const size_t slots = first ? kFirstBlockSlots : std::max<size_t>(1, kLargeBlockBytes / _slotSize);
    const size_t alignment = first ? kLine : kLargeBlockBytes;
    _blocks.reserve(_blocks.size() + 1);
    // Room to list every slot as free, so that Free never allocates (it runs inside delete).
    _free.reserve(_slotCount + slots);
    auto* memory = static_cast<std::byte*>(::operator new(_slotSize * slots, std::align_val_t{alignment}));
    if (!first) AskForHugePages(memory, _slotSize * slots);
    Poison(memory, _slotSize * slots);
    _blocks.push_back({memory, slots, alignment});
    _slotCount += slots;
    _usedInLastBlock = 0;
}

void* ObjectPool::Allocate() {
    void* slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        if (_blocks.empty() || _usedInLastBlock == _blocks.back().slots) AddBlock();
        slot = _blocks.back().memory + _slotSize * _usedInLastBlock++;
    }
    Unpoison(slot, _slotSize);
    ++_live;
    return slot;
}

void ObjectPool::Free(void* slot) noexcept {
    if (!slot) return;
    _free.push_back(slot);  // within the capacity reserved when its block was made
    Poison(slot, _slotSize);
    --_live;
}

}  // namespace engine
