#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/registry/registry.h"
#include "foundation/util/enum_table.h"

namespace game {

/// Registers an enumeration with the class registry under `name`, with the names and values of its EnumTable, so
/// that files can write its values by name. `flags`: the values combine as bits.
template <HasEnumTable E>
void RegisterEnumTable(engine::Registry& registry, std::string name, bool flags = false) {
    std::vector<std::pair<std::string, E>> entries;
    entries.reserve(EnumEntries<E>().size());
    for (const auto& entry : EnumEntries<E>())
        entries.emplace_back(std::string(entry.name), entry.value);
    registry.RegisterEnum<E>(std::move(name), std::move(entries), flags);
}

}  // namespace game
