/*
 * Spawns, moves and draws short-lived 2D particles kept in one pool, whose first _live entries are
 * the living ones. Play starts a cycle; OnUpdate then spawns what bursts and rate call for, and
 * afterwards ages and moves the pool, whether or not the emitter still plays. Draw only reads that
 * state and adds one quad a particle.
 */
#include "engine/gfx/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "engine/time/clock.h"

namespace engine {

void ParticleBurst::Describe(Class<ParticleBurst>& type) {
    type.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleSettings::Describe(Class<ParticleSettings>& type) {
    type.Field("rate", &ParticleSettings::rate)
        .Field("bursts", &ParticleSettings::bursts)
        .Field("duration", &ParticleSettings::duration)
        .Field("loop", &ParticleSettings::loop)
        .Field("lifetime", &ParticleSettings::lifetime)
        .Field("speed", &ParticleSettings::speed)
        .Field("spreadDegrees", &ParticleSettings::spreadDegrees)
        .Field("startSize", &ParticleSettings::startSize)
        .Field("endSizeFactor", &ParticleSettings::endSizeFactor)
        .Field("startColor", &ParticleSettings::startColor)
        .Field("endColor", &ParticleSettings::endColor)
        .Field("gravity", &ParticleSettings::gravity)
        .Field("worldSpace", &ParticleSettings::worldSpace)
        .Field("maxParticles", &ParticleSettings::maxParticles)
        .Field("playOnEnable", &ParticleSettings::playOnEnable);
}

// Running state such as _pool, _time and _carry is left out, as is _material, which is set through
// code.
void ParticleEmitter::Describe(Class<ParticleEmitter>& type) {
    type.Base<RendererComponent>()
        .Field("_settings", &ParticleEmitter::_settings)
        .Field("_sprite", &ParticleEmitter::_sprite);
}

void RegisterParticleClasses(Registry& registry) {
    registry.Register<ParticleBurst>("engine::ParticleBurst");
    registry.Register<ParticleSettings>("engine::ParticleSettings");
    registry.Register<ParticleEmitter, RendererComponent>("engine::ParticleEmitter");
}

void ParticleEmitter::OnEnable() {
    RendererComponent::OnEnable();
    if (_settings.playOnEnable) Play();
}

// Restarts the cycle but leaves _live alone, so particles from an earlier run live on.
void ParticleEmitter::Play() {
    _playing = true;
    _time = 0.0f;
    _carry = 0.0f;
    _nextBurst = 0;
    SizePool();  // now, so that the frames that spawn the particles allocate nothing
}

// Only grows: after maxParticles is lowered the pool stays large and Spawn's check keeps the
// limit. A negative maximum counts as 0, as the cast would otherwise make it huge.
void ParticleEmitter::SizePool() {
    const auto most = static_cast<size_t>(std::max(0, _settings.maxParticles));
    if (_pool.size() < most) _pool.resize(most);
}

// Without clear, the living particles finish their lives in OnUpdate.
void ParticleEmitter::Stop(bool clear) {
    _playing = false;
    if (clear) _live = 0;
}

// Works while stopped too; whatever exceeds maxParticles is dropped by Spawn.
void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn();
}

void ParticleEmitter::Spawn() {
    // Settings() hands out a mutable reference, so the maximum may have risen since Play; the pool
    // must cover it before _live indexes it.
    SizePool();
    if (_live >= _settings.maxParticles) return;
    RandomSource& random = Run::Current().GetRandom();
    auto range = [&](glm::vec2 r) { return r.x + (r.y - r.x) * random.Value(); };
    const Object& object = GetObject();
    const glm::vec2 up(object.Up());
    // The spread is centred on up: with 90 degrees, a random value of 0 turns by -45 and 0.5 not
    // at all.
    const float turn = glm::radians((random.Value() - 0.5f) * _settings.spreadDegrees);
    const glm::vec2 direction(up.x * std::cos(turn) - up.y * std::sin(turn),
                              up.x * std::sin(turn) + up.y * std::cos(turn));
    Particle& p = _pool[static_cast<size_t>(_live++)];
    // Local particles start at the origin, and Draw applies the object's matrix to them.
    p.position = _settings.worldSpace ? glm::vec2(object.WorldPosition()) : glm::vec2(0.0f);
    p.velocity = direction * range(_settings.speed);
    p.age = 0.0f;
    // The floor keeps Draw's age / life from dividing by zero.
    p.life = std::max(0.01f, range(_settings.lifetime));
    p.size = range(_settings.startSize);
}

void ParticleEmitter::OnUpdate() {
    const float dt = Time::DeltaTime();
    if (_playing) {
        _time += dt;
        // Bursts are kept in time order by the author; each fires once a cycle.
        for (; _nextBurst < _settings.bursts.size() && _settings.bursts[_nextBurst].time <= _time; ++_nextBurst)
            Emit(_settings.bursts[_nextBurst].count);
        // The fraction of a particle carries over: rate 10 at 0.016 s adds 0.16 a frame, so the
        // seventh reaches 1.12, spawns one and keeps 0.12.
        _carry += _settings.rate * dt;
        const int due = static_cast<int>(_carry);
        _carry -= static_cast<float>(due);
        Emit(due);
        if (_time >= _settings.duration) {
            if (_settings.loop) {
                // Keeps the overshoot so that cycles don't drift: 1.03 with duration 1 goes on
                // from 0.03. The floor avoids fmod by zero.
                _time = std::fmod(_time, std::max(_settings.duration, 0.001f));
                _nextBurst = 0;
            } else {
                _playing = false;
            }
        }
    }
    // Age and move; the dead swap with the last live one, so the pool never allocates after its first fill.
    for (int i = 0; i < _live;) {
        Particle& p = _pool[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.life) {
            // i stays put, because the particle moved into this place has not been aged yet this
            // frame.
            p = _pool[static_cast<size_t>(--_live)];
            continue;
        }
        p.velocity += _settings.gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleEmitter::Draw(DrawList& list) {
    if (_live == 0) return;
    Sprite* sprite = _sprite.Peek();
    if (!sprite) sprite = Sprite::White().get();
    const glm::mat4& m = GetObject().WorldMatrix();
    const View& view = list.GetView();
    Rect uv;
    // One texture serves all particles, chosen for the largest start size: 0.2 units at 100 pixels
    // a unit asks for 20.
    Texture& texture = sprite->TextureFor(_settings.startSize.y * view.pixelsPerUnit, uv);
    for (int i = 0; i < _live; ++i) {
        const Particle& p = _pool[static_cast<size_t>(i)];
        const float t = p.age / p.life;
        // Size runs linearly to endSizeFactor: size 0.2 with factor 0 is 0.1 wide at half its
        // life, so half is 0.05.
        const float half = 0.5f * p.size * (1.0f + (_settings.endSizeFactor - 1.0f) * t);
        const glm::vec3 c =
            _settings.worldSpace ? glm::vec3(p.position, m[3].z) : glm::vec3(m * glm::vec4(p.position, 0, 1));
        // Corners are added after the transform, so the object's rotation and scale move a local
        // particle's centre but don't turn or resize its quad.
        const glm::vec3 corners[4] = {c + glm::vec3(-half, -half, 0), c + glm::vec3(half, -half, 0),
                                      c + glm::vec3(half, half, 0), c + glm::vec3(-half, half, 0)};
        list.Quad(corners, uv, Lerp(_settings.startColor, _settings.endColor, t), &texture, _material.get(), Key());
    }
}

}  // namespace engine
