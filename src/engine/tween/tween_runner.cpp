/*
 * Moves pooled tweens along their timelines once per Step and writes the resulting values to
 * objects or custom setters. A tween goes from Advance through Render, which turns a position into
 * an eased share of a loop, to Apply and Write; a sequence goes through RenderSequence and
 * RenderChildren, which call Render again for each child reached. Starting values are read late,
 * by Capture, on the first Apply unless ApplyFrom fixed them earlier. Callbacks may kill tweens in
 * the middle of all this, so Release only marks a slot dead and raises its generation, and Bury
 * returns it to the free list later. Code that runs a callback and goes on playing the node
 * compares the generation first.
 */
#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/hook_guard.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/time/clock.h"

namespace engine {

using detail::TweenMotion;
using detail::TweenNode;
using detail::TweenProperty;

namespace {

// The cap matters at the very end: with duration 2 and 3 loops, position 6 floors to 3 but belongs
// to loop 2, the last one. Endless tweens have no cap, and a zero duration gives loop 0 instead of
// a division by zero.
int LoopIndex(const TweenNode& node, double position) {
    if (node.duration <= 0.0f) return 0;
    int loop = static_cast<int>(std::floor(position / node.duration));
    if (node.loops > 0) loop = std::min(loop, node.loops - 1);
    return std::max(loop, 0);
}

// Where `position` falls: the loop and the share of it, a played-back yoyo loop already turned round.
void Locate(const TweenNode& node, double position, bool atEnd, int& loop, float& t) {
    // A tween of zero length has position 0 at both its start and its end, so only the caller's
    // flag can tell the two apart.
    if (atEnd) {
        loop = node.loops > 0 ? node.loops - 1 : LoopIndex(node, position);
        t = 1.0f;
    } else if (node.duration <= 0.0f) {
        loop = 0;
        t = 0.0f;
    } else {
        loop = LoopIndex(node, position);
        t = static_cast<float>(
            std::clamp((position - loop * static_cast<double>(node.duration)) / node.duration, 0.0, 1.0));
    }
    // With duration 2, position 2.5 lies in loop 1 at share 0.25, which is turned round to 0.75.
    if (node.loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;
}

// Brings an angle into the range from -180 up to but not including 180: 270 gives 270 - 360 *
// floor(1.25) = -90, and 180 itself becomes -180.
float Wrap180(float degrees) {
    return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f);
}

// Values hold a quaternion as x, y, z, w, while this glm constructor takes w first.
glm::quat ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

}  // namespace

// Clock and random source are kept as references, so both must outlive the runner.
TweenRunner::TweenRunner(Clock& clock, RandomSource& random) : _clock(clock), _random(random) {
    _active.reserve(64);
    _graveyard.reserve(16);
}

TweenRunner::~TweenRunner() {
    Clear();
}

// Leaves out the delay. Infinity for an endless tween lets callers clamp and compare against the
// total without a special case: the end is simply never reached.
double TweenRunner::TotalSeconds(const TweenNode& node) {
    if (node.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(node.duration) * node.loops;
}

// Takes a freed slot if there is one, otherwise grows the pool. The node counts as playing at
// once, so its settings have to be filled in before the next Step.
TweenId TweenRunner::Create(TweenMotion motion) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_nodes.size());
        _nodes.push_back(std::make_unique<TweenNode>());
        // Stays parallel to _nodes, one element per slot; 0 matches no tween because generations
        // start at 1.
        _completedGeneration.push_back(0);
    }
    TweenNode& node = *_nodes[index];
    // Reset while keeping the generation and the capacity of the lists (a reused node builds without allocating).
    const uint32_t generation = node.generation;
    auto points = std::move(node.points);
    auto lengths = std::move(node.lengths);
    auto entries = std::move(node.entries);
    node = TweenNode{};
    node.generation = generation;
    node.index = index;
    node.points = std::move(points);
    node.lengths = std::move(lengths);
    node.entries = std::move(entries);
    node.points.clear();
    node.lengths.clear();
    node.entries.clear();
    node.alive = true;
    node.motion = motion;
    // Sequences and shakes get linear time, since the default ease would otherwise bend the
    // timeline of all children or the rhythm of the shake.
    if (motion == TweenMotion::Sequence || motion == TweenMotion::Shake) node.ease = Ease::Linear;
    const TweenId id{index, generation};
    _active.push_back(id);
    return id;
}

