/*
 * Registers the name and the gate as fields; the `item` pointer is not registered.
 */
#include "stage/items/support_items_service.h"

namespace game {

void SupportItemsService::Describe(engine::Class<SupportItemsService>& type) {
    type.Field("itemName", &SupportItemsService::itemName).Field("requireAds", &SupportItemsService::requireAds);
}

}  // namespace game
