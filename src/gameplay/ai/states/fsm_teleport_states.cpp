/*
 * Holds states that relocate an enemy at a stroke or dim the light during a visit. The teleport
 * asks its Target function for a point around the player and warps the agent there; Setup must
 * have prepared the distance, and a gameplay message supplies the level bound that candidates are
 * checked against. The swap trades places with the crowd member nearest to the player. The light
 * state drives a LightCycle along a curve, timed by the duration of a timer condition, and
 * restores the old value on leaving.
 */
#include "gameplay/ai/states/fsm_teleport_states.h"

#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/time/clock.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/ai/enemy_config.h"
#include "gameplay/ai/fsm_brain.h"
#include "gameplay/ai/states/fsm_movement_states.h"
#include "gameplay/enemy/crowd_member.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/player/player.h"
#include "gameplay/stage/stage_object.h"

namespace game {

namespace {
glm::vec2 Normalised(glm::vec2 v) {
    // Very short vectors become zero instead of being divided by nearly nothing.
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec2(0.0f);
}
glm::vec2 InsideUnitCircle() {
    const float angle = engine::Random::Range(0.0f, 6.2831853f);
    // The root makes the points uniform over the disc; an unrooted draw would favour the centre.
    const float radius = std::sqrt(engine::Random::Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}
// An object named "Player" of another class faces up.
glm::vec2 LightDirOf(const StageObject& player) {
    if (auto* avatar = dynamic_cast<const Player*>(&player)) return avatar->LightDir;
    return {0.0f, 1.0f};
}
}  // namespace

// ---- Teleport ----

void FSM_Teleport_State::Describe(engine::Class<FSM_Teleport_State>& type) {
    type.Field("_agent", &FSM_Teleport_State::_agent)
        .Field("_teleportDestRange", &FSM_Teleport_State::_teleportDestRange)
        .Field("_teleportDestRangeKey", &FSM_Teleport_State::_teleportDestRangeKey)
        .Field("_fallout", &FSM_Teleport_State::_fallout);
}

void FSM_Teleport_State::OnCreate() {
    // The callback captures this state, so the subscription is scoped and kept in a member instead
    // of being left to run on its own.
    _gameplay = ServicesDispatch::Add<GameplayService>([this](GameplayService& message) {
                    if (message.name != GameplayService::Setup) return;
                    if (StageSetup* setup = message.stageSetup.Get()) _levelBound = setup->LevelBound();
                }).Scoped();
}

void FSM_Teleport_State::Setup(FSM_Brain& brain) {
    FSM_State::Setup(brain);
    SetupTarget();
    // The distance is settled once per Setup, so each teleport with a fallout uses the same one.
    // The variant without a fallout draws a new distance on every try.
    _offsetTele = _teleportDestRangeKey.empty() ? engine::Random::Range(_teleportDestRange.x, _teleportDestRange.y)
                                                : EnemyConfigManager::Instance().GetAttribute(_teleportDestRangeKey);
}

void FSM_Teleport_State::SetupTarget() {
    // The player is looked up again on each use, so a destroyed one reads as none.
    if (_fallout == 0.0f) {
        Target = [this] { return GetTeleTarget(StageObject::FindByName("Player")); };
    } else {
        Target = [this] { return GetTeleTarget(StageObject::FindByName("Player"), _fallout); };
    }
}

void FSM_Teleport_State::Enter() {
    FSM_State::Enter();
    // An entry without an earlier Setup still gets a function, while one already assigned is kept.
    if (!Target) SetupTarget();
    const glm::vec3 destination = Target();
    if (engine::NavAgent* agent = _agent.Get()) agent->Warp(glm::vec2(destination));
    // This follows the warp, so whoever reacts finds the agent already sent to its new place.
    if (FSM_Brain* brain = Brain()) FSMService::Teleport(*brain);
}

glm::vec3 FSM_Teleport_State::Sample(StageObject* player, const std::function<glm::vec2()>& direction,
                                     const std::function<float()>& distance) {
    const glm::vec3 own = GetObject().WorldPosition();
    if (!player) return own;  // no player: stay where the state object stands
    const glm::vec3 at = player->GetObject().WorldPosition();
    float maxDistance = 5.0f;
    // Only a miss on the mesh widens the search, by 0.5 a time from 5; a candidate outside the
    // level merely uses up a try. With nothing but misses, the twentieth search reaches 14.5
    // units.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const glm::vec2 candidate = glm::vec2(at) + direction() * distance();
        if (!_levelBound.Contains(candidate)) continue;
        const auto hit = ai::SampleMesh(candidate, maxDistance);
        if (!hit) {
            maxDistance += 0.5f;
            continue;
        }
        // The mesh point can lie some distance from the candidate, so it has to pass the level
        // bound as well.
        if (!_levelBound.Contains(*hit)) continue;
        return glm::vec3(*hit, own.z);
    }
    // When every try fails the answer is this state object's own position, the same as without a
    // player.
    return own;
}

glm::vec3 FSM_Teleport_State::GetTeleTarget(StageObject* player, float fallout) {
    // The fallout is a wedge behind the player that candidates avoid. With 90, half is 135, so
    // directions are drawn from -135 to 135 degrees around the facing. The wedge binds the
    // candidate only: the move to the nearest mesh point can still shift the result.
    const float half = (360.0f - fallout) * 0.5f;
    const glm::vec2 facing = player ? LightDirOf(*player) : glm::vec2(0.0f, 1.0f);
    return Sample(
        player,
        [&] {
            const float angle = glm::radians(engine::Random::Range(-half, half));
            const float c = std::cos(angle), s = std::sin(angle);
            return Normalised({facing.x * c - facing.y * s, facing.x * s + facing.y * c});
        },
        [this] { return _offsetTele; });
}

glm::vec3 FSM_Teleport_State::GetTeleTarget(StageObject* player) {
    return Sample(
        player, [] { return Normalised(InsideUnitCircle()); },
        [this] { return engine::Random::Range(_teleportDestRange.x, _teleportDestRange.y); });
}

// ---- Swap ----

void FSM_SwapMinion_State::Enter() {
    FSM_State::Enter();
    StageObject* player = StageObject::FindByName("Player");
    if (!player) return;
    const glm::vec3 at = player->GetObject().WorldPosition();
    CrowdMember* nearest = nullptr;
    // Starting from infinity lets the first live member win whatever its distance.
    float best = std::numeric_limits<float>::infinity();
    for (const auto& handle : StageObject::Manager()) {
        // The cast yields null for an empty handle as well as for stage objects of other classes,
        // so one test covers both.
        auto* member = dynamic_cast<CrowdMember*>(handle.Get());
        if (!member || member->IsDestroying()) continue;
        const glm::vec3 d = member->GetObject().WorldPosition() - at;
        const float squared = glm::dot(d, d);
        if (squared < best) {  // ties keep the earlier member
            best = squared;
            nearest = member;
        }
    }
    if (!nearest) return;
    // Read before TeleTo, because a state object attached to the enemy moves with it, and the
    // member would then be sent to the enemy's new place instead of the one it left.
    const glm::vec3 remembered = GetObject().WorldPosition();
    if (Enemy* enemy = ai::Owner(*this).GetComponent<Enemy>()) enemy->TeleTo(nearest->GetObject().WorldPosition());
    nearest->Moveto(remembered);
    EnemyService message;
    message.name = EnemyService::SwapMinion;
    ServicesDispatch::Execute(message);
}

// ---- Light ----

void LightCycle::Describe(engine::Class<LightCycle>& type) {
    type.Field("_cycleTime", &LightCycle::_cycleTime);
}

void LightCycle::SetCycleTime(float time) {
    _cycleTime = time;
    // The cycle time itself serves as the light's intensity. Without a light on the object the
    // value is only stored.
    if (auto* light = GetObject().GetComponent<engine::GlobalLight>()) light->SetIntensity(time);
}

void FSM_ToggleLight_State::Describe(engine::Class<FSM_ToggleLight_State>& type) {
    type.Field("_lightCycle", &FSM_ToggleLight_State::_lightCycle)
        .Field("_lightCurve", &FSM_ToggleLight_State::_lightCurve)
        .Field("_timerCondition", &FSM_ToggleLight_State::_timerCondition);
}

void FSM_ToggleLight_State::Enter() {
    FSM_State::Enter();
    _timer = 0.0f;
    _entered = true;
    // The value is remembered before the first update overwrites it, so Exit can put it back.
    if (LightCycle* cycle = _lightCycle.Get()) _origin = cycle->CycleTime();
}

void FSM_ToggleLight_State::FSM_Update() {
    // A negative timer marks the time after a visit, when an update must not touch the light.
    if (_timer < 0.0f) return;
    const FSM_Timer_Condition* timer = _timerCondition.Get();
    const float duration = timer ? timer->Duration() : 0.0f;
    // A timer at 0.5 of a duration of 2 gives 0.25, and anything past the duration stays at 1. A
    // missing or zero duration goes straight to the end of the curve, which also avoids dividing
    // by zero.
    const float progress = duration > 0.0f ? glm::clamp(_timer / duration, 0.0f, 1.0f) : 1.0f;
    if (LightCycle* cycle = _lightCycle.Get()) cycle->SetCycleTime(_lightCurve.Evaluate(progress));
    // Time is added after the curve is applied, so the first update of a visit shows the curve's
    // value at 0.
    _timer += engine::Time::DeltaTime();
}

void FSM_ToggleLight_State::Exit() {
    FSM_State::Exit();
    _timer = -1.0f;
    // Deactivating the brain exits every state: only a visit gives the light back.
    if (!_entered) return;
    // Clearing the flag makes a repeated Exit harmless to the light: the remembered value is
    // written once per visit.
    _entered = false;
    if (LightCycle* cycle = _lightCycle.Get()) cycle->SetCycleTime(_origin);
}

}  // namespace game
