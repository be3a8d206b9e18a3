#pragma once

#include <cstdint>

namespace engine::detail {

class AudioCore;
struct SourceSlot;

/// A source's place in the audio core's table; stale once the source is freed.
struct SourceId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
};

}  // namespace engine::detail
