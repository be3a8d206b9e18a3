#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/types/ad_enums.h"
#include "ads/core/units/network_setting.h"

namespace game::TrevikGames::TrevikAds {

/// Which ad-unit id to load, per network, format and attempt: attempt k takes the k-th id of the format's list
/// and stays on the last one. The lists come from each network's NetworkSetting, replaced as a whole by the remote
/// value "ads_unit_data" once the run's remote fetch has succeeded (the one value serves every network). Also
/// answers which placements belong to a format. State lives for the run; main thread only.
///
/// A network that was never registered, or any lookup before the first InitNetwork, answers empty or false.
class NetworkFactory {
public:
    struct CacheAd {
        AdsNetwork Network = AdsNetwork::None;
        AdFormat Format = AdFormat::None;
        std::string AdId;
        int TryAttempt = 0;
        bool Equals(AdsNetwork network, AdFormat format, int tryAttempt) const {
            return Network == network && Format == format && TryAttempt == tryAttempt;
        }
    };

    /// Registers a network's asset as its domain's lowest source, and the remote overlay for when the fetch
    /// succeeds. Throws ArgumentNullError("networkSetting") for a null asset. A second call for the same network
    /// replaces the remembered asset and adds a second source.
    static void InitNetwork(AdsNetwork network, std::shared_ptr<NetworkSetting> networkSetting);

    /// The waterfall lookup; empty when there is no id (nothing is then cached).
    static std::string GetAdUnitId(AdsNetwork network, AdFormat format, int tryAttempt);
    /// The placement's format in the network's asset, then the lookup; empty for an unknown placement.
    static std::string GetAdUnitId(AdsNetwork network, const std::string& placementId, int tryAttempt);
    /// The same for the Default network; throw ArgumentError("Default AdsNetwork is not set.") without one.
    static std::string GetAdUnitId(const std::string& placementId, int tryAttempt);
    static std::string GetAdUnitId(AdFormat format, int tryAttempt);

    /// Every placement of the network's entries of that format, in order (empty ids included).
    static std::vector<std::string> GetPlacementFromFormat(AdsNetwork network, AdFormat format);
    static std::vector<std::string> GetPlacementFromFormat(AdFormat format);
    static bool TryResolveFormatFromPlacement(AdsNetwork network, const std::string& placementId, AdFormat& format);
    /// False (None) while Default is not set.
    static bool TryResolveFormatFromPlacement(const std::string& placementId, AdFormat& format);

    /// Stores an override in the network's domain. The first one registers a runtime source for the domain and
    /// every override empties the lookup cache, so the next load sees it.
    static void SetOverride(AdsNetwork network, const std::string& key, const std::string& value);

    /// The manager's fallback network.
    static std::optional<AdsNetwork> Default();
    static void SetDefault(std::optional<AdsNetwork> network);

    /// The lookups answered so far (inspection and tests).
    static const std::vector<CacheAd>& Cache();
};

}  // namespace game::TrevikGames::TrevikAds
