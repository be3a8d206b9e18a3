#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "gameplay/ai/fsm_state.h"

namespace game {

/// A straight-line mover that needs no navigation mesh: it heads for its destination and, when a wall lies ahead,
/// drops the axis that would run into it (closer than `_avoidObstacle`). It stops by itself on arrival and raises
/// `onReachTarget`. When the ray towards the destination hits nothing it stands still (stages are walled).
class FakeNavAgent : public engine::Component {
public:
    static void Describe(engine::Class<FakeNavAgent>& type);

    /// Extra acceptance test of SamplePoint; unset accepts every point.
    static std::function<bool(glm::vec3)> ValidPoint;

    void SetDestination(glm::vec3 dest);
    bool IsReachTarget() const;
    /// A free point (no collider of `mask` within 0.1) in the circle around `center`, z 0, within 30 tries; else
    /// `center` and false.
    static bool SamplePoint(glm::vec3 center, float radius, int nonWalkableMask, glm::vec3& point);

    bool IsPlaying() const { return _isPlaying; }
    void SetIsPlaying(bool playing) { _isPlaying = playing; }
    glm::vec2 Direction() const { return _dir; }

    engine::Event<> onReachTarget;

    float _followSpeed = 3.0f;   // units per second
    float _angularSpeed = 0.0f;  // kept for authored data; nothing turns
    float _avoidObstacle = 0.5f;
    engine::Handle<engine::Object> _own;  // the moved object; this object when empty

protected:
    void OnUpdate() override;

private:
    engine::Object& Own() const;
    glm::vec3 _dest{0.0f};
    glm::vec2 _dir{0.0f};
    bool _isPlaying = false;
};

/// Walks a FakeNavAgent to a free point near the owner. Its first manual condition passes once the agent arrives
/// (or at once when no free point is found), and is cleared again at each successful entry.
class FSM_FakeAgentFollow_State : public FSM_State {
public:
    static void Describe(engine::Class<FSM_FakeAgentFollow_State>& type);
    void Enter() override;
    void FSM_Update() override {}
    void Exit() override;

    engine::Handle<FakeNavAgent> _navAgent;
    float _radiusCheck = 3.0f;

private:
    engine::Subscription _arrival;  // one listener, replaced at each entry
};

}  // namespace game
