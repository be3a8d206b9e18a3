/*
 * Registers the curtain's safety component under its qualified name, the key for looking it up.
 */
#include "ads/networks/ads_networks_classes.h"

#include "ads/networks/api/ad_overlay_curtain.h"
#include "engine/registry/registry.h"

namespace game {

void RegisterAdsNetworksClasses(engine::Registry& registry) {
    registry.Register<AdOverlayCurtainSafety>("game::AdOverlayCurtainSafety");
}

}  // namespace game
