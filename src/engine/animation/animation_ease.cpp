/*
 * Turns a progress value into an eased one with one stateless formula per shape, each running from
 * 0 to 1 apart from rounding.
 */
#include "engine/animation/animation_ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float ApplyEase(AnimationEase ease, float progress) {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (ease) {
        case AnimationEase::Linear:
            return t;
        case AnimationEase::InQuad:
            return t * t;
        case AnimationEase::OutQuad:
            return t * (2.0f - t);
        case AnimationEase::InOutQuad:
            // Both halves meet at t = 0.5, where each gives 0.5.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case AnimationEase::InCubic:
            return t * t * t;
        case AnimationEase::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case AnimationEase::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * std::pow(1.0f - t, 3.0f);
        case AnimationEase::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case AnimationEase::OutSine:
            return std::sin(t * kPi / 2.0f);
        case AnimationEase::InOutSine:
            return 0.5f - 0.5f * std::cos(t * kPi);
        case AnimationEase::OutBack: {
            constexpr float s = 1.70158f;
            const float u = t - 1.0f;
            // The ends hold for whatever s is: u = -1 gives 0 and u = 0 gives 1. Between them it
            // passes 1; t = 0.5 gives about 1.088.
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace engine
