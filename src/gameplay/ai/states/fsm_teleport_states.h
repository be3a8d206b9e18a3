#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/rect.h"
#include "engine/light/light.h"
#include "engine/navigation/nav_agent.h"
#include "engine/registry/curve.h"
#include "engine/registry/registry.h"
#include "gameplay/ai/fsm_state.h"
#include "gameplay/ai/fsm_timer_condition.h"

namespace game {

class StageObject;

/// Puts the hunter on a reachable point near the player: at `_offsetTele` in a cone ahead of the player's light
/// (`_fallout` degrees behind it excluded), or with `_fallout` 0 anywhere on a ring between the range's bounds.
/// Entry warps the agent there and sends the brain's "Teleport".
class FSM_Teleport_State : public FSM_State {
public:
    static void Describe(engine::Class<FSM_Teleport_State>& type);

    void Setup(FSM_Brain& brain) override;
    void SetupTarget();
    void Enter() override;
    void FSM_Update() override {}

    /// Cone sampler. Always answers: after 20 misses, this state object's own position.
    glm::vec3 GetTeleTarget(StageObject* player, float fallout);
    /// Ring sampler: a new random direction and distance each attempt.
    glm::vec3 GetTeleTarget(StageObject* player);

    float OffsetTele() const { return _offsetTele; }
    void SetLevelBound(engine::Rect bound) { _levelBound = bound; }

    std::function<glm::vec3()> Target;

    engine::Handle<engine::NavAgent> _agent;
    glm::vec2 _teleportDestRange{3.0f, 6.0f};  // units from the player: least, most
    std::string _teleportDestRangeKey;
    float _fallout = 0.0f;  // degrees

protected:
    void OnCreate() override;

private:
    glm::vec3 Sample(StageObject* player, const std::function<glm::vec2()>& direction,
                     const std::function<float()>& distance);

    engine::Rect _levelBound;
    float _offsetTele = 0.0f;
    engine::Subscription _gameplay;
};

/// Swaps the hunter with the crowd member nearest to the player and tells the player ("SwapMinion").
class FSM_SwapMinion_State : public FSM_State {
public:
    static void Describe(engine::Class<FSM_SwapMinion_State>& type) {}
    void Enter() override;
    void FSM_Update() override {}
};

/// The level's light, as one cycle value from 0 (dark) to 1 (lit): it sets the intensity of the GlobalLight on
/// its object, when there is one.
class LightCycle : public engine::Component {
public:
    static void Describe(engine::Class<LightCycle>& type);
    float CycleTime() const { return _cycleTime; }
    void SetCycleTime(float time);

protected:
    void OnEnable() override { SetCycleTime(_cycleTime); }

private:
    float _cycleTime = 1.0f;
};

/// Drives the light cycle along `_lightCurve` over its exit timer's duration while current, and gives back the
/// value it found when it is left. A light state that was never entered leaves the light alone on exit.
class FSM_ToggleLight_State : public FSM_State {
public:
    static void Describe(engine::Class<FSM_ToggleLight_State>& type);
    void Enter() override;
    void FSM_Update() override;
    void Exit() override;

    engine::Handle<LightCycle> _lightCycle;
    engine::Curve _lightCurve;  // cycle time over progress 0..1
    engine::Handle<FSM_Timer_Condition> _timerCondition;

private:
    float _origin = 0.0f;
    float _timer = -1.0f;  // seconds since entry, -1 once left
    bool _entered = false;
};

}  // namespace game
