#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/analytics_settings.h"
#include "engine/content/data_asset.h"
#include "engine/registry/registry.h"

namespace game::Lumatra::FirebaseManagerNS {

/// One remote value as text, with the strict conversions the stored cache uses.
struct CacheConfigValue {
    std::string Key;
    std::string Data;

    static void Describe(engine::Class<CacheConfigValue>& type);

    const std::string& StringValue() const { return Data; }
    /// Invariant 64-bit whole number; throws std::invalid_argument when the text is not one.
    std::int64_t LongValue() const;
    /// Invariant number ("1,000.5" is taken); throws std::invalid_argument when the text is not one.
    double DoubleValue() const;
    /// Exactly "true" or "false"; anything else throws "ConfigValue '<text>' is not a boolean value".
    bool BooleanValue() const;
};

/// The stored cache: remote key to value, in the order added.
struct CacheRemoteConfigData {
    std::vector<CacheConfigValue> configData;

    const CacheConfigValue* Find(const std::string& key) const;
    /// Adds `value` unless its key is there already (the first wins).
    void Add(CacheConfigValue value);
};

/// The authored default remote values that seed an empty cache (resource "resources/FirebaseManagerConfig").
class FirebaseManagerConfig : public engine::DataAsset {
public:
    static constexpr const char* _assetName = "FirebaseManagerConfig";
    static constexpr const char* _assetNameLegacy = "DefaultRemoteConfigValue";

    std::vector<CacheConfigValue> configValues;
    std::string MainSceneName = "Main";  // the game never reads it

    static void Describe(engine::Class<FirebaseManagerConfig>& type);

    /// The asset, loaded on first use; null with an error line when it is missing (the next call tries again).
    static std::shared_ptr<FirebaseManagerConfig> Instance();
    /// Copies the legacy asset's list into the current one (an authoring migration).
    static void MigrateLegacyValues(const FirebaseManagerConfig& source, FirebaseManagerConfig& destination);
};

/// The last good fetch, kept in the stored preference "REMOTE_CONFIG_CACHE" so a launch without network still
/// answers with it. Loaded on first use; seeded from FirebaseManagerConfig when empty.
class CacheRemoteConfig {
public:
    static constexpr const char* PREF_KEY = "REMOTE_CONFIG_CACHE";

    static CacheRemoteConfigData& data();
    static const CacheConfigValue* GetConfig(const std::string& key);
    static void Load();
    static void Save();
    /// Subscribed to the fetch outcome when caching is on: a good fetch replaces the cache with every active value.
    static void OnFetchRemoteConfig(engine::Component* sender, bool success);
    static void Initialize();
};

}  // namespace game::Lumatra::FirebaseManagerNS
