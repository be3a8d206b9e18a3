#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/task/waits.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_runner.h"

namespace engine {

class Object;
class Component;

namespace detail {
TweenRunner& Tweens();
inline glm::vec4 ToVec4(float v) {
    return {v, 0, 0, 0};
}
inline glm::vec4 ToVec4(int v) {
    return {static_cast<float>(v), 0, 0, 0};
}
inline glm::vec4 ToVec4(const glm::vec2& v) {
    return {v, 0, 0};
}
inline glm::vec4 ToVec4(const glm::vec3& v) {
    return {v, 0};
}
inline glm::vec4 ToVec4(const glm::vec4& v) {
    return v;
}
inline glm::vec4 ToVec4(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

/// Polls a tween until it completes (true) or is killed first (false).
struct TweenAwaiter : WaitAwaiter<TweenAwaiter> {
    TweenAwaiter(TweenId tween, CancellationToken token) : WaitAwaiter(std::move(token)), id(tween) {}
    bool await_ready() const { return Ended(id); }
    void Begin(TaskScheduler&) {}
    template <class P>
    void await_suspend(std::coroutine_handle<P> coroutine) {
        Suspend(coroutine, coroutine.promise(), 0);
    }
    static bool Ended(TweenId id);
    static bool PollThunk(WaitNode& node, const Clock&) { return Ended(static_cast<TweenAwaiter&>(node).id); }
    bool await_resume();
    TweenId id;
};
}  // namespace detail

/// A running animation of a value. It starts playing by itself on the next tween step; settings are given right
/// after building. Killing leaves the current value; a tween with a target dies with the target without completing.
/// The handle is a checked name: once the tween is gone every call on it does nothing and queries read as dead.
class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : _id(id) {}

    TweenId Id() const { return _id; }
    bool IsAlive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    /// One loop, or every loop (infinite for endless loops); the start delay is not counted.
    float Duration(bool includeLoops = true) const;
    /// Seconds played since the start, delay not counted.
    float Elapsed() const;

    // Settings.
    Tween& SetEase(Ease ease);
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The end is taken as an offset from the value at the start.
    Tween& SetRelative(bool relative = true);
    /// Runs on unscaled time: the time scale does not slow it.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetTarget(Handle<Object> target);
    Tween& SetTarget(Handle<Component> target);
    Tween& SetTag(std::string tag);
    /// Off: the tween stays after completing, so it can be rewound and played again.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);
    /// Starts from `value` instead of the current one, and writes it to the target at once.
    template <class T>
    Tween& From(const T& value) {
        detail::Tweens().ApplyFrom(_id, detail::ToVec4(value));
        return *this;
    }

    // Control.
    void Play();
    void Pause();
    void PlayForward();
    void PlayBackwards();
    /// Back to the start, delay included, and play.
    void Restart();
    /// Back to the start, delay included, paused.
    void Rewind();
    /// To the end (the end of the last loop), running the complete callback.
    void Complete();
    void Goto(float seconds, bool andPlay = false);
    void Kill(bool complete = false);

    /// For a task: `bool completed = co_await tween.Completion();` false when it was killed first.
    detail::TweenAwaiter Completion(CancellationToken token = {}) const { return {_id, std::move(token)}; }

protected:
    TweenId _id;
};

/// Tweens and callbacks laid out on one timeline. A tween added to it is driven by it alone.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : Tween(id) {}
    /// After everything so far.
    Sequence& Append(Tween tween);
    /// Alongside the last tween or interval added, starting with it.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    /// Callbacks fire when playing forward passes their time.
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
};

// Building.
Sequence NewSequence();
Tween TweenTo(std::function<float()> get, std::function<void(float)> set, float end, float seconds);
/// Ints are rounded to the nearest, halves to even.
Tween TweenTo(std::function<int()> get, std::function<void(int)> set, int end, float seconds);
Tween TweenTo(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end, float seconds);
Tween TweenTo(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end, float seconds);
/// Four components: a colour or anything else.
Tween TweenTo(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end, float seconds);

// Object shortcuts; the object is the target. Rotations are Euler degrees turning the shortest way.
Tween TweenMove(Object& object, glm::vec3 end, float seconds);
Tween TweenLocalMove(Object& object, glm::vec3 end, float seconds);
Tween TweenMoveAxis(Object& object, int axis, float end, float seconds);
Tween TweenLocalMoveAxis(Object& object, int axis, float end, float seconds);
Tween TweenScale(Object& object, glm::vec3 end, float seconds);
Tween TweenScaleAxis(Object& object, int axis, float end, float seconds);
Tween TweenRotate(Object& object, glm::vec3 endDegrees, float seconds);
Tween TweenLocalRotate(Object& object, glm::vec3 endDegrees, float seconds);
Tween TweenRotateQuaternion(Object& object, glm::quat end, float seconds);
Tween TweenLocalRotateQuaternion(Object& object, glm::quat end, float seconds);
/// Shakes about the value at the start and ends there. Vibrato is shakes a second; randomness in degrees (0..180)
/// bends each shake away from the opposite of the last one. Seeded from the run's random source.
Tween TweenShakePosition(Object& object, float seconds, glm::vec3 strength, int vibrato = 10, float randomness = 90.0f,
                         bool fadeOut = true);
Tween TweenShakeRotation(Object& object, float seconds, glm::vec3 strength, int vibrato = 10, float randomness = 90.0f,
                         bool fadeOut = true);
Tween TweenShakeScale(Object& object, float seconds, glm::vec3 strength, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
/// The same shake on a value reached through a getter and setter (an interface rectangle's anchored position, which
/// the object's own position does not move). Give it a target to end it with its owner.
Tween TweenShake(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, float seconds, glm::vec3 strength,
                 int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
/// Moves to `end` (world position) in `jumps` hops up the y axis of `power` units.
Tween TweenJump(Object& object, glm::vec3 end, float power, int jumps, float seconds);
/// Moves through the waypoints (world positions) from where the object stands at the start.
Tween TweenPath(Object& object, std::vector<glm::vec3> waypoints, float seconds, PathMode mode = PathMode::Linear);

// Killing. Each returns how many tweens it killed.
int KillTweens(Handle<Object> target, bool complete = false);
int KillTweens(Handle<Component> target, bool complete = false);
int KillTweens(std::string_view tag, bool complete = false);

}  // namespace engine
