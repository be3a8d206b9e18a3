#include "stage/items/key_spawner.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/scene_builder.h"
#include "engine/core/object.h"
#include "foundation/constants/json_write_settings.h"
#include "foundation/util/ostra_utilities.h"
#include "gameplay/level/gameplay_service.h"
#include "stage/common/point_json.h"

namespace game {

void KeySpawner::Describe(engine::Class<KeySpawner>& type) {
    type.Base<StageObject>().Field("_points", &KeySpawner::_points).Field("_keyPrefabs", &KeySpawner::_keyPrefabs);
}

void KeySpawner::OnCreate() {
    StageObject::OnCreate();
    FillState();  // a spawner that keeps its authored points draws from them too
}

void KeySpawner::OnGameplayMessage(GameplayService& message) {
    StageObject::OnGameplayMessage(message);
    if (message.name == GameplayService::Setup && message.stageData) _mode = message.stageData->Mode();
    if (_mode != E_Mode::Collect) return;
    if (message.name == GameplayService::ChangePhase || message.name == GameplayService::CollectKey) SpawnKey();
}

void KeySpawner::FillState() {
    _pointsState.clear();
    for (const glm::vec3& point : _points) {
        const bool listed = std::any_of(_pointsState.begin(), _pointsState.end(),
                                        [&](const auto& entry) { return entry.first == point; });
        if (!listed) _pointsState.emplace_back(point, true);
    }
}

void KeySpawner::Mark(const glm::vec3& point, bool free) {
    for (auto& [at, isFree] : _pointsState)
        if (at == point) isFree = free;
}

void KeySpawner::SpawnKey() {
    if (_pointsState.empty()) return;
    engine::Object* key = _current.Get();
    if (key && key->IsDestroying()) key = nullptr;
    std::vector<glm::vec3> candidates;
    for (const auto& [point, free] : _pointsState)
        if (free) candidates.push_back(point);
    if (candidates.empty()) {
        if (key) return;  // the only point is under the key: it stays
        for (auto& entry : _pointsState)
            entry.second = true;  // every point was used by keys that went: start over
        for (const auto& entry : _pointsState)
            candidates.push_back(entry.first);
    }
    const glm::vec3 drawn = OstraUtilities::GetRandomElement(candidates);
    if (key) {
        // Taken before the old point is freed, so the key always moves on when it can.
        Mark(drawn, false);
        if (_currentPoint) Mark(*_currentPoint, true);
        key->SetWorldPosition(drawn);
    } else {
        key = _keyPrefabs.empty() ? nullptr : engine::Instantiate(_keyPrefabs, nullptr, &GetObject().GetScene());
        if (!key) return;  // the template is logged; the points stay as they were
        Mark(drawn, false);
        key->SetWorldPosition(drawn);
        key->SetWorldEuler(glm::vec3(0.0f));
        _current = key->Self();
    }
    _currentPoint = drawn;
}

void KeySpawner::SetupData(const std::string& json) {
    if (json.empty()) return;
    nlohmann::ordered_json data;
    if (!ParseStageData(json, "KeySpawner", true, data)) return;
    _points = ReadPoints(&data);
    FillState();
}

std::string KeySpawner::ExportData() {
    return VectorSerializeSetting::Write(WritePoints(_points));
}

}  // namespace game
