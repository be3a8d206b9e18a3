#pragma once

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/registry/registry.h"
#include "gameplay/ai/fsm_range_conditon.h"
#include "gameplay/player/player.h"
#include "gameplay/stage/stage_object.h"
#include "gameplay/stage/stage_types.h"
#include "presentation/tween/ins_tweener.h"

namespace game {

/// Throws the player over walls, in one arc, to `_dest`. The jump lasts the straight distance over `_jumpSpeed`
/// (taken at the pad's first frame); the arc is `_horizontJumpPower` high when the jump is mainly sideways, else
/// `_jump2TopPower` up or `_jump2BottomPower` down. While in the air the player passes walls ("MoveThroughWall"
/// true, then false on landing). A flying player passes over the pad untouched. The pad glows in the torch and
/// carries the jump-pad tutorial arrow.
class JumpPad : public StageObject, public IStealControl {
public:
    static void Describe(engine::Class<JumpPad>& type);

    float Duration() const override { return _duration; }
    void Perform(StageObject& other) override;

    glm::vec3 Dest() const { return _dest; }
    void SetDest(glm::vec3 dest) { _dest = dest; }
    /// The arc height chosen at the first frame.
    float JumpPower() const { return _jumpPower; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    float _jumpSpeed = 5.0f;  // units per second along the straight line
    float _horizontJumpPower = 1.0f;
    float _jump2TopPower = 1.5f;
    float _jump2BottomPower = 0.5f;
    glm::vec3 _dest{0.0f};
    engine::Handle<Ostrany::InsTweener::InsTweener> _anim;  // the pad's bounce
    engine::Handle<engine::Object> _glow;
    engine::Handle<FSM_Range_Conditon> _rangeConditionShowGlow;
    float _angleConditionShowGlow = 30.0f;  // degrees
    engine::Handle<engine::Object> _arrowTut;

    float _duration = 0.0f;  // seconds
    engine::Handle<Player> _player;
    float _jumpPower = 0.0f;
    bool _canLogEvent = false;
    engine::Subscription _tutorial;
};

}  // namespace game
