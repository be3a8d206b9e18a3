/*
 * Resolves a stage id and a test group to stage data through the catalogue. The overloads of
 * LoadStage funnel into the one taking group and id, which finds the entry, tries the group's
 * variant and falls back to the default data. GetStageObjectInfo builds on the same path, so its
 * answer can differ between test groups.
 */
#include "gameplay/stage/stage_config_so.h"

#include <charconv>

#include "gameplay/profile/user.h"

namespace game {

void StageConfig::Describe(engine::Class<StageConfig>& type) {
    type.Field("stageId", &StageConfig::stageId)
        .Field("dataDefault", &StageConfig::dataDefault)
        .Field("dataAbTest_a", &StageConfig::dataAbTest_a)
        .Field("dataAbTest_b", &StageConfig::dataAbTest_b)
        .Field("enemySkin", &StageConfig::enemySkin);
}

void StageConfig_SO::Describe(engine::Class<StageConfig_SO>& type) {
    type.Field("_configs", &StageConfig_SO::_configs);
}

const StageConfig* StageConfig_SO::FindConfigById(int stageId) const {
    // The result points into _configs, so it holds only while that vector is unchanged.
    for (const StageConfig& config : _configs)
        if (config.stageId == stageId) return &config;
    return nullptr;
}

const StageConfig* StageConfig_SO::FindConfig(int stageId) {
    const StageConfig_SO* catalogue = TryInstance();
    return catalogue ? catalogue->FindConfigById(stageId) : nullptr;
}

std::shared_ptr<StageData> StageConfig_SO::LoadStage(int stageId) {
    return LoadStage(User::Group(), stageId);
}

std::shared_ptr<StageData> StageConfig_SO::LoadStage(const std::string& group, int stageId) {
    const StageConfig* config = FindConfig(stageId);
    if (!config) return nullptr;
    const engine::AssetRef<StageData>* candidate = nullptr;
    if (group == "a") candidate = &config->dataAbTest_a;
    if (group == "b") candidate = &config->dataAbTest_b;
    // Both an unset variant and one that yields no data fall through to the default.
    if (candidate && !candidate->Empty()) {
        if (auto data = candidate->Get()) return data;
    }
    return config->dataDefault.Get();
}

std::shared_ptr<StageData> StageConfig_SO::LoadStage(const std::string& stageId) {
    // The shortest usable text is one digit plus the group letter.
    if (stageId.size() < 2) return nullptr;
    const std::string group = stageId.substr(stageId.size() - 1);
    const std::string number = stageId.substr(0, stageId.size() - 1);
    int id = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), id);
    // Parsing must consume the whole number part: "12a" leaves "12" and passes, but "1xa" leaves
    // "1x", stops at the x and gives null.
    if (error != std::errc() || end != number.data() + number.size()) return nullptr;
    return LoadStage(group, id);
}

std::string StageConfig_SO::GetStageObjectInfo(int stageId, const std::string& objName) {
    const std::shared_ptr<StageData> data = LoadStage(stageId);
    if (!data) return {};
    // An empty result can also mean that the record exists but carries no data.
    for (const auto& [key, info] : data->Saves())
        if (info.name == objName) return info.data;
    return {};
}

}  // namespace game