// Returns null for a default id, a dead tween or a slot that now holds a later one. The pointer
// stays valid while the pool grows, because nodes are allocated one by one, but the tween behind
// it can die in any callback.
TweenNode* TweenRunner::Find(TweenId id) {
    if (id.generation == 0 || id.index >= _nodes.size()) return nullptr;
    TweenNode& node = *_nodes[id.index];
    return node.alive && node.generation == id.generation ? &node : nullptr;
}

const TweenNode* TweenRunner::Find(TweenId id) const {
    return const_cast<TweenRunner*>(this)->Find(id);
}

// True from the moment Finish records the generation, even while the tween still lives. A slot
// remembers only its latest completion, so the answer for an old id is lost once a later tween in
// that slot finishes.
bool TweenRunner::CompletedBeforeDeath(TweenId id) const {
    return id.index < _completedGeneration.size() && id.generation != 0 &&
           _completedGeneration[id.index] == id.generation;
}

// Sequence children are left out, as their sequence is counted for them.
size_t TweenRunner::PlayingCount() const {
    size_t count = 0;
    for (const auto& node : _nodes)
        count += node->alive && node->playing && !node->parent ? 1 : 0;
    return count;
}

size_t TweenRunner::LiveCount() const {
    size_t count = 0;
    for (const auto& node : _nodes)
        count += node->alive ? 1 : 0;
    return count;
}

// An unset callback is skipped, because calling an empty std::function throws. A callback may kill
// the very tween it belongs to, which is why the playback methods test Alive after calling this.
template <class Fn>
void TweenRunner::Call(Fn& callback) {
    if (callback) detail::Guarded("Tween callback", callback);
}

// Goes by index rather than iterator because callbacks can create tweens and make _active
// reallocate. Tweens with a parent are passed over: their sequence renders them, and moving them
// here too would advance them twice.
void TweenRunner::Step() {
    const double scaled = _clock.DeltaTime();
    const double unscaled = _clock.UnscaledDeltaTime();
    const size_t count = _active.size();  // tweens built during this step start moving next frame
    for (size_t i = 0; i < count; ++i) {
        TweenNode* node = Find(_active[i]);
        if (!node || node->parent) continue;
        if (TargetGone(*node)) {
            Release(*node, true);  // dies with its target, without completing
            continue;
        }
        if (node->playing) Advance(*node, node->unscaled ? unscaled : scaled);
    }
    // Drops dead ids and tweens that have joined a sequence. Bury comes last, when the callbacks
    // started by this loop have returned.
    std::erase_if(_active, [this](TweenId id) {
        const TweenNode* node = Find(id);
        return !node || node->parent;
    });
    Bury();
}

void TweenRunner::Clear() {
    for (auto& node : _nodes)
        if (node->alive) Release(*node, false);
    _active.clear();
    Bury();
}

bool TweenRunner::TargetGone(const TweenNode& node) const {
    if (!node.hasTarget) return false;
    if (node.targetIsObject) return detail::ObjectSlots().Find(node.target) == nullptr;
    return detail::ComponentSlots().Find(node.target) == nullptr;
}

