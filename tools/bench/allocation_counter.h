#pragma once

#include <cstddef>
#include <cstdint>

namespace bench {

/// Heap allocations made through operator new in this process so far. The bench binary replaces the global
/// operator new and delete to count them; nothing else links that replacement.
std::uint64_t AllocationCount();

/// Heap allocations made through operator new by the calling thread so far.
std::uint64_t ThreadAllocationCount();

/// Called on every allocation made through operator new while set (null: none), on the allocating thread, after
/// the allocation is counted and before the memory is handed out. It must not allocate itself: an allocation made
/// while it runs is counted but not passed to it again.
using AllocationHook = void (*)(std::size_t size);
void SetAllocationHook(AllocationHook hook);

}  // namespace bench
