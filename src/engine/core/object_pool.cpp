#include "engine/core/object_pool.h"

#include <cassert>
#include <new>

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

}  // namespace

ObjectPool::ObjectPool(size_t size) : _slotSize((size + kLine - 1) / kLine * kLine) {}

ObjectPool::~ObjectPool() {
    assert(_live == 0 && "every slot is freed before its pool");
    for (std::byte* block : _blocks) {
        Unpoison(block, _slotSize * kSlotsPerBlock);
        ::operator delete(block, std::align_val_t{kLine});
    }
}

void* ObjectPool::Allocate() {
    void* slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        if (_usedInLastBlock == kSlotsPerBlock) {
            _blocks.reserve(_blocks.size() + 1);
            // Room to list every slot as free, so that Free never allocates (it runs inside delete).
            _free.reserve((_blocks.size() + 1) * kSlotsPerBlock);
            _blocks.push_back(
                static_cast<std::byte*>(::operator new(_slotSize * kSlotsPerBlock, std::align_val_t{kLine})));
            Poison(_blocks.back(), _slotSize * kSlotsPerBlock);
            _usedInLastBlock = 0;
        }
        slot = _blocks.back() + _slotSize * _usedInLastBlock++;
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
