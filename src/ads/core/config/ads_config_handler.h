#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/core/config/ad_data_config.h"
#include "engine/registry/ordered_map.h"
#include "foundation/config/config_resolver.h"

namespace game::TrevikGames::TrevikAds {

/// The tunable settings of the ads: one layered resolver whose domain "AdsConfig" the ads manager fills from its
/// authored fallback asset, overlaid by remote values after the run's remote fetch, plus the placement map read
/// from "ads_placement_config_3". State lives for the run; main thread only (the fetch callback runs there too).
///
/// Bad remote text never throws: a value that does not convert (malformed JSON, null, a word where a number
/// belongs) is passed over and the fallback's value applies.
class AdsConfigHandler {
public:
    using PlacementMap = engine::OrderedMap<std::string, AdDataConfig>;

    /// Registers `fallback` for `domain` (the first domain added becomes the default one), its remote overlay when
    /// it maps keys to remote names, then rebuilds the placement map. Nothing for a null fallback.
    static void AddConfig(const std::string& domain, const std::shared_ptr<Core::IConfigSource>& fallback);

    /// In the default domain (nothing before AddConfig). Types: int32_t, float, std::string, bool and
    /// std::shared_ptr<const AdDataConfigList>.
    template <class T>
    static bool TryResolve(const std::string& key, T& value) {
        value = T{};
        const std::string& domain = DefaultDomain();
        return !domain.empty() && Resolver().TryResolve(domain, key, value);
    }
    /// In the resolver's own default domain: the first that received any source.
    template <class T>
    static bool TryResolveDefaultDomain(const std::string& key, T& value) {
        return Resolver().TryResolve(key, value);
    }
    template <class T>
    static void RegisterConverter(std::shared_ptr<Core::IConfigConverter<T>> converter) {
        Resolver().RegisterConverter<T>(std::move(converter));
    }

    /// The first override of a domain registers a runtime source (priority 200) for it.
    static void SetOverride(const std::string& domain, const std::string& key, const std::string& value);
    /// In the default domain's runtime source; before a three-argument override made one, nothing is stored.
    static void SetOverride(const std::string& key, const std::string& value);

    static bool TryGetConfigAdData(const std::string& placementId, AdDataConfig& config);
    /// The first entry in map order that passes, or none.
    static std::optional<AdDataConfig> FindAdDataConfig(const std::function<bool(const AdDataConfig&)>& predicate);
    /// Placement id → entry, in the list's order (an id listed twice keeps its first place and its last entry).
    static const PlacementMap& ConfigAds();

    /// Empty until the first AddConfig.
    static const std::string& DefaultDomain();
    static Core::ConfigResolver& Resolver();

private:
    static void RegisterRemoteSource(const std::string& domain, const std::shared_ptr<Core::IConfigSource>& fallback);
    static void RebuildConfigAds();
};

}  // namespace game::TrevikGames::TrevikAds
