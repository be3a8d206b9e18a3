/*
 * Holds the remote values as text in per-run state and mirrors them in one stored preference. The
 * state is filled on first use: Load reads the preference as JSON and falls back to the authored
 * defaults when that yields no entries. A successful fetch replaces the entries in memory, and
 * Save writes them back. Lookups go through data(), which triggers the load.
 */
#include "analytics/firebase/cache_remote_config.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "analytics/firebase/remote_text.h"
#include "engine/content/resource_path.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "sdk/firebase.h"

namespace game::Lumatra::FirebaseManagerNS {
namespace {

using Json = nlohmann::ordered_json;

struct CacheState {
    // Set even when the load finds nothing, so an empty cache is not read again at each lookup.
    bool loaded = false;
    CacheRemoteConfigData data;
    std::shared_ptr<FirebaseManagerConfig> config;
};

CacheState& State() {
    return engine::PerRun<CacheState>();
}

void EnsureLoaded() {
    if (!State().loaded) CacheRemoteConfig::Load();
}

}  // namespace

void CacheConfigValue::Describe(engine::Class<CacheConfigValue>& type) {
    type.Field("Key", &CacheConfigValue::Key).Field("Data", &CacheConfigValue::Data);
}

std::int64_t CacheConfigValue::LongValue() const {
    if (auto value = ParseInvariantInt64(Data)) return *value;
    throw std::invalid_argument("'" + Data + "' is not a whole number");
}

double CacheConfigValue::DoubleValue() const {
    if (auto value = ParseInvariantDouble(Data)) return *value;
    throw std::invalid_argument("'" + Data + "' is not a number");
}

bool CacheConfigValue::BooleanValue() const {
    if (Data == "true") return true;
    if (Data == "false") return false;
    throw std::invalid_argument("ConfigValue '" + Data + "' is not a boolean value");
}

// Linear scan. The pointer goes into configData, so it holds only until an Add, a Load or a fetch
// changes the vector.
const CacheConfigValue* CacheRemoteConfigData::Find(const std::string& key) const {
    for (const CacheConfigValue& value : configData)
        if (value.Key == key) return &value;
    return nullptr;
}

void CacheRemoteConfigData::Add(CacheConfigValue value) {
    if (!Find(value.Key)) configData.push_back(std::move(value));
}

void FirebaseManagerConfig::Describe(engine::Class<FirebaseManagerConfig>& type) {
    type.Field("configValues", &FirebaseManagerConfig::configValues)
        .Field("MainSceneName", &FirebaseManagerConfig::MainSceneName);
}

std::shared_ptr<FirebaseManagerConfig> FirebaseManagerConfig::Instance() {
    CacheState& state = State();
    if (state.config) return state.config;
    const std::string name = std::string("resources/") + _assetName;
    const auto file =
        engine::ResolveResourceUnder(engine::Run::Current().Options().assetDir, engine::WithJsonExtension(name));
    // With an error_code, a file system failure gives false instead of throwing, so the asset
    // counts as missing.
    std::error_code why;
    if (file && std::filesystem::is_regular_file(*file, why))
        state.config = engine::LoadDataAsset<FirebaseManagerConfig>(name);
    if (!state.config)
        engine::Log::Error("[FirebaseManagerConfig] Asset not found in Resources and cannot be created at runtime.");
    return state.config;
}

void FirebaseManagerConfig::MigrateLegacyValues(const FirebaseManagerConfig& source,
                                                FirebaseManagerConfig& destination) {
    destination.configValues = source.configValues;
}

CacheRemoteConfigData& CacheRemoteConfig::data() {
    EnsureLoaded();
    return State().data;
}

const CacheConfigValue* CacheRemoteConfig::GetConfig(const std::string& key) {
    return data().Find(key);
}

void CacheRemoteConfig::Load() {
    CacheState& state = State();
    state.loaded = true;
    state.data = {};
    engine::Preferences* prefs = engine::Run::Current().Prefs();
    if (prefs && prefs->HasKey(PREF_KEY)) {
        // A cache that does not read as ours (damaged, or from another build) counts as absent and is seeded anew.
        const Json json = Json::parse(prefs->GetString(PREF_KEY), nullptr, false);
        // Parsing runs with exceptions off: malformed text gives a discarded value, for which
        // is_object is false. contains must come before the index, because [] on a const object
        // needs a key that exists.
        const Json* entries = json.is_object() && json.contains("configData") ? &json["configData"] : nullptr;
        bool good = entries && entries->is_object();
        if (good) {
            for (const auto& [key, entry] : entries->items()) {
                // One entry without a text Data rejects the whole stored cache, not just itself.
                const auto data = entry.is_object() ? entry.find("Data") : entry.end();
                if (data == entry.end() || !data->is_string()) {
                    good = false;
                    break;
                }
                // The member name serves as the key; the Key inside the entry is not read back.
                state.data.Add({key, data->get<std::string>()});
            }
        }
        if (!good) {
            engine::Log::Warning("The stored remote configuration cache is unreadable; it is seeded anew");
            // Entries read before the bad one go too, or the empty check below would skip the
            // seeding.
            state.data = {};
        }
    }
    if (state.data.configData.empty()) {
        if (auto config = FirebaseManagerConfig::Instance())
            for (const CacheConfigValue& value : config->configValues)
                state.data.Add(value);
    }
}

void CacheRemoteConfig::Save() {
    engine::Preferences* prefs = engine::Run::Current().Prefs();
    if (!prefs) return;
    Json entries = Json::object();
    // Key "a" with Data "1" is stored as {"configData":{"a":{"Key":"a","Data":"1"}}}, the shape
    // Load expects.
    for (const CacheConfigValue& value : data().configData)
        entries[value.Key] = Json{{"Key", value.Key}, {"Data", value.Data}};
    prefs->SetString(PREF_KEY, Json{{"configData", entries}}.dump());
}

void CacheRemoteConfig::OnFetchRemoteConfig(engine::Component*, bool success) {
    if (!success) return;
    // Must come before the entries are replaced: on a cache not yet loaded, Save's call to data()
    // would run Load and overwrite the fetched values with the stored ones.
    EnsureLoaded();
    CacheRemoteConfigData& cache = State().data;
    // A successful fetch with no values leaves the cache empty for this run; the next Load then
    // seeds it from the defaults.
    cache.configData.clear();
    for (auto& [key, value] : sdk::firebase::RemoteConfig::DefaultInstance().AllValues())
        cache.Add({key, value});
    Save();
}

void CacheRemoteConfig::Initialize() {
    EnsureLoaded();
}

}  // namespace game::Lumatra::FirebaseManagerNS
