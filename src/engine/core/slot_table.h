#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// An id that names a slot and the generation of its occupant. Generation 0 is never used, so a default id is empty.
struct SlotId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool operator==(const SlotId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

/// Maps ids to live targets. A freed slot's generation moves on, so old ids find nothing. Main thread only.
template <class T>
class SlotTable {
public:
    SlotId Insert(T* target) {
        uint32_t index;
        if (_freeHead != kNone) {
            index = _freeHead;
            _freeHead = _slots[index].nextFree;
        } else {
            index = static_cast<uint32_t>(_slots.size());
            _slots.push_back({nullptr, 0, kNone});
        }
        Slot& slot = _slots[index];
        slot.target = target;
        slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
        return {index, slot.generation};
    }

    void Erase(SlotId id) {
        if (!Find(id)) return;
        Slot& slot = _slots[id.index];
        slot.target = nullptr;
        slot.nextFree = _freeHead;
        _freeHead = id.index;
    }

    T* Find(SlotId id) const {
        if (id.index >= _slots.size()) return nullptr;
        const Slot& slot = _slots[id.index];
        return slot.generation == id.generation ? slot.target : nullptr;
    }

    size_t LiveCount() const {
        size_t count = 0;
        for (const Slot& slot : _slots)
            count += slot.target ? 1 : 0;
        return count;
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Slot {
        T* target;
        uint32_t generation;
        uint32_t nextFree;
    };
    std::vector<Slot> _slots;
    uint32_t _freeHead = kNone;
};

}  // namespace engine
