/*
 * Layers the ads settings by domain in one resolver and keeps a placement map derived from it.
 * Authored sources arrive through AddConfig, remote values after a successful fetch, and overrides
 * through SetOverride. Each path registers or changes its source first and then rebuilds the map,
 * since the map is a copy that does not follow the resolver by itself. All of it shares one
 * per-run state.
 */
#include "ads/core/config/ads_config_handler.h"

#include <set>

#include "ads/core/config/trevik_const.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/core/run.h"
#include "foundation/config/config_sources.h"

namespace game::TrevikGames::TrevikAds {

namespace {

using ListPtr = std::shared_ptr<const AdDataConfigList>;

class PlacementListConverter final : public Core::IConfigConverter<ListPtr> {
public:
    // The value is assigned only after the whole text has been read, so a failed conversion leaves
    // it as it was.
    bool TryConvert(const std::string& raw, ListPtr& value) const override {
        auto list = std::make_shared<AdDataConfigList>();
        if (!ReadAdDataConfigList(raw, *list)) return false;
        value = std::move(list);
        return true;
    }
};

struct HandlerState {
    // Registered on construction because RebuildConfigAds resolves a ListPtr and needs this
    // converter from the first AddConfig on.
    HandlerState() { resolver.RegisterConverter<ListPtr>(std::make_shared<PlacementListConverter>()); }
    AdsConfigHandler::PlacementMap configAds;
    Core::ConfigResolver resolver;
    std::set<std::string> runtimeRegistered;
    std::string defaultDomain;
};

HandlerState& State() {
    return engine::PerRun<HandlerState>();
}

}  // namespace

Core::ConfigResolver& AdsConfigHandler::Resolver() {
    return State().resolver;
}

const std::string& AdsConfigHandler::DefaultDomain() {
    return State().defaultDomain;
}

const AdsConfigHandler::PlacementMap& AdsConfigHandler::ConfigAds() {
    return State().configAds;
}

void AdsConfigHandler::AddConfig(const std::string& domain, const std::shared_ptr<Core::IConfigSource>& fallback) {
    if (!fallback) return;
    HandlerState& state = State();
    // Must be set before RebuildConfigAds, whose TryResolve fails while the default domain is
    // empty.
    if (state.defaultDomain.empty()) state.defaultDomain = domain;
    state.resolver.RegisterSource(domain, fallback);
    RegisterRemoteSource(domain, fallback);
    RebuildConfigAds();
}

void AdsConfigHandler::RegisterRemoteSource(const std::string& domain,
                                            const std::shared_ptr<Core::IConfigSource>& fallback) {
    if (!dynamic_cast<const Core::IRemoteMapped*>(fallback.get())) return;
    // Domain and fallback are captured by value because the callback may run after AddConfig has
    // returned.
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([domain, fallback](engine::Component*, bool success) {
        if (!success) return;
        // The reference cast would throw on a mismatch, but the same object passed the pointer
        // cast before the callback was made.
        const auto& mapped = dynamic_cast<const Core::IRemoteMapped&>(*fallback);
        Core::ConfigMap pairs;
        for (const std::string& key : fallback->Keys()) {
            std::string path;
            if (!mapped.TryGetPath(key, path) || path.empty()) continue;
            std::string value = FirebaseRemoteConfigHelper::GetString(path, "");
            // An empty remote string counts as no value: its key is left out, so the fallback's
            // value still applies.
            if (!value.empty()) pairs.emplace(key, std::move(value));  // the first entry of a key wins, as locally
        }
        if (pairs.empty()) return;
        State().resolver.RegisterSource(domain, std::make_shared<Core::RemoteSource>(std::move(pairs)));
        RebuildConfigAds();
    });
}

void AdsConfigHandler::RebuildConfigAds() {
    ListPtr list;
    // If nothing resolves, the previous map is kept. A list that resolves but is empty does clear
    // it.
    if (!TryResolve(TrevikConst::ADS_PLACEMENT_CONFIG, list) || !list) return;
    PlacementMap& map = State().configAds;
    map.Clear();
    for (const auto& entry : *list) {
        if (!entry || entry->PlacementId.empty()) continue;
        map.Set(entry->PlacementId, *entry);  // a later entry of the same id wins
    }
}

void AdsConfigHandler::SetOverride(const std::string& domain, const std::string& key, const std::string& value) {
    HandlerState& state = State();
    // insert reports true only for a domain's first override, so its runtime source is registered
    // once, and before the override is stored.
    if (!domain.empty() && state.runtimeRegistered.insert(domain).second)
        state.resolver.RegisterSource(domain, std::make_shared<Core::RuntimeSource>());
    state.resolver.SetOverride(domain, key, value);
    // Other keys need no rebuild, because only the placement list feeds the map.
    if (domain == state.defaultDomain && key == TrevikConst::ADS_PLACEMENT_CONFIG) RebuildConfigAds();
}

void AdsConfigHandler::SetOverride(const std::string& key, const std::string& value) {
    HandlerState& state = State();
    if (state.defaultDomain.empty()) return;
    state.resolver.SetOverride(state.defaultDomain, key, value);
    if (key == TrevikConst::ADS_PLACEMENT_CONFIG) RebuildConfigAds();
}

bool AdsConfigHandler::TryGetConfigAdData(const std::string& placementId, AdDataConfig& config) {
    // Reset first, so a miss hands back defaults instead of the caller's old data.
    config = {};
    const AdDataConfig* found = State().configAds.Find(placementId);
    if (!found) return false;
    config = *found;
    return true;
}

std::optional<AdDataConfig> AdsConfigHandler::FindAdDataConfig(
    const std::function<bool(const AdDataConfig&)>& predicate) {
    // Calling an empty std::function would throw, so it counts as no match.
    if (!predicate) return std::nullopt;
    for (const auto& [id, config] : State().configAds)
        if (predicate(config)) return config;
    return std::nullopt;
}

}  // namespace game::TrevikGames::TrevikAds
