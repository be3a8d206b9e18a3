/*
 * Moves a play head along a timeline asset, raising the signals it passes and writing the poses,
 * active states and custom clips found at the new time. SetAsset builds one TrackState per asset
 * track, and the other methods rely on both lists sharing the same index. Animate advances the
 * time, fires markers, then calls Evaluate, where animation tracks add weighted values to _blends
 * before ApplyBlends writes the results. Tracks authored in a scene become an asset in OnCreate
 * and then take the same path.
 */
#include "engine/animation/timeline.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/registry/registry.h"

namespace engine {

// The ease shape has no field here, so authored clips keep the linear default of TimelineClip.
void AuthoredTimelineClip::Describe(Class<AuthoredTimelineClip>& type) {
    type.Field("name", &AuthoredTimelineClip::name)
        .Field("start", &AuthoredTimelineClip::start)
        .Field("duration", &AuthoredTimelineClip::duration)
        .Field("clipIn", &AuthoredTimelineClip::clipIn)
        .Field("speed", &AuthoredTimelineClip::speed)
        .Field("easeIn", &AuthoredTimelineClip::easeIn)
        .Field("easeOut", &AuthoredTimelineClip::easeOut)
        .Field("playable", &AuthoredTimelineClip::playable);
}

void AuthoredTimelineTrack::Describe(Class<AuthoredTimelineTrack>& type) {
    type.Field("name", &AuthoredTimelineTrack::name)
        .Field("group", &AuthoredTimelineTrack::group)
        .Field("kind", &AuthoredTimelineTrack::kind)
        .Field("muted", &AuthoredTimelineTrack::muted)
        .Field("binding", &AuthoredTimelineTrack::binding)
        .Field("clips", &AuthoredTimelineTrack::clips)
        .Field("markers", &AuthoredTimelineTrack::markers);
}

void Timeline::Describe(Class<Timeline>& type) {
    // The key "_tracks" fills the authored list, not the runtime member of that name, which
    // SetAsset rebuilds.
    type.Field("_tracks", &Timeline::_authored)
        .Field("_duration", &Timeline::_authoredDuration)
        .Field("_wrap", &Timeline::_wrap)
        .Field("_unscaled", &Timeline::_unscaled)
        .Field("_playOnEnable", &Timeline::_playOnEnable);
}

void RegisterTimelineClasses(Registry& registry) {
    registry.RegisterEnum<TrackKind>("engine::TrackKind", {{"Animation", TrackKind::Animation},
                                                           {"Activation", TrackKind::Activation},
                                                           {"Signal", TrackKind::Signal},
                                                           {"Custom", TrackKind::Custom}});
    registry.RegisterEnum<TimelineWrap>(
        "engine::TimelineWrap",
        {{"Hold", TimelineWrap::Hold}, {"Loop", TimelineWrap::Loop}, {"None", TimelineWrap::None}});
    registry.Register<TimelinePlayable>("engine::TimelinePlayable");
    // The marker's fields are listed here because its struct has no Describe of its own.
    registry.Register<TimelineMarker>("engine::TimelineMarker")
        .Field("time", &TimelineMarker::time)
        .Field("name", &TimelineMarker::name);
    registry.Register<AuthoredTimelineClip>("engine::AuthoredTimelineClip");
    registry.Register<AuthoredTimelineTrack>("engine::AuthoredTimelineTrack");
    registry.Register<Timeline>("engine::Timeline");
}

// Without authored tracks, an asset given to the constructor or SetAsset is kept; with them, the
// asset built here replaces it.
void Timeline::OnCreate() {
    if (_authored.empty()) return;
    auto asset = std::make_shared<TimelineAsset>();
    asset->duration = _authoredDuration;
    for (const AuthoredTimelineTrack& authored : _authored) {
        TimelineTrack& track = asset->tracks.emplace_back();
        track.name = authored.name;
        track.group = authored.group;
        track.kind = authored.kind;
        track.muted = authored.muted;
        track.markers = authored.markers;
        for (const AuthoredTimelineClip& from : authored.clips) {
            TimelineClip& clip = track.clips.emplace_back();
            clip.name = from.name;
            clip.start = from.start;
            clip.duration = from.duration;
            clip.clipIn = from.clipIn;
            clip.speed = from.speed;
            clip.easeIn = from.easeIn;
            clip.easeOut = from.easeOut;
            // The lambda holds its own shared pointer, so the playable lives as long as the asset
            // that may call it.
            if (std::shared_ptr<const TimelinePlayable> playable = from.playable)
                clip.makeBehaviour = [playable] { return playable->CreateBehaviour(); };
        }
    }
    // Bindings must come after SetAsset, which clears _tracks. The asset's tracks were added in
    // authored order, so index t means the same track in both lists.
    SetAsset(std::move(asset));
    for (size_t t = 0; t < _authored.size(); ++t)
        if (_authored[t].binding) _tracks[t].object = _authored[t].binding;
}

void Timeline::OnEnable() {
    AnimatedComponent::OnEnable();
    if (!_playOnEnable || !_asset) return;
    // Play alone would not rewind a timeline that is still playing, so Stop first returns the time
    // to 0.
    Stop();
    Play();
}

Timeline::Timeline(std::shared_ptr<const TimelineAsset> asset, TimelineWrap wrap) : _wrap(wrap) {
    SetAsset(std::move(asset));
}

// Drops the bindings, behaviours and blend bases of the former asset and stops playing. Group
// mutes and signal subscriptions are kept, since they go by name and not by track index.
void Timeline::SetAsset(std::shared_ptr<const TimelineAsset> asset) {
    _asset = std::move(asset);
    _tracks.clear();
    _blends.clear();
    _time = 0.0;
    _playing = _paused = false;
    if (!_asset) return;
    for (const TimelineTrack& track : _asset->tracks) {
        TrackState& state = _tracks.emplace_back();
        state.muted = track.muted;
        state.inside.assign(track.clips.size(), false);
        if (track.kind != TrackKind::Custom) continue;
        // A clip without a maker still gets a null entry, so that behaviours[c] always belongs to
        // clips[c].
        for (const TimelineClip& clip : track.clips)
            state.behaviours.push_back(clip.makeBehaviour ? clip.makeBehaviour() : nullptr);
    }
}

int Timeline::TrackIndex(std::string_view name) const {
    if (!_asset) return -1;
    // When several tracks share a name, the first one is found, so binding and muting by name
    // reach that one alone.
    for (size_t i = 0; i < _asset->tracks.size(); ++i)
        if (_asset->tracks[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Timeline::Bind(std::string_view track, Handle<Object> object) {
    const int index = TrackIndex(track);
    if (index < 0) return false;
    _tracks[static_cast<size_t>(index)].object = object;
    // Each Bind overload clears the other handle, because BoundObject tries the component first
    // and an old one would hide the new object.
    _tracks[static_cast<size_t>(index)].component = {};
    return true;
}

bool Timeline::Bind(std::string_view track, Handle<Component> component) {
    const int index = TrackIndex(track);
    if (index < 0) return false;
    _tracks[static_cast<size_t>(index)].component = component;
    _tracks[static_cast<size_t>(index)].object = {};
    return true;
}

Object* Timeline::BoundObject(const TrackState& state) const {
    if (Component* component = state.component.Get()) return &component->GetObject();
    return state.object.Get();
}

void Timeline::Play() {
    // Resuming from a pause skips this block, so a marker exactly at the paused time is not fired
    // a second time. A fresh start keeps the current time, which allows SetTime before Play.
    if (!_playing) {
        _fromStart = true;
        _playing = true;
    }
    _paused = false;
}

void Timeline::Pause() {
    if (_playing) _paused = true;
}

void Timeline::Stop() {
    _playing = _paused = false;
    _time = 0.0;
}

// Duration is never negative, so the clamp range is valid, and without an asset the time becomes
// 0. A marker exactly at the new time counts as not yet passed and fires in the next Animate.
void Timeline::SetTime(double seconds) {
    _time = std::clamp(seconds, 0.0, static_cast<double>(Duration()));
    _fromStart = true;
}

bool Timeline::SetTrackMuted(std::string_view track, bool muted) {
    const int index = TrackIndex(track);
    if (index < 0) return false;
    _tracks[static_cast<size_t>(index)].muted = muted;
    return true;
}

void Timeline::SetGroupMuted(std::string_view group, bool muted) {
    // The name is stored even if no current track uses the group, so a mute can be set before its
    // asset.
    _mutedGroups.insert_or_assign(std::string(group), muted);
}

bool Timeline::TrackMuted(std::string_view track) const {
    const int index = TrackIndex(track);
    return index >= 0 && Silenced(static_cast<size_t>(index));
}

// Needs an asset and a valid track index. A track is silent through its own flag or its group's;
// tracks with no group ignore the group mutes.
bool Timeline::Silenced(size_t track) const {
    if (_tracks[track].muted) return true;
    const std::string& group = _asset->tracks[track].group;
    if (group.empty()) return false;
    auto found = _mutedGroups.find(group);
    return found != _mutedGroups.end() && found->second;
}

Subscription Timeline::OnSignal(std::string name, std::function<void()> callback) {
    // The event is created at the first subscription and shared by later ones of that name,
    // whether or not a marker with it exists yet.
    auto& slot = _signals[std::move(name)];
    if (!slot) slot = std::make_unique<Event<>>();
    return slot->Subscribe(std::move(callback));
}

void Timeline::FireMarkers(double from, double to, bool fromIncluded) {
    for (size_t t = 0; t < _asset->tracks.size(); ++t) {
        const TimelineTrack& track = _asset->tracks[t];
        if (track.kind != TrackKind::Signal || Silenced(t)) continue;
        for (const TimelineMarker& marker : track.markers) {
            // The range is open at `from` and closed at `to`, so consecutive frames never fire a
            // marker twice: with steps 0 to 0.5 and 0.5 to 1, a marker at 0.5 belongs to the
            // first. `fromIncluded` lets a marker at the starting point itself fire.
            if (!(marker.time > from || (fromIncluded && marker.time == from)) || marker.time > to) continue;
            if (auto found = _signals.find(marker.name); found != _signals.end()) found->second->Raise();
        }
    }
}

void Timeline::Animate(float deltaTime, float unscaledDeltaTime) {
    if (!_asset || !_playing || _paused) return;
    const double duration = Duration();
    const double from = _time;
    double to = from + (_unscaled ? unscaledDeltaTime : deltaTime);
    // Read and cleared together, so the starting point is included for one step only.
    const bool fromStart = std::exchange(_fromStart, false);
    if (to < duration) {
        FireMarkers(from, to, fromStart);
        _time = to;
        Evaluate();
        return;
    }
    // Markers up to the end fire before wrapping. Under Hold, later frames start at `duration`
    // with nothing beyond it, so the last markers do not repeat.
    FireMarkers(from, duration, fromStart);
    switch (_wrap) {
        case TimelineWrap::Hold:
            _time = duration;
            Evaluate();
            break;
        case TimelineWrap::Loop: {
            // Each pass fires its markers once; a frame longer than the whole timeline still fires one pass.
            to = duration > 0.0 ? std::fmod(to - duration, duration) : 0.0;
            // With a duration of 2, a step from 1.9 to 2.2 has already fired the markers after 1.9
            // up to 2; this fires those from 0 to 0.2, including one at 0.
            FireMarkers(0.0, to, true);
            _time = to;
            Evaluate();
            break;
        }
        case TimelineWrap::None:
            _time = duration;
            Evaluate();
            // The end pose is written before Stop rewinds the time, and the event comes last, so a
            // subscriber finds the timeline stopped and may call Play again.
            Stop();
            _stopped.Raise();
            break;
    }
}

void Timeline::Evaluate() {
    if (!_asset) return;
    for (size_t t = 0; t < _asset->tracks.size(); ++t)
        if (!Silenced(t)) EvaluateTrack(t, _time);
    // Runs for muted tracks too: a property they wrote earlier now gathers no weight and returns
    // to its base value.
    ApplyBlends();
}

// Blends are matched by object and by the property's address. The base is read once, when the
// entry is made, and kept until SetAsset or the object's end; reading it each frame would blend
// over the timeline's own output.
void Timeline::AddBlend(Object& object, const AnimatedProperty& property, float value, float weight) {
    Blend* blend = nullptr;
    for (Blend& existing : _blends)
        if (existing.property == &property && existing.object.Get() == &object) blend = &existing;
    if (!blend) blend = &_blends.emplace_back(Blend{object, &property, property.get(object), 0.0f, 0.0f});
    blend->weighted += weight * value;
    blend->weight += weight;
}

void Timeline::ApplyBlends() {
    // Entries of vanished objects must go before the loop below dereferences the handles.
    std::erase_if(_blends, [](const Blend& blend) { return !blend.object; });
    for (Blend& blend : _blends) {
        Object& object = *blend.object;
        float value;
        if (blend.weight >= 1.0f) {
            // Two clips at full weight with values 2 and 4 sum to 6 over weight 2, giving 3.
            value = blend.weighted / blend.weight;  // overlapping clips share the pose
        } else {
            // The base fills the missing weight: base 10 with value 20 at weight 0.25 gives 7.5 +
            // 5 = 12.5.
            value = blend.base * (1.0f - blend.weight) + blend.weighted;
        }
        // A discrete property is not mixed with its base; it switches over at half weight.
        if (blend.property->discrete) value = blend.weight >= 0.5f ? blend.weighted / blend.weight : blend.base;
        blend.property->set(object, value);
        // The sums start from zero at each evaluation, while the base stays.
        blend.weighted = blend.weight = 0.0f;
    }
}

void Timeline::EvaluateTrack(size_t index, double time) {
    const TimelineTrack& track = _asset->tracks[index];
    TrackState& state = _tracks[index];
    Object* bound = BoundObject(state);
    const bool last = time >= Duration();
    bool covered = false;
    for (size_t c = 0; c < track.clips.size(); ++c) {
        const TimelineClip& clip = track.clips[c];
        // The end of a clip belongs to it only at the very end of the timeline, so a held last frame shows it.
        const bool inside = time >= clip.start && (time < clip.End() || (last && time <= clip.End()));
        // A clip starting at 2 with clipIn 0.5 and speed 2 is at 0.5 + 1 * 2 = 2.5 when the
        // timeline is at 3.
        const double local = clip.clipIn + (time - clip.start) * clip.speed;
        TimelineBehaviour* behaviour = c < state.behaviours.size() ? state.behaviours[c].get() : nullptr;
        // Enter and exit are called on a change only, and enter comes before the first
        // ProcessFrame of that visit.
        if (inside != state.inside[c]) {
            state.inside[c] = inside;
            if (behaviour) inside ? behaviour->OnClipEnter() : behaviour->OnClipExit();
        }
        if (!inside) continue;
        covered = true;
        const float weight = clip.WeightAt(time);
        switch (track.kind) {
            case TrackKind::Animation:
                if (bound && clip.animation) {
                    const float length = clip.animation->Length();
                    float at = static_cast<float>(local);
                    // Looping curves wrap first, so 4.5 in a clip of length 2 samples 0.5; the
                    // clamp then holds other clips at their first or last frame.
                    if (clip.animation->Wrap() == ClipWrap::Loop && length > 0.0f) at = std::fmod(at, length);
                    clip.animation->Evaluate(
                        *bound, std::clamp(at, 0.0f, length),
                        [this, weight](Object& object, const AnimatedProperty& property, float value) {
                            AddBlend(object, property, value, weight);
                        });
                }
                break;
            case TrackKind::Custom:
                if (behaviour) behaviour->ProcessFrame({local, weight, bound, state.component.Get()});
                break;
            case TrackKind::Activation:
            case TrackKind::Signal:
                break;
        }
    }
    // Decided after all clips, so one covering clip is enough, and SetActive is called only when
    // the state differs.
    if (track.kind == TrackKind::Activation && bound && bound->ActiveSelf() != covered) bound->SetActive(covered);
}

}  // namespace engine
