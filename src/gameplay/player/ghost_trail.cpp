/*
 * Draws fading sprite ghosts behind the player and an icon for a hunter who is out of view.
 * GhostTrail first ages its active ghosts, moving finished ones into a pool, and then places at
 * most one new ghost per frame, so a ghost that has just ended can be reused at once. ColorRamp
 * gives each ghost its colour for its age. RadarNav picks its portrait once at the start and
 * afterwards only tests whether the hunter lies inside the camera's view.
 */
#include "gameplay/player/ghost_trail.h"

#include <algorithm>

#include "engine/content/scene_builder.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/time/clock.h"
#include "gameplay/player/player.h"

namespace game {

void ColorRamp::Describe(engine::Class<ColorRamp>& type) {
    type.Field("keys", &ColorRamp::keys);
}

engine::Color ColorRamp::Evaluate(float t) const {
    if (keys.empty()) return engine::Color::White();
    if (keys.size() == 1) return keys.front();
    // Maps t onto the gaps between keys: with three keys, 0.75 becomes 1.5, which is halfway
    // between the second and the third.
    const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
    // At t = 1 the index would land on the last key and i + 1 would run past the end. With three
    // keys it is held at 1, f becomes 1, and the last key comes out exactly.
    const size_t i = std::min(static_cast<size_t>(at), keys.size() - 2);
    const float f = at - static_cast<float>(i);
    const engine::Color& a = keys[i];
    const engine::Color& b = keys[i + 1];
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

void GhostTrail::Describe(engine::Class<GhostTrail>& type) {
    type.Field("_trailPrefab", &GhostTrail::_trailPrefab)
        .Field("_trailLifetime", &GhostTrail::_trailLifetime)
        .Field("_spawnInterval", &GhostTrail::_spawnInterval)
        .Field("_colorOverLifetime", &GhostTrail::_colorOverLifetime)
        .Field("_sizeOverLifeTime", &GhostTrail::_sizeOverLifeTime)
        .Field("Active", &GhostTrail::Active);
}

void GhostTrail::OnStart() {
    _player = engine::Handle<Player>(StageObject::FindByName<Player>("Player"));
    // Active is also a registered field, so this overrides any stored value: the trail starts
    // switched off.
    Active = false;
}

void GhostTrail::OnUpdate() {
    const float now = engine::Time::Now();
    // Walks backwards so that erasing entry i shifts only entries already handled.
    for (size_t i = _activeTrails.size(); i-- > 0;) {
        SegmentData& segment = _activeTrails[i];
        engine::SpriteRenderer* sprite = segment.renderer.Get();
        const float age = now - segment.birthTime;
        const float life = std::clamp(age / _trailLifetime, 0.0f, 1.0f);
        if (sprite) {
            sprite->SetColor(_colorOverLifetime.Evaluate(life));
            // A curve without keys means constant size.
            const float size = _sizeOverLifeTime.Keys().empty() ? 1.0f : _sizeOverLifeTime.Evaluate(life);
            // Scaled from the stored initial scale, not from the current one, so the factor does
            // not build up from frame to frame.
            sprite->GetObject().SetLocalScale(segment.initScale * size);
        }
        if (age > _trailLifetime || !sprite) {
            if (sprite) {
                sprite->GetObject().SetActive(false);
                // Only ghosts whose sprite still exists go to the pool; the others are just erased
                // from the active list.
                _pool.push_back(segment);
            }
            _activeTrails.erase(_activeTrails.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    Player* player = _player.Get();
    // Checked after the ageing loop, so ghosts already placed finish fading when the trail is
    // switched off. The very early initial _lastSpawnTime lets the first ghost appear without
    // waiting.
    if (!Active || !player || now - _lastSpawnTime < _spawnInterval) return;
    SegmentData segment;
    while (!_pool.empty() && !segment.renderer) {  // pooled sprites destroyed meanwhile are dropped
        segment = _pool.back();
        _pool.pop_back();
    }
    const glm::vec3 at = player->GetObject().WorldPosition();
    glm::vec3 offset(0.0f);
    if (!segment.renderer) {
        engine::Object* copy = _trailPrefab.empty() ? nullptr : engine::Instantiate(_trailPrefab);
        auto* sprite = copy ? copy->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
        if (!sprite) return;
        offset = copy->WorldPosition();  // the template's own position
        copy->SetWorldEuler(GetObject().WorldEuler());
        copy->SetLocalScale(player->GetObject().LocalScale());
        segment.renderer = engine::Handle<engine::SpriteRenderer>(sprite);
        segment.initScale = player->GetObject().LocalScale();
        // The player's current look: the figure draws itself, the ghost takes the template's sprite.
    } else {
        segment.renderer->GetObject().SetActive(true);
    }
    segment.renderer->GetObject().SetWorldPosition(at + offset);
    segment.birthTime = now;
    _activeTrails.push_back(segment);
    _lastSpawnTime = now;
}

void RadarNav::Describe(engine::Class<RadarNav>& type) {
    type.Field("_headIcon", &RadarNav::_headIcon)
        .Field("_cam", &RadarNav::_cam)
        .Field("_crowSprite", &RadarNav::_crowSprite);
}

void RadarNav::OnStart() {
    StageObject* enemy = StageObject::FindByName("Enemy");
    const auto* info = enemy ? engine::Run::Current().GetRegistry().ClassOf(*enemy) : nullptr;
    // The name alone is not enough: the object must also be registered as game::Enemy, otherwise
    // _enemy stays empty and OnUpdate does nothing.
    if (!enemy || !info || !info->IsA("game::Enemy")) return;
    // Stored before the portrait checks, so the icon still shows and hides when no portrait can be
    // chosen.
    _enemy = enemy->GetObject().Self();
    auto* figure = enemy->GetObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
    engine::SpriteRenderer* icon = _headIcon.Get();
    if (!figure || !icon || !figure->GetSkeleton()) return;
    const std::string dataName = figure->GetSkeleton()->Data()->Name();
    // The first fragment contained in the data name wins, so the map's order decides when several
    // match. Without a match the icon keeps its sprite.
    for (const auto& [fragment, sprite] : _crowSprite) {
        if (dataName.find(fragment) == std::string::npos) continue;
        icon->SetSprite(sprite.Get());
        break;
    }
}

void RadarNav::OnUpdate() {
    engine::Object* enemy = _enemy.Get();
    engine::SpriteRenderer* icon = _headIcon.Get();
    if (!enemy || !icon) return;
    icon->GetObject().SetWorldEuler(glm::vec3(0.0f));
    engine::Camera* camera = _cam ? _cam.Get() : engine::Camera::Main();
    if (!camera) return;
    const glm::vec2 pixels = camera->WorldToScreen(enemy->WorldPosition());
    const glm::vec2 size(camera->PixelSize());
    // Turns pixels into shares of the view with y flipped: on a 1000 by 2000 view, (250, 500)
    // becomes (0.25, 0.75). Values outside 0 to 1 are off screen.
    const glm::vec2 viewport(pixels.x / size.x, 1.0f - pixels.y / size.y);
    const bool visible = viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
    icon->GetObject().SetActive(!visible);
}

}  // namespace game
