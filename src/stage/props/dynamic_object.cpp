/*
 * Turns the player's position into scene events: each frame the comparison type selects negaPos or
 * posiPos, and that event is raised if it has listeners. Moving, sound and navigation rebuilding
 * are registered as operations, so scene data can call them. A move finishes by raising
 * reachTarget, which lets one step lead to another.
 */
#include "stage/props/dynamic_object.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/navigation/nav_surface.h"
#include "engine/tween/tween.h"
#include "gameplay/stage/stage_object.h"
#include "presentation/audio/audio_control.h"

namespace game {

void DynamicObject::Describe(engine::Class<DynamicObject>& type) {
    type.Field("_compareType", &DynamicObject::_compareType)
        .Field("_comparePoint", &DynamicObject::_comparePoint)
        .Field("_moveTarget", &DynamicObject::_moveTarget)
        .Field("prepare", &DynamicObject::prepare)
        .Field("negaPos", &DynamicObject::negaPos)
        .Field("posiPos", &DynamicObject::posiPos)
        .Field("reachTarget", &DynamicObject::reachTarget)
        .Operation("Move2Target", &DynamicObject::Move2Target)
        .Operation("PlaySfx", &DynamicObject::PlaySfx)
        .Operation("CaculatenavMap", &DynamicObject::CaculatenavMap);
}

void DynamicObject::OnStart() {
    // Looked up once. If no player is found, or it is destroyed later, OnUpdate raises nothing,
    // not even for Trigger2Move.
    _player = engine::Handle<StageObject>(StageObject::FindByName("Player"));
    prepare.Invoke();
}

void DynamicObject::OnUpdate() {
    const StageObject* player = _player.Get();
    if (!player) return;
    const glm::vec3 at = player->GetObject().WorldPosition();
    const engine::Object* point = _comparePoint.Get();
    // Stays null for a type outside the cases below, which the final test then ignores.
    const engine::SceneEvent* raised = nullptr;
    switch (_compareType) {
        case CompareType::None:
            return;
        case CompareType::Bottom_Top:
            if (!point) return;
            // Strictly less: a player exactly level with the point, 3 against 3, raises posiPos.
            raised = at.y < point->WorldPosition().y ? &negaPos : &posiPos;
            break;
        case CompareType::Left_Right:
            if (!point) return;
            raised = at.x < point->WorldPosition().x ? &negaPos : &posiPos;
            break;
        case CompareType::Trigger2Move:
            raised = &posiPos;
            break;
    }
    if (raised && !raised->Empty()) raised->Invoke();
}

void DynamicObject::Move2Target(float dur) {
    engine::Object& object = GetObject();
    const glm::vec3 gap = _moveTarget - object.WorldPosition();
    // A target at the present position gives no direction, so the object keeps its rotation.
    if (glm::length(gap) > 1e-5f) {
        glm::vec3 euler = object.WorldEuler();
        // atan2 measures from +x, while the object's up lies 90 degrees further. A gap of (0,2)
        // gives 90 - 90 = 0, no turn; a gap of (3,0) gives -90, up pointing to +x.
        euler.z = glm::degrees(std::atan2(gap.y, gap.x)) - 90.0f;  // up (+y) along the way
        object.SetWorldEuler(euler);
    }
    engine::TweenMove(object, _moveTarget, dur).SetEase(engine::Ease::Linear).OnComplete([self = Self()] {
        // The object may be destroyed during the move; the handle then yields null and no event is
        // raised.
        if (auto* live = dynamic_cast<DynamicObject*>(self.Get())) live->reachTarget.Invoke();
    });
}

void DynamicObject::PlaySfx(const std::string& sfx) {
    if (AudioControl* audio = AudioControl::Instance()) audio->PlayOneShot(sfx, 1.0f);
}

void DynamicObject::CaculatenavMap() {
    StageObject* holder = StageObject::FindByName("NavMeshSurface");
    engine::NavSurface* surface = holder ? holder->GetObject().GetComponent<engine::NavSurface>() : nullptr;
    if (!surface) {
        engine::Log::Warning("[DynamicObject] No \"NavMeshSurface\" to rebuild");
        return;
    }
    surface->BuildAsync();
}

}  // namespace game
