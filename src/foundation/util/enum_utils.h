#pragma once

#include <cstdint>
#include <vector>

#include "foundation/util/enum_table.h"

namespace game {

class EnumUtils {
public:
    /// The defined flags contained in `value`, in the table's (ascending) order; composite values that are fully
    /// contained are included too, 0 never.
    template <HasEnumTable T>
    static std::vector<T> SplitFlags(T value) {
        const auto v = static_cast<uint64_t>(value);
        std::vector<T> flags;
        for (const auto& entry : EnumEntries<T>()) {
            const auto f = static_cast<uint64_t>(entry.value);
            if (f != 0 && (v & f) == f) flags.push_back(entry.value);
        }
        return flags;
    }
};

}  // namespace game
