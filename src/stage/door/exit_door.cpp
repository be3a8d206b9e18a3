/*
 * Takes the exit of a Hide level from its stage data to the win. SetupData fills the point list
 * and puts the door on its first point; a "ChangePhase" message shows the hidden door, and OnStart
 * then starts Co_MoveDoor for the two wandering types. The routine shares `_appearPoints` with
 * SetupData, so it looks at the list again after each wait. A "Result" message, the player's touch
 * and destruction all end the wandering through StopMoving.
 */
#include "stage/door/exit_door.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/task/waits.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/constants/json_write_settings.h"
#include "foundation/util/ostra_utilities.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/profile/user.h"
#include "presentation/audio/audio_control.h"
#include "stage/common/point_json.h"
#include "stage/common/torch_glow.h"

namespace game {

void ExitDoor::Describe(engine::Class<ExitDoor>& type) {
    type.Base<StageObject>()
        .Field("_appearType", &ExitDoor::_appearType)
        .Field("_interval", &ExitDoor::_interval)
        .Field("_glow", &ExitDoor::_glow)
        .Field("_rangeConditionShowGlow", &ExitDoor::_rangeConditionShowGlow)
        .Field("_angleConditionShowGlow", &ExitDoor::_angleConditionShowGlow)
        .Field("_closeDoor", &ExitDoor::_closeDoor)
        .Field("_delayAppear", &ExitDoor::_delayAppear)
        .Field("_appearPoints", &ExitDoor::_appearPoints)
        .Field("reachDoor", &ExitDoor::reachDoor);
}

void ExitDoor::OnCreate() {
    StageObject::OnCreate();
    // Hidden until its phase: it still hears the level's messages, and its first frame waits for the showing.
    GetObject().SetActive(false);
}

void ExitDoor::OnGameplayMessage(GameplayService& message) {
    StageObject::OnGameplayMessage(message);
    // Read before the mode test below, so the "Setup" that brings a new stage already decides
    // whether the door answers it and what follows.
    if (message.name == GameplayService::Setup && message.stageData) _mode = message.stageData->Mode();
    if (_mode != E_Mode::Hide) return;
    if (message.name == GameplayService::ChangePhase) {
        // Early stages show the way out from the start of the preparation, later ones only once the hunt begins.
        const bool early = message.phase == E_Phase::Prepare && User::StageId() < 4;
        // On stage 3 the Prepare phase shows the door; on stage 4 the same message does nothing
        // and the door waits for Hide.
        if (early || message.phase == E_Phase::Hide) GetObject().SetActive(true);
    } else if (message.name == GameplayService::Result) {
        StopMoving();
    }
}

void ExitDoor::OnStart() {
    _player = engine::Handle<Player>(StageObject::FindByName<Player>("Player"));
    if (auto* range = _rangeConditionShowGlow.Get()) range->Enter();
    switch (_appearType) {
        case E_AppearType::Fixed:
            break;
        case E_AppearType::Notset:
            engine::Log::Error("Exit door not yet set appear type");
            break;
        case E_AppearType::Sequence:
        case E_AppearType::FirstThenRandom:
            // With one point or none there is nowhere to wander to, so no routine starts and the
            // door stays where SetupData left it.
            if (_appearPoints.size() > 1) _setDoorRoutine = engine::StartRoutine(*this, &ExitDoor::Co_MoveDoor);
            break;
    }
}

engine::Task<> ExitDoor::Co_MoveDoor() {
    if (!_interval) {
        // Without its stay the door would jump every frame; it keeps its first point instead.
        engine::Log::Error("[ExitDoor] {} moves but has no interval; it stays on its first point", GetObject().Name());
        co_return;
    }
    const bool sequence = _appearType == E_AppearType::Sequence;
    size_t index = 0;
    MoveTo(index);
    while (true) {
        FSM_Condition* interval = _interval.Get();
        if (!interval) co_return;
        // Exit, then Enter, begins a new stay on the same condition object, which serves every
        // lap.
        interval->Exit();
        interval->Enter();
        // A condition that disappears during the wait also ends it: the door makes one last move,
        // then the check at the top of the loop finishes the routine.
        co_await engine::WaitUntil([this] { return !_interval || _interval->CheckCondition(); });
        // The list may have been replaced during the wait, and the modulo below must not divide by
        // zero.
        if (_appearPoints.empty()) co_return;
        if (sequence) {
            // Three points give 0, 1, 2, 0 and so on; the modulo also brings the index back into
            // range if the list has become shorter.
            index = (index + 1) % _appearPoints.size();
            MoveTo(index);
        } else {
            // The draw may give the point the door stands on: it then stays one more interval.
            GetObject().SetWorldPosition(OstraUtilities::GetRandomElement(_appearPoints));
        }
    }
}

// An index past the end leaves the door where it is, which covers an empty list.
void ExitDoor::MoveTo(size_t index) {
    if (index < _appearPoints.size()) GetObject().SetWorldPosition(_appearPoints[index]);
}

void ExitDoor::StopMoving() {
    engine::StopRoutine(_setDoorRoutine);
}

void ExitDoor::OnUpdate() {
    UpdateTorchGlow(_glow.Get(), _rangeConditionShowGlow.Get(), _player.Get(), GetObject().WorldPosition(),
                    _angleConditionShowGlow);
}

void ExitDoor::OnDestroy() {
    StopMoving();
}

void ExitDoor::Perform(StageObject& other) {
    if (other.GetObject().Name() != "Player") return;
    // Stops the routine before anyone hears of the win, so listeners find the door at the point
    // where it was touched.
    StopMoving();
    GameplayService result = GameplayService::Make(GameplayService::Result);
    result.geneBool = true;
    result.geneStr = "ReachDoor";
    ServicesDispatch::Execute(result);
    reachDoor.Invoke();
    if (auto* range = _rangeConditionShowGlow.Get()) range->Exit();
}

engine::Tween ExitDoor::CloseDoor() {
    if (AudioControl* audio = AudioControl::Instance()) audio->PlayOneShot("Exitdoor");
    engine::Object* leaf = _closeDoor.Get();
    if (!leaf) return {};
    engine::Tween close = engine::TweenScaleAxis(*leaf, 0, 1.0f, 0.5f);
    close.From(0.0f);
    return close;
}

// Empty or rejected text changes nothing. In accepted data a missing or mistyped "appearType"
// becomes Notset, which OnStart reports as an error. The type and points must be in place before
// OnStart, the one place that starts the wandering.
void ExitDoor::SetupData(const std::string& json) {
    if (json.empty()) return;
    nlohmann::ordered_json data;
    if (!ParseStageData(json, "ExitDoor", false, data)) return;
    const auto points = data.find("pos");
    _appearPoints = ReadPoints(points != data.end() ? &*points : nullptr);
    const auto type = data.find("appearType");
    _appearType = type != data.end() && type->is_number_integer() ? static_cast<E_AppearType>(type->get<int>())
                                                                  : E_AppearType::Notset;
    const auto delay = data.find("delayAppear");
    _delayAppear = delay != data.end() && delay->is_number() ? delay->get<float>() : 0.0f;
    if (_delayAppear == 0.0f) _delayAppear = 10.0f;
    MoveTo(0);
}

// Uses the keys SetupData reads. A delay still at its default 0 is written as 0 and comes back as
// 10.
std::string ExitDoor::ExportData() {
    nlohmann::ordered_json data;
    data["pos"] = WritePoints(_appearPoints);
    data["appearType"] = static_cast<int>(_appearType);
    data["delayAppear"] = _delayAppear;
    return VectorSerializeSetting::Write(std::move(data));
}

}  // namespace game
