/*
 * Evaluates a float over time from keyframes: the constructor sorts them, and Evaluate finds the
 * pair around a time and joins them by the curve's shape.
 */
#include "engine/animation/curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::vector<Keyframe> keys, Shape shape) : _keys(std::move(keys)), _shape(shape) {
    // Keys at equal times end up in no guaranteed order.
    std::sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Line(float t0, float v0, float t1, float v1) {
    // The slopes can stay zero because the Linear shape never reads them.
    return Curve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}}, Shape::Linear);
}

Curve Curve::Through(const std::vector<std::pair<float, float>>& points, Shape shape) {
    std::vector<Keyframe> keys;
    for (const auto& [time, value] : points)
        keys.push_back({time, value, 0.0f, 0.0f});
    // Inner slopes from the neighbours (the end slopes stay flat), so the curve does not kink at a key.
    for (size_t i = 1; i + 1 < keys.size(); ++i) {
        const float span = keys[i + 1].time - keys[i - 1].time;
        // Points (0, 0), (1, 2), (2, 2) give the middle key a slope of (2 - 0) / 2 = 1. The slopes
        // use the points in the order given, before the constructor sorts them.
        const float slope = span > 0.0f ? (keys[i + 1].value - keys[i - 1].value) / span : 0.0f;
        keys[i].inSlope = keys[i].outSlope = slope;
    }
    return Curve(std::move(keys), shape);
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The two returns above leave a time strictly inside the range, so next is neither the first
    // key nor the end.
    const auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float at, const Keyframe& key) { return at < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f || _shape == Shape::Step) return a.value;
    const float t = (time - a.time) / span;
    if (_shape == Shape::Linear) return a.value + (b.value - a.value) * t;
    const float t2 = t * t, t3 = t2 * t;
    // Slopes are per second, so span scales them to the 0..1 piece. With flat slopes from 0 to 1,
    // t = 0.25 gives 0.15625.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outSlope + (-2 * t3 + 3 * t2) * b.value +
           (t3 - t2) * span * b.inSlope;
}

}  // namespace engine