// Order of events for one top-level tween: delay, start callback, values, loop callback, update
// callback, then the end. Playing backwards ignores the delay and stops at position 0 without
// completing, so the tween stays alive there.
void TweenRunner::Advance(TweenNode& node, double seconds) {
    const uint32_t generation = node.generation;
    if (!node.backwards && node.delayElapsed < node.delay) {
        node.delayElapsed += static_cast<float>(seconds);
        if (node.delayElapsed < node.delay) return;
        // Time beyond the delay goes into the movement: with a delay of 1, 0.9 already waited and
        // a step of 0.25, the tween moves by 0.15 in this same step.
        seconds = node.delayElapsed - node.delay;
        node.delayElapsed = node.delay;
    }
    if (!node.started) {
        node.started = true;
        Call(node.onStart);
        if (!Alive(node, generation)) return;
    }
    const double total = TotalSeconds(node);
    const double from = node.position;
    double to = node.backwards ? from - seconds : from + seconds;
    // A tween of zero length has a total of 0, so it reaches its end on the first forward step
    // after the delay.
    const bool reachedEnd = !node.backwards && to >= total;
    const bool reachedStart = node.backwards && to <= 0.0;
    to = std::clamp(to, 0.0, total);
    node.position = to;
    Render(node, from, to, reachedEnd);
    if (!Alive(node, generation)) return;
    // The last loop is excluded because Finish reports it. The callback runs once per step even
    // when the step crosses several loop borders.
    if (!reachedEnd && LoopIndex(node, from) != LoopIndex(node, to)) {
        Call(node.onStepComplete);
        if (!Alive(node, generation)) return;
    }
    Call(node.onUpdate);
    if (!Alive(node, generation)) return;
    if (reachedEnd) {
        Finish(node);
    } else if (reachedStart) {
        node.playing = false;
    }
}

// The completion is recorded before any callback runs, so CompletedBeforeDeath already answers
// true inside them and after a kill. Without autoKill the node stays alive, stopped at its end,
// and can be rewound.
void TweenRunner::Finish(TweenNode& node) {
    const uint32_t generation = node.generation;
    node.complete = true;
    node.playing = false;
    _completedGeneration[node.index] = generation;
    Call(node.onStepComplete);
    if (!Alive(node, generation)) return;
    Call(node.onComplete);
    if (Alive(node, generation) && node.autoKill) Release(node, true);
}

void TweenRunner::Render(TweenNode& node, double from, double to, bool atEnd) {
    if (node.motion == TweenMotion::Sequence) {
        RenderSequence(node, from, to, atEnd);
        return;
    }
    int loop;
    float t;
    Locate(node, to, atEnd, loop, t);
    Apply(node, node.curve ? node.curve(t) : EaseValue(node.ease, t), loop);
}

// Translates two positions on the whole timeline into times within one pass, then plays the
// children between them. The ease or curve of the sequence bends that inner time, so children can
// run faster, slower or even backwards for a while.
void TweenRunner::RenderSequence(TweenNode& sequence, double from, double to, bool atEnd) {
    const double length = sequence.duration;
    auto local = [&](double position, bool end) {
        int loop;
        float t;
        Locate(sequence, position, end, loop, t);
        const float eased = sequence.curve ? sequence.curve(t) : EaseValue(sequence.ease, t);
        return std::pair<int, double>(loop, eased * length);
    };
    const auto [fromLoop, fromLocal] = local(from, false);
    const auto [toLoop, toLocal] = local(to, atEnd);
    const uint32_t generation = sequence.generation;
    if (fromLoop == toLoop || length <= 0.0) {
        // The last argument lets a callback placed at 0 run on the first step forward, as it lies
        // exactly on the starting edge.
        RenderChildren(sequence, fromLocal, toLocal, from <= 0.0 && to > from);
        return;
    }
    // Crossed into another loop: finish the one left, then enter the new one from its own start.
    const bool yoyo = sequence.loopType == LoopType::Yoyo;
    const bool forward = toLoop > fromLoop;
    // Example for a yoyo sequence of length 2 going from 1.5 to 2.5: loop 0 is left at 2 and loop
    // 1 is entered at 2 and played back to 1.5, so children see 1.5 to 2 and then 2 to 1.5.
    const double leftEdge = (forward != (yoyo && fromLoop % 2 == 1)) ? length : 0.0;
    const double enterEdge = (forward != (yoyo && toLoop % 2 == 1)) ? 0.0 : length;
    RenderChildren(sequence, fromLocal, leftEdge, false);
    if (!Alive(sequence, generation)) return;
    RenderChildren(sequence, enterEdge, toLocal, enterEdge == 0.0);
}

