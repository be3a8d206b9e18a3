#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ads/core/ports/ad_format_setting.h"
#include "ads/core/types/ads_adapter.h"

namespace game::TrevikGames::TrevikAds {

/// Builds a network's adapter from its per-format port settings. The adapters live in a higher layer, so the app
/// fills this table at launch; a network without an entry cannot be built. One table per run, main thread only.
class AdapterFactory {
public:
    using Settings = std::vector<std::shared_ptr<const AdFormatSetting>>;
    using Maker = std::function<std::shared_ptr<IAdsAdapter>(const Settings& settings)>;

    /// Adds or replaces the network's maker.
    static void Register(AdsNetwork network, Maker maker);
    static bool Has(AdsNetwork network);
    /// Throws std::logic_error "Ads Network {name} not implemented yet." for a network without a maker, or when
    /// the maker makes nothing.
    static std::shared_ptr<IAdsAdapter> Make(AdsNetwork network, const Settings& settings);
    static void Clear();
};

}  // namespace game::TrevikGames::TrevikAds
