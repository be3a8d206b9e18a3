#pragma once

#include <glm/glm.hpp>

#include "engine/tween/ease.h"
#include "engine/tween/tween_runner.h"
#include "stage/decor/decor_anim_base.h"

namespace engine {
class Object;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// Tweens the local position, rotation or scale of the target. The loop type only chooses the end: Restart goes to
/// the recorded origin plus the change, Yoyo to zero, Incremental to the current value plus the change. The origin is
/// recorded in world terms (world position, world angles; local scale), so decor under a moved or turned parent
/// goes astray: place decor presets on objects whose parents are untransformed.
class DecorAnimByTween : public DecorAnimBase<engine::Object> {
public:
    static void Describe(engine::Class<DecorAnimByTween>& type);

    /// Throws std::invalid_argument for SpriteFade, which is no transform property.
    void Init(engine::Object& target, DecorStepState& state) override;
    /// Incremental with SpriteFade throws std::invalid_argument; the other loop types with it start nothing.
    void Excute(engine::Object& target, DecorStepState& state) override;
    void End(DecorStepState& state) override;

    Property property = Property::Position;
    glm::vec3 _changeAmount{0.0f};
    engine::Ease _ease = engine::Ease::OutQuad;
    engine::LoopType _loopType = engine::LoopType::Restart;
};

/// Fades the sprite's alpha by `_changeAmount` from where it is, writing only the alpha.
class DecorAnimSpriteFade : public DecorAnimBase<engine::SpriteRenderer> {
public:
    static void Describe(engine::Class<DecorAnimSpriteFade>& type);

    void Init(engine::SpriteRenderer& target, DecorStepState& state) override {}
    void Excute(engine::SpriteRenderer& target, DecorStepState& state) override;
    void End(DecorStepState& state) override;

    float _changeAmount = 0.0f;
};

/// Shakes the position, rotation or scale for the step's duration with strength `_changeAmount`, randomness 90 and
/// no fade-out. SpriteFade starts nothing.
class DecorAnimByPositionShake : public DecorAnimBase<engine::Object> {
public:
    static void Describe(engine::Class<DecorAnimByPositionShake>& type);

    void Init(engine::Object& target, DecorStepState& state) override {}
    void Excute(engine::Object& target, DecorStepState& state) override;
    void End(DecorStepState& state) override;

    Property property = Property::Position;
    glm::vec3 _changeAmount{0.0f};
};

/// A pause of `duration` between steps. Runs never call its Init.
class DecorAnimWait : public DecorAnimBase<float> {
public:
    static void Describe(engine::Class<DecorAnimWait>& type);

    void Init(float& target, DecorStepState& state) override { duration = target; }
    void Excute(float& target, DecorStepState& state) override {}
    void End(DecorStepState& state) override {}
};

}  // namespace game
