/*
 * Turns elapsed real time into a progress and maps progress onto curves. Play stamps the start
 * time, UpdateProgress turns the time since then into a capped share of the duration for
 * ApplyProgress, and reaching the end leads through Stop to OnEndAnimation. The static curve
 * helpers stand apart: the progress handed to ApplyProgress is not eased, so a subclass applies a
 * curve itself.
 */
#include "presentation/screens/tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "engine/tween/ease.h"

namespace game::Vx::View {
namespace {

constexpr float kPi = 3.14159265358979f;

// The curves the engine's tweens share, by authored number; linear and spring are the tweener's own.
engine::Ease SharedEase(Tweener::EaseType type) {
    using T = Tweener::EaseType;
    using E = engine::Ease;
    switch (type) {
        case T::easeInQuad:
            return E::InQuad;
        case T::easeOutQuad:
            return E::OutQuad;
        case T::easeInOutQuad:
            return E::InOutQuad;
        case T::easeInCubic:
            return E::InCubic;
        case T::easeOutCubic:
            return E::OutCubic;
        case T::easeInOutCubic:
            return E::InOutCubic;
        case T::easeInQuart:
            return E::InQuart;
        case T::easeOutQuart:
            return E::OutQuart;
        case T::easeInOutQuart:
            return E::InOutQuart;
        case T::easeInQuint:
            return E::InQuint;
        case T::easeOutQuint:
            return E::OutQuint;
        case T::easeInOutQuint:
            return E::InOutQuint;
        case T::easeInSine:
            return E::InSine;
        case T::easeOutSine:
            return E::OutSine;
        case T::easeInOutSine:
            return E::InOutSine;
        case T::easeInExpo:
            return E::InExpo;
        case T::easeOutExpo:
            return E::OutExpo;
        case T::easeInOutExpo:
            return E::InOutExpo;
        case T::easeInCirc:
            return E::InCirc;
        case T::easeOutCirc:
            return E::OutCirc;
        case T::easeInOutCirc:
            return E::InOutCirc;
        case T::easeInBounce:
            return E::InBounce;
        case T::easeOutBounce:
            return E::OutBounce;
        case T::easeInOutBounce:
            return E::InOutBounce;
        case T::easeInBack:
            return E::InBack;
        case T::easeOutBack:
            return E::OutBack;
        case T::easeInOutBack:
            return E::InOutBack;
        case T::easeInElastic:
            return E::InElastic;
        case T::easeOutElastic:
            return E::OutElastic;
        case T::easeInOutElastic:
            return E::InOutElastic;
        // GetEasingFunction answers these two before it calls here; listing them keeps the switch
        // complete.
        case T::linear:
        case T::spring:
            break;
    }
    return E::Linear;
}

float Linear(float start, float end, float value) {
    return start + (end - start) * std::clamp(value, 0.0f, 1.0f);
}

// Overshoots a little and settles, faster at the end than at the start.
float Spring(float start, float end, float value) {
    // The clamp matters beyond the range: above 1 the power below would get a negative base with a
    // fractional exponent, which is NaN.
    const float v = std::clamp(value, 0.0f, 1.0f);
    // At 0 the sum is 0, and at 1 the power term vanishes and leaves exactly 1. At 0.5 it gives
    // about 1.05, already past the end value.
    const float f =
        (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) * (1.0f + 1.2f * (1.0f - v));
    return start + (end - start) * f;
}

}  // namespace

Tweener::EasingFunction Tweener::GetEasingFunction(EaseType easeType) {
    const auto number = static_cast<int32_t>(easeType);
    // The number is tested before the switch because an enum read from data can hold any int32_t.
    if (number < 0 || number > static_cast<int32_t>(EaseType::easeInOutElastic) || easeType == EaseType::linear)
        return Linear;
    if (easeType == EaseType::spring) return Spring;
    const engine::Ease shared = SharedEase(easeType);
    return [shared](float start, float end, float value) {
        return start + (end - start) * engine::EaseValue(shared, value);
    };
}

// fmod keeps the sign, so the difference lies within 360 either way before it is folded to at most
// 180. From 350 to 10, -340 becomes +20, and the result at progress 1 is 370: it is not wrapped
// back, and the progress is not clamped.
float Tweener::Clerp(float start, float end, float value) {
    float difference = std::fmod(end - start, 360.0f);
    if (difference > 180.0f) difference -= 360.0f;
    if (difference < -180.0f) difference += 360.0f;
    return start + difference * value;
}

float Tweener::Punch(float amplitude, float value) {
    // The formula alone would leave about 0.0008 of the amplitude at 1; this makes the kick end
    // exactly at rest.
    if (value <= 0.0f || value >= 1.0f) return 0.0f;
    constexpr float period = 0.3f;  // seconds of progress per swing
    return amplitude * std::pow(2.0f, -10.0f * value) * std::sin(value * 2.0f * kPi / period);
}

void Tweener::Play() {
    _isPlaying = true;
    _startTime = engine::Run::Current().GetClock().RealTime();
}

void Tweener::Stop(bool callback) {
    // Cleared before the hook runs, so an OnEndAnimation that calls Play again leaves the tween
    // playing. Stopping midway applies no final progress.
    _isPlaying = false;
    if (callback) OnEndAnimation();
}

void Tweener::UpdateProgress() {
    if (!_isPlaying) return;
    // Subtracted as doubles and narrowed afterwards, so a long run does not cost the short
    // difference its precision.
    const double passed = engine::Run::Current().GetClock().RealTime() - _startTime;
    // With a duration of 0.5 and 0.52 seconds passed, this gives 0.5, so the last progress is
    // exactly 1 before the tween stops.
    const float t = std::min(static_cast<float>(passed), _animationDuration);
    // A zero duration ends on its first frame at progress 1 (0 / 0 would be no progress at all).
    ApplyProgress(_animationDuration > 0.0f ? t / _animationDuration : 1.0f);
    if (t >= _animationDuration) Stop(true);
}

void Tweener::Describe(engine::Class<Tweener>& type) {
    type.Field("m_AnimationDuration", &Tweener::_animationDuration);
}

}  // namespace game::Vx::View
