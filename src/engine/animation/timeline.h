#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animated_property.h"
#include "engine/animation/animation_driver.h"
#include "engine/animation/timeline_asset.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {

/// What a timeline does at its end.
enum class TimelineWrap {
    Hold,  // stays on the last frame, still playing, until stopped
    Loop,  // starts again
    None,  // stops and goes back to time 0, leaving the last pose
};

template <class T>
class Class;
class Registry;

/// A clip of an authored track. Custom tracks give each clip a playable; activation tracks need none.
struct AuthoredTimelineClip {
    std::string name;
    float start = 0.0f;
    float duration = 1.0f;
    float clipIn = 0.0f;
    float speed = 1.0f;
    float easeIn = 0.0f;
    float easeOut = 0.0f;
    std::shared_ptr<TimelinePlayable> playable;

    static void Describe(Class<AuthoredTimelineClip>& type);
};

/// A track as a scene file writes it, bound to an object of the same file:
///   {"name": "Slide", "kind": "Custom", "binding": "#banner",
///    "clips": [{"start": 0, "duration": 1, "playable": {"$type": "game::...", ...}}]}
struct AuthoredTimelineTrack {
    std::string name;
    std::string group;
    TrackKind kind = TrackKind::Custom;
    bool muted = false;
    Handle<Object> binding;
    std::vector<AuthoredTimelineClip> clips;
    std::vector<TimelineMarker> markers;

    static void Describe(Class<AuthoredTimelineTrack>& type);
};

/// Plays a timeline asset: tracks bound to objects or components, evaluated each frame in step 5. Mute is per
/// player (it starts from the asset's). Markers passed call the callbacks of their names, once per pass.
/// A scene file authors the tracks (`_tracks`): the asset is built from them when the component is created, and
/// `_playOnEnable` plays it from the start at each enable.
class Timeline : public AnimatedComponent {
public:
    static void Describe(Class<Timeline>& type);

    Timeline() = default;
    explicit Timeline(std::shared_ptr<const TimelineAsset> asset, TimelineWrap wrap = TimelineWrap::None);

    void SetAsset(std::shared_ptr<const TimelineAsset> asset);
    const TimelineAsset* Asset() const { return _asset.get(); }
    void SetWrap(TimelineWrap wrap) { _wrap = wrap; }
    void SetUnscaledTime(bool unscaled) { _unscaled = unscaled; }

    /// Binds a track by name; false when the asset has no such track.
    bool Bind(std::string_view track, Handle<Object> object);
    bool Bind(std::string_view track, Handle<Component> component);

    void Play();
    void Pause();
    /// Ends playing and goes back to time 0 without evaluating.
    void Stop();
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _playing && _paused; }
    double Time() const { return _time; }
    /// Moves the play head without firing markers; the next evaluation shows it.
    void SetTime(double seconds);
    float Duration() const { return _asset ? _asset->Duration() : 0.0f; }
    /// Writes every unmuted track at the current time.
    void Evaluate();

    bool SetTrackMuted(std::string_view track, bool muted);
    void SetGroupMuted(std::string_view group, bool muted);
    bool TrackMuted(std::string_view track) const;

    [[nodiscard]] Subscription OnSignal(std::string name, std::function<void()> callback);
    Event<>& Stopped() { return _stopped; }

    void Animate(float deltaTime, float unscaledDeltaTime) override;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    struct TrackState {
        bool muted = false;
        Handle<Object> object;
        Handle<Component> component;
        std::vector<std::unique_ptr<TimelineBehaviour>> behaviours;  // one per clip of a custom track
        std::vector<bool> inside;                                    // per clip, for enter and exit
    };
    int TrackIndex(std::string_view name) const;
    Object* BoundObject(const TrackState& state) const;
    bool Silenced(size_t track) const;
    void FireMarkers(double from, double to, bool fromIncluded);
    void EvaluateTrack(size_t track, double time);

    // Animation tracks blend over the value a property had when the timeline first wrote it, so weights give the
    // same pose whatever the frame rate, and a property no clip covers goes back to that value.
    struct Blend {
        Handle<Object> object;
        const AnimatedProperty* property = nullptr;
        float base = 0.0f;
        float weighted = 0.0f;  // sum of weight x value this evaluation
        float weight = 0.0f;    // sum of weights this evaluation
    };
    void AddBlend(Object& object, const AnimatedProperty& property, float value, float weight);
    void ApplyBlends();

    std::shared_ptr<const TimelineAsset> _asset;
    std::vector<Blend> _blends;
    std::vector<TrackState> _tracks;
    std::map<std::string, bool, std::less<>> _mutedGroups;
    std::map<std::string, std::unique_ptr<Event<>>, std::less<>> _signals;
    Event<> _stopped;
    TimelineWrap _wrap = TimelineWrap::None;
    double _time = 0.0;
    bool _playing = false;
    bool _paused = false;
    bool _fromStart = true;
    bool _unscaled = false;
    // Authored.
    std::vector<AuthoredTimelineTrack> _authored;
    float _authoredDuration = -1.0f;
    bool _playOnEnable = false;
};

/// Registers the timeline player and its authored tracks.
void RegisterTimelineClasses(Registry& registry);

}  // namespace engine
