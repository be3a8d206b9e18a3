/*
 * Implements states that steer an enemy through its navigation agent, plus one that moves the
 * owner by a tween. Enter configures the movement and Exit ends it, while the chase alone works
 * per frame to renew its destination. Walks with an end plant a function in a manual condition,
 * which the brain's edges can then ask about the remaining path. Owner and SampleMesh are shared
 * helpers: the first picks the object whose position counts, the second keeps random points on the
 * mesh.
 */
#include "gameplay/ai/states/fsm_movement_states.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/run.h"
#include "engine/navigation/navigation.h"
#include "engine/time/clock.h"
#include "gameplay/ai/enemy_config.h"
#include "gameplay/ai/fsm_brain.h"
#include "gameplay/ai/fsm_combine_condition.h"
#include "gameplay/stage/stage_object.h"

namespace game {

namespace ai {

engine::Object& Owner(const FSM_State& state) {
    if (FSM_Brain* brain = state.Brain()) return brain->GetObject();
    return const_cast<FSM_State&>(state).GetObject();
}

namespace {
struct SampleState {
    MeshSample sample;
};
}  // namespace

void SetMeshSample(MeshSample sample) {
    engine::PerRun<SampleState>().sample = std::move(sample);
}

std::optional<glm::vec2> SampleMesh(glm::vec2 point, float maxDistance) {
    // A replacement answers alone: when it returns nothing, the real mesh is not asked as a
    // fallback.
    if (const MeshSample& sample = engine::PerRun<SampleState>().sample) return sample(point, maxDistance);
    return engine::Navigation::Current().SamplePosition(point, maxDistance);
}

}  // namespace ai

namespace {
// A null agent counts as off the mesh, so callers can pass an unresolved handle straight in.
bool OnMesh(engine::NavAgent* agent) {
    return agent && agent->IsOnNavMesh();
}
float Attribute(const std::string& key) {
    return EnemyConfigManager::Instance().GetAttribute(key);
}
}  // namespace

// ---- Chase ----

void FSM_Chase_State::Describe(engine::Class<FSM_Chase_State>& type) {
    type.Field("_agent", &FSM_Chase_State::_agent)
        .Field("_targetObj", &FSM_Chase_State::_targetObj)
        .Field("_speed", &FSM_Chase_State::_speed)
        .Field("_speedKey", &FSM_Chase_State::_speedKey)
        .Field("_updateAgent", &FSM_Chase_State::_updateAgent);
}

void FSM_Chase_State::Enter() {
    FSM_State::Enter();
    StageObject* target = StageObject::FindByName(_targetObj);
    // The target is looked up once per entry. One that appears or is replaced later is not noticed
    // until the state is entered again.
    _target = target ? target->GetObject().Self() : engine::Handle<engine::Object>();
    // The attribute overwrites `_speed` itself, so a later ChangeSpeed multiplies the looked-up
    // value and not the authored one.
    if (!_speedKey.empty()) _speed = Attribute(_speedKey);
    engine::NavAgent* agent = _agent.Get();
    if (OnMesh(agent)) agent->SetStopped(false);
    if (agent) agent->SetSpeed(_mulSpeed * _speed);
    _timer = engine::Time::Now();
}

void FSM_Chase_State::FSM_Update() {
    const float now = engine::Time::Now();
    if (now - _timer <= _updateAgent) return;
    // The time is taken before the target is checked, so a missing target also waits a full
    // interval for the next look. Entered at 10 with an interval of 1, the state first sets a path
    // on the first frame past 11.
    _timer = now;
    engine::Object* target = _target.Get();
    engine::NavAgent* agent = _agent.Get();
    if (!target || target->IsDestroying() || !agent) return;  // a destroyed target reads as none
    agent->SetDestination(glm::vec2(target->WorldPosition()));
}

void FSM_Chase_State::Exit() {
    FSM_State::Exit();
    if (engine::NavAgent* agent = _agent.Get(); OnMesh(agent)) agent->SetStopped(true);
}

void FSM_Chase_State::ChangeSpeed(float mul) {
    // The multiplier is stored even when this state is not current, because Enter applies it:
    // speed 3.5 and multiplier 2 give 7 on the next visit.
    _mulSpeed = mul;
    FSM_Brain* brain = Brain();
    FSM_State* current = brain ? brain->Current() : nullptr;
    // States are matched by name, not by address, so a current state with the same name also lets
    // the change through.
    if (current && current->Name == Name)
        if (engine::NavAgent* agent = _agent.Get()) agent->SetSpeed(_speed * mul);
}

// ---- Follow ----

void FSM_Follow_State::Describe(engine::Class<FSM_Follow_State>& type) {
    type.Field("_agent", &FSM_Follow_State::_agent).Field("_speed", &FSM_Follow_State::_speed);
}

void FSM_Follow_State::Enter() {
    FSM_State::Enter();
    // Returning here leaves the manual condition with whatever function it had before.
    if (!Dest) return;
    engine::NavAgent* agent = _agent.Get();
    if (!agent) return;
    agent->SetStopped(false);
    agent->SetSpeed(_speed);
    // Dest is asked once, so the walk does not follow a point that moves afterwards.
    agent->SetDestination(glm::vec2(Dest()));
    if (auto* arrival = FindCondition<FSM_Manual_Condition>()) {
        // The condition may be asked after the agent is gone. The handle then yields null and the
        // test answers false, so a lost agent never counts as arrived.
        engine::Handle<engine::NavAgent> held = _agent;
        arrival->Condition = [held] {
            const engine::NavAgent* a = held.Get();
            return a && a->RemainingDistance() < 0.1f;
        };
    }
}

void FSM_Follow_State::Exit() {
    FSM_State::Exit();
    if (engine::NavAgent* agent = _agent.Get()) agent->SetStopped(true);
}

void FSM_Follow_State::ChangeSpeed(float mul) {
    // The multiplier is not kept: the next Enter sets plain `_speed` again.
    if (engine::NavAgent* agent = _agent.Get()) agent->SetSpeed(_speed * mul);
}

// ---- Idle ----

void FSM_Idle_State::Describe(engine::Class<FSM_Idle_State>& type) {
    type.Field("_agent", &FSM_Idle_State::_agent);
}

void FSM_Idle_State::Enter() {
    FSM_State::Enter();
    engine::NavAgent* agent = _agent.Get();
    // An agent that is missing, disabled or off the mesh is left untouched.
    if (agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh()) agent->SetStopped(true);
}

// ---- Locked up ----

void FSM_LockedUp_State::Describe(engine::Class<FSM_LockedUp_State>& type) {
    type.Field("_moveRange", &FSM_LockedUp_State::_moveRange).Field("_durPerLoop", &FSM_LockedUp_State::_durPerLoop);
}

void FSM_LockedUp_State::Enter() {
    FSM_State::Enter();
    engine::Object& owner = ai::Owner(*this);
    const glm::vec3 at = owner.WorldPosition();
    const glm::vec3 offset(_moveRange, 0.0f, 0.0f);
    // A second entry without an exit would otherwise leave two endless tweens pulling at the same
    // owner.
    _moveTween.Kill();
    // The points are fixed at entry. With the owner at x 4 and a range of 1, a pass goes to x 3,
    // then x 5, then to where this state object stood.
    _moveTween = engine::TweenPath(owner, {at - offset, at + offset, GetObject().WorldPosition()}, _durPerLoop)
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Restart)
                     .SetTarget(owner.Self());
}

