#pragma once

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/registry/registry.h"
#include "gameplay/ai/fsm_range_conditon.h"
#include "gameplay/player/player.h"
#include "gameplay/stage/stage_object.h"
#include "gameplay/stage/stage_types.h"

namespace game {

/// One of a pair of holes: the player stepping into an active one comes out of `_dest`, whose covers both flip.
/// The hole the player arrives in stays inactive until something leaves its trigger, so it does not send the
/// player straight back. A flying player passes over. It glows in the torch and carries the worm-hole arrow.
class WormHole : public StageObject, public IStealControl {
public:
    static void Describe(engine::Class<WormHole>& type);

    float Duration() const override { return 0.5f; }
    void Perform(StageObject& other) override;

    bool IsActive = true;  // the hole accepts the player
    engine::Object* Manhole() const { return _manhole.Get(); }
    WormHole* Dest() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerExit(engine::Object& other) override;

private:
    void FlipCover();

    engine::Handle<StageObject> _dest;  // the paired WormHole (a handle cannot name the class it sits in)
    engine::Handle<engine::Object> _manhole;
    engine::Handle<engine::Object> _manholeGlow;
    engine::Handle<FSM_Range_Conditon> _rangeConditionShowGlow;
    float _angleConditionShowGlow = 30.0f;  // degrees
    engine::Handle<engine::Object> _arrowTut;

    engine::Handle<Player> _player;
    bool _canLogShowEvent = false;
    engine::Subscription _tutorial;
};

}  // namespace game
