#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

/// An event key reached by a playing animation.
struct SkeletonEvent {
    const EventKey* key;  // owned by the animation's data, which the entry keeps alive
    std::string_view Name() const { return key->name; }
};

/// One animation playing (or queued) on a track. Owned by the state: a pointer stays valid until the entry has
/// ended (its End callback has run) and the state's next Update has begun.
class TrackEntry {
public:
    const std::string& Name() const { return _name; }
    const AnimationData& Animation() const { return *_animation; }
    int Track() const { return _track; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    /// Seconds played since it started, after time scales.
    float TrackTime() const { return _time; }
    /// Where in the animation it is: wrapped when looping, held at the end otherwise.
    float AnimationTime() const;
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }
    /// Crossfade seconds from the entry it replaced (set from the data's mixes; may be changed before it ends).
    float MixDuration() const { return _mixDuration; }
    void SetMixDuration(float seconds) { _mixDuration = seconds; }
    /// Its weight against the entry it is mixing from: 0 at its start, 1 once the crossfade is over.
    float MixAlpha() const;
    /// Whole passes played (a non-looping entry stops at 1).
    int CompletedPasses() const { return _passes; }

    // Per-entry callbacks, called after the state's own events of the same kind.
    std::function<void(TrackEntry&)> onStart;
    std::function<void(TrackEntry&)> onComplete;
    std::function<void(TrackEntry&)> onEnd;
    std::function<void(TrackEntry&, const SkeletonEvent&)> onEvent;

private:
    friend class AnimationState;
    std::shared_ptr<const SkeletonData> _data;
    const AnimationData* _animation = nullptr;
    std::string _name;
    int _track = 0;
    bool _loop = false;
    bool _fresh = true;  // not yet advanced: its first advance includes time 0
    float _time = 0.0f;
    float _timeScale = 1.0f;
    float _delay = 0.0f;  // queued: the previous entry's track time at which this one starts
    float _mixTime = 0.0f;
    float _mixDuration = 0.0f;
    int _passes = 0;
    std::unique_ptr<TrackEntry> _mixingFrom;
    std::unique_ptr<TrackEntry> _next;
};

/// Plays animations of one figure's data on numbered tracks: higher tracks are applied over lower ones (a track
/// writes only what its animation keys). Changing a track's animation crossfades from the old one over the mix
/// duration the data gives the pair. Callbacks run at the end of the call that caused them (Update, or
/// SetAnimation for a start), never while the state is half-updated, so they may change the state.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const std::shared_ptr<const SkeletonData>& Data() const { return _data; }
    /// Moves to other data: each track keeps playing the animation of the same name from the same time (crossfades
    /// and queued entries of names the data lacks are dropped; tracks whose animation it lacks are cleared).
    void SetData(std::shared_ptr<const SkeletonData> data);

    /// Plays `name` on `track` now, replacing what is there and whatever was queued. Null (one logged line) when
    /// the data has no such animation; the track is then left alone.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    /// Queues `name` after the track's last entry: `delay` seconds after that entry started, or when its current
    /// pass ends when `delay` is negative. An empty track plays it at once.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay = -1.0f);
    void ClearTrack(int track);
    void ClearTracks();

    TrackEntry* Current(int track = 0);
    /// The name of the animation playing on `track`, empty when none.
    std::string_view CurrentName(int track = 0) const;

    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }

    /// Advances every track by `seconds` (times the scales), starting queued entries and ending finished
    /// crossfades, then runs the callbacks.
    void Update(float seconds);
    /// Poses `skeleton` (on the same data): set-up pose, then every track, then world transforms.
    void Apply(Skeleton& skeleton);

    Event<TrackEntry&> OnStart;
    Event<TrackEntry&> OnComplete;
    Event<TrackEntry&> OnEnd;
    Event<TrackEntry&, const SkeletonEvent&> OnEvent;

private:
    struct Pose {
        std::vector<BonePose> bones;
        std::vector<const std::string*> attachments;  // into the data
        std::vector<Color> colors;
        const std::vector<int>* drawOrder = nullptr;  // null: set-up order
    };
    enum class Kind : uint8_t { Start, Complete, End, Event };
    struct Pending {
        Kind kind;
        TrackEntry* entry;
        const EventKey* key;
    };

    std::unique_ptr<TrackEntry> MakeEntry(int track, const AnimationData& animation, bool loop);
    void Begin(int track, std::unique_ptr<TrackEntry> entry, float alreadyPlayed);
    void Retire(std::unique_ptr<TrackEntry> entry);
    void Advance(TrackEntry& entry, float seconds, bool report);
    void AdvanceMixes(TrackEntry& entry, float seconds);
    void PoseOf(TrackEntry& entry, const Pose& base, Pose& out, size_t depth);
    void ApplyAnimation(const TrackEntry& entry, Pose& pose) const;
    void Dispatch();

    std::shared_ptr<const SkeletonData> _data;
    std::vector<std::unique_ptr<TrackEntry>> _tracks;
    std::vector<std::unique_ptr<TrackEntry>> _graveyard;  // ended entries, freed when the next Update begins
    std::vector<Pending> _pending;
    std::vector<Pose> _scratch;
    float _timeScale = 1.0f;
    bool _dispatching = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // a callback may destroy the state's owner
};

}  // namespace engine
