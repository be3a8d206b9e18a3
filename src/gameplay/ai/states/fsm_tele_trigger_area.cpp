/*
 * Turns a target's position into enter and leave events for a sprite-shaped area. Each frame both
 * components test the position with Contains and feed the result to Step, which remembers the last
 * state and reports only changes. One component sends a service message on entering, the other
 * raises callbacks for both directions. The area's colour is a debugging aid that plays no part in
 * the test.
 */
#include "gameplay/ai/states/fsm_tele_trigger_area.h"

#include <algorithm>

#include "foundation/bus/services_dispatch.h"
#include "foundation/debug/debug_manager.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/stage/stage_object.h"

namespace game {

bool AreaWatch::Contains(const engine::SpriteRenderer& area, glm::vec3 point) {
    glm::vec3 corners[4];
    area.WorldCorners(corners);
    // The box is aligned to the axes, so a rotated sprite gets its bounding box: a unit square
    // turned by 45 degrees is tested as a box about 1.41 wide. Points on the edge count as inside.
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& corner : corners) {
        lo = glm::min(lo, glm::vec2(corner));
        hi = glm::max(hi, glm::vec2(corner));
    }
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
}

std::optional<bool> AreaWatch::Step(bool inside) {
    // The state starts as Idle, so a target already standing inside at the first test is reported
    // as entering.
    if (_state == EState::Idle && inside) {
        _state = EState::Trigging;
        // Only the paint depends on debug mode; the state change and the result do not.
        if (DebugManager::IsDebugMode()) Paint(_triggerColor);
        return true;
    }
    if (_state == EState::Trigging && !inside) {
        _state = EState::Idle;
        if (DebugManager::IsDebugMode()) Paint(_normalColor);
        return false;
    }
    return std::nullopt;
}

void AreaWatch::Paint(engine::Color color) {
    if (engine::SpriteRenderer* area = _area.Get()) area->SetColor(color);
}

void AreaWatch::StartDebugColours() {
    _isTrigger = false;
    Paint({0.0f, 0.0f, 0.0f, 0.0f});
    // The listener captures this object, so the subscription must be dropped before the object
    // goes away. Both OnDestroy methods do that.
    _debugMode = DebugManager::AddDebugModeListener([this](bool isOn) { DebugChangeModeImpl(isOn); }).Scoped();
}

void AreaWatch::DebugChangeModeImpl(bool isOn) {
    Paint(isOn ? _normalColor : engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
}

void FSM_TeleTriggerArea::Describe(engine::Class<FSM_TeleTriggerArea>& type) {
    DescribeBase(type);
    type.Field("_area", &FSM_TeleTriggerArea::_area)
        .Field("_normalColor", &FSM_TeleTriggerArea::_normalColor)
        .Field("_triggerColor", &FSM_TeleTriggerArea::_triggerColor);
}

void FSM_TeleTriggerArea::OnStart() {
    // The lookup happens once, and without a player at this moment OnUpdate returns early from
    // then on.
    if (StageObject* player = StageObject::FindByName("Player")) _player = player->GetObject().Self();
    StartDebugColours();
}

void FSM_TeleTriggerArea::OnUpdate() {
    engine::Object* player = _player.Get();
    engine::SpriteRenderer* area = _area.Get();
    // Returning before Step keeps the state as it was, so a target destroyed inside the area is
    // not reported as leaving.
    if (!player || player->IsDestroying() || !area) return;
    // The comparison needs the wrapped true. Testing the optional by itself would also fire on
    // leaving, which is a present value of false.
    if (Step(Contains(*area, player->WorldPosition())) == std::optional<bool>(true)) {
        EnemyService message;
        message.name = EnemyService::TriggerArea;
        ServicesDispatch::Execute(message);
    }
}

void FSM_TeleTriggerArea::OnDestroy() {
    // This override replaces the container's, so the container's own teardown has to be called
    // explicitly.
    OstraContainer<FSM_TeleTriggerArea>::OnDestroy();
    _debugMode = {};
}

void TriggerArea::Describe(engine::Class<TriggerArea>& type) {
    type.Field("_target", &TriggerArea::_target)
        .Field("_area", &TriggerArea::_area)
        .Field("_normalColor", &TriggerArea::_normalColor)
        .Field("_triggerColor", &TriggerArea::_triggerColor)
        .Field("_triggerCalls", &TriggerArea::_triggerCalls)
        .Field("_exitCalls", &TriggerArea::_exitCalls);
}

void TriggerArea::OnStart() {
    if (StageObject* target = StageObject::FindByName(_target)) _targetTf = target->GetObject().Self();
    StartDebugColours();
}

void TriggerArea::OnUpdate() {
    engine::Object* target = _targetTf.Get();
    engine::SpriteRenderer* area = _area.Get();
    if (!target || target->IsDestroying() || !area) return;
    const std::optional<bool> change = Step(Contains(*area, target->WorldPosition()));
    // An empty result means no change, which differs from a present false, the leaving case
    // handled below.
    if (!change) return;
    if (*change) {
        _onTrigger.Raise();
        _triggerCalls.Invoke();
    } else {
        _onExit.Raise();
        _exitCalls.Invoke();
    }
}

void TriggerArea::OnDestroy() {
    _debugMode = {};
}

}  // namespace game
