#pragma once

#include <memory>
#include <vector>

#include "ads/core/ports/ad_format_setting.h"
#include "ads/core/types/ads_adapter.h"
#include "ads/core/units/network_setting.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/registry.h"

namespace game::TrevikGames::TrevikAds {

/// Which adapter the manager builds for one network: the network's unit-id asset (which names the network) and
/// the settings of the format ports the adapter makes, one per format.
class AdapterSetting {
public:
    static void Describe(engine::Class<AdapterSetting>& type);

    engine::AssetRef<NetworkSetting> _fallback;
    std::vector<AdFormatSetting> _setting;
    /// Made by Initialize.
    std::shared_ptr<IAdsAdapter> Adapter;

    /// None without a unit-id asset.
    AdsNetwork Network() const;
    std::shared_ptr<NetworkSetting> Fallback() const { return _fallback.Get(); }
    /// Builds the adapter once (through AdapterFactory; a network without a maker throws "Ads Network {0} not
    /// implemented yet."), then starts it (again, harmlessly, on a repeat call).
    void Initialize();
};

}  // namespace game::TrevikGames::TrevikAds
