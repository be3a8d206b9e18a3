/*
 * Plays idle movements on a piece of scenery, one at a time. OnStart records the resting pose,
 * OnUpdate counts the wait, and Co_Move plays one drawn movement through StartTween or StartShake.
 * `_isReady` ties them together: the routine clears it, OnUpdate counts only while it is set, and
 * the routine sets it again once the movement's delays are over.
 */
#include "stage/environment/environment_object_controller.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/registry/registry.h"
#include "engine/task/waits.h"
#include "engine/time/clock.h"
#include "engine/tween/tween.h"
#include "stage/decor/decor_anim_base.h"

namespace game {
namespace {

using AnimMode = EnvironmentObjectController::AnimMode;

constexpr float kShakeRandomness = 90.0f;

// Scale factors for turns and squashes: z follows y.
glm::vec3 Factors(const glm::vec3& scale, const glm::vec3& change) {
    // Scale (2, 3, 1) with change (1.5, 0.5, 9) gives (3, 1.5, 1.5): the z of both inputs is
    // ignored.
    return {scale.x * change.x, scale.y * change.y, scale.y * change.y};
}

}  // namespace

void EnvironmentObjectController::AliveMovementData::Describe(engine::Class<AliveMovementData>& type) {
    type.Field("_moveMode", &AliveMovementData::_moveMode)
        .Field("_targetTransformChange", &AliveMovementData::_targetTransformChange)
        .Field("_isShake", &AliveMovementData::_isShake)
        .Field("_moveTime", &AliveMovementData::_moveTime)
        .Field("_waitTimeBeforeBack", &AliveMovementData::_waitTimeBeforeBack);
}

void EnvironmentObjectController::Describe(engine::Class<EnvironmentObjectController>& type) {
    type.Field("_isAlive", &EnvironmentObjectController::_isAlive)
        .Field("_movementInterval", &EnvironmentObjectController::_movementInterval)
        .Field("_targetScaleMovement", &EnvironmentObjectController::_targetScaleMovement)
        .Field("_reactWithPlayer", &EnvironmentObjectController::_reactWithPlayer);
}

// An interval of 3 gives waits of 2 to 4 seconds. Below 1 the draw can be negative, and the next
// movement then starts on the first update that finds the object ready.
float EnvironmentObjectController::GetRandomTimeInterval() const {
    return engine::Random::Range(_movementInterval - 1.0f, _movementInterval + 1.0f);
}

void EnvironmentObjectController::OnStart() {
    engine::Object& object = GetObject();
    // This pose is taken once and is where every way back ends, so a move made by other code later
    // is undone by the next return of the same kind.
    _localScale = object.LocalScale();
    _position = object.WorldPosition();
    _rotation = object.WorldEuler();
    _randomAliveMoveInterval = GetRandomTimeInterval();
}

void EnvironmentObjectController::OnUpdate() {
    if (!_isReady) return;
    _timer += engine::Time::DeltaTime();
    if (_timer <= _randomAliveMoveInterval) return;
    _timer = 0.0f;
    _movement = engine::StartRoutine(*this, &EnvironmentObjectController::Co_Move);
    _randomAliveMoveInterval = GetRandomTimeInterval();
}

engine::Task<> EnvironmentObjectController::Co_Move() {
    _isReady = false;
    if (_targetScaleMovement.empty()) co_return;  // nothing to play: it never moves again
    // Taken as a copy, so the values stay the same across the waits below even if the list
    // changes.
    const AliveMovementData movement = _targetScaleMovement[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(_targetScaleMovement.size())))];
    const auto mode = static_cast<int32_t>(movement._moveMode);
    // The mode is authored data and may hold a number outside the enum. Such an entry is skipped,
    // and setting `_isReady` again lets the next wait begin; without it the object would stop for
    // good.
    if (mode < 0 || mode > 2) {
        _isReady = true;
        co_return;
    }
    if (movement._isShake) {
        StartShake(movement);
        // A shake has no way back to start, so one delay covers both the shake and the hold, and
        // the hold is not varied.
        co_await engine::Delay(movement._moveTime + movement._waitTimeBeforeBack);
    } else {
        StartTween(movement, false);
        co_await engine::Delay(movement._moveTime);
        // With a move time of 0.5 and a hold of 1, the whole movement takes 1.8 to 2.2 seconds.
        // The lower limit turns a negative authored hold into none.
        co_await engine::Delay(std::max(0.0f, movement._waitTimeBeforeBack * engine::Random::Range(0.8f, 1.2f)));
        StartTween(movement, true);
        co_await engine::Delay(movement._moveTime);
    }
    _isReady = true;
}

void EnvironmentObjectController::StartTween(const AliveMovementData& movement, bool back) {
    engine::Object& object = GetObject();
    const glm::vec3& change = movement._targetTransformChange;
    // Each of the three modes fills this in, and Co_Move has already turned away other values, so
    // SetEase never works on the empty tween.
    engine::Tween tween;
    switch (movement._moveMode) {
        case AnimMode::Position:
            tween = engine::TweenMove(object, back ? _position : _position + change, movement._moveTime);
            break;
        case AnimMode::Rotation:
            tween = engine::TweenRotate(object, back ? _rotation : Factors(_localScale, change), movement._moveTime);
            break;
        case AnimMode::Scale:
            tween = engine::TweenScale(object, back ? _localScale : Factors(_localScale, change), movement._moveTime);
            break;
    }
    // OutBack runs a little past its goal and settles back, on the way out as well as on the way
    // home.
    tween.SetEase(engine::Ease::OutBack);
}

void EnvironmentObjectController::StartShake(const AliveMovementData& movement) {
    engine::Object& object = GetObject();
    const float seconds = movement._moveTime;
    const glm::vec3& strength = movement._targetTransformChange;
    const int vibrato = ShakeVibrato(seconds);
    switch (movement._moveMode) {
        case AnimMode::Position:
            engine::TweenShakePosition(object, seconds, strength, vibrato, kShakeRandomness, false);
            break;
        case AnimMode::Rotation:
            engine::TweenShakeRotation(object, seconds, strength, vibrato, kShakeRandomness, false);
            break;
        case AnimMode::Scale:
            engine::TweenShakeScale(object, seconds, strength, vibrato, kShakeRandomness, false);
            break;
    }
}

}  // namespace game
