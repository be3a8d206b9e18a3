#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/anim_clip.h"
#include "engine/animation/animation_driver.h"
#include "engine/core/event.h"

namespace engine {

class Registry;

/// A clip as a scene file writes it: a ClipAnimation builds its clips from these when it is created.
///   {"name": "Pop", "wrap": "Once", "length": -1,
///    "curves": [{"path": "Title", "property": "rectScale.x", "curve": [[0, 0], [0.3, 1.1], [0.4, 1]]}],
///    "events": [{"time": 0.4, "name": "Landed"}]}
struct AuthoredClip {
    std::string name;
    ClipWrap wrap = ClipWrap::Once;
    float length = -1.0f;  // seconds; the last key or event when negative
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;

    static void Describe(Class<AuthoredClip>& type);
};

/// One clip held by a ClipAnimation, with its own play head. Time is seconds into the clip; speed multiplies the
/// frame time (negative plays backwards); weight blends it over what the object had.
class ClipState {
public:
    ClipState(std::string name, std::shared_ptr<const AnimClip> clip) : _name(std::move(name)), _clip(std::move(clip)) {
        wrap = _clip->Wrap();
    }

    const std::string& Name() const { return _name; }
    const AnimClip& Clip() const { return *_clip; }
    float Length() const { return _clip->Length(); }
    float NormalizedTime() const { return Length() > 0.0f ? time / Length() : 0.0f; }
    void SetNormalizedTime(float normalized) { time = normalized * Length(); }

    float time = 0.0f;
    float speed = 1.0f;
    float weight = 1.0f;
    bool enabled = false;  // playing
    ClipWrap wrap = ClipWrap::Once;

private:
    friend class ClipAnimation;
    std::string _name;
    std::shared_ptr<const AnimClip> _clip;
    bool _fromStart = true;  // the next step counts an event at the current time
};

/// The object's named clips, played one at a time (or blended by hand through their states). Clip events call
/// the callbacks registered under their names. Steps in frame step 5, in scaled time unless told otherwise.
/// Authored clips (`_clips`) are added when the component is created; `_autoPlay` plays at each enable.
class ClipAnimation : public AnimatedComponent {
public:
    static void Describe(Class<ClipAnimation>& type);

    ClipAnimation() = default;
    /// Plays `autoPlay` (when not empty) each time the component is enabled.
    explicit ClipAnimation(std::string autoPlay) : _autoPlay(std::move(autoPlay)) {}

    /// Adds a clip under `name` (its own name when empty); a clip of the same name is replaced.
    ClipState& AddClip(std::shared_ptr<const AnimClip> clip, std::string name = {});
    /// Null when the clip is not held.
    ClipState* State(std::string_view name);
    size_t ClipCount() const { return _states.size(); }
    /// The clip states in the order they were added; null past the end.
    ClipState* StateAt(size_t index) { return index < _states.size() ? _states[index].get() : nullptr; }

    /// Plays a clip alone: the others stop. A clip that is playing goes on from its time; a stopped one starts at
    /// the beginning. False when no clip has that name.
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    /// Writes the pose of every playing clip at its current time, now.
    void Sample();

    void SetUnscaledTime(bool unscaled) { _unscaled = unscaled; }

    /// Calls `callback` for each clip event of that name.
    [[nodiscard]] Subscription OnEvent(std::string name, std::function<void(const ClipEvent&)> callback);
    /// Every event, whatever its name.
    Event<const ClipEvent&>& AnyEvent() { return _anyEvent; }

    void Animate(float deltaTime, float unscaledDeltaTime) override;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Step(ClipState& state, float seconds);
    void Fire(const ClipEvent& event);

    std::vector<AuthoredClip> _clips;  // authored
    std::vector<std::unique_ptr<ClipState>> _states;
    std::string _autoPlay;
    bool _unscaled = false;
    std::map<std::string, std::unique_ptr<Event<const ClipEvent&>>, std::less<>> _callbacks;
    Event<const ClipEvent&> _anyEvent;
};

/// Registers the authored clip records, their wrap modes and ClipAnimation.
void RegisterAnimationClasses(Registry& registry);

}  // namespace engine
