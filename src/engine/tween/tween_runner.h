#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"

namespace engine {

class Clock;
class RandomSource;

enum class LoopType : uint8_t {
    Restart,      // each loop starts over
    Yoyo,         // every other loop plays back
    Incremental,  // each loop goes on from where the last ended (value tweens)
};
enum class PathMode : uint8_t { Linear, Smooth };

/// Generation-checked name of a tween: reads as dead once the tween was killed, even if its slot is reused.
struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a tween
    bool operator==(const TweenId&) const = default;
};

namespace detail {

enum class TweenProperty : uint8_t {
    Custom,  // through the getter and setter
    Position,
    LocalPosition,
    LocalScale,
    Euler,
    LocalEuler,
    Rotation,  // world rotation as a quaternion
    LocalRotation,
};
enum class TweenMotion : uint8_t { Lerp, Slerp, Euler, Shake, Jump, Path, Sequence };

/// One pooled tween. Everything a frame needs is in place after building, so advancing allocates nothing.
struct TweenNode {
    uint32_t generation = 1;
    uint32_t index = 0;  // its slot in the pool
    bool alive = false;
    TweenMotion motion = TweenMotion::Lerp;
    TweenProperty property = TweenProperty::Custom;
    int8_t axis = -1;  // a single axis of the property, or -1 for all of it

    // Timing, in seconds of one loop; the position runs from 0 to duration x loops once the delay is over.
    float duration = 0.0f;
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    double position = 0.0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::function<float(float)> curve;  // replaces `ease` when set

    bool playing = true;
    bool backwards = false;
    bool started = false;   // the start callback ran
    bool captured = false;  // start and change are known
    bool complete = false;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    bool hasFrom = false;  // the start was given at build and written then
    bool hasTarget = false;
    bool targetIsObject = false;
    SlotId target;
    std::string tag;
    uint32_t parent = 0;  // 1 + index of the sequence it belongs to

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Values, as vec4 whatever the tweened type (a quaternion is x, y, z, w).
    glm::vec4 start{0.0f}, end{0.0f}, change{0.0f};
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;

    // Shake, jump and path.
    glm::vec3 strength{0.0f};
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
    float jumpPower = 0.0f;
    int jumps = 1;
    PathMode pathMode = PathMode::Linear;
    std::vector<glm::vec3> points;  // shake offsets, or the path with the start first
    std::vector<float> lengths;     // running length of a linear path

    // Sequence.
    struct Entry {
        TweenId child;  // empty for a callback
        float at = 0.0f;
        std::function<void()> callback;
    };
    std::vector<Entry> entries;
    float lastStart = 0.0f;
};

}  // namespace detail

/// Advances the run's tweens in the frame's tween step and owns their pool. Main thread only.
class TweenRunner {
public:
    TweenRunner(Clock& clock, RandomSource& random);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    void Step();
    /// Kills every tween without callbacks (the run is ending).
    void Clear();
    size_t PlayingCount() const;
    size_t LiveCount() const;

    TweenId Create(detail::TweenMotion motion);
    detail::TweenNode* Find(TweenId id);
    const detail::TweenNode* Find(TweenId id) const;
    bool CompletedBeforeDeath(TweenId id) const;

    // Control, as the Tween handle exposes it.
    void Play(TweenId id, bool backwards);
    void Pause(TweenId id);
    void Goto(TweenId id, double seconds, bool andPlay);
    void Rewind(TweenId id, bool andPlay);
    void Complete(TweenId id);
    void Kill(TweenId id, bool complete);
    void ApplyFrom(TweenId id, const glm::vec4& value);
    void AddToSequence(TweenId sequence, TweenId child, float at, bool join);
    void AddCallback(TweenId sequence, float at, std::function<void()> callback);
    void AddInterval(TweenId sequence, float seconds);
    int KillTarget(SlotId target, bool isObject, bool complete);
    int KillTag(std::string_view tag, bool complete);
    static double TotalSeconds(const detail::TweenNode& node);
    /// The offsets a shake of that vibrato (shakes a second) and length goes through, its resting place included.
    static int ShakePoints(int vibrato, float seconds) {
        return std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * seconds)));
    }

private:
    detail::TweenNode& Node(TweenId id) { return *_nodes[id.index]; }
    void Advance(detail::TweenNode& node, double seconds);
    void Render(detail::TweenNode& node, double from, double to, bool atEnd);
    void Apply(detail::TweenNode& node, float eased, int loop);
    void RenderChildren(detail::TweenNode& sequence, double from, double to, bool fromStart);
    void RenderSequence(detail::TweenNode& sequence, double from, double to, bool atEnd);
    bool Alive(const detail::TweenNode& node, uint32_t generation) const {
        return node.alive && node.generation == generation;
    }
    void Capture(detail::TweenNode& node);
    bool TargetGone(const detail::TweenNode& node) const;
    glm::vec4 Read(detail::TweenNode& node);
    void Write(detail::TweenNode& node, const glm::vec4& value);
    void Finish(detail::TweenNode& node);
    void Release(detail::TweenNode& node, bool fireKill);
    void Bury();
    template <class Fn>
    void Call(Fn& callback);

    Clock& _clock;
    RandomSource& _random;
    std::vector<std::unique_ptr<detail::TweenNode>> _nodes;
    std::vector<uint32_t> _free;
    std::vector<TweenId> _active;                // top-level tweens, in creation order
    std::vector<uint32_t> _graveyard;            // killed this frame; cleared once no callback of theirs can be running
    std::vector<uint32_t> _completedGeneration;  // per slot: the generation that last completed
};

}  // namespace engine
