/*
 * Plays an object's named clips, each through a ClipState with its own play head, and raises the
 * events they pass. Authored records become states in OnCreate, and Play enables one state and
 * disables the rest. Each frame Animate passes the chosen frame time to Step for every enabled
 * state. Step fires the events passed, then moves the play head, and last writes the pose, so
 * callbacks run before the object shows the new pose. Several states enabled by hand are written
 * in list order, each blended over the result of those before it.
 */
#include "engine/animation/clip_animation.h"

#include <algorithm>

#include "engine/registry/registry.h"

namespace engine {

// The strings are the keys used in authored data, so renaming one breaks existing scene files.
void ClipCurve::Describe(Class<ClipCurve>& type) {
    type.Field("path", &ClipCurve::path).Field("property", &ClipCurve::property).Field("curve", &ClipCurve::curve);
}

void ClipEvent::Describe(Class<ClipEvent>& type) {
    type.Field("time", &ClipEvent::time)
        .Field("name", &ClipEvent::name)
        .Field("text", &ClipEvent::text)
        .Field("number", &ClipEvent::number);
}

void AuthoredClip::Describe(Class<AuthoredClip>& type) {
    type.Field("name", &AuthoredClip::name)
        .Field("wrap", &AuthoredClip::wrap)
        .Field("length", &AuthoredClip::length)
        .Field("curves", &AuthoredClip::curves)
        .Field("events", &AuthoredClip::events);
}

void ClipAnimation::Describe(Class<ClipAnimation>& type) {
    type.Field("_clips", &ClipAnimation::_clips)
        .Field("_autoPlay", &ClipAnimation::_autoPlay)
        .Field("_unscaled", &ClipAnimation::_unscaled);
}

void RegisterAnimationClasses(Registry& registry) {
    registry.RegisterEnum<ClipWrap>("engine::ClipWrap",
                                    {{"Once", ClipWrap::Once}, {"Loop", ClipWrap::Loop}, {"Clamp", ClipWrap::Clamp}});
    registry.Register<ClipCurve>("engine::ClipCurve");
    registry.Register<ClipEvent>("engine::ClipEvent");
    registry.Register<AuthoredClip>("engine::AuthoredClip");
    registry.Register<ClipAnimation>("engine::ClipAnimation");
}

// Each clip is built from copies of the authored record, so later changes to _clips do not reach
// the states.
void ClipAnimation::OnCreate() {
    for (const AuthoredClip& clip : _clips)
        AddClip(std::make_shared<AnimClip>(clip.name, clip.curves, clip.events, clip.wrap, clip.length));
}

// The clip must not be null: its name and wrap mode are read here.
ClipState& ClipAnimation::AddClip(std::shared_ptr<const AnimClip> clip, std::string name) {
    if (name.empty()) name = clip->Name();
    auto state = std::make_unique<ClipState>(name, std::move(clip));
    for (auto& existing : _states)
        if (existing->Name() == name) {
            // The new state takes the old one's place in the order and starts out stopped. The old
            // state is destroyed, so pointers and references to it from earlier calls end here.
            existing = std::move(state);
            return *existing;
        }
    return *_states.emplace_back(std::move(state));
}

ClipState* ClipAnimation::State(std::string_view name) {
    for (auto& state : _states)
        if (state->Name() == name) return state.get();
    return nullptr;
}

bool ClipAnimation::Play(std::string_view name) {
    ClipState* chosen = State(name);
    if (!chosen) return false;
    for (auto& state : _states)
        if (state.get() != chosen) state->enabled = false;
    if (!chosen->enabled) {
        // Backwards play starts from the end, so a 2 second clip at speed -1 begins at time 2.
        chosen->time = chosen->speed < 0.0f ? chosen->Length() : 0.0f;
        // Makes the next Step count an event placed exactly at the starting time, which would
        // otherwise be left out.
        chosen->_fromStart = true;
        chosen->enabled = true;
    }
    return true;
}

void ClipAnimation::Stop() {
    for (auto& state : _states) {
        state->enabled = false;
        state->time = 0.0f;
    }
}

void ClipAnimation::Stop(std::string_view name) {
    if (ClipState* state = State(name)) {
        state->enabled = false;
        state->time = 0.0f;
    }
}

bool ClipAnimation::IsPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const auto& state) { return state->enabled; });
}

