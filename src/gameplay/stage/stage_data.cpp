/*
 * Holds what a stage file contains and finds that file for a test group. LoadStage checks the
 * group text, tries the group's folder and then the default one, loading only a file that is
 * present. Placement records are then looked up by key or by name, and the two lookups answer a
 * miss with different records. The displayed stage number is not stored but parsed from the
 * resource name.
 */
#include "gameplay/stage/stage_data.h"

#include <charconv>
#include <filesystem>

#include "engine/content/resource_path.h"
#include "engine/core/log.h"
#include "gameplay/profile/user.h"

namespace game {

void StageObjectInfo::Describe(engine::Class<StageObjectInfo>& type) {
    type.Field("name", &StageObjectInfo::name)
        .Field("pos", &StageObjectInfo::pos)
        .Field("rotate", &StageObjectInfo::rotate)
        .Field("scale", &StageObjectInfo::scale)
        .Field("data", &StageObjectInfo::data);
}

void StageData::Describe(engine::Class<StageData>& type) {
    type.Field("_mode", &StageData::_mode)
        .Field("_difficulty", &StageData::_difficulty)
        .Field("_scenePath", &StageData::_scenePath)
        .Field("_startWithItem", &StageData::_startWithItem)
        .Field("_saves", &StageData::_saves)
        .Field("_common", &StageData::_common);
}

int StageData::NumberStageDisplay() const {
    const std::string& resource = ResourceName();
    const size_t slash = resource.find_last_of('/');
    // Only the part after the last slash counts, since folder names such as "Stage_default"
    // contain an underscore too.
    return NumberStageDisplay(slash == std::string::npos ? resource : resource.substr(slash + 1));
}

int StageData::NumberStageDisplay(const std::string& assetName) {
    const size_t first = assetName.find('_');
    if (first == std::string::npos) return 0;
    const size_t second = assetName.find('_', first + 1);
    // For "Stage_12_b" the underscores sit at 5 and 8, so two characters from position 6 give
    // "12". Without a second underscore the rest of the name is taken.
    const std::string part =
        assetName.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    int number = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    // Trailing characters and values too large for an int both count as no number.
    if (error != std::errc() || end != part.data() + part.size()) return 0;
    return number;
}

StageObjectInfo StageData::FindObjectInfo(int key, const std::string& name) const {
    // The key alone decides the match; the name serves only the log message.
    if (const StageObjectInfo* info = _saves.Find(key)) return *info;
    engine::Log::Error("Info {}, {} not found!", key, name);
    return StageObjectInfo::Default();
}

StageObjectInfo StageData::FindObjectInfoByName(const std::string& name) const {
    for (const auto& [key, info] : _saves)
        if (info.name == name) return info;
    StageObjectInfo zeroed;
    // The scale differs from the unit scale of StageObjectInfo::Default(), so applying this record
    // would shrink an object to nothing.
    zeroed.scale = glm::vec3(0.0f);
    return zeroed;
}

namespace {
// A group goes into a resource path: one that could name another folder is refused outright.
bool IsPlainGroup(const std::string& group) {
    return group.find('/') == std::string::npos && group.find('\\') == std::string::npos &&
           group.find("..") == std::string::npos;
}

// Loads only what exists, so that the usual fall-back to the default folder logs nothing.
std::shared_ptr<StageData> LoadIfPresent(const std::string& resource) {
    std::string why;
    // The name is checked before it is resolved to a file path.
    if (!engine::IsSafeResourceName(resource, &why)) return nullptr;
    const auto file = engine::ResolveResource(engine::WithJsonExtension(resource));
    // The error_code overload reports a failed file query as "not a regular file" instead of
    // throwing.
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) return nullptr;
    return engine::LoadDataAsset<StageData>(resource);
}
}  // namespace

std::shared_ptr<StageData> StageData::LoadStage(int stageId) {
    return LoadStage(User::Group(), stageId);
}

std::shared_ptr<StageData> StageData::LoadStage(const std::string& group, int stageId) {
    // The check precedes building the path, so a refused group goes straight to the default
    // folder.
    if (IsPlainGroup(group)) {
        if (auto data = LoadIfPresent("resources/Stage_" + group + "/Stage_" + std::to_string(stageId))) return data;
    }
    return LoadIfPresent("resources/Stage_default/Stage_" + std::to_string(stageId));
}

void StageData::AddObjectInfo(int key, const StageObjectInfo& info) {
    // The record already stored under a key is kept, not overwritten.
    if (_saves.Contains(key)) {
        engine::Log::Error("Stage Object {} has same key {}", info.name, key);
        return;
    }
    _saves.Set(key, info);
}

void StageData::Clear() {
    // Difficulty, scene path and start item keep their values.
    _mode = E_Mode::Hide;
    _saves.Clear();
    _common.clear();
}

}  // namespace game
