#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/registry/registry.h"
#include "engine/registry/scene_event.h"
#include "foundation/util/enum_table.h"
#include "gameplay/stage/stage_object.h"

namespace game {

/// A piece of the stage that reacts to where the player is. Each frame it compares the player with
/// `_comparePoint` and raises `negaPos` (below or left of it) or `posiPos` (otherwise; always for Trigger2Move),
/// every frame, not only when the side changes. Its events call the operations below: move to `_moveTarget`,
/// play a sound, rebuild the navigation mesh.
class DynamicObject : public engine::Component {
public:
    enum class CompareType : int32_t { None = 0, Bottom_Top = 1, Left_Right = 2, Trigger2Move = 3 };

    static void Describe(engine::Class<DynamicObject>& type);

    CompareType Type() const { return _compareType; }
    glm::vec3 MoveTarget() const { return _moveTarget; }
    void SetMoveTarget(glm::vec3 target) { _moveTarget = target; }

    /// Turns its up axis toward `_moveTarget` and moves there in `dur` seconds, linearly; raises `reachTarget` on
    /// arrival.
    void Move2Target(float dur);
    /// Plays the named sound once at full volume.
    void PlaySfx(const std::string& sfx);
    /// Starts a rebuild of the navigation mesh of the stage object "NavMeshSurface", off the main thread.
    void CaculatenavMap();

    engine::SceneEvent prepare;
    engine::SceneEvent negaPos;
    engine::SceneEvent posiPos;
    engine::SceneEvent reachTarget;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    CompareType _compareType = CompareType::None;
    engine::Handle<engine::Object> _comparePoint;
    glm::vec3 _moveTarget{0.0f};
    engine::Handle<StageObject> _player;
};

template <>
struct EnumTable<DynamicObject::CompareType> {
    static constexpr EnumEntry<DynamicObject::CompareType> kEntries[] = {
        {"None", DynamicObject::CompareType::None},
        {"Bottom_Top", DynamicObject::CompareType::Bottom_Top},
        {"Left_Right", DynamicObject::CompareType::Left_Right},
        {"Trigger2Move", DynamicObject::CompareType::Trigger2Move},
    };
};

}  // namespace game
