/*
 * Implements the decor steps: transform tweens, sprite fades, shakes and waits. Excute starts a
 * tween lasting the step's `duration` and stores it in the caller's DecorStepState, where End
 * later finds and kills it. The steps themselves stay unchanged during a run, because several
 * objects may be playing the same preset.
 */
#include "stage/decor/decor_anim_steps.h"

#include <stdexcept>

#include "engine/core/object.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/registry/registry.h"

namespace game {
namespace {

using Property = DecorAnimBase<>::Property;

constexpr float kShakeRandomness = 90.0f;

// World position, world angles or local scale: what a transform step measures its origin and increments in.
glm::vec3 Measure(const engine::Object& target, Property property) {
    // SpriteFade, or a number outside the enum, falls through to the throw. DecorAnimObject
    // catches and logs it, both when it prepares steps and when it plays them.
    switch (property) {
        case Property::Position:
            return target.WorldPosition();
        case Property::Rotation:
            return target.WorldEuler();
        case Property::Scale:
            return target.LocalScale();
        case Property::SpriteFade:
            break;
    }
    throw std::invalid_argument("a decor tween step animates Position, Rotation or Scale, not SpriteFade");
}

}  // namespace

void DecorAnimByTween::Describe(engine::Class<DecorAnimByTween>& type) {
    type.Field("property", &DecorAnimByTween::property)
        .Field("_changeAmount", &DecorAnimByTween::_changeAmount)
        .Field("_ease", &DecorAnimByTween::_ease)
        .Field("_loopType", &DecorAnimByTween::_loopType);
}

// The origin is measured once, before any run, and gives Restart a fixed base however often the
// step repeats.
void DecorAnimByTween::Init(engine::Object& target, DecorStepState& state) {
    state.origin = Measure(target, property);
}

// The loop type is not passed to the tween; it only picks the end value, and each call starts one
// tween. With an origin of 2 and a change of 1, Restart aims at 3 every time, while Incremental
// aims at 3, then 4, then 5 as it measures afresh, provided each tween reached its end.
void DecorAnimByTween::Excute(engine::Object& target, DecorStepState& state) {
    glm::vec3 end{0.0f};
    switch (_loopType) {
        case engine::LoopType::Restart:
            end = state.origin + _changeAmount;
            break;
        case engine::LoopType::Yoyo:
            break;  // the zero vector: a Yoyo scale step shrinks to nothing
        case engine::LoopType::Incremental:
            end = Measure(target, property) + _changeAmount;
            break;
    }
    engine::Tween tween;
    switch (property) {
        case Property::Position:
            tween = engine::TweenLocalMove(target, end, duration);
            break;
        case Property::Rotation:
            tween = engine::TweenLocalRotate(target, end, duration);
            break;
        case Property::Scale:
            tween = engine::TweenScale(target, end, duration);
            break;
        case Property::SpriteFade:
            // Reached with Restart or Yoyo only, since Incremental has already thrown in Measure.
            // Returning here leaves the stored tween as it was.
            return;
    }
    tween.SetEase(_ease);
    state.tween = tween;
}

void DecorAnimByTween::End(DecorStepState& state) {
    state.tween.Kill();
}

void DecorAnimSpriteFade::Describe(engine::Class<DecorAnimSpriteFade>& type) {
    type.Field("_changeAmount", &DecorAnimSpriteFade::_changeAmount);
}

// The change is relative to the alpha at the moment the step starts, so repeats add up: with a
// change of -0.3, alpha goes from 1 to 0.7, then from 0.7 to 0.4. The sum is not clamped here.
void DecorAnimSpriteFade::Excute(engine::SpriteRenderer& target, DecorStepState& state) {
    // The tween's callbacks outlive this call, so they hold a handle and not the reference: if the
    // renderer is destroyed meanwhile, the getter returns 0 and the setter does nothing.
    const engine::Handle<engine::SpriteRenderer> sprite(target);
    const float end = target.GetColor().a + _changeAmount;
    state.tween = engine::TweenTo([sprite]() -> float { return sprite ? sprite->GetColor().a : 0.0f; },
                                  [sprite](float alpha) {
                                      // The colour is read again on every update, so a tint set by
                                      // other code during the fade survives and just the alpha is
                                      // replaced.
                                      if (engine::SpriteRenderer* renderer = sprite.Get())
                                          renderer->SetColor(renderer->GetColor().WithAlpha(alpha));
                                  },
                                  end, duration)
                      .SetTarget(engine::Handle<engine::Component>(sprite));
}

void DecorAnimSpriteFade::End(DecorStepState& state) {
    state.tween.Kill();
}

void DecorAnimByPositionShake::Describe(engine::Class<DecorAnimByPositionShake>& type) {
    type.Field("property", &DecorAnimByPositionShake::property)
        .Field("_changeAmount", &DecorAnimByPositionShake::_changeAmount);
}

// All three shakes share the same arguments and differ in what they move. The vibrato grows with
// the duration, so long and short shakes tremble at about the same rate: 0.5 s gives 25 and 1 s
// gives 50.
void DecorAnimByPositionShake::Excute(engine::Object& target, DecorStepState& state) {
    const int vibrato = ShakeVibrato(duration);
    switch (property) {
        case Property::Scale:
            state.tween = engine::TweenShakeScale(target, duration, _changeAmount, vibrato, kShakeRandomness, false);
            break;
        case Property::Rotation:
            state.tween = engine::TweenShakeRotation(target, duration, _changeAmount, vibrato, kShakeRandomness, false);
            break;
        case Property::Position:
            state.tween = engine::TweenShakePosition(target, duration, _changeAmount, vibrato, kShakeRandomness, false);
            break;
        // No shake exists for a sprite's alpha, so the step starts nothing and the run merely
        // waits out its duration.
        case Property::SpriteFade:
            break;
    }
}

void DecorAnimByPositionShake::End(DecorStepState& state) {
    state.tween.Kill();
}

// A wait adds no fields of its own; the length it needs is the `duration` that the base step
// describes.
void DecorAnimWait::Describe(engine::Class<DecorAnimWait>& type) {}

}  // namespace game
