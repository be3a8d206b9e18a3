/*
 * Steps a show or hide clip by hand on the real-time clock. OnCreate scales each clip's speed to
 * the common duration, PlayClip poses the first frame and raises the playing flag, and OnUpdate
 * moves the time on and samples the pose. Report turns the clip's name back into a shown or hidden
 * message. The inherited OnUpdate still launches the delayed requests.
 */
#include "presentation/screens/scene_legacy_animation.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "presentation/screens/manager.h"

namespace game::Vx::View {

engine::ClipAnimation* SceneLegacyAnimation::Animation() {
    if (!_animation) _animation = GetObject().GetComponent<engine::ClipAnimation>();
    return _animation.Get();
}

engine::ClipState* SceneLegacyAnimation::Clip(const std::string& name) {
    engine::ClipAnimation* animation = Animation();
    engine::ClipState* state = animation ? animation->State(name) : nullptr;
    if (!state)
        engine::Log::Warning("[VxMgr] '{}' has no clip '{}' to play; the screen changes at once", GetObject().Name(),
                             name);
    return state;
}

void SceneLegacyAnimation::OnCreate() {
    const float duration = Manager::SceneAnimationDuration();
    if (duration <= 0.0f || !Animation()) return;
    // Only the clips named at this point are rescaled, so the names have to be set before
    // creation. A clip of 0.5 s with a duration of 0.25 s gets speed 2.
    for (const std::string* name : {&_showAnimName, &_hideAnimName})
        if (engine::ClipState* state = Animation()->State(*name); state && state->Length() > 0.0f)
            state->speed = state->Length() / duration;
    _timeAtCurrentFrame = engine::Run::Current().GetClock().RealTime();
}

void SceneLegacyAnimation::HideBeforeShowing() {
    // The first frame of the show clip, sampled once.
    if (engine::ClipState* state = Clip(_showAnimName)) state->Clip().Sample(GetObject(), 0.0f, 1.0f);
}

void SceneLegacyAnimation::PlayClip(const std::string& name) {
    engine::ClipState* state = Clip(name);
    // A clip without length has nothing to step through and would later be a divisor of zero in
    // OnUpdate, so its end is reported straight away.
    if (!state || state->Length() <= 0.0f) {
        Report(name);
        return;
    }
    // The engine's stepping stays off for this clip (enabled false): it is sampled here each frame.
    state->enabled = false;
    state->weight = 1.0f;
    state->wrap = engine::ClipWrap::Once;
    state->SetNormalizedTime(0.0f);
    _currClipName = name;
    _accumTime = 0.0f;
    _isPlayingLegacyAnim = true;
    _isEndAnim = false;
    state->Clip().Sample(GetObject(), 0.0f, 1.0f);
}

void SceneLegacyAnimation::Show() {
    PlayClip(_showAnimName);
}

void SceneLegacyAnimation::Hide() {
    PlayClip(_hideAnimName);
}

void SceneLegacyAnimation::Report(const std::string& name) {
    // The name alone tells a show from a hide, so the clip names must not change while one plays;
    // a name that matches neither reports nothing.
    if (name == _showAnimName) {
        OnShown();
    } else if (name == _hideAnimName) {
        OnHidden();
    }
}

void SceneLegacyAnimation::OnUpdate() {
    // Runs first because it may start a clip, which then already moves on in this same update by
    // the time since the previous one.
    SceneAnimation::OnUpdate();
    _timeAtLastFrame = _timeAtCurrentFrame;
    _timeAtCurrentFrame = engine::Run::Current().GetClock().RealTime();
    _deltaTime = static_cast<float>(_timeAtCurrentFrame - _timeAtLastFrame);
    if (!_isPlayingLegacyAnim) return;
    engine::ClipState* state = Animation() ? Animation()->State(_currClipName) : nullptr;
    if (!state) {  // the clip went away while playing
        _isPlayingLegacyAnim = false;
        Report(_currClipName);
        return;
    }
    if (!_isEndAnim) {
        _accumTime += _deltaTime * state->speed;
        // At speed 2 and 0.1 s a frame, a 0.5 s clip reaches 0.2, 0.4 and then 0.6, which is cut
        // to 0.5 so that the last pose is sampled exactly. The fourth update makes the report.
        if (_accumTime >= state->Length()) {
            _accumTime = state->Length();
            _isEndAnim = true;
        }
        state->SetNormalizedTime(_accumTime / state->Length());
        state->Clip().Sample(GetObject(), state->time, 1.0f);
        return;
    }
    // The frame after the end.
    _isPlayingLegacyAnim = false;
    // The playing flag is already down here, so a show or hide started by the report keeps the
    // flag it raises.
    Report(_currClipName);
}

void SceneLegacyAnimation::Describe(engine::Class<SceneLegacyAnimation>& type) {
    type.Field("m_ShowAnimName", &SceneLegacyAnimation::_showAnimName)
        .Field("m_HideAnimName", &SceneLegacyAnimation::_hideAnimName);
}

}  // namespace game::Vx::View
