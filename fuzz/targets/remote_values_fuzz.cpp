// Remote configuration values: every key the game reads, through the getters, the JSON readers of "game_config"
// and "theme_game_setting", the feature switches with "enemy_config", the ads settings with their placement list,
// and each network's ad-unit lists from "ads_unit_data". An input is "<key>\n<value>" for one key, or a bare value
// given to every key at once.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/core/config/ads_config_handler.h"
#include "ads/core/config/trevik_const.h"
#include "ads/core/units/network_factory.h"
#include "analytics/firebase/cache_remote_config.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "analytics/session/remove_config_generic.h"
#include "engine/content/data_asset.h"
#include "foundation/config/config_sources.h"
#include "foundation/constants/const.h"
#include "fuzz/support/file_guard.h"
#include "fuzz/support/game_run.h"
#include "gameplay/ai/enemy_config.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "gameplay/stage/stage_data.h"
#include "presentation/theme/theme_engine.h"

namespace {

using game::FirebaseRemoteConfigHelper;
using game::Lumatra::FirebaseManagerNS::CacheRemoteConfig;
using game::TrevikGames::Core::ConfigMap;
using game::TrevikGames::Core::FallbackSource;
using game::TrevikGames::Core::RemoteSource;
using game::TrevikGames::TrevikAds::AdDataConfigList;
using game::TrevikGames::TrevikAds::AdFormat;
using game::TrevikGames::TrevikAds::AdsConfigHandler;
using game::TrevikGames::TrevikAds::AdsNetwork;
using game::TrevikGames::TrevikAds::NetworkFactory;
using game::TrevikGames::TrevikAds::NetworkSetting;

// Read by name through the getters.
const std::vector<std::string> kScalarKeys = {"require_internet",
                                              "show_policy_on_start",
                                              "toggle_item_special",
                                              "fsn_after_inter_enabled",
                                              "fsn_after_inter_start_level",
                                              "fsn_interstitial_enabled",
                                              "native_ad_banner_enabled",
                                              "native_overlay_banner_enabled",
                                              "scenes_group",
                                              "show_ad_stage_played",
                                              "time_between_inter_sec",
                                              "show_inter_after_fullscreen_ad",
                                              "light_intensity",
                                              "camera_base_size",
                                              "ads_unit_data",
                                              "game_config",
                                              "theme_game_setting"};

std::vector<std::string> RemotePaths(const FallbackSource* source) {
    std::vector<std::string> paths;
    if (!source) return paths;
    for (const std::string& key : source->Keys()) {
        std::string path;
        if (source->TryGetPath(key, path) && !path.empty()) paths.push_back(path);
    }
    return paths;
}

// What a good fetch lays over a fallback: the remote text of every key that has a remote name.
std::shared_ptr<RemoteSource> RemoteLayer(const FallbackSource& fallback) {
    ConfigMap pairs;
    for (const std::string& key : fallback.Keys()) {
        std::string path;
        if (!fallback.TryGetPath(key, path) || path.empty()) continue;
        std::string value = FirebaseRemoteConfigHelper::GetString(path, "");
        if (!value.empty()) pairs.emplace(key, std::move(value));
    }
    return std::make_shared<RemoteSource>(std::move(pairs));
}

template <class Resolve>
void ResolveEveryType(const std::vector<std::string>& keys, Resolve resolve) {
    for (const std::string& key : keys) {
        int32_t whole = 0;
        float number = 0;
        bool flag = false;
        std::string text;
        resolve(key, whole);
        resolve(key, number);
        resolve(key, flag);
        resolve(key, text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzz::Text(data, size);
    fuzz::GameRun run;
    fuzz::ArmedFiles armed(fuzz::AllowedFolders());
    auto& helper =
        run.Get().GetWorld().CreateObject("FirebaseRemoteConfigHelper").AddComponent<FirebaseRemoteConfigHelper>();
    helper._cacheConfig = game::CacheSetting::Yes;

    const auto ads = engine::LoadDataAsset<FallbackSource>("resources/ads/AdsConfig");
    const auto features = engine::LoadDataAsset<FallbackSource>("resources/Update_0102xx");
    std::set<std::string> keys(kScalarKeys.begin(), kScalarKeys.end());
    for (const auto& path : RemotePaths(ads.get()))
        keys.insert(path);
    for (const auto& path : RemotePaths(features.get()))
        keys.insert(path);

    // Before a fetch the getters answer from the stored cache, which here holds the fuzzed values only.
    auto& cache = CacheRemoteConfig::data().configData;
    cache.clear();
    const size_t newline = input.find('\n');
    if (newline != std::string::npos && keys.contains(input.substr(0, newline))) {
        cache.push_back({input.substr(0, newline), input.substr(newline + 1)});
    } else {
        for (const std::string& key : keys)
            cache.push_back({key, input});
    }

    for (const std::string& key : keys) {
        (void)FirebaseRemoteConfigHelper::GetInt(key, 2);
        (void)FirebaseRemoteConfigHelper::GetFloat(key, 1.0f);
        (void)FirebaseRemoteConfigHelper::GetBool(key, true);
    }
    (void)game::RemoveConfigGeneric::GetValue<bool>("game_config", "show_inter_gameplay", true);
    (void)game::RemoveConfigGeneric::GetValue<bool>("game_config", "will_show_popup_reward_item", true);
    (void)game::RemoveConfigGeneric::GetValue<bool>("theme_game_setting", "toggle_new_skin", true);
    const std::string theme =
        game::RemoveConfigGeneric::GetValue<std::string>("theme_game_setting", "theme_id", "default");
    (void)game::Ostrany::OstraFlexTheme::LoadThemeVariant(theme);

    // The stage group picks the folder stages load from.
    game::User::Load();
    game::User::SetGroup(FirebaseRemoteConfigHelper::GetString("scenes_group", game::Const::DefaultGroup));
    (void)game::StageData::LoadStage(game::User::StageId());

    // The ads settings: the shipped fallback under the remote layer, every setting read as every type, and the
    // placement list rebuilt from the remote text.
    if (ads) {
        const std::string domain = game::TrevikGames::TrevikAds::TrevikConst::ADS_CONFIG_DOMAIN;
        AdsConfigHandler::AddConfig(domain, ads);
        AdsConfigHandler::Resolver().RegisterSource(domain, RemoteLayer(*ads));
        ResolveEveryType(ads->Keys(),
                         [](const std::string& key, auto& value) { (void)AdsConfigHandler::TryResolve(key, value); });
        std::shared_ptr<const AdDataConfigList> list;
        (void)AdsConfigHandler::TryResolve(game::TrevikGames::TrevikAds::TrevikConst::ADS_PLACEMENT_CONFIG, list);
        const std::string placements =
            FirebaseRemoteConfigHelper::GetString(game::TrevikGames::TrevikAds::TrevikConst::ADS_PLACEMENT_CONFIG, "");
        if (!placements.empty())
            AdsConfigHandler::SetOverride(game::TrevikGames::TrevikAds::TrevikConst::ADS_PLACEMENT_CONFIG, placements);
        (void)AdsConfigHandler::ConfigAds();
    }

    // The ad-unit lists: the remote text laid over each network's asset, as a good fetch lays it, then the
    // waterfall of every format and every placement the asset names, past the end of each list.
    for (const auto& [network, asset] : {std::pair{AdsNetwork::Admob, "resources/ads/AdmobNetworkSetting"},
                                         std::pair{AdsNetwork::Max, "resources/ads/MaxNetworkSetting"}}) {
        // Read once: the assets are shipped data, the same for every input.
        static std::map<AdsNetwork, std::shared_ptr<NetworkSetting>> settings;
        if (!settings.contains(network)) settings[network] = engine::LoadDataAsset<NetworkSetting>(asset);
        const std::shared_ptr<NetworkSetting>& setting = settings[network];
        if (!setting) continue;
        NetworkFactory::InitNetwork(network, setting);
        NetworkFactory::SetOverride(network, "ads_unit_data",
                                    FirebaseRemoteConfigHelper::GetString("ads_unit_data", ""));
        for (int format = 0; format <= static_cast<int>(AdFormat::SideBySideAd); ++format) {
            for (int attempt = 0; attempt <= 3; ++attempt)
                (void)NetworkFactory::GetAdUnitId(network, static_cast<AdFormat>(format), attempt);
            for (const std::string& placement :
                 NetworkFactory::GetPlacementFromFormat(network, static_cast<AdFormat>(format)))
                (void)NetworkFactory::GetAdUnitId(network, placement, 2);
        }
    }

    // The feature switches and the hunter's remote tuning read through them.
    if (features) {
        game::GameConfig::InitConfig(game::Const::Update_0102xx, features);
        if (auto* resolver = game::GameConfig::Resolver())
            resolver->RegisterSource(game::Const::Update_0102xx, RemoteLayer(*features));
        ResolveEveryType(features->Keys(), [](const std::string& key, auto& value) {
            (void)game::GameConfig::TryResolve(game::Const::Update_0102xx, key, value);
        });
        const game::EnemyConfigManager& enemies = game::EnemyConfigManager::Instance();
        for (int stage = 0; stage <= 3; ++stage) {
            (void)enemies.GetEnemyType(stage);
            (void)enemies.GetAttribute(stage, "default-Angry_SpeedMul");
        }
    }
    return 0;
}
