#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/gfx/material.h"
#include "engine/gfx/renderer_component.h"
#include "engine/gfx/sprite.h"
#include "engine/registry/asset_ref.h"

namespace engine {

/// A burst at a time since Play, in seconds.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;

    static void Describe(Class<ParticleBurst>& type);
};

struct ParticleSettings {
    float rate = 10.0f;  // particles a second while playing
    std::vector<ParticleBurst> bursts;
    float duration = 1.0f;  // seconds a cycle lasts
    bool loop = true;
    glm::vec2 lifetime{0.8f, 1.2f};   // seconds, random in range
    glm::vec2 speed{0.5f, 1.5f};      // units a second
    float spreadDegrees = 360.0f;     // around the object's up direction
    glm::vec2 startSize{0.1f, 0.2f};  // units
    float endSizeFactor = 0.0f;       // size at death relative to birth
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    glm::vec2 gravity{0.0f, 0.0f};  // units a second squared
    bool worldSpace = true;         // particles stay where born when the emitter moves
    int maxParticles = 200;
    bool playOnEnable = true;

    static void Describe(Class<ParticleSettings>& type);
};

/// A small pooled emitter drawn through the sprite batch. Simulates in its update hook on scaled time. Scene files
/// author `_settings` and `_sprite` (a picture of the asset folder; a white square when none).
class ParticleEmitter : public RendererComponent {
public:
    static void Describe(Class<ParticleEmitter>& type);

    ParticleSettings& Settings() { return _settings; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite.Set(std::move(sprite)); }
    void SetSharedMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    void Play();
    void Stop(bool clear = false);
    bool Playing() const { return _playing; }
    void Emit(int count);
    int LiveCount() const { return _live; }

    void Draw(DrawList& list) override;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        float age;
        float life;
        float size;
    };
    void Spawn();
    void SizePool();  // room for the most particles the settings allow

    ParticleSettings _settings;
    AssetRef<Sprite> _sprite;
    std::shared_ptr<Material> _material;
    std::vector<Particle> _pool;  // the first _live are alive
    int _live = 0;
    bool _playing = false;
    float _time = 0.0f;
    float _carry = 0.0f;
    size_t _nextBurst = 0;
};

/// Registers the emitter and its settings records.
void RegisterParticleClasses(Registry& registry);

}  // namespace engine
