/*
 * Plays back a set of curves and timed events against an object tree. Sampling and events are
 * separate paths: one looks up each curve's object and property and applies the value at a single
 * time, the other reports the events inside a span of time. The clip itself does not change after
 * construction and keeps no playing position, so the caller supplies the times.
 */
#include "engine/animation/anim_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animated_property.h"
#include "engine/core/object.h"

namespace engine {

AnimClip::AnimClip(std::string name, std::vector<ClipCurve> curves, std::vector<ClipEvent> events, ClipWrap wrap,
                   float length)
    : _name(std::move(name)), _curves(std::move(curves)), _events(std::move(events)), _wrap(wrap), _length(length) {
    // Puts events in the order they fire, and lets the length below take the last one as the
    // latest.
    std::sort(_events.begin(), _events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    // A negative length asks for one worked out from the content: a last key at 1.2 and a last
    // event at 1.5 give 1.5.
    if (_length < 0.0f) {
        _length = 0.0f;
        for (const ClipCurve& curve : _curves)
            if (!curve.curve.Keys().empty()) _length = std::max(_length, curve.curve.Keys().back().time);
        if (!_events.empty()) _length = std::max(_length, _events.back().time);
    }
}

void AnimClip::Evaluate(Object& root, float time,
                        const std::function<void(Object&, const AnimatedProperty&, float)>& value) const {
    for (const ClipCurve& curve : _curves) {
        // An empty path means the root itself. A curve whose object or property is not found is
        // skipped and the others still apply.
        Object* target = curve.path.empty() ? &root : root.FindChild(curve.path);
        const AnimatedProperty* property = AnimatedProperties::Find(curve.property);
        if (target && property) value(*target, *property, curve.curve.Evaluate(time));
    }
}

void AnimClip::Sample(Object& root, float time, float weight) const {
    Evaluate(root, time, [weight](Object& target, const AnimatedProperty& property, float value) {
        AnimatedProperties::Apply(property, target, value, weight);
    });
}

// `from` and `to` are running times that keep growing over loops. The start is left out unless
// `fromIncluded` and the end is counted, so calls that follow on from each other fire an event on
// the boundary once.
void AnimClip::ForEachEventPassed(double from, double to, bool fromIncluded, ClipWrap wrap,
                                  const std::function<void(const ClipEvent&)>& fire) const {
    if (_events.empty() || to < from) return;
    auto window = [&](double start, double end, bool startIncluded) {
        for (const ClipEvent& event : _events) {
            const double at = event.time;
            if ((at > start || (startIncluded && at == start)) && at <= end) fire(event);
        }
    };
    const double length = _length;
    if (wrap != ClipWrap::Loop || length <= 0.0) {
        // Clamping both ends leaves an empty span once the clip is over, so the last event is not
        // fired again unless `fromIncluded` is set.
        window(std::min(from, length), std::min(to, length), fromIncluded);
        return;
    }
    // One window per pass. An event at the end fires as a pass ends, one at 0 as the next begins.
    auto pass = static_cast<int64_t>(std::floor(from / length));
    // With length 2, going from 1.5 to 4.5 covers passes 0 to 2: after 1.5 up to 2, then 0 to 2,
    // then 0 to 0.5.
    const auto lastPass = static_cast<int64_t>(std::floor(to / length));
    double start = from - static_cast<double>(pass) * length;
    bool included = fromIncluded;
    for (; pass <= lastPass; ++pass) {
        const double end = pass == lastPass ? to - static_cast<double>(pass) * length : length;
        window(start, end, included);
        start = 0.0;
        included = true;
    }
}

}  // namespace engine