// Renders the entries that the span between two inner times touches, in the order they were added
// when going forward. A child without a given start captures it on its first render, so it picks
// up what earlier entries have just written.
void TweenRunner::RenderChildren(TweenNode& sequence, double from, double to, bool fromStart) {
    const uint32_t generation = sequence.generation;
    const bool forward = to >= from;
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    const size_t count = sequence.entries.size();
    for (size_t k = 0; k < count; ++k) {
        // Later entries first when going back, so that the earliest tween of a property has the last word at 0.
        const size_t i = forward ? k : count - 1 - k;
        if (!Alive(sequence, generation)) return;
        TweenNode::Entry& entry = sequence.entries[i];
        if (!entry.child.generation) {
            // The starting edge is excluded and the final one included, so a callback at 1.0 runs
            // in the step from 0.9 to 1.0 and not again from 1.0 to 1.1. Going back runs none.
            const bool passed = forward && (entry.at > from || (fromStart && entry.at >= from)) && entry.at <= to;
            if (passed) Call(entry.callback);
            continue;
        }
        TweenNode* child = Find(entry.child);
        if (!child) continue;
        const double span = child->delay + TotalSeconds(*child);
        // Touching an edge still counts, and a step that overshoots is clamped to the child's
        // span. An entry at 1 with span 2, stepped from 2.9 to 3.4, is therefore rendered at
        // exactly 2 and gets its final value.
        if (high < entry.at || low > entry.at + span) continue;
        const uint32_t childGeneration = child->generation;
        const double previous = std::clamp(from - entry.at, 0.0, span);
        const double now = std::clamp(to - entry.at, 0.0, span);
        if (forward && !child->started && now > child->delay) {
            child->started = true;
            Call(child->onStart);
            if (!Alive(*child, childGeneration)) continue;
        }
        const bool atEnd = now >= span && to >= entry.at + span;
        const double before = child->position;
        child->position = std::max(0.0, now - child->delay);
        Render(*child, before, child->position, atEnd);
        if (!Alive(*child, childGeneration)) continue;
        Call(child->onUpdate);
        if (!Alive(*child, childGeneration)) continue;
        // Requires that the child was short of its end before, so a later step starting exactly on
        // that end does not complete it twice.
        if (forward && atEnd && previous < span) {
            child->complete = true;
            Call(child->onComplete);
        } else if (!forward && now < span) {
            child->complete = false;
        }
    }
}

// Gives the current value in the layout the motions use: a single axis arrives in x, a rotation as
// a quaternion built from Euler degrees. A missing getter or object reads as zero.
glm::vec4 TweenRunner::Read(TweenNode& node) {
    if (node.property == TweenProperty::Custom) return node.get ? node.get() : glm::vec4(0.0f);
    Object* object = detail::ObjectSlots().Find(node.target);
    if (!object) return glm::vec4(0.0f);
    glm::vec3 value;
    switch (node.property) {
        case TweenProperty::Position:
            value = object->WorldPosition();
            break;
        case TweenProperty::LocalPosition:
            value = object->LocalPosition();
            break;
        case TweenProperty::LocalScale:
            value = object->LocalScale();
            break;
        case TweenProperty::Euler:
            value = object->WorldEuler();
            break;
        case TweenProperty::LocalEuler:
            value = object->LocalEuler();
            break;
        case TweenProperty::Rotation:
        case TweenProperty::LocalRotation: {
            const glm::vec3 euler =
                node.property == TweenProperty::Rotation ? object->WorldEuler() : object->LocalEuler();
            const glm::quat q(glm::radians(euler));
            return {q.x, q.y, q.z, q.w};
        }
        case TweenProperty::Custom:
            return glm::vec4(0.0f);
    }
    if (node.axis >= 0) return {value[node.axis], 0.0f, 0.0f, 0.0f};
    return {value, 0.0f};
}

