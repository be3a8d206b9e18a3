/*
 * Resolves ad-unit ids through a ConfigResolver with one domain per network. InitNetwork creates
 * the resolver and registers the network's asset; a successful remote fetch and SetOverride add
 * further sources to the domain. GetAdUnitId looks in the cache, then asks the resolver for the
 * parsed lists, picks an id by attempt and remembers it. OnFetched and SetOverride empty that
 * cache, because an id found earlier would hide the new value. Placement questions take another
 * road: they read the asset kept in fallbackByNetwork and see neither remote values nor overrides.
 */
#include "ads/core/units/network_factory.h"

#include <algorithm>
#include <set>

#include "ads/core/types/ad_errors.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/core/run.h"
#include "foundation/config/config_resolver.h"
#include "foundation/config/config_sources.h"

namespace game::TrevikGames::TrevikAds {

namespace {

// Names both the remote config value and the entry looked up in the resolver. An asset with
// another configuration key does not answer this lookup.
constexpr const char* kUnitDataKey = "ads_unit_data";

using UnitDataPtr = std::shared_ptr<const AdsUnitData>;

// Refuses (the next source is asked) malformed text and null, so a bad remote value leaves the asset's lists.
class UnitDataConverter final : public Core::IConfigConverter<UnitDataPtr> {
public:
    // Parses into a fresh object and assigns value only on success, so a refused text leaves the
    // caller's pointer as it was.
    bool TryConvert(const std::string& raw, UnitDataPtr& value) const override {
        auto data = std::make_shared<AdsUnitData>();
        if (!ReadAdsUnitData(raw, *data)) return false;
        value = std::move(data);
        return true;
    }
};

// The resolver stays null until the first InitNetwork, and the functions that need it test for
// that. The settings are shared between the resolver, which reads their text, and
// fallbackByNetwork, which serves the placement lookups.
struct FactoryState {
    std::unique_ptr<Core::ConfigResolver> resolver;
    std::vector<NetworkFactory::CacheAd> cache;
    engine::OrderedMap<AdsNetwork, std::shared_ptr<NetworkSetting>> fallbackByNetwork;
    std::optional<AdsNetwork> defaultNetwork;
    std::set<AdsNetwork> runtimeRegistered;
};

FactoryState& State() {
    return engine::PerRun<FactoryState>();
}

// Registration, override and lookup must build the domain name here; a different spelling in one
// of them would miss the others' sources.
std::string DomainOf(AdsNetwork network) {
    return std::string(EnumName(network));
}

AdsNetwork RequireDefault() {
    const auto network = State().defaultNetwork;
    if (!network) throw ArgumentError("Default AdsNetwork is not set.");
    return *network;
}

// A failed fetch, an empty value or a missing resolver changes nothing, so the ids already in use
// stay. On success the whole cache goes, including the entries of other networks.
void OnFetched(AdsNetwork network, bool success) {
    if (!success) return;
    const std::string value = FirebaseRemoteConfigHelper::GetString(kUnitDataKey, "");
    if (value.empty()) return;
    FactoryState& state = State();
    if (!state.resolver) return;
    state.resolver->RegisterSource(DomainOf(network),
                                   std::make_shared<Core::RemoteSource>(Core::ConfigMap{{kUnitDataKey, value}}));
    state.cache.clear();
}

}  // namespace

void NetworkFactory::InitNetwork(AdsNetwork network, std::shared_ptr<NetworkSetting> networkSetting) {
    if (!networkSetting) throw ArgumentNullError("networkSetting");
    FactoryState& state = State();
    // Has to come before the fetch handler is attached: that handler may run at once, and
    // OnFetched gives up when there is no resolver.
    if (!state.resolver) {
        state.resolver = std::make_unique<Core::ConfigResolver>();
        state.resolver->RegisterConverter<UnitDataPtr>(std::make_shared<UnitDataConverter>());
    }
    // Runs at once when the fetch has already ended; the remote source outranks the asset whichever comes first.
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(
        [network](engine::Component*, bool success) { OnFetched(network, success); });
    // Passes a copy of the pointer; the next line moves it away, so these two cannot change
    // places.
    state.resolver->RegisterSource(DomainOf(network), networkSetting);
    state.fallbackByNetwork.Set(network, std::move(networkSetting));
}

// The cache key holds the attempt as asked, not the clamped one. With a list of three ids,
// attempts 5 and 6 both give the third id but make two cache entries.
std::string NetworkFactory::GetAdUnitId(AdsNetwork network, AdFormat format, int tryAttempt) {
    FactoryState& state = State();
    for (const CacheAd& entry : state.cache)
        if (entry.Equals(network, format, tryAttempt)) return entry.AdId;
    if (!state.resolver) return {};
    UnitDataPtr data;
    if (!state.resolver->TryResolve(DomainOf(network), kUnitDataKey, data) || !data) return {};
    const auto* list = data->AdsUnitIds.Find(format);
    if (!list || list->empty()) return {};
    // The list is not empty here, which clamp needs for its upper bound to be at least 1. For
    // three ids, attempts 0 and 1 give index 0, attempt 2 gives index 1 and attempt 9 gives index
    // 2.
    const size_t index =
        static_cast<size_t>(std::clamp<int64_t>(tryAttempt, 1, static_cast<int64_t>(list->size()))) - 1;
    const std::string& id = (*list)[index];
    // An empty id is not cached, so the next call asks the resolver again and can find a value
    // that has arrived since.
    if (id.empty()) return {};
    state.cache.push_back({network, format, id, tryAttempt});
    return id;
}

std::string NetworkFactory::GetAdUnitId(AdsNetwork network, const std::string& placementId, int tryAttempt) {
    AdFormat format = AdFormat::None;
    if (!TryResolveFormatFromPlacement(network, placementId, format)) return {};
    return GetAdUnitId(network, format, tryAttempt);
}

std::string NetworkFactory::GetAdUnitId(const std::string& placementId, int tryAttempt) {
    return GetAdUnitId(RequireDefault(), placementId, tryAttempt);
}

std::string NetworkFactory::GetAdUnitId(AdFormat format, int tryAttempt) {
    return GetAdUnitId(RequireDefault(), format, tryAttempt);
}

std::vector<std::string> NetworkFactory::GetPlacementFromFormat(AdsNetwork network, AdFormat format) {
    std::vector<std::string> placements;
    const auto* setting = State().fallbackByNetwork.Find(network);
    if (!setting) return placements;
    // Walks the asset's entries and not its placement map. A placement listed under two formats is
    // therefore returned for both, while TryResolveFormatFromPlacement gives only the later one.
    for (const auto& entry : (*setting)->AdsFormatIDs())
        if (entry.AdFormat == format)
            placements.insert(placements.end(), entry.AdsPlacementIDs.begin(), entry.AdsPlacementIDs.end());
    return placements;
}

std::vector<std::string> NetworkFactory::GetPlacementFromFormat(AdFormat format) {
    return GetPlacementFromFormat(RequireDefault(), format);
}

bool NetworkFactory::TryResolveFormatFromPlacement(AdsNetwork network, const std::string& placementId,
                                                   AdFormat& format) {
    // Reset first, so that a caller who ignores the result sees None and not a leftover value.
    format = AdFormat::None;
    if (placementId.empty()) return false;
    const auto* setting = State().fallbackByNetwork.Find(network);
    return setting && (*setting)->TryResolveFormatFromPlacement(placementId, format);
}

bool NetworkFactory::TryResolveFormatFromPlacement(const std::string& placementId, AdFormat& format) {
    format = AdFormat::None;
    // Does not go through RequireDefault: a missing default is an ordinary false here, not an
    // exception.
    const auto network = State().defaultNetwork;
    return network && TryResolveFormatFromPlacement(*network, placementId, format);
}

void NetworkFactory::SetOverride(AdsNetwork network, const std::string& key, const std::string& value) {
    FactoryState& state = State();
    // Before the first InitNetwork there is no resolver to hold the override, so the call has no
    // effect and the value is not kept for later.
    if (!state.resolver) return;
    // The second member of insert's result is true only when the network was not in the set yet,
    // which limits each domain to one runtime source.
    if (state.runtimeRegistered.insert(network).second)
        state.resolver->RegisterSource(DomainOf(network), std::make_shared<Core::RuntimeSource>());
    state.resolver->SetOverride(DomainOf(network), key, value);
    state.cache.clear();
}

std::optional<AdsNetwork> NetworkFactory::Default() {
    return State().defaultNetwork;
}

void NetworkFactory::SetDefault(std::optional<AdsNetwork> network) {
    // The cache can stay, since its entries carry their network. An empty optional makes the
    // lookups without a network throw again.
    State().defaultNetwork = network;
}

const std::vector<NetworkFactory::CacheAd>& NetworkFactory::Cache() {
    // The live vector, not a copy: a new lookup may move its elements, and a fetch or an override
    // empties it. Don't hold references to entries across such calls.
    return State().cache;
}

}  // namespace game::TrevikGames::TrevikAds
