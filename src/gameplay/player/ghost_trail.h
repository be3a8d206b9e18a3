#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/curve.h"
#include "engine/registry/ordered_map.h"
#include "engine/registry/registry.h"
#include "gameplay/player/player.h"

namespace game {

/// Colours spread evenly over a life from 0 to 1, mixed linearly between neighbours; white when empty.
struct ColorRamp {
    static void Describe(engine::Class<ColorRamp>& type);
    engine::Color Evaluate(float t) const;
    std::vector<engine::Color> keys;
};

/// Sprite ghosts left behind the player while `Active`: one each `_spawnInterval` seconds, each fading along the
/// colour ramp and sized by the curve over `_trailLifetime` seconds. Ghost sprites are kept in a pool of this
/// component for reuse; a ghost whose sprite was destroyed meanwhile reads as none and is skipped.
class GhostTrail : public engine::Component {
public:
    struct SegmentData {
        float birthTime = 0.0f;
        glm::vec3 initScale{1.0f};
        engine::Handle<engine::SpriteRenderer> renderer;
    };

    static void Describe(engine::Class<GhostTrail>& type);

    bool Active = false;
    const ColorRamp& ColorOverLifeTime() const { return _colorOverLifetime; }
    const std::vector<SegmentData>& ActiveTrails() const { return _activeTrails; }
    size_t Pooled() const { return _pool.size(); }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    std::string _trailPrefab;  // template resource of one ghost (a sprite)
    float _trailLifetime = 0.5f;
    float _spawnInterval = 0.1f;
    ColorRamp _colorOverLifetime;
    engine::Curve _sizeOverLifeTime;
    float _lastSpawnTime = -1e9f;
    std::vector<SegmentData> _activeTrails;
    std::vector<SegmentData> _pool;  // per component, so a pooled sprite never outlives its scene unseen
    engine::Handle<Player> _player;
};

/// The hunter's head at the screen edge: shown while the hunter is off screen, upright whatever its parent does,
/// with a portrait picked by a fragment of the hunter's skeleton data name.
class RadarNav : public engine::Component {
public:
    static void Describe(engine::Class<RadarNav>& type);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Handle<engine::SpriteRenderer> _headIcon;
    engine::Handle<engine::Camera> _cam;
    engine::OrderedMap<std::string, engine::AssetRef<engine::Sprite>> _crowSprite;
    engine::Handle<engine::Object> _enemy;
};

}  // namespace game
