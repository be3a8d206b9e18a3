#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/registry.h"
#include "foundation/registry/singleton_scriptable_object.h"
#include "gameplay/skins/skin_info_so.h"
#include "gameplay/stage/stage_data.h"

namespace game {

/// One stage id of the catalogue: its default data, the A/B variants of the test groups, and the skin of its
/// hunter and crowd members.
struct StageConfig {
    static void Describe(engine::Class<StageConfig>& type);
    int stageId = 0;
    engine::AssetRef<StageData> dataDefault;
    engine::AssetRef<StageData> dataAbTest_a;  // may be empty
    engine::AssetRef<StageData> dataAbTest_b;  // may be empty
    engine::AssetRef<SkinInfo_SO> enemySkin;
};

/// The stage catalogue, "resources/StageConfig_SO": stage id to stage data, per test group.
class StageConfig_SO : public engine::DataAsset, public SingletonScriptableObject<StageConfig_SO> {
public:
    static void Describe(engine::Class<StageConfig_SO>& type);

    /// The stage of `User::Group()`.
    static std::shared_ptr<StageData> LoadStage(int stageId);
    /// Group "a" or "b" takes its variant when the stage has one; every other group the default. Null when the
    /// catalogue has no such stage, or when the catalogue itself is missing or unreadable (the loader logs that).
    static std::shared_ptr<StageData> LoadStage(const std::string& group, int stageId);
    /// "12a": group "a" of stage 12; a text that is no such pair gives null.
    static std::shared_ptr<StageData> LoadStage(const std::string& stageId);
    /// The own data of the first record named `objName` in the stage's data; empty when there is none.
    static std::string GetStageObjectInfo(int stageId, const std::string& objName);

    /// The first entry with that stage id, or null.
    const StageConfig* FindConfigById(int stageId) const;
    /// The same in the run's catalogue; null also when the catalogue did not load.
    static const StageConfig* FindConfig(int stageId);

    std::vector<StageConfig> _configs;
};

}  // namespace game