// Counterpart of Read and expects the same layout. Does nothing when the object is gone or a
// custom tween has no setter.
void TweenRunner::Write(TweenNode& node, const glm::vec4& value) {
    if (node.property == TweenProperty::Custom) {
        if (node.set) node.set(value);
        return;
    }
    Object* object = detail::ObjectSlots().Find(node.target);
    if (!object) return;
    if (node.property == TweenProperty::Rotation || node.property == TweenProperty::LocalRotation) {
        const glm::vec3 euler = glm::degrees(glm::eulerAngles(ToQuat(value)));
        if (node.property == TweenProperty::Rotation) {
            object->SetWorldEuler(euler);
        } else {
            object->SetLocalEuler(euler);
        }
        return;
    }
    glm::vec3 full = glm::vec3(value);
    if (node.axis >= 0) {
        // One axis: the others keep what they have now.
        const int8_t axis = node.axis;
        // With the axis cleared for a moment, Read returns the whole vector. Writing 5 to axis 1
        // of an object at (1, 2, 3) then gives (1, 5, 3).
        node.axis = -1;
        full = glm::vec3(Read(node));
        node.axis = axis;
        full[axis] = value.x;
    }
    switch (node.property) {
        case TweenProperty::Position:
            object->SetWorldPosition(full);
            break;
        case TweenProperty::LocalPosition:
            object->SetLocalPosition(full);
            break;
        case TweenProperty::LocalScale:
            object->SetLocalScale(full);
            break;
        case TweenProperty::Euler:
            object->SetWorldEuler(full);
            break;
        case TweenProperty::LocalEuler:
            object->SetLocalEuler(full);
            break;
        default:
            break;
    }
}

// Fixes where the tween starts and prepares what Apply needs. A start given through ApplyFrom is
// kept; otherwise the current value is taken.
void TweenRunner::Capture(TweenNode& node) {
    const glm::vec4 current = Read(node);
    if (!node.hasFrom) node.start = current;
    switch (node.motion) {
        case TweenMotion::Lerp:
        case TweenMotion::Jump:
            // From start 3, an end of 2 gives a change of -1, or of 2 when relative, which leads
            // to 5.
            node.change = (node.relative ? node.start + node.end : node.end) - node.start;
            break;
        case TweenMotion::Euler: {
            const glm::vec4 end = node.relative ? node.start + node.end : node.end;
            node.change = end - node.start;
            // Absolute angles take the short way round: from 350 to 10 the change of -340 becomes
            // 20. Relative ones stay as given, so a tween can turn by more than half a circle.
            if (!node.relative)
                for (int i = 0; i < 3; ++i)
                    node.change[i] = Wrap180(node.change[i]);
            break;
        }
        case TweenMotion::Shake: {
            const int count = ShakePoints(node.vibrato, node.duration);
            node.points.clear();
            float angle = _random.Range(0.0f, 360.0f);
            for (int i = 0; i < count - 1; ++i) {
                // Fading makes each swing smaller: with count 10 the first has full strength and
                // the ninth 0.2 of it.
                const float decay = node.fadeOut ? static_cast<float>(count - i) / count : 1.0f;
                // Half a turn plus a random deviation throws each offset roughly to the side
                // opposite the last one.
                angle += 180.0f + _random.Range(-node.randomness, node.randomness);
                const float radians = glm::radians(angle);
                const glm::vec3 direction(std::cos(radians), std::sin(radians), _random.Value() < 0.5f ? -1.0f : 1.0f);
                node.points.push_back(direction * node.strength * decay);
            }
            node.points.push_back(glm::vec3(0.0f));  // ends where it started
            break;
        }
        case TweenMotion::Path: {
            // The start becomes point 0, and lengths[i] is the distance travelled up to points[i].
            // Points (0,0,0), (3,0,0), (3,4,0) give lengths 0, 3, 7.
            node.points.insert(node.points.begin(), glm::vec3(node.start));
            node.lengths.assign(1, 0.0f);
            for (size_t i = 1; i < node.points.size(); ++i)
                node.lengths.push_back(node.lengths.back() + glm::length(node.points[i] - node.points[i - 1]));
            break;
        }
        case TweenMotion::Slerp:
        case TweenMotion::Sequence:
            break;
    }
    node.captured = true;
}

