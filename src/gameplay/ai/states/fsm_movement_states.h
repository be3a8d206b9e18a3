#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/core/handle.h"
#include "engine/navigation/nav_agent.h"
#include "engine/registry/registry.h"
#include "engine/tween/tween.h"
#include "gameplay/ai/fsm_state.h"

namespace game {

/// Walks the brain's agent after the first live stage object named `_targetObj`, re-pathing every `_updateAgent`
/// seconds of game time. The first destination of a visit is set one interval after entry; until then the agent
/// keeps whatever path it had. Exit stops the agent (when it is on the mesh).
class FSM_Chase_State : public FSM_State {
public:
    static void Describe(engine::Class<FSM_Chase_State>& type);

    void Enter() override;
    void FSM_Update() override;
    void Exit() override;
    /// The phase's speed multiplier: at once while this state is current, else from the next entry.
    void ChangeSpeed(float mul);

    float Speed() const { return _speed; }
    float MulSpeed() const { return _mulSpeed; }

    engine::Handle<engine::NavAgent> _agent;
    std::string _targetObj = "Player";
    float _speed = 3.5f;        // units per second
    std::string _speedKey;      // enemy attribute that replaces `_speed` on entry
    float _updateAgent = 1.0f;  // seconds between re-paths

private:
    engine::Handle<engine::Object> _target;
    float _timer = 0.0f;  // game time of the last re-path
    float _mulSpeed = 1.0f;
};

/// Walks to the point that `Dest` answers at entry; its first manual condition becomes the arrival test (remaining
/// path below 0.1). Without `Dest` it does nothing and is left through its other edges.
class FSM_Follow_State : public FSM_State {
public:
    static void Describe(engine::Class<FSM_Follow_State>& type);

    void Enter() override;
    void FSM_Update() override {}
    void Exit() override;
    void ChangeSpeed(float mul);

    engine::Handle<engine::NavAgent> _agent;
    float _speed = 3.5f;
    std::function<glm::vec3()> Dest;
};

/// Stands still: entry stops the agent.
class FSM_Idle_State : public FSM_State {
public:
    static void Describe(engine::Class<FSM_Idle_State>& type);
    void Enter() override;
    void FSM_Update() override {}

    engine::Handle<engine::NavAgent> _agent;
};

/// Paces the owner left and right of where it stands, then back to this state object's position, endlessly while
/// current (the hunter in its cage during Prepare). Exit kills the walk where it stands.
class FSM_LockedUp_State : public FSM_State {
public:
    static void Describe(engine::Class<FSM_LockedUp_State>& type);
    void Enter() override;
    void FSM_Update() override {}
    void Exit() override;

    float _moveRange = 1.0f;   // half width of the path, units
    float _durPerLoop = 2.0f;  // seconds a pass

private:
    engine::Tween _moveTween;
};

/// Wanders: each entry walks to a mesh point near a random point `_randomRadius` away. Its first manual condition
/// becomes the arrival test (remaining path below 0.5) at the component's first frame.
class FSM_MoveRandom_State : public FSM_State {
public:
    static void Describe(engine::Class<FSM_MoveRandom_State>& type);
    void Enter() override;
    void FSM_Update() override {}
    void Exit() override;

    glm::vec3 Dest() const { return _dest; }

    engine::Handle<engine::NavAgent> _agent;
    float _speed = 3.5f;
    float _randomRadius = 4.0f;
    std::string _speedKey;
    std::string _randomRadiusKey;

protected:
    void OnStart() override;

private:
    glm::vec3 _dest{0.0f};  // the last successful sample; the origin before the first
};

namespace ai {
/// The object of the state's brain (which carries the agent and the body), or the state's own object.
engine::Object& Owner(const FSM_State& state);
/// The run's navigation sample for wandering: nearest mesh point within `maxDistance`. Tests replace it to count
/// the asks; reset to the run's mesh with an empty function.
using MeshSample = std::function<std::optional<glm::vec2>(glm::vec2 point, float maxDistance)>;
void SetMeshSample(MeshSample sample);
std::optional<glm::vec2> SampleMesh(glm::vec2 point, float maxDistance);
}  // namespace ai

}  // namespace game
