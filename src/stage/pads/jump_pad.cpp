/*
 * Works out a jump's duration and arc height once at start, then on contact tweens the player to
 * the destination with wall collision switched off. Two MoveThroughWall messages frame the flight:
 * true at take-off, false from the tween's completion callback, which also restores the collision.
 * The torch glow and the first-use tutorial are refreshed every frame, independently of any jump.
 */
#include "stage/pads/jump_pad.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/haptics/haptics.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/constants/const.h"
#include "gameplay/level/gameplay_service.h"
#include "presentation/audio/audio_control.h"
#include "stage/common/torch_glow.h"
#include "stage/pads/first_use_tutorial.h"
#include "stage/pads/tutorial_service.h"

namespace game {

void JumpPad::Describe(engine::Class<JumpPad>& type) {
    type.Base<StageObject>()
        .Field("_jumpSpeed", &JumpPad::_jumpSpeed)
        .Field("_horizontJumpPower", &JumpPad::_horizontJumpPower)
        .Field("_jump2TopPower", &JumpPad::_jump2TopPower)
        .Field("_jump2BottomPower", &JumpPad::_jump2BottomPower)
        .Field("_dest", &JumpPad::_dest)
        .Field("_anim", &JumpPad::_anim)
        .Field("_glow", &JumpPad::_glow)
        .Field("_rangeConditionShowGlow", &JumpPad::_rangeConditionShowGlow)
        .Field("_angleConditionShowGlow", &JumpPad::_angleConditionShowGlow)
        .Field("_arrowTut", &JumpPad::_arrowTut);
}

void JumpPad::OnCreate() {
    StageObject::OnCreate();
    _tutorial = ServicesDispatch::Add<TutorialService>([this](TutorialService& message) {
                    if (message.name != TutorialService::JumpPadTut) return;
                    if (engine::Object* arrow = _arrowTut.Get()) arrow->SetActive(false);
                }).Scoped();
}

// Duration and arc height are taken from `_dest` as it stands here; a later SetDest moves the
// landing point but changes neither of them.
void JumpPad::OnStart() {
    _player = engine::Handle<Player>(StageObject::FindByName<Player>("Player"));
    if (auto* range = _rangeConditionShowGlow.Get()) range->Enter();
    _canLogEvent = FirstUseTutorial::JumpPad().Start(_arrowTut.Get());
    const glm::vec3 at = GetObject().WorldPosition();
    // Guards the division. With the pad at (0,0,0), `_dest` at (3,4,0) and speed 5, the distance
    // is 5 and the jump lasts 1 s.
    if (_jumpSpeed > 0.0f) {
        _duration = glm::distance(at, _dest) / _jumpSpeed;
    } else {
        engine::Log::Error("[JumpPad] {} has no jump speed; it does not throw", GetObject().Name());
        _duration = 0.0f;
    }
    const float dx = _dest.x - at.x;
    const float dy = _dest.y - at.y;
    // For dx = 3 and dy = 4 the jump counts as vertical, and the positive dy picks
    // `_jump2TopPower`. Equal distances also count as vertical.
    if (std::abs(dx) > std::abs(dy)) {
        _jumpPower = _horizontJumpPower;
    } else {
        _jumpPower = dy > 0.0f ? _jump2TopPower : _jump2BottomPower;
    }
}

void JumpPad::OnUpdate() {
    const glm::vec3 at = GetObject().WorldPosition();
    UpdateTorchGlow(_glow.Get(), _rangeConditionShowGlow.Get(), _player.Get(), at, _angleConditionShowGlow);
    FirstUseTutorial::JumpPad().LogShowWhenSeen(_canLogEvent, at);
}

void JumpPad::Perform(StageObject& other) {
    if (other.GetObject().Name() != "Player") return;
    auto* player = dynamic_cast<Player*>(&other);
    // A speed of zero or less left `_duration` at 0 in OnStart, so the pad refuses here instead of
    // starting a jump of no length.
    if (!player || player->Has(Player::E_State::Fly) || _jumpSpeed <= 0.0f) return;

    engine::Run::Current().GetPhysics().Layers().SetIgnore(Const::PlayerLayer, Const::WallLayer, true);
    // A jump killed on the way (the player gone with its level) leaves the walls passable; the next level's player
    // puts them back at its first frame.
    engine::TweenJump(player->GetObject(), _dest, _jumpPower, 1, _duration).OnComplete([] {
        // The callback captures nothing, so landing does not need this pad to exist any more.
        // Collision is restored before the message, so listeners run after the walls are back.
        Player::RestoreWallCollision();
        GameplayService landed = GameplayService::Make(GameplayService::MoveThroughWall);
        landed.geneBool = false;
        ServicesDispatch::Execute(landed);
    });
    GameplayService takeOff = GameplayService::Make(GameplayService::MoveThroughWall);
    takeOff.geneBool = true;
    ServicesDispatch::Execute(takeOff);

    if (auto* bounce = _anim.Get()) bounce->Play();
    if (AudioControl* audio = AudioControl::Instance()) audio->PlayOneShot("Jump");
    FirstUseTutorial::JumpPad().RecordUse();
    // Sent for every accepted jump, unlike the tutorial record above, which acts on the first use
    // only.
    InteractObjService used;
    used.name = InteractObjService::Perform;
    used.type = "JumpPad";
    ServicesDispatch::Execute(used);
    engine::Haptics::Play(engine::HapticPreset::LightImpact);
}

}  // namespace game
