/*
 * Sends the player to a paired hole by a Teleport message, and uses each hole's IsActive flag to
 * keep the pair from passing the player back and forth. Perform on the entered hole closes the
 * destination, and the destination's own OnTriggerExit opens it again. The glow and the first-use
 * tutorial run each frame beside this.
 */
#include "stage/pads/worm_hole.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/haptics/haptics.h"
#include "engine/tween/tween.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/player/player_service.h"
#include "presentation/audio/audio_control.h"
#include "stage/common/torch_glow.h"
#include "stage/pads/first_use_tutorial.h"
#include "stage/pads/tutorial_service.h"

namespace game {

void WormHole::Describe(engine::Class<WormHole>& type) {
    type.Base<StageObject>()
        .Field("_dest", &WormHole::_dest)
        .Field("_manhole", &WormHole::_manhole)
        .Field("_manholeGlow", &WormHole::_manholeGlow)
        .Field("_rangeConditionShowGlow", &WormHole::_rangeConditionShowGlow)
        .Field("_angleConditionShowGlow", &WormHole::_angleConditionShowGlow)
        .Field("_arrowTut", &WormHole::_arrowTut);
}

WormHole* WormHole::Dest() const {
    // Null both for an empty handle and for a stage object that is not a WormHole, so callers need
    // one test for either case.
    return dynamic_cast<WormHole*>(_dest.Get());
}

void WormHole::OnCreate() {
    StageObject::OnCreate();
    _tutorial = ServicesDispatch::Add<TutorialService>([this](TutorialService& message) {
                    if (message.name != TutorialService::WormHoleTut) return;
                    if (engine::Object* arrow = _arrowTut.Get()) arrow->SetActive(false);
                }).Scoped();
}

void WormHole::OnStart() {
    _player = engine::Handle<Player>(StageObject::FindByName<Player>("Player"));
    if (auto* range = _rangeConditionShowGlow.Get()) range->Enter();
    _canLogShowEvent = FirstUseTutorial::WormHole().Start(_arrowTut.Get());
    if (!Dest()) engine::Log::Error("[WormHole] {} has no paired hole; it takes no one", GetObject().Name());
}

void WormHole::OnUpdate() {
    const glm::vec3 at = GetObject().WorldPosition();
    UpdateTorchGlow(_manholeGlow.Get(), _rangeConditionShowGlow.Get(), _player.Get(), at, _angleConditionShowGlow);
    FirstUseTutorial::WormHole().LogShowWhenSeen(_canLogShowEvent, at);
}

void WormHole::OnTriggerExit(engine::Object& /*other*/) {
    // In the hole the player left, the flag is already true and this changes nothing; it matters
    // in the hole of arrival.
    IsActive = true;
}

void WormHole::Perform(StageObject& other) {
    if (!IsActive || other.GetObject().Name() != "Player") return;
    auto* player = dynamic_cast<Player*>(&other);
    if (!player || player->Has(Player::E_State::Fly)) return;
    WormHole* dest = Dest();
    if (dest) {
        PlayerService teleport = PlayerService::Make(PlayerService::Teleport);
        // Read at the moment of use, so a paired hole that has moved still receives the player at
        // its present place.
        teleport.vec3Param = dest->GetObject().WorldPosition();
        ServicesDispatch::Execute(teleport);
        // Going from A to B closes B, so the Perform raised by arriving there returns at its first
        // test. Walking out of B opens it, and the next entry leads to B's own `_dest`.
        dest->IsActive = false;  // till the player has walked out of it
        dest->FlipCover();
    }
    FlipCover();
    FirstUseTutorial::WormHole().RecordUse();
    if (AudioControl* audio = AudioControl::Instance()) audio->PlayOneShot("WormHole");
    InteractObjService used;
    used.name = InteractObjService::Perform;
    used.type = "WormHole";
    ServicesDispatch::Execute(used);
    engine::Haptics::Play(engine::HapticPreset::LightImpact);
}

// The target is the present y scale negated: a cover at 1 turns toward -1, and a flip starting
// from -1 turns toward 1.
void WormHole::FlipCover() {
    engine::Object* cover = _manhole.Get();
    if (!cover) return;
    // From the cover's scale now: a flip that meets a running one turns from wherever that one has got to.
    engine::TweenScaleAxis(*cover, 1, -cover->LocalScale().y, 0.2f).SetLoops(4, engine::LoopType::Restart);
}

}  // namespace game
