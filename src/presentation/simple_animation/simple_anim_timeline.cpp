/*
 * Connects the animations with timelines in both directions. A clip made by
 * SimpleAnimPlayableAsset lets a timeline scrub an animation or start its show or hide.
 * SimpleAnimTimeline does the reverse: its show and hide each play a whole timeline, with the end
 * reported through that timeline's Stopped signal. Both of its directions share Play, which lets
 * at most one callback wait at a time.
 */
#include "presentation/simple_animation/simple_anim_timeline.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/registry/registry.h"

namespace game::Lumatra::SimpleAnimation {

// The show progress is driven from outside, so the timeline's clip reaches it through this door.
struct SimpleAnimDriver {
    // SetProgress is protected and the base class names this struct as a friend, so it must stay
    // in this namespace, outside the unnamed one below.
    static void Scrub(SimpleAnimBase& anim, float progress) { anim.SetProgress(progress); }
};

namespace {

class SimpleAnimBehaviour : public engine::TimelineBehaviour {
public:
    SimpleAnimBehaviour(SimpleAnimPlayableAsset asset, float duration) : _asset(asset), _duration(duration) {}

    void ProcessFrame(const engine::TimelineFrame& frame) override {
        // The asset's own animation comes first, then the track's bound component if it is a
        // SimpleAnimBase. It is kept in a member because OnClipExit receives no frame.
        _target = _asset.SimpleAnim
                      ? _asset.SimpleAnim
                      : engine::Handle<SimpleAnimBase>(dynamic_cast<SimpleAnimBase*>(frame.boundComponent));
        // Half a second into a 2 second clip gives 0.25. The progress is linear, without the
        // animation's ease, and a clip of no length is left out to avoid dividing by zero.
        if (_asset.animType == SimpleAnimPlayableAsset::AnimType::Default && _target && _duration > 0.0f)
            SimpleAnimDriver::Scrub(*_target, std::clamp(static_cast<float>(frame.localTime) / _duration, 0.0f, 1.0f));
        // Show and Hide start here and not in OnClipEnter, because the bound component is only
        // known from a frame. They start once per entry; without a target on the first frame,
        // nothing starts until the clip is entered again.
        if (!_entered) {
            _entered = true;
            if (!_target) return;
            if (_asset.animType == SimpleAnimPlayableAsset::AnimType::Show) _target->Show({}, false);
            if (_asset.animType == SimpleAnimPlayableAsset::AnimType::Hide) _target->Hide({}, false);
        }
    }
    void OnClipEnter() override { _entered = false; }
    void OnClipExit() override {
        // The last frame may fall short of the end, such as 1.9 of 2 seconds at 0.95, so the exit
        // completes the pose.
        if (_asset.animType == SimpleAnimPlayableAsset::AnimType::Default && _target)
            SimpleAnimDriver::Scrub(*_target, 1.0f);
    }

private:
    SimpleAnimPlayableAsset _asset;
    float _duration;
    engine::Handle<SimpleAnimBase> _target;
    bool _entered = false;
};

}  // namespace

engine::TimelineClip SimpleAnimPlayableAsset::MakeClip(float start, float duration, std::string name) const {
    engine::TimelineClip clip;
    clip.name = std::move(name);
    clip.start = start;
    clip.duration = duration;
    // Copied into the factory, so the clip does not depend on this asset's lifetime.
    const SimpleAnimPlayableAsset asset = *this;
    clip.makeBehaviour = [asset, duration] { return std::make_unique<SimpleAnimBehaviour>(asset, duration); };
    return clip;
}

engine::TimelineTrack SimpleAnimTrack::Make(std::string name, std::vector<engine::TimelineClip> clips) {
    engine::TimelineTrack track;
    track.name = std::move(name);
    track.kind = engine::TrackKind::Custom;
    track.clips = std::move(clips);
    return track;
}

void SimpleAnimTimeline::Show(Callback onEndShow, bool immediately) {
    Play(_showPlayableDirector.Get(), _hidePlayableDirector.Get(), "show", onEndShow, immediately);
}

void SimpleAnimTimeline::Hide(Callback onEndHide, bool immediately) {
    Play(_hidePlayableDirector.Get(), _showPlayableDirector.Get(), "hide", onEndHide, immediately);
}

float SimpleAnimTimeline::TotalDuration() const {
    return _showPlayableDirector ? _showPlayableDirector->Duration() : 0.0f;
}

void SimpleAnimTimeline::Play(engine::Timeline* director, engine::Timeline* other, const char* what,
                              const Callback& callback, bool immediately) {
    // Must come before the Stop calls below, so that a Stopped signal from them cannot reach the
    // old callback.
    _waiting.Dispose();  // the animation it replaces never calls back
    // The same timeline may serve both directions, hence the comparison.
    if (other && other != director && other->IsPlaying()) other->Stop();
    if (!director) {
        engine::Log::Error("{} SimpleAnimTimeline has no {} timeline", GetObject().Name(), what);
        if (callback) callback();
        return;
    }
    if (immediately) {
        // Jumps to the last frame and evaluates it once, so the end pose appears without playing.
        director->Stop();
        director->SetTime(director->Duration());
        director->Evaluate();
        if (callback) callback();
        return;
    }
    director->SetUnscaledTime(ignoreTimeScale);
    // Stops before subscribing, so that ending an earlier playback does not count as the end of
    // this one.
    director->Stop();
    if (callback) {
        // The callback hangs on the stop itself, so stopping the timeline from elsewhere also
        // counts as the end.
        _waiting = director->Stopped().Subscribe([this, callback] {
            _waiting.Dispose();
            callback();
        });
    }
    director->Play();
}

void SimpleAnimTimeline::Describe(engine::Class<SimpleAnimTimeline>& type) {
    type.Field("_showPlayableDirector", &SimpleAnimTimeline::_showPlayableDirector)
        .Field("_hidePlayableDirector", &SimpleAnimTimeline::_hidePlayableDirector);
}

}  // namespace game::Lumatra::SimpleAnimation
