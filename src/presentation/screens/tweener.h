#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Vx::View {

/// The screen framework's own small tween: a progress from 0 to 1 over a duration of real time, so shield fades
/// and screen animations run while the game's time scale is 0. Subclasses say what a progress means
/// (ApplyProgress) and what the end does (OnEndAnimation).
class Tweener : public engine::Component {
public:
    /// (start, end, progress) to the eased value between start and end.
    using EasingFunction = std::function<float(float start, float end, float value)>;

    /// The authored curve numbers, 0 to 31; files name them.
    enum class EaseType : int32_t {
        easeInQuad,
        easeOutQuad,
        easeInOutQuad,
        easeInCubic,
        easeOutCubic,
        easeInOutCubic,
        easeInQuart,
        easeOutQuart,
        easeInOutQuart,
        easeInQuint,
        easeOutQuint,
        easeInOutQuint,
        easeInSine,
        easeOutSine,
        easeInOutSine,
        easeInExpo,
        easeOutExpo,
        easeInOutExpo,
        easeInCirc,
        easeOutCirc,
        easeInOutCirc,
        linear,
        spring,
        easeInBounce,
        easeOutBounce,
        easeInOutBounce,
        easeInBack,
        easeOutBack,
        easeInOutBack,
        easeInElastic,
        easeOutElastic,
        easeInOutElastic,
    };

    /// The curve of a type; a number outside 0 to 31 gives `linear`. Every curve is exact at 0 and 1.
    static EasingFunction GetEasingFunction(EaseType easeType);
    /// Angles in degrees along the shorter way round a 360-degree circle.
    static float Clerp(float start, float end, float value);
    /// A kick of `amplitude` that dies away over the progress.
    static float Punch(float amplitude, float value);

    virtual void ApplyProgress(float progress) {}
    virtual void OnEndAnimation() {}
    virtual void Play();
    virtual void Stop(bool callback);
    virtual void UpdateProgress();

    bool IsPlaying() const { return _isPlaying; }
    float AnimationDuration() const { return _animationDuration; }
    void SetAnimationDuration(float seconds) { _animationDuration = seconds; }

    static void Describe(engine::Class<Tweener>& type);

protected:
    /// The per-frame step.
    void OnUpdate() override { UpdateProgress(); }

    bool _isPlaying = false;
    float _animationDuration = 0.0f;  // seconds of real time
    double _startTime = 0.0;          // the run's real time when the tween started
};

}  // namespace game::Vx::View