bool ClipAnimation::IsPlaying(std::string_view name) const {
    for (const auto& state : _states)
        if (state->Name() == name) return state->enabled;
    return false;
}

void ClipAnimation::Sample() {
    // The time is a public field and may lie outside the clip, so it is clamped for the pose only
    // and the field is left as it is.
    for (auto& state : _states)
        if (state->enabled)
            state->Clip().Sample(GetObject(), std::clamp(state->time, 0.0f, state->Length()), state->weight);
}

// The event for a name is made on its first subscription, and later subscribers to that name share
// it.
Subscription ClipAnimation::OnEvent(std::string name, std::function<void(const ClipEvent&)> callback) {
    auto& slot = _callbacks[std::move(name)];
    if (!slot) slot = std::make_unique<Event<const ClipEvent&>>();
    return slot->Subscribe(std::move(callback));
}

// Listeners to every event hear it before those subscribed by name.
void ClipAnimation::Fire(const ClipEvent& event) {
    _anyEvent.Raise(event);
    if (auto found = _callbacks.find(event.name); found != _callbacks.end()) found->second->Raise(event);
}

void ClipAnimation::OnEnable() {
    AnimatedComponent::OnEnable();
    if (!_autoPlay.empty()) Play(_autoPlay);
}

void ClipAnimation::Animate(float deltaTime, float unscaledDeltaTime) {
    const float seconds = _unscaled ? unscaledDeltaTime : deltaTime;
    // By index: an event callback may add clips.
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i]->enabled) Step(*_states[i], seconds);
}

void ClipAnimation::Step(ClipState& state, float seconds) {
    const float length = state.Length();
    const double from = state.time;
    const double to = from + static_cast<double>(seconds) * state.speed;
    // Reads the flag and clears it, so only the first step after a start includes its own starting
    // time.
    const bool fromStart = std::exchange(state._fromStart, false);
    // Events are passed in play order; backwards play mirrors the clip's time.
    if (to >= from) {
        state.Clip().ForEachEventPassed(from, to, fromStart, state.wrap, [this](const ClipEvent& e) { Fire(e); });
    } else {
        const double mirror = length;
        std::vector<ClipEvent> passed;
        // Collects the clip's events in forward order and keeps those between the new and old
        // times. Going from 0.5 to 0.3 with events at 0.35 and 0.45, both are kept, and the
        // reverse walk below fires 0.45 first.
        state.Clip().ForEachEventPassed(0.0, mirror, true, ClipWrap::Once, [&](const ClipEvent& e) {
            if ((e.time < from || (fromStart && e.time == from)) && e.time >= std::max(to, 0.0)) passed.push_back(e);
        });
        for (auto it = passed.rbegin(); it != passed.rend(); ++it)
            Fire(*it);
    }
    bool ended = false;
    float time = static_cast<float>(to);
    if (state.wrap == ClipWrap::Loop && length > 0.0f) {
        // With a length of 2, 2.3 wraps to 0.3. fmod keeps the sign, so -0.3 needs the length
        // added to become 1.7. A zero length takes the other branch, since fmod cannot divide by
        // it.
        time = std::fmod(time, length);
        if (time < 0.0f) time += length;
    } else if (time >= length || time <= 0.0f) {
        time = std::clamp(time, 0.0f, length);
        // The direction decides which end counts: a forward clip still at time 0 after a
        // zero-length frame has not ended.
        ended = state.wrap == ClipWrap::Once && (state.speed >= 0.0f ? time >= length : time <= 0.0f);
    }
    state.time = time;
    // Written before the play head is reset below, so a finished clip leaves its end pose on the
    // object.
    state.Clip().Sample(GetObject(), time, state.weight);
    if (ended) {
        state.enabled = false;
        state.time = 0.0f;
    }
}

}  // namespace engine
