/*
 * Layers the hunter's tuning per stage: remote records, then local ones, then tables shared by all
 * stages. OnInitialize fetches the remote text and hands it to ReadRemoteConfigs, which parses it
 * into a map kept apart from the registered local data. GetEnemyType and GetAttribute consult that
 * map first on each call, so a later ReadRemoteConfigs affects the next lookup. The overloads
 * without a stage ask User for the displayed one.
 */
#include "gameplay/ai/enemy_config.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/text/json.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"

namespace game {

namespace {
constexpr const char* kRemoteKey = "enemy_config";
}

// `_hasEnemyType` is not registered, so a record loaded through these fields keeps its default of
// true.
void EnemyConfig::Describe(engine::Class<EnemyConfig>& type) {
    type.Field("_enemyType", &EnemyConfig::_enemyType).Field("_attributes", &EnemyConfig::_attributes);
}

bool EnemyConfig::TryGetAttribute(const std::string& key, float& value) const {
    if (const float* found = _attributes.Find(key)) {
        value = *found;
        return true;
    }
    // A miss overwrites `value` too, so a caller cannot preload it with a fallback and must go by
    // the result.
    value = 0.0f;
    return false;
}

void EnemyConfigManager::Describe(engine::Class<EnemyConfigManager>& type) {
    type.Field("_enemyConfigs", &EnemyConfigManager::_enemyConfigs)
        .Field("_defaultAttributes", &EnemyConfigManager::_defaultAttributes)
        .Field("_hide1_Attributes", &EnemyConfigManager::_hide1_Attributes)
        .Field("_hide2_Attributes", &EnemyConfigManager::_hide2_Attributes);
}

void EnemyConfigManager::OnInitialize() {
    SingletonScriptableObject<EnemyConfigManager>::OnInitialize();
    std::string text;
    // Empty text counts as no remote value: it is not parsed, so no error is logged for it.
    if (GameConfig::TryResolve(Const::Update_0102xx, kRemoteKey, text) && !text.empty()) ReadRemoteConfigs(text);
}

void EnemyConfigManager::ReadRemoteConfigs(const std::string& json) {
    engine::Json root;
    std::string error;
    if (!engine::ParseJson(json, root, error) || !root.is_object()) {
        // `error` stays empty when the text parses but its root is not an object, as with "[1,
        // 2]"; the log then needs its own reason.
        engine::Log::Error("[EnemyConfigManager] \"{}\" is not an object of stage records: {}", kRemoteKey,
                           error.empty() ? "not an object" : error);
        return;
    }
    // Records gather in a local map and replace the member only after the last one is accepted, so
    // an early return keeps the previous set whole.
    engine::OrderedMap<int, EnemyConfig> records;
    for (const auto& [key, record] : root.items()) {
        int stage = 0;
        // from_chars stops at the first character that does not fit without reporting an error,
        // hence the check of `end`: "12a" yields 12 but stops at "a" and is refused. An empty key
        // or one beyond int sets `bad`.
        const auto [end, bad] = std::from_chars(key.data(), key.data() + key.size(), stage);
        if (bad != std::errc() || end != key.data() + key.size() || !record.is_object()) {
            engine::Log::Error("[EnemyConfigManager] \"{}\" has a malformed record \"{}\"; nothing remote is used",
                               kRemoteKey, key);
            return;
        }
        EnemyConfig config;
        const auto type = record.find("_enemyType");
        // Remembers whether a type was given, so that a record carrying only attributes still lets
        // the local type through.
        config._hasEnemyType = type != record.end() && type->is_string();
        if (config._hasEnemyType) config._enemyType = type->get<std::string>();
        // Values that are not numbers are skipped without a log, and lookups of those names fall
        // through to the local record or the tables.
        if (const auto attributes = record.find("_attributes"); attributes != record.end() && attributes->is_object())
            for (const auto& [name, value] : attributes->items())
                if (value.is_number()) config._attributes.Set(name, value.get<float>());
        records.Set(stage, std::move(config));
    }
    _remoteConfigs = std::move(records);
}

std::string EnemyConfigManager::GetEnemyType() const {
    return GetEnemyType(User::StageDisplay());
}

std::string EnemyConfigManager::GetEnemyType(int stageId) const {
    if (const EnemyConfig* remote = _remoteConfigs.Find(stageId); remote && remote->_hasEnemyType)
        return remote->_enemyType;
    if (const EnemyConfig* local = _enemyConfigs.Find(stageId)) return local->_enemyType;
    return "default";
}

float EnemyConfigManager::GetAttribute(const std::string& key) const {
    return GetAttribute(User::StageDisplay(), key);
}

float EnemyConfigManager::GetAttribute(int stageId, const std::string& key) const {
    // "hide1-Angry_SpeedMul" has its dash at 5, giving prefix "hide1" and name "Angry_SpeedMul". A
    // second dash ends the name: in "a-b-c" the dashes are at 1 and 3, the length is 3 - 1 - 1 =
    // 1, and the name is "b".
    const size_t dash = key.find('-');
    if (dash == std::string::npos) return 0.0f;
    const std::string prefix = key.substr(0, dash);
    const size_t next = key.find('-', dash + 1);
    const std::string name = key.substr(dash + 1, next == std::string::npos ? std::string::npos : next - dash - 1);

    float value = 0.0f;
    // A stored 0 counts as found and ends the search; only a missing name moves on to the next
    // layer.
    if (const EnemyConfig* remote = _remoteConfigs.Find(stageId); remote && remote->TryGetAttribute(name, value))
        return value;
    if (const EnemyConfig* local = _enemyConfigs.Find(stageId); local && local->TryGetAttribute(name, value))
        return value;
    const engine::OrderedMap<std::string, float>* table = &_defaultAttributes;
    if (prefix == "hide1") table = &_hide1_Attributes;
    if (prefix == "hide2") table = &_hide2_Attributes;
    const float* found = table->Find(name);
    return found ? *found : 0.0f;
}

// A key without a dash is taken whole as the name, and a name without "_" is returned uncut. Later
// dashes are kept, unlike in GetAttribute: "hide1-a-b_c" gives "a-b".
std::string EnemyConfigManager::GetAttributeKey(const std::string& key) {
    const size_t dash = key.find('-');
    const std::string name = dash == std::string::npos ? key : key.substr(dash + 1);
    return name.substr(0, name.find('_'));
}

void EnemyConfigManager::PrintConfigs() const {
    engine::Json json = engine::Json::object();
    for (const auto& [stage, config] : _enemyConfigs) {
        engine::Json record = engine::Json::object();
        record["_enemyType"] = config._enemyType;
        // Set up front so that a record without attributes still prints an empty object.
        record["_attributes"] = engine::Json::object();
        for (const auto& [name, value] : config._attributes)
            record["_attributes"][name] = value;
        json[std::to_string(stage)] = std::move(record);
    }
    engine::Log::Info(engine::WriteJson(json, 2));
}

}  // namespace game
