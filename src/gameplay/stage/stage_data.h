#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/content/data_asset.h"
#include "engine/registry/ordered_map.h"
#include "engine/registry/registry.h"
#include "gameplay/stage/stage_types.h"

namespace game {

/// Where one stage object stands in a stage, and its own JSON data.
struct StageObjectInfo {
    static void Describe(engine::Class<StageObjectInfo>& type);
    /// Nameless, at the origin, unrotated, unit scale, no data: what an object without a record gets.
    static StageObjectInfo Default() { return {}; }

    std::string name;
    glm::vec3 pos{0.0f};                       // world position
    glm::quat rotate{1.0f, 0.0f, 0.0f, 0.0f};  // world rotation
    glm::vec3 scale{1.0f};                     // local scale
    std::string data;                          // the object's own JSON; empty for objects without any
};

/// One stage as authored: its scene, mode, difficulty, start items, a placement record per stage object (keyed by
/// the object's `_id`) and its rules as JSON (read by StageSetup). The asset's name is "Stage_" followed by the
/// displayed stage number, optionally followed by "_" and a variant ("Stage_12_b").
class StageData : public engine::DataAsset {
public:
    static void Describe(engine::Class<StageData>& type);

    E_Mode Mode() const { return _mode; }
    void SetMode(E_Mode mode) { _mode = mode; }
    E_Difficulty Difficulty() const { return _difficulty; }
    void SetDifficulty(E_Difficulty difficulty) { _difficulty = difficulty; }
    const std::string& ScenePath() const { return _scenePath; }
    void SetScenePath(std::string path) { _scenePath = std::move(path); }
    const std::string& Common() const { return _common; }
    void SetCommon(std::string json) { _common = std::move(json); }
    E_ItemType StartWithItem() const { return _startWithItem; }
    const engine::OrderedMap<int, StageObjectInfo>& Saves() const { return _saves; }

    /// The number between the first and second "_" of the asset's name, or after the first "_" when there is no
    /// second one; 0 when that is no number.
    int NumberStageDisplay() const;
    /// `name` replaces the asset's own name (assets made in code have none).
    static int NumberStageDisplay(const std::string& assetName);

    /// The record under `key`; when missing, logs "Info {key}, {name} not found!" and answers the default record.
    StageObjectInfo FindObjectInfo(int key, const std::string& name) const;
    /// The first record named `name`, or a zeroed record (no name, zero position and scale).
    StageObjectInfo FindObjectInfoByName(const std::string& name) const;

    /// The stage of `User::Group()`, or of `group`: "resources/Stage_{group}/Stage_{stageId}", else
    /// "resources/Stage_default/Stage_{stageId}"; null when neither exists. A group that could climb out of the
    /// stage folders (holding "/", "\" or "..") is not used in a path at all: the default folder answers.
    static std::shared_ptr<StageData> LoadStage(int stageId);
    static std::shared_ptr<StageData> LoadStage(const std::string& group, int stageId);

    // Authoring: nothing in the game calls these.
    /// Adds a record, or logs "Stage Object {name} has same key {key}" and adds nothing when the key is taken.
    void AddObjectInfo(int key, const StageObjectInfo& info);
    /// Hide mode, no records, no rules.
    void Clear();

private:
    E_Mode _mode = E_Mode::Hide;
    E_Difficulty _difficulty = E_Difficulty::Normal;
    std::string _scenePath;
    E_ItemType _startWithItem = E_ItemType::None;
    engine::OrderedMap<int, StageObjectInfo> _saves;
    std::string _common;
};

}  // namespace game
