/*
 * Plays one progress value forwards for a show and backwards for a hide. Show and Hide both end in
 * Run, which drops the old tweens, makes sure Init has run, takes the starting pose and starts a
 * new tween. Each tween step goes through SetProgress, which stores the value the tween reads back
 * and hands it to the subclass's ApplyProgress. The lifecycle hooks only decide when this starts
 * by itself and when it is cut off.
 */
#include "presentation/simple_animation/simple_anim_base.h"

#include "engine/core/object.h"
#include "engine/registry/registry.h"

namespace game::Lumatra::SimpleAnimation {
namespace {
constexpr float kShortestSeconds = 0.1f;  // a show of no length still moves visibly
}

void SimpleAnimBase::OnCreate() {
    Initialize();
    // Without hideOnAwake no pose is applied here, and the object keeps the look it was authored
    // with.
    if (hideOnAwake && _usable) SetProgress(0.0f);
}

void SimpleAnimBase::OnEnable() {
    if (triggerAnim == TimeTriggerAnim::WhenEnabled) Show({}, false);
}

void SimpleAnimBase::OnStart() {
    if (triggerAnim == TimeTriggerAnim::AtFirstFrame) Show({}, false);
}

void SimpleAnimBase::OnDestroy() {
    KillTweens();
}

bool SimpleAnimBase::Initialize() {
    if (!_initialized) {
        // Set before Init runs, so a failed Init is not tried again; later calls return the stored
        // result. Run calls this too, since a show may come before OnCreate.
        _initialized = true;
        _usable = Init();
    }
    return _usable;
}

float SimpleAnimBase::ShowSeconds() const {
    return timeDuration > 0.0f ? timeDuration : kShortestSeconds;
}

// With timeDuration 0.3 and hideAnimDuration 0.2, a hide takes 0.2 seconds with advancedSetting on
// and 0.3 with it off.
float SimpleAnimBase::HideSeconds() const {
    return advancedSetting && hideAnimDuration > 0.0f ? hideAnimDuration : ShowSeconds();
}

float SimpleAnimBase::TotalDuration() const {
    return timeDelay + ShowSeconds();
}

void SimpleAnimBase::SetProgress(float progress) {
    // Not clamped, so an overshooting ease reaches ApplyProgress with values below 0 or above 1.
    _progress = progress;
    ApplyProgress(progress);
}

void SimpleAnimBase::KillTweens() {
    _showTween.Kill();
    _hideTween.Kill();
}

void SimpleAnimBase::Show(Callback onEndShow, bool immediately) {
    Run(true, std::move(onEndShow), immediately);
}

void SimpleAnimBase::Hide(Callback onEndHide, bool immediately) {
    Run(false, std::move(onEndHide), immediately);
}

void SimpleAnimBase::Run(bool show, Callback callback, bool immediately) {
    // Comes first, so the replaced animation is gone even when the new one finishes at once or
    // cannot run.
    KillTweens();
    if (!Initialize()) {
        // Still called, so a caller waiting for the end is not left hanging.
        if (callback) callback();
        return;
    }
    const float from = show ? 0.0f : 1.0f;
    const float to = show ? 1.0f : 0.0f;
    if (immediately) {
        SetProgress(to);
        if (callback) callback();
        return;
    }
    // Starts at the full end pose, not the current one: a hide begun with a show at 0.4 jumps to 1
    // first. It also holds the hidden pose during a show's delay.
    SetProgress(from);
    // A handle instead of this, so a tween step after the component is gone does nothing.
    const engine::Handle<SimpleAnimBase> self(this);
    engine::Tween tween = engine::TweenTo(std::function<float()>([self] { return self ? self->_progress : 0.0f; }),
                                          std::function<void(float)>([self](float value) {
                                              if (self) self->SetProgress(value);
                                          }),
                                          to, show ? ShowSeconds() : HideSeconds());
    tween.SetEase(show ? showEase : hideEase)
        .SetUnscaled(ignoreTimeScale)
        .SetTarget(engine::Handle<engine::Component>(this));
    if (show && timeDelay > 0.0f) tween.SetDelay(timeDelay);
    if (callback) tween.OnComplete(std::move(callback));
    (show ? _showTween : _hideTween) = tween;
}

void SimpleAnimBase::Describe(engine::Class<SimpleAnimBase>& type) {
    type.Field("showEase", &SimpleAnimBase::showEase)
        .Field("hideEase", &SimpleAnimBase::hideEase)
        .Field("advancedSetting", &SimpleAnimBase::advancedSetting)
        .Field("timeDuration", &SimpleAnimBase::timeDuration)
        .Field("timeDelay", &SimpleAnimBase::timeDelay)
        .Field("triggerAnim", &SimpleAnimBase::triggerAnim)
        .Field("hideOnAwake", &SimpleAnimBase::hideOnAwake)
        .Field("ignoreTimeScale", &SimpleAnimBase::ignoreTimeScale)
        .Field("hideAnimDuration", &SimpleAnimBase::hideAnimDuration);
}

}  // namespace game::Lumatra::SimpleAnimation
