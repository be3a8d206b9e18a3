/*
 * Lays fading prints behind a moving object and lets water pools switch them on and off.
 * ObjInteract sends follow and unfollow messages through FootprintServive; Footprint receives them
 * and starts or stops Co_Follow, which places prints by distance travelled. Ageing happens
 * separately in OnUpdate, so prints already on the ground go on fading after the routine has
 * ended. Both sides share _pool, where a print is switched off and reused instead of being
 * destroyed.
 */
#include "gameplay/player/footprint.h"

#include "engine/content/scene_builder.h"
#include "engine/core/run.h"
#include "engine/task/waits.h"
#include "engine/time/clock.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_service.h"

namespace game {

void FootprintServive::FollowTarget(engine::Handle<engine::Object> target) {
    // The registered instance is reused for each message, so name and target are both written
    // before sending; a skipped field would keep its earlier value.
    auto instance = ServicesDispatch::GetInstance<FootprintServive>();
    instance->name = FollowTargetEvent;
    instance->target = target;
    ServicesDispatch::Execute<FootprintServive>(*instance);
}

void FootprintServive::UnFollowTarget(engine::Handle<engine::Object> target) {
    auto instance = ServicesDispatch::GetInstance<FootprintServive>();
    instance->name = UnFollowTargetEvent;
    instance->target = target;
    ServicesDispatch::Execute<FootprintServive>(*instance);
}

void Footprint::Describe(engine::Class<Footprint>& type) {
    type.Field("_prefab", &Footprint::_prefab)
        .Field("_maxFootprints", &Footprint::_maxFootprints)
        .Field("_threshold", &Footprint::_threshold)
        .Field("_lifetime", &Footprint::_lifetime)
        .Field("_zDepth", &Footprint::_zDepth)
        .Field("_parent", &Footprint::_parent)
        .Field("_alphaLifeTime", &Footprint::_alphaLifeTime)
        .Operation("StopFollowing", &Footprint::StopFollowing)
        .Operation("Unfollow", &Footprint::Unfollow);
}

void Footprint::OnCreate() {
    _sub = ServicesDispatch::Add<FootprintServive>([this](FootprintServive& message) {
               if (message.name == FootprintServive::FollowTargetEvent) {
                   Follow(message.target);
               } else if (message.name == FootprintServive::UnFollowTargetEvent) {
                   // The message's target is not compared: whatever is being followed is dropped.
                   StopFollowing();
               }
           }).Scoped();
    // The template's own alpha is the full strength of a fresh print.
    if (!_prefab.empty()) {
        // A throwaway copy is made just to read the sprite's alpha and is destroyed at once, so no
        // stray print stays in the scene. Without a sprite the strength remains 1.
        if (engine::Object* probe = engine::Instantiate(_prefab)) {
            if (auto* sprite = probe->GetComponentInChildren<engine::SpriteRenderer>(true))
                _originAlpha = sprite->GetColor().a;
            engine::Run::Current().GetWorld().DestroyNow(*probe);
        }
    }
}

void Footprint::Follow(engine::Handle<engine::Object> target) {
    // While one target is followed, a request for another is ignored until the routine stops.
    if (Following()) return;
    _followRoutine = engine::StartRoutine(*this, &Footprint::Co_Follow, target);
}

engine::Task<> Footprint::Co_Follow(engine::Handle<engine::Object> target) {
    // Makes the first print of each run appear at once, instead of being measured against where
    // the previous run ended.
    _hasSpawned = false;
    while (true) {
        // A target that went away reads as none: nothing to follow any more.
        engine::Object* object = target.Get();
        if (!object) co_return;
        const glm::vec2 at(object->WorldPosition());
        const glm::vec2 gap = at - _lastSpawnPos;
        // Squared lengths are compared, which avoids a root: with a threshold of 0.1 the limit is
        // 0.01, and a move of (0.08, 0.08) gives 0.0128 and leaves a print.
        if (!_hasSpawned || glm::dot(gap, gap) > ThresholdSqr()) {
            Spawn(at.x, at.y);
            _hasSpawned = true;
            _lastSpawnPos = at;
        }
        co_await engine::NextFrame();
    }
}

void Footprint::Unfollow() {
    StopFollowing();
}

void Footprint::StopFollowing() {
    engine::StopRoutine(_followRoutine);
}

// Enabling the component again does not resume the trail; a new follow request is needed.
void Footprint::OnDisable() {
    StopFollowing();
}

void Footprint::OnDestroy() {
    StopFollowing();
}

// Looks for a print in three steps: an inactive one from the pool, then a new copy while the pool
// is below _maxFootprints, and last the active one with the earliest Birth, which jumps to the new
// place.
void Footprint::Spawn(float x, float y) {
    FootprintData* entry = nullptr;
    for (auto& data : _pool)
        if (data.State == EState::Inactive && data.Tr) {
            entry = &data;
            break;
        }
    if (!entry && static_cast<int>(_pool.size()) < _maxFootprints) {
        engine::Object* copy = _prefab.empty() ? nullptr : engine::Instantiate(_prefab);
        if (!copy) return;
        if (engine::Object* parent = _parent.Get()) copy->SetParent(parent, true);
        FootprintData made;
        made.Tr = copy->Self();
        made.Spr = engine::Handle<engine::SpriteRenderer>(copy->GetComponentInChildren<engine::SpriteRenderer>(true));
        _pool.push_back(made);
        entry = &_pool.back();
    }
    if (!entry) {
        for (auto& data : _pool)
            if (data.State == EState::Active && data.Tr && (!entry || data.Birth < entry->Birth)) entry = &data;
    }
    if (!entry) return;
    entry->Position = {x, y, _zDepth};
    entry->Birth = engine::Time::Now();
    entry->State = EState::Active;
    entry->Tr->SetWorldPosition(entry->Position);
    entry->Tr->SetActive(true);
}

void Footprint::OnUpdate() {
    const float now = engine::Time::Now();
    for (auto& data : _pool) {
        if (data.State != EState::Active) continue;
        engine::Object* object = data.Tr.Get();
        if (!object) {
            data.State = EState::Inactive;  // a print destroyed from outside is skipped from now on
            continue;
        }
        // The used share of the print's life: 2 s out of 5 gives 0.4.
        const float t = std::max(0.0f, (now - data.Birth) / _lifetime);
        if (t >= 1.0f) {
            data.State = EState::Inactive;
            object->SetActive(false);
            continue;
        }
        if (engine::SpriteRenderer* sprite = data.Spr.Get()) {
            engine::Color color = sprite->GetColor();
            // Computed from the template's alpha and not from the current one, so fading does not
            // compound and a reused print returns to full strength.
            color.a = _alphaLifeTime.Evaluate(t) * _originAlpha;
            sprite->SetColor(color);
        }
    }
}

void ObjInteract::Describe(engine::Class<ObjInteract>& type) {
    type.Operation("EnterWaterPool", &ObjInteract::EnterWaterPool)
        .Operation("ExitWaterPool", &ObjInteract::ExitWaterPool);
}

// The lookup is done once; a stage without a player leaves the handle empty, and both pool
// operations then return early.
void ObjInteract::OnStart() {
    if (Player* player = StageObject::FindByName<Player>("Player")) _player = player->GetObject().Self();
}

void ObjInteract::EnterWaterPool() {
    if (!_player) return;  // no player in this stage: nothing gets wet
    FootprintServive::UnFollowTarget(_player);
}

void ObjInteract::ExitWaterPool() {
    if (!_player) return;
    engine::StartRoutine(*this, &ObjInteract::Co_ExitWaterPool);
}

engine::Task<> ObjInteract::Co_ExitWaterPool() {
    const engine::Handle<engine::Object> player = _player;
    FootprintServive::FollowTarget(player);
    // The prints and the wet step sound are separate effects: the first message reaches Footprint,
    // while this one sets the Wetfoot flag that Player's sound update reads.
    PlayerService::ToggleWetfoot(true);
    // A routine of the pool: a pool destroyed during the wet period drops the rest.
    co_await engine::Delay(2.0);
    FootprintServive::UnFollowTarget(player);
    PlayerService::ToggleWetfoot(false);
}

}  // namespace game
