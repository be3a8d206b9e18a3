/*
 * Builds common curves by working out the tangents that the keyframe type needs.
 */
#include "engine/animation/curve_shapes.h"

namespace engine {

Curve LineCurve(float t0, float v0, float t1, float v1) {
    // Two keys at the same time have no slope, so 0 avoids dividing by zero; (0, 1) to (2, 5)
    // gives 2.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve SmoothCurve(const std::vector<std::pair<float, float>>& points) {
    std::vector<Keyframe> keys;
    keys.reserve(points.size());
    for (const auto& [time, value] : points)
        keys.push_back({time, value, 0.0f, 0.0f});
    for (size_t i = 1; i + 1 < keys.size(); ++i) {
        const float span = keys[i + 1].time - keys[i - 1].time;
        const float slope = span > 0.0f ? (keys[i + 1].value - keys[i - 1].value) / span : 0.0f;
        keys[i].inTangent = keys[i].outTangent = slope;
    }
    return Curve(std::move(keys));
}

}  // namespace engine
