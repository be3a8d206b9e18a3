/*
 * Replaces the global operator new and delete so that heap requests can be counted. The replaced
 * forms of new go through Allocate or AllocateAligned, which call Count before asking the C
 * library for memory, so a request that then fails is counted too. Count raises a process-wide
 * total and a per-thread one, then calls the hook if one is set.
 */
#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bench::AllocationHook> g_hook{nullptr};
thread_local std::uint64_t t_allocations = 0;
thread_local bool t_inHook = false;

void Count(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    // Loaded once into a local, so another thread clearing the hook between the test and the call
    // cannot make this call a null pointer.
    const bench::AllocationHook hook = g_hook.load(std::memory_order_acquire);
    if (!hook || t_inHook) return;
    t_inHook = true;
    hook(size);
    t_inHook = false;
}

void* Allocate(std::size_t size) {
    Count(size);
    // malloc(0) may return null, which would look like exhaustion here, so an empty request asks
    // for one byte.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Count(size);
    // The rounding below takes 100 bytes at alignment 64 to (100 + 63) / 64 * 64 = 128.
    const auto alignment = static_cast<std::size_t>(align);
    // aligned_alloc wants the size to be a multiple of the alignment.
    if (void* memory = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace bench {
std::uint64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
std::uint64_t ThreadAllocationCount() {
    return t_allocations;
}
void SetAllocationHook(AllocationHook hook) {
    g_hook.store(hook, std::memory_order_release);
}
}  // namespace bench

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Allocate reports failure by throwing, which must not leave a noexcept function, so it
    // becomes the null that nothrow callers test for.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
// free accepts memory from both malloc and aligned_alloc, so the delete forms can ignore size and
// alignment.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
