#pragma once

#include <cstdint>

namespace engine {

/// Easing curves: each maps progress 0..1 to an eased share (back and elastic go past 0 and 1 on the way). The
/// constants are the customary ones: back overshoot 1.70158 (x 1.525 in-out), bounce 7.5625 with breaks at 1/2.75,
/// 2/2.75 and 2.5/2.75, elastic period 0.3 with s = 0.075.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// The eased share at progress `t` (not clamped: callers pass 0..1).
float EaseValue(Ease ease, float t);

}  // namespace engine
