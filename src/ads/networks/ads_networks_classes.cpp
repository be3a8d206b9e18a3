#include "ads/networks/ads_networks_classes.h"

#include "engine/registry/registry.h"

namespace game {

void RegisterAdsNetworksClasses(engine::Registry& registry) {
    (void)registry;
}

}  // namespace game
