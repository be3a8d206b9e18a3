/*
 * Gathers the pickups under its object at start and subscribes to their touch events as the
 * attribute bits ask. A touch then destroys the group's members, marks the profile, or both.
 */
#include "stage/items/support_items_group.h"

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "gameplay/profile/user.h"
#include "stage/items/support_items.h"

namespace game {

void SupportItemsGroup::Describe(engine::Class<SupportItemsGroup>& type) {
    type.Field("_groupItem", &SupportItemsGroup::_groupItem).Field("_attr", &SupportItemsGroup::_attr);
}

void SupportItemsGroup::OnStart() {
    _items.clear();
    for (SupportItems* item : GetObject().GetComponentsInChildren<SupportItems>(true))
        _items.emplace_back(item);
    // The bits are tested separately: an `_attr` of 3 passes both tests and gives each pickup two
    // subscriptions, one per action.
    if (Has(Attribute::Once)) OnEachTouch(&SupportItemsGroup::CleanGroup);
    if (Has(Attribute::Save)) {
        if (User::OwnItem(_groupItem)) {
            RemoveAll();
        } else {
            OnEachTouch(&SupportItemsGroup::SaveCollect);
        }
    }
}

void SupportItemsGroup::OnEachTouch(void (SupportItemsGroup::*action)(SupportItems&)) {
    // The callbacks capture `this`, so their subscriptions are kept in `_touches`, a member of the
    // group.
    for (const auto& handle : _items)
        if (SupportItems* item = handle.Get())
            _touches.push_back(
                item->OnTrigger.Subscribe([this, action](SupportItems& touched) { (this->*action)(touched); }));
}

void SupportItemsGroup::CleanGroup(SupportItems& /*item*/) {
    RemoveAll();
}

void SupportItemsGroup::RemoveAll() {
    engine::World& world = engine::Run::Current().GetWorld();
    // Members already gone give a null handle and are skipped.
    for (const auto& handle : _items)
        if (SupportItems* member = handle.Get()) world.Destroy(member->GetObject());
}

void SupportItemsGroup::SaveCollect(SupportItems& item) {
    if (item.ItemName() == _groupItem) User::SetItem(_groupItem, 1);
}

}  // namespace game
