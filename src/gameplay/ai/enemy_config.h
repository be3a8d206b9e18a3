#pragma once

#include <optional>
#include <string>

#include "engine/content/data_asset.h"
#include "engine/registry/ordered_map.h"
#include "engine/registry/registry.h"
#include "foundation/registry/singleton_scriptable_object.h"

namespace game {

/// One stage's hunter tuning: its type ("default", "hide_1", "hide_2") and attribute values by bare name
/// ("Angry_SpeedMul"). Also the element of the remote value "enemy_config", where "_enemyType" may be left out.
struct EnemyConfig {
    static void Describe(engine::Class<EnemyConfig>& type);

    const std::string& EnemyType() const { return _enemyType; }
    bool TryGetAttribute(const std::string& key, float& value) const;

    std::string _enemyType;
    engine::OrderedMap<std::string, float> _attributes;
    bool _hasEnemyType = true;  // false for a remote record without "_enemyType"
};

/// The hunter's per-stage tuning, "resources/EnemyConfigManager": local stage records, three per-type tables, and
/// remote stage records read once per run from "enemy_config" of domain "Update_1.2.x". Every lookup is for the
/// displayed stage number. A key is "<prefix>-<name>": a stage record (remote, then local) answers by name whatever
/// the prefix; otherwise the prefix picks the table ("default", "hide1", "hide2"; any other: "default"). A name
/// found nowhere, or a key without "-", reads 0.
class EnemyConfigManager : public engine::DataAsset, public SingletonScriptableObject<EnemyConfigManager> {
public:
    static void Describe(engine::Class<EnemyConfigManager>& type);

    std::string GetEnemyType() const;
    /// Remote record's type, else the local record's, else "default".
    std::string GetEnemyType(int stageId) const;
    float GetAttribute(const std::string& key) const;
    float GetAttribute(int stageId, const std::string& key) const;
    /// The name part cut before its first "_": "hide1-Angry_SpeedMul" gives "Angry".
    static std::string GetAttributeKey(const std::string& key);
    /// Logs the local records as JSON.
    void PrintConfigs() const;

    /// Replaces the remote records by those of `json` (the remote value's text). Malformed text is logged and
    /// leaves them as they were.
    void ReadRemoteConfigs(const std::string& json);

    engine::OrderedMap<int, EnemyConfig> _enemyConfigs;
    engine::OrderedMap<std::string, float> _defaultAttributes;
    engine::OrderedMap<std::string, float> _hide1_Attributes;
    engine::OrderedMap<std::string, float> _hide2_Attributes;
    engine::OrderedMap<int, EnemyConfig> _remoteConfigs;

protected:
    void OnInitialize() override;
};

}  // namespace game
