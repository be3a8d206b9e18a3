#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/registry/registry.h"
#include "gameplay/stage/stage_object.h"
#include "gameplay/stage/stage_types.h"

namespace game {

/// Keeps one key pickup on a Collect stage and moves it to a free point at every phase change and every collected
/// key; with two or more points it never lands where it stood. The key template must not remove itself when
/// taken: the same key moves on. A key that did remove itself is made again; once every point has been used the
/// points are all free again. With no points it does nothing. In other modes it ignores every message.
///
/// Own data: a JSON array of points. Points are compared by exact value; a point listed twice counts once.
class KeySpawner : public StageObject, public ISetupData {
public:
    static void Describe(engine::Class<KeySpawner>& type);

    void SetupData(const std::string& json) override;
    std::string ExportData() override;

    /// Places the key on a free point (see the class).
    void SpawnKey();

    const std::vector<glm::vec3>& Points() const { return _points; }
    /// Point → free, in the order of the points.
    const std::vector<std::pair<glm::vec3, bool>>& PointsState() const { return _pointsState; }
    /// The key on the stage, or null.
    engine::Object* Current() const { return _current.Get(); }

protected:
    void OnCreate() override;
    void OnGameplayMessage(GameplayService& message) override;

private:
    void FillState();
    void Mark(const glm::vec3& point, bool free);

    std::vector<glm::vec3> _points;
    std::string _keyPrefabs;  // key pickup template resource

    std::vector<std::pair<glm::vec3, bool>> _pointsState;
    engine::Handle<engine::Object> _current;
    std::optional<glm::vec3> _currentPoint;  // where the key was put; it is not looked up by its position
    E_Mode _mode = E_Mode::Hide;
};

}  // namespace game
