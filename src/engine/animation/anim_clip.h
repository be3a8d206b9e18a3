#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/registry/curve.h"

namespace engine {

class Object;
struct AnimatedProperty;
template <class T>
class Class;

/// What happens when a clip's time passes its end.
enum class ClipWrap {
    Once,   // stops at the end, leaving the end pose
    Loop,   // starts again from the beginning
    Clamp,  // holds the end pose and goes on playing
};

/// A property curve of a clip: `path` names a descendant of the animated object ("" is the object itself, "a/b"
/// walks children by name), `property` an animated property ("position.x", "alpha", or a registered one).
struct ClipCurve {
    std::string path;
    std::string property;
    Curve curve;

    static void Describe(Class<ClipCurve>& type);
};

/// A named callback at a time of the clip, with an optional argument.
struct ClipEvent {
    float time = 0.0f;
    std::string name;
    std::string text;
    float number = 0.0f;

    static void Describe(Class<ClipEvent>& type);
};

/// Keyframed curves on named properties of an object and its children, plus timed events. Immutable data shared
/// by every player.
class AnimClip {
public:
    AnimClip(std::string name, std::vector<ClipCurve> curves, std::vector<ClipEvent> events = {},
             ClipWrap wrap = ClipWrap::Once, float length = -1.0f);

    const std::string& Name() const { return _name; }
    /// Seconds; the last key or event unless given.
    float Length() const { return _length; }
    ClipWrap Wrap() const { return _wrap; }
    const std::vector<ClipCurve>& Curves() const { return _curves; }
    const std::vector<ClipEvent>& Events() const { return _events; }

    /// Writes every curve's value at `time` (seconds into the clip, 0..Length) onto `root` and its descendants,
    /// blended over their current values by `weight`
    /// (so a weight below 1 held over many frames creeps toward the clip; timelines blend over a base instead). Curves
    /// whose path or property is missing are skipped.
    void Sample(Object& root, float time, float weight = 1.0f) const;

    /// The value of every curve at `time` with the object and property it animates, without writing them.
    void Evaluate(Object& root, float time,
                  const std::function<void(Object&, const AnimatedProperty&, float)>& value) const;

    /// Calls `fire` for each event passed when the play head moves from `from` to `to` (both unwrapped seconds
    /// since the start, `from` < `to`): each event once per pass over it. With `fromIncluded` an event exactly at
    /// `from` counts (the first step after starting).
    void ForEachEventPassed(double from, double to, bool fromIncluded, ClipWrap wrap,
                            const std::function<void(const ClipEvent&)>& fire) const;

private:
    std::string _name;
    std::vector<ClipCurve> _curves;
    std::vector<ClipEvent> _events;  // sorted by time
    ClipWrap _wrap;
    float _length;
};

}  // namespace engine
