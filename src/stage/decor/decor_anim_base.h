#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <typeindex>

#include "engine/tween/tween.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// What one decor object keeps of one step while it plays it. Presets are data assets shared by every object that
/// uses them, so the origin a step records and the tween it runs belong to the object, never to the step: two lamps
/// sharing a swing each swing about their own rest pose.
struct DecorStepState {
    glm::vec3 origin{0.0f};
    engine::Tween tween;
    bool reported = false;  // a missing target was logged once
};

template <class T = void>
class DecorAnimBase;

/// One step of a decor preset (tween a transform, fade a sprite, shake, or wait). The run starts it, waits
/// `duration` and ends it. Steps hold only authored values; what a run changes lives in its DecorStepState.
template <>
class DecorAnimBase<void> {
public:
    enum class Property : int32_t { Position = 0, Rotation = 1, Scale = 2, SpriteFade = 3 };

    static void Describe(engine::Class<DecorAnimBase<>>& type);
    virtual ~DecorAnimBase() = default;

    /// Stops what the step started, leaving the current value.
    virtual void End(DecorStepState& state) = 0;
    /// What the step animates: engine::Object (a transform), engine::SpriteRenderer, or float (a wait).
    virtual std::type_index TargetType() const = 0;

    float duration = 0.0f;  // seconds of game time the run waits after starting the step
};

/// A step that works on a `T`.
template <class T>
class DecorAnimBase : public DecorAnimBase<> {
public:
    std::type_index TargetType() const override { return typeid(T); }
    virtual void Init(T& target, DecorStepState& state) = 0;
    virtual void Excute(T& target, DecorStepState& state) = 0;
};

/// Shakes count their vibrato from the duration: one per 0.02 s, a 32-bit division rounded halves to even
/// (0.5 s gives 25, 0.03 s gives 2, 0.05 s gives 2, 0.25 s gives 12).
int ShakeVibrato(float seconds);

}  // namespace game
