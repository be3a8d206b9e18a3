#pragma once

#include <cstdint>

namespace bench {

/// Heap allocations made through operator new in this process so far. The bench binary replaces the global
/// operator new and delete to count them; nothing else links that replacement.
std::uint64_t AllocationCount();

}  // namespace bench
