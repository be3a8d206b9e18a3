#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Lumatra::SimpleAnimation {

/// When a component shows by itself: never, each time it is enabled, or at its first frame.
enum class TimeTriggerAnim : int32_t { NotSet = 0, WhenEnabled = 1, AtFirstFrame = 2 };

/// One show and hide animation on an object, run by the object's SimpleAnimObject. A show runs from the hidden
/// pose (progress 0) to the shown pose (progress 1) over `timeDuration` seconds (0.1 when that is 0 or less) after
/// `timeDelay`, eased by `showEase`; a hide runs back at once with `hideEase`, over `hideAnimDuration` when
/// `advancedSetting` is on and it is above 0. Each calls its callback when its own animation has ended; a show or
/// hide started meanwhile replaces it, and the replaced one never calls back. Subclasses say what a progress
/// means; the sequence and timeline kinds run their own show and hide instead.
class SimpleAnimBase : public engine::Component {
public:
    using Callback = std::function<void()>;

    virtual void Show(Callback onEndShow, bool immediately);
    virtual void Hide(Callback onEndHide, bool immediately);

    /// Seconds of a show, its delay included.
    virtual float TotalDuration() const;
    float ShowSeconds() const;
    float HideSeconds() const;
    /// A show or hide is running.
    bool IsAnimating() const { return _showTween.IsAlive() || _hideTween.IsAlive(); }
    /// The pose: 0 hidden, 1 shown (eased curves pass either end on the way).
    float Progress() const { return _progress; }

    engine::Ease showEase = engine::Ease::OutQuad;
    engine::Ease hideEase = engine::Ease::OutQuad;
    bool advancedSetting = false;
    float timeDuration = 0.3f;  // seconds
    float timeDelay = 0.0f;     // seconds before a show starts
    TimeTriggerAnim triggerAnim = TimeTriggerAnim::NotSet;
    bool hideOnAwake = false;  // take the hidden pose at creation
    bool ignoreTimeScale = false;
    float hideAnimDuration = 0.0f;  // seconds; used with advancedSetting

    static void Describe(engine::Class<SimpleAnimBase>& type);

protected:
    friend struct SimpleAnimDriver;  // a timeline clip scrubs the progress

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Finds what the animation drives, once; false (logged once) when it cannot run, and then a show or hide only
    /// calls back.
    bool Initialize();
    virtual bool Init() { return true; }
    /// Puts the driven property at `progress` between the hidden (0) and the shown (1) value.
    virtual void ApplyProgress(float progress) {}
    void SetProgress(float progress);
    /// Ends any running show or hide without its callback.
    void KillTweens();

    bool _initialized = false;
    bool _usable = false;
    engine::Tween _showTween;
    engine::Tween _hideTween;

private:
    void Run(bool show, Callback callback, bool immediately);

    float _progress = 1.0f;
};

}  // namespace game::Lumatra::SimpleAnimation