void FSM_LockedUp_State::Exit() {
    FSM_State::Exit();
    _moveTween.Kill(false);
}

// ---- Move random ----

void FSM_MoveRandom_State::Describe(engine::Class<FSM_MoveRandom_State>& type) {
    type.Field("_agent", &FSM_MoveRandom_State::_agent)
        .Field("_speed", &FSM_MoveRandom_State::_speed)
        .Field("_randomRadius", &FSM_MoveRandom_State::_randomRadius)
        .Field("_speedKey", &FSM_MoveRandom_State::_speedKey)
        .Field("_randomRadiusKey", &FSM_MoveRandom_State::_randomRadiusKey);
}

void FSM_MoveRandom_State::OnStart() {
    // The arrival test is planted once and serves every visit, since it reads the agent's current
    // path each time it is asked.
    if (auto* arrival = FindCondition<FSM_Manual_Condition>()) {
        engine::Handle<engine::NavAgent> held = _agent;
        arrival->Condition = [held] {
            const engine::NavAgent* a = held.Get();
            return a && a->RemainingDistance() < 0.5f;
        };
    }
    // Attributes are read once here, unlike in the chase, which reads its speed again on each
    // entry.
    if (!_speedKey.empty()) _speed = Attribute(_speedKey);
    if (!_randomRadiusKey.empty()) _randomRadius = Attribute(_randomRadiusKey);
}

void FSM_MoveRandom_State::Enter() {
    FSM_State::Enter();
    // A uniform point inside the unit circle, then its direction.
    const float angle = engine::Random::Range(0.0f, 6.2831853f);
    const float radius = std::sqrt(engine::Random::Value());
    glm::vec2 direction(std::cos(angle) * radius, std::sin(angle) * radius);
    const float length = glm::length(direction);
    // Normalising discards the drawn radius, so the candidate lies `_randomRadius` away and not
    // somewhere within it. A draw of (0.3, 0.4) becomes (0.6, 0.8), which at radius 4 is an offset
    // of (2.4, 3.2).
    direction = length > 1e-5f ? direction / length : glm::vec2(0.0f);
    const glm::vec3 owner = ai::Owner(*this).WorldPosition();
    const glm::vec2 candidate = glm::vec2(owner) + direction * _randomRadius;
    float maxDistance = 5.0f;
    // The candidate stays the same while the search around it widens from 5 to 9.5 units over ten
    // tries. If all of them miss, `_dest` keeps its earlier value.
    for (int attempt = 0; attempt < 10; ++attempt, maxDistance += 0.5f) {
        if (auto hit = ai::SampleMesh(candidate, maxDistance)) {
            _dest = glm::vec3(*hit, owner.z);
            break;
        }
    }
    engine::NavAgent* agent = _agent.Get();
    if (!agent) return;
    agent->SetStopped(false);
    agent->SetSpeed(_speed);
    agent->SetDestination(glm::vec2(_dest));
}

void FSM_MoveRandom_State::Exit() {
    FSM_State::Exit();
    engine::NavAgent* agent = _agent.Get();
    if (!agent) return;
    if (agent->IsOnNavMesh()) {
        agent->SetStopped(true);
        agent->ResetPath();
    }
    // The velocity is cleared even off the mesh, where the stop and the path reset above are
    // skipped.
    agent->SetVelocity(glm::vec2(0.0f));
}

}  // namespace game
