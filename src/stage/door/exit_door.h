#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/registry/registry.h"
#include "engine/registry/scene_event.h"
#include "engine/task/routine.h"
#include "engine/tween/tween.h"
#include "foundation/util/enum_table.h"
#include "gameplay/ai/fsm_condition.h"
#include "gameplay/ai/fsm_range_conditon.h"
#include "gameplay/player/player.h"
#include "gameplay/stage/stage_object.h"
#include "gameplay/stage/stage_types.h"

namespace game {

/// The way out of a Hide stage. Hidden until its phase comes ("ChangePhase" Prepare on stages 1 to 3, Hide on later
/// ones), it may then wander between its appear points, one stay of `_interval` on each, and glows while the player
/// is near with the torch pointed at it. The player's touch wins the level ("Result", true, "ReachDoor"). In other
/// modes it ignores every message and stays hidden.
///
/// Own data: {"pos": [points], "appearType": int, "delayAppear": float}; a stored "delayAppear" of 0 reads 10.
class ExitDoor : public StageObject, public ISetupData {
public:
    enum class E_AppearType : int32_t { Notset = 0, Fixed = 1, Sequence = 2, FirstThenRandom = 3 };

    static void Describe(engine::Class<ExitDoor>& type);

    void Perform(StageObject& other) override;
    void SetupData(const std::string& json) override;
    std::string ExportData() override;

    /// The reach-door cut-scene's closing: plays "Exitdoor" and scales the leaf along x from 0 (set at once) to 1
    /// in 0.5 s. A door without a leaf only plays the sound and answers an empty tween.
    engine::Tween CloseDoor();

    const std::vector<glm::vec3>& AppearPoints() const { return _appearPoints; }
    E_AppearType AppearType() const { return _appearType; }
    float DelayAppear() const { return _delayAppear; }
    bool IsMoving() const { return engine::IsRoutineRunning(_setDoorRoutine); }

    /// Raised when the player reaches the door.
    engine::SceneEvent reachDoor;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnGameplayMessage(GameplayService& message) override;

private:
    engine::Task<> Co_MoveDoor();
    void MoveTo(size_t index);
    void StopMoving();

    // Authored.
    E_AppearType _appearType = E_AppearType::Notset;
    engine::Handle<FSM_Condition> _interval;  // one stay at a point of a moving door
    engine::Handle<engine::Object> _glow;
    engine::Handle<FSM_Range_Conditon> _rangeConditionShowGlow;
    float _angleConditionShowGlow = 30.0f;      // degrees
    engine::Handle<engine::Object> _closeDoor;  // the leaf
    float _delayAppear = 0.0f;                  // kept for the data; nothing reads it
    std::vector<glm::vec3> _appearPoints;       // the first is the start point

    // Run-time.
    engine::RoutineHandle _setDoorRoutine;
    E_Mode _mode = E_Mode::Hide;
    engine::Handle<Player> _player;
};

template <>
struct EnumTable<ExitDoor::E_AppearType> {
    static constexpr EnumEntry<ExitDoor::E_AppearType> kEntries[] = {
        {"Notset", ExitDoor::E_AppearType::Notset},
        {"Fixed", ExitDoor::E_AppearType::Fixed},
        {"Sequence", ExitDoor::E_AppearType::Sequence},
        {"FirstThenRandom", ExitDoor::E_AppearType::FirstThenRandom},
    };
};

}  // namespace game
