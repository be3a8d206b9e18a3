#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/registry/registry.h"
#include "foundation/util/enum_table.h"
#include "stage/items/support_items.h"

namespace game {

/// Pickups that go together. With Once, taking any member removes them all. With Save, the group is remembered
/// in the profile under `_groupItem`: taking the member named so marks it (in memory; whoever saves the profile
/// next keeps it), and a group already marked is removed at its first frame.
class SupportItemsGroup : public engine::Component {
public:
    enum class Attribute : int32_t { Once = 1, Save = 2 };

    static void Describe(engine::Class<SupportItemsGroup>& type);

    /// Removes every member that still exists; the argument is not used.
    void CleanGroup(SupportItems& item);
    /// Sets the profile item `_groupItem` to 1 when the item's name equals it.
    void SaveCollect(SupportItems& item);

    const std::vector<engine::Handle<SupportItems>>& Items() const { return _items; }

protected:
    void OnStart() override;

private:
    bool Has(Attribute flag) const { return (static_cast<int32_t>(_attr) & static_cast<int32_t>(flag)) != 0; }
    void RemoveAll();
    void OnEachTouch(void (SupportItemsGroup::*action)(SupportItems&));

    std::string _groupItem;
    Attribute _attr = Attribute::Once;
    std::vector<engine::Handle<SupportItems>> _items;
    std::vector<engine::Subscription> _touches;
};

template <>
struct EnumTable<SupportItemsGroup::Attribute> {
    static constexpr EnumEntry<SupportItemsGroup::Attribute> kEntries[] = {
        {"Once", SupportItemsGroup::Attribute::Once},
        {"Save", SupportItemsGroup::Attribute::Save},
    };
};

}  // namespace game
