/*
 * Moves an object towards a point by casting rays at walls, and lets a state run such a walk with
 * a manual condition as its arrival signal. The state samples a free point, hands it to the agent
 * and subscribes to its arrival event. From then on the agent steers itself in OnUpdate while its
 * playing flag is set. The state never polls the agent: the event swaps the condition's function,
 * and Exit merely clears the flag.
 */
#include "gameplay/ai/states/fake_nav_agent.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/time/clock.h"
#include "foundation/constants/const.h"
#include "gameplay/ai/fsm_combine_condition.h"
#include "gameplay/ai/states/fsm_movement_states.h"

namespace game {

std::function<bool(glm::vec3)> FakeNavAgent::ValidPoint;

void FakeNavAgent::Describe(engine::Class<FakeNavAgent>& type) {
    type.Field("_followSpeed", &FakeNavAgent::_followSpeed)
        .Field("_angularSpeed", &FakeNavAgent::_angularSpeed)
        .Field("_avoidObstacle", &FakeNavAgent::_avoidObstacle)
        .Field("_own", &FakeNavAgent::_own);
}

engine::Object& FakeNavAgent::Own() const {
    if (engine::Object* own = _own.Get()) return *own;
    return GetObject();
}

void FakeNavAgent::SetDestination(glm::vec3 dest) {
    _dest = dest;
    const glm::vec3 d = dest - Own().WorldPosition();
    const float length = glm::length(d);
    // A destination on the spot gives a zero direction instead of a division by nearly zero.
    _dir = length > 1e-5f ? glm::vec2(d) / length : glm::vec2(0.0f);
}

bool FakeNavAgent::IsReachTarget() const {
    const glm::vec3 d = Own().WorldPosition() - _dest;
    // Squared lengths are compared to avoid a root: 0.01 stands for a distance of 0.1 units, with
    // z included.
    return glm::dot(d, d) < 0.01f;
}

void FakeNavAgent::OnUpdate() {
    if (!_isPlaying) return;
    engine::Object& own = Own();
    const glm::vec3 at = own.WorldPosition();
    const glm::vec2 d = glm::vec2(_dest - at);
    const auto& physics = engine::PhysicsWorld::Current();
    const uint32_t walls = static_cast<uint32_t>(Const::WallMask);
    // The zero test comes first because a ray needs a direction. On a clear ray `_dir` takes the
    // raw offset, so Direction() can be longer than 1 until a blocked frame normalises it again.
    if (glm::dot(d, d) == 0.0f || !physics.RayCast(glm::vec2(at), d, engine::PhysicsWorld::kUnlimited, walls, false)) {
        _dir = d;
        return;
    }
    // Each axis of the last direction is probed by itself. With `_dir` (0.6, 0.8) and a wall 0.3
    // to the right, x is dropped at the default distance of 0.5, and the remaining (0, 0.8) is
    // normalised to (0, 1), a slide along the wall.
    glm::vec2 axes = _dir;
    if (axes.x != 0.0f) {
        auto hit = physics.RayCast(glm::vec2(at), {axes.x, 0.0f}, engine::PhysicsWorld::kUnlimited, walls, false);
        if (hit && std::abs(hit->point.x - at.x) < _avoidObstacle) axes.x = 0.0f;
    }
    if (axes.y != 0.0f) {
        auto hit = physics.RayCast(glm::vec2(at), {0.0f, axes.y}, engine::PhysicsWorld::kUnlimited, walls, false);
        if (hit && std::abs(hit->point.y - at.y) < _avoidObstacle) axes.y = 0.0f;
    }
    glm::vec2 next;
    // With both axes blocked the mover turns back, and an axis that was zero takes its part from
    // the offset to the destination. From `_dir` (1, 0) and offset (2, 3) comes (-1, 3) before
    // normalising.
    if (glm::dot(axes, axes) < 1e-10f) {
        next = {_dir.x != 0.0f ? -_dir.x : d.x, _dir.y != 0.0f ? -_dir.y : d.y};
    } else {
        next = axes;
    }
    const float length = glm::length(next);
    _dir = length > 1e-5f ? next / length : glm::vec2(0.0f);
    const glm::vec2 step = _dir * _followSpeed * engine::Time::DeltaTime();
    own.SetWorldPosition({at.x + step.x, at.y + step.y, at.z});
    if (IsReachTarget()) {
        onReachTarget.Raise();
        _isPlaying = false;
    }
}

bool FakeNavAgent::SamplePoint(glm::vec3 center, float radius, int nonWalkableMask, glm::vec3& point) {
    const auto& physics = engine::PhysicsWorld::Current();
    for (int attempt = 0; attempt < 30; ++attempt) {
        const float angle = engine::Random::Range(0.0f, 6.2831853f);
        // The root spreads points evenly over the disc. Without it they would crowd the centre: a
        // draw of 0.25 gives half the radius, which encloses a quarter of the area.
        const float r = std::sqrt(engine::Random::Value()) * radius;
        const glm::vec3 p(center.x + std::cos(angle) * r, center.y + std::sin(angle) * r, 0.0f);
        // A rejected point uses up one of the tries, and the cheaper refusal here spares the
        // physics query.
        if (ValidPoint && !ValidPoint(p)) continue;
        if (!physics.OverlapCircle(glm::vec2(p), 0.1f, static_cast<uint32_t>(nonWalkableMask)).empty()) continue;
        point = p;
        return true;
    }
    point = center;
    return false;
}

void FSM_FakeAgentFollow_State::Describe(engine::Class<FSM_FakeAgentFollow_State>& type) {
    type.Field("_navAgent", &FSM_FakeAgentFollow_State::_navAgent)
        .Field("_radiusCheck", &FSM_FakeAgentFollow_State::_radiusCheck);
}

void FSM_FakeAgentFollow_State::Enter() {
    FSM_State::Enter();
    auto* condition = FindCondition<FSM_Manual_Condition>();
    // The listener can outlive this visit, so it holds a handle and looks the condition up when
    // the event comes.
    engine::Handle<FSM_Condition> held = condition;
    glm::vec3 point;
    FakeNavAgent* agent = _navAgent.Get();
    if (agent && FakeNavAgent::SamplePoint(ai::Owner(*this).WorldPosition(), _radiusCheck, Const::WallMask, point)) {
        // A new visit starts unarrived, with one listener of its own.
        if (condition) condition->Condition = {};
        agent->SetIsPlaying(true);
        agent->SetDestination(point);
        _arrival = agent->onReachTarget.Subscribe([held] {
            if (auto* manual = dynamic_cast<FSM_Manual_Condition*>(held.Get())) manual->Condition = [] { return true; };
        });
        agent->SetIsPlaying(true);
    } else if (condition) {
        // A missing agent ends here too, so the state can be left at once instead of waiting for
        // an arrival that cannot come.
        condition->Condition = [] { return true; };
    }
}

void FSM_FakeAgentFollow_State::Exit() {
    FSM_State::Exit();
    // The arrival subscription stays in place after the exit; the next successful entry replaces
    // it.
    if (FakeNavAgent* agent = _navAgent.Get()) agent->SetIsPlaying(false);
}

}  // namespace game
