/*
 * Waits for the level's change to the Hide phase, then raises the release event, lifts the object
 * and destroys it when the lift completes.
 */
#include "stage/props/cage.h"

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/tween/tween.h"
#include "gameplay/level/gameplay_service.h"

namespace game {

void Cage::Describe(engine::Class<Cage>& type) {
    type.Base<StageObject>().Field("onRelease", &Cage::onRelease);
}

void Cage::OnGameplayMessage(GameplayService& message) {
    StageObject::OnGameplayMessage(message);
    if (message.name != GameplayService::ChangePhase || message.phase != E_Phase::Hide || _released) return;
    _released = true;  // a second Hide entry (a revive) finds it lifting or gone
    onRelease.Invoke();
    engine::Object& cage = GetObject();
    // Captures a handle, not the cage, since the object may be gone before the 0.5 s are over.
    engine::TweenMoveAxis(cage, 1, cage.WorldPosition().y + 10.0f, 0.5f).OnComplete([handle = cage.Self()] {
        if (engine::Object* lifted = handle.Get()) engine::Run::Current().GetWorld().Destroy(*lifted);
    });
}

}  // namespace game
