#pragma once

namespace engine {

/// Ease shapes for timeline clip weights and feedback steps: progress 0..1 in, 0..1 out (Back overshoots).
/// A local table until the engine's tween eases are shared; then this becomes an alias of those.
enum class AnimationEase {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack
};

/// `progress` is clamped to 0..1 first.
float ApplyEase(AnimationEase ease, float progress);

}  // namespace engine