void TweenRunner::Apply(TweenNode& node, float eased, int loop) {
    // Step does not look at the targets of sequence children, and Goto or Complete can come
    // between steps, so the target is tested here before any getter or setter runs.
    if (TargetGone(node)) return;
    if (!node.captured) Capture(node);
    switch (node.motion) {
        case TweenMotion::Lerp:
        case TweenMotion::Euler: {
            // Each finished loop adds one whole change: start 0, change 10, loop 2 and share 0.5
            // give 25.
            const float offset = node.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
            Write(node, node.start + node.change * (eased + offset));
            break;
        }
        case TweenMotion::Slerp: {
            const glm::quat q = glm::slerp(ToQuat(node.start), ToQuat(node.end), eased);
            Write(node, {q.x, q.y, q.z, q.w});
            break;
        }
        case TweenMotion::Shake: {
            const int count = static_cast<int>(node.points.size());
            // Moves from one offset to the next, beginning at zero. With 4 points, 0.625 gives p =
            // 2.5, halfway from points[1] to points[2]. At 1 the index is held at the last point,
            // which is zero, so the shake ends at rest.
            const float p = std::clamp(eased, 0.0f, 1.0f) * count;
            const int i = std::min(static_cast<int>(p), count - 1);
            const glm::vec3 previous = i == 0 ? glm::vec3(0.0f) : node.points[i - 1];
            const glm::vec3 offset = glm::mix(previous, node.points[i], std::min(1.0f, p - i));
            Write(node, node.start + glm::vec4(offset, 0.0f));
            break;
        }
        case TweenMotion::Jump: {
            glm::vec4 value = node.start + node.change * eased;
            // Each hop is a parabola, 4 * phase * (1 - phase), which peaks at 1 in its middle.
            // With 2 jumps, a share of 0.25 is the top of the first hop. From a share of 1 on the
            // phase is 0, so the tween lands.
            const float hops = std::clamp(eased, 0.0f, 1.0f) * node.jumps;
            const float phase = eased >= 1.0f ? 0.0f : hops - std::floor(hops);
            value.y += node.jumpPower * 4.0f * phase * (1.0f - phase);
            Write(node, value);
            break;
        }
        case TweenMotion::Path: {
            const auto& points = node.points;
            const float t = std::clamp(eased, 0.0f, 1.0f);
            glm::vec3 at = points.back();
            if (points.size() >= 2 && node.pathMode == PathMode::Linear && node.lengths.back() > 0.0f) {
                // Goes by distance, so the speed is even however the points are spaced. With
                // lengths 0, 3, 7 a share of 0.5 is distance 3.5, which lies 0.125 into the second
                // segment. A segment of no length counts as finished instead of dividing by zero.
                const float distance = t * node.lengths.back();
                size_t i = 1;
                while (i + 1 < points.size() && node.lengths[i] < distance)
                    ++i;
                const float segment = node.lengths[i] - node.lengths[i - 1];
                const float f = segment > 0.0f ? (distance - node.lengths[i - 1]) / segment : 1.0f;
                at = glm::mix(points[i - 1], points[i], f);
            } else if (points.size() >= 2) {
                // Catmull-Rom through every point; each segment gets an equal share of the time.
                const int segments = static_cast<int>(points.size()) - 1;
                const float p = t * segments;
                const int i = std::min(static_cast<int>(p), segments - 1);
                const float f = p - i;
                // The first and last segments lack an outer neighbour, so the end point is used
                // twice. At a share of 1, i stays on the last segment and f becomes 1.
                const glm::vec3& p0 = points[std::max(i - 1, 0)];
                const glm::vec3& p1 = points[i];
                const glm::vec3& p2 = points[i + 1];
                const glm::vec3& p3 = points[std::min(i + 2, segments)];
                at = 0.5f * ((2.0f * p1) + (-p0 + p2) * f + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * f * f +
                             (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * f * f * f);
            }
            Write(node, glm::vec4(at, 0.0f));
            break;
        }
        case TweenMotion::Sequence:
            break;
    }
}

// The node is dead and its generation raised before onKill runs, so its id no longer resolves
// inside the callback and a second kill has no effect. Children die with their sequence, after its
// own kill callback.
void TweenRunner::Release(TweenNode& node, bool fireKill) {
    if (!node.alive) return;
    node.alive = false;
    node.playing = false;
    // On overflow 0 is skipped, as it is reserved for ids that name nothing.
    node.generation = node.generation + 1 == 0 ? 1 : node.generation + 1;
    if (fireKill) Call(node.onKill);
    for (const TweenNode::Entry& entry : node.entries)
        if (TweenNode* child = Find(entry.child)) Release(*child, fireKill);
    _graveyard.push_back(node.index);
}

void TweenRunner::Bury() {
    // Callbacks of a killed tween may still have been running when it was killed; they are dropped only here.
    for (uint32_t index : _graveyard) {
        TweenNode& node = *_nodes[index];
        // Clearing the functions also frees whatever they captured, rather than holding it until
        // the slot is reused.
        node.curve = nullptr;
        node.onStart = node.onUpdate = node.onStepComplete = node.onComplete = node.onKill = nullptr;
        node.get = nullptr;
        node.set = nullptr;
        node.entries.clear();
        node.tag.clear();
        _free.push_back(index);
    }
    _graveyard.clear();
}

// Playing backwards from position 0 has nowhere to go and leaves the tween stopped. A completed
// tween does not play forward again until a rewind, a jump or backward play clears its complete
// flag.
void TweenRunner::Play(TweenId id, bool backwards) {
    TweenNode* node = Find(id);
    if (!node) return;
    node->backwards = backwards;
    if (backwards) {
        node->complete = false;
        node->playing = node->position > 0.0;
    } else if (!node->complete) {
        node->playing = true;
    }
}

void TweenRunner::Pause(TweenId id) {
    if (TweenNode* node = Find(id)) node->playing = false;
}

// Jumps straight to a position and treats the delay as over. Landing on the end sets complete
// without going through Finish, so the tween's own completion callbacks and autoKill do not run.
void TweenRunner::Goto(TweenId id, double seconds, bool andPlay) {
    TweenNode* node = Find(id);
    if (!node) return;
    const double total = TotalSeconds(*node);
    const double to = std::clamp(seconds, 0.0, total);
    // On a tween of zero length, going to 0 means its start and going anywhere later means its
    // end.
    const bool atEnd = std::isfinite(total) && to >= total && (total > 0.0 || seconds > 0.0);
    node->delayElapsed = node->delay;
    const double from = node->position;
    node->position = to;
    const uint32_t generation = node->generation;
    Render(*node, from, to, atEnd);
    if (!Alive(*node, generation)) return;
    node->complete = atEnd;
    node->playing = andPlay && !atEnd;
}

// The delay has to be waited out again, but started is kept, so the start callback does not run a
// second time.
void TweenRunner::Rewind(TweenId id, bool andPlay) {
    TweenNode* node = Find(id);
    if (!node) return;
    const double from = node->position;
    node->position = 0.0;
    node->delayElapsed = 0.0f;
    node->complete = false;
    node->backwards = false;
    const uint32_t generation = node->generation;
    Render(*node, from, 0.0, false);
    if (!Alive(*node, generation)) return;
    node->playing = andPlay;
}

void TweenRunner::Complete(TweenId id) {
    TweenNode* node = Find(id);
    if (!node || node->complete) return;
    double end = TotalSeconds(*node);
    // An endless tween stops at the end of its current loop: with duration 2 at position 5 the
    // loop index is 2, so the end is 6.
    if (!std::isfinite(end)) end = (LoopIndex(*node, node->position) + 1.0) * node->duration;
    const double from = node->position;
    node->position = end;
    node->delayElapsed = node->delay;
    const uint32_t generation = node->generation;
    Render(*node, from, end, true);
    if (Alive(*node, generation)) Finish(*node);
}

void TweenRunner::Kill(TweenId id, bool complete) {
    TweenNode* node = Find(id);
    if (!node) return;
    const uint32_t generation = node->generation;
    if (complete) {
        // Otherwise Finish would already release the node.
        node->autoKill = false;  // the kill below runs the kill callback once
        Complete(id);
    }
    if (Alive(*node, generation)) Release(*node, true);
}

// Writes the start at once, so the target shows it before the first step. hasFrom must be set
// before Capture, which would otherwise replace the given start with the current value.
void TweenRunner::ApplyFrom(TweenId id, const glm::vec4& value) {
    TweenNode* node = Find(id);
    if (!node || node->motion == TweenMotion::Sequence) return;
    node->start = value;
    node->hasFrom = true;
    node->captured = false;
    Capture(*node);
    Write(*node, node->start);
}

// Ignores a child that already has a parent. Set the child's delay, duration and loops before this
// call, because the sequence's length is extended from them here.
void TweenRunner::AddToSequence(TweenId sequenceId, TweenId childId, float at, bool join) {
    TweenNode* sequence = Find(sequenceId);
    TweenNode* child = Find(childId);
    if (!sequence || !child || child == sequence || child->parent || sequence->motion != TweenMotion::Sequence) return;
    if (child->loops < 0) child->loops = 1;  // a timeline needs an end
    child->parent = sequenceId.index + 1;
    child->playing = false;
    // A join starts together with the previous child, and a negative time means the current end.
    // At length 3, a child with delay 0.5 and two loops of 1 second starts at 3 and extends the
    // sequence to 5.5.
    const float start = join ? sequence->lastStart : (at < 0.0f ? sequence->duration : at);
    sequence->entries.push_back({childId, start, {}});
    sequence->lastStart = start;
    sequence->duration = std::max(sequence->duration, start + child->delay + static_cast<float>(TotalSeconds(*child)));
}

// Leaves lastStart alone, so a join after a callback still lines up with the child before it.
void TweenRunner::AddCallback(TweenId sequenceId, float at, std::function<void()> callback) {
    TweenNode* sequence = Find(sequenceId);
    if (!sequence) return;
    const float when = at < 0.0f ? sequence->duration : at;
    sequence->entries.push_back({{}, when, std::move(callback)});
    sequence->duration = std::max(sequence->duration, when);
}

void TweenRunner::AddInterval(TweenId sequenceId, float seconds) {
    TweenNode* sequence = Find(sequenceId);
    if (!sequence) return;
    // A join after an interval starts where the interval begins: adding 1 second at length 2 sets
    // lastStart to 2 and the length to 3.
    sequence->lastStart = sequence->duration;
    sequence->duration += std::max(0.0f, seconds);
}

// Tweens inside a sequence are not matched; they end with their sequence. The loop goes by index
// because callbacks run by Kill may create tweens and grow the pool.
int TweenRunner::KillTarget(SlotId target, bool isObject, bool complete) {
    int killed = 0;
    for (uint32_t i = 0; i < _nodes.size(); ++i) {
        TweenNode& node = *_nodes[i];
        if (!node.alive || node.parent || !node.hasTarget || node.targetIsObject != isObject ||
            !(node.target == target))
            continue;
        Kill({i, node.generation}, complete);
        ++killed;
    }
    return killed;
}

int TweenRunner::KillTag(std::string_view tag, bool complete) {
    int killed = 0;
    for (uint32_t i = 0; i < _nodes.size(); ++i) {
        TweenNode& node = *_nodes[i];
        if (!node.alive || node.parent || node.tag != tag) continue;
        Kill({i, node.generation}, complete);
        ++killed;
    }
    return killed;
}

}  // namespace engine
