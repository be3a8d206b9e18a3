#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/anim_clip.h"
#include "engine/tween/ease.h"

namespace engine {

class Object;
class Component;

/// What a custom clip sees each frame while the timeline's time is inside it.
struct TimelineFrame {
    double localTime = 0.0;   // seconds into the clip (after clip-in and speed)
    float weight = 1.0f;      // 0..1 from the clip's ease-in and ease-out
    Object* bound = nullptr;  // the track's bound object, or the bound component's object
    Component* boundComponent = nullptr;
};

/// Per-clip behaviour of a custom track, made once per timeline player when the asset is set.
class TimelineBehaviour {
public:
    virtual ~TimelineBehaviour() = default;
    virtual void ProcessFrame(const TimelineFrame& frame) = 0;
    virtual void OnClipEnter() {}
    virtual void OnClipExit() {}
};

/// The content of a custom clip as a scene file writes it ("$type" names the class): it makes the clip's behaviour
/// for each player. Object references it holds are copied with the timeline that owns it.
class TimelinePlayable {
public:
    virtual ~TimelinePlayable() = default;
    virtual std::unique_ptr<TimelineBehaviour> CreateBehaviour() const = 0;
};

/// A span of a track. Outside [start, start + duration) it does nothing.
struct TimelineClip {
    std::string name;
    float start = 0.0f;     // seconds on the timeline
    float duration = 1.0f;  // seconds on the timeline
    float clipIn = 0.0f;    // seconds skipped at the clip's own start
    float speed = 1.0f;
    float easeIn = 0.0f;   // seconds over which the weight rises from 0 to 1
    float easeOut = 0.0f;  // seconds over which it falls back to 0 at the end
    Ease easeShape = Ease::Linear;
    std::shared_ptr<const AnimClip> animation;                          // animation tracks
    std::function<std::unique_ptr<TimelineBehaviour>()> makeBehaviour;  // custom tracks

    float End() const { return start + duration; }
    /// The clip's weight at timeline time `time`: 0 outside, eased up over `easeIn` and down over `easeOut`.
    float WeightAt(double time) const;
};

/// A named point of a signal track; passing it calls the timeline's callbacks of that name.
struct TimelineMarker {
    float time = 0.0f;
    std::string name;
};

enum class TrackKind {
    Animation,   // samples its clips' curves onto the bound object, blended by weight
    Activation,  // the bound object is active while a clip covers the time
    Signal,      // markers
    Custom,      // clips with behaviours
};

struct TimelineTrack {
    std::string name;
    std::string group;  // tracks of a group can be muted together
    TrackKind kind = TrackKind::Animation;
    bool muted = false;
    std::vector<TimelineClip> clips;
    std::vector<TimelineMarker> markers;
};

/// A timeline's data, shared by its players.
struct TimelineAsset {
    std::vector<TimelineTrack> tracks;
    float duration = -1.0f;  // seconds; the end of the last clip or marker when negative

    float Duration() const;
};

}  // namespace engine
