#pragma once

#include <vector>

namespace engine {

/// One key of a curve: a value at a time (seconds), with slopes (value per second) either side.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inSlope = 0.0f;
    float outSlope = 0.0f;
};

/// A float over time through keyframes. Before the first key it holds the first value, after the last the last.
class Curve {
public:
    enum class Shape { Smooth, Linear, Step };  // Smooth: cubic Hermite through the slopes

    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys, Shape shape = Shape::Smooth);
    /// Straight from (t0, v0) to (t1, v1).
    static Curve Line(float t0, float v0, float t1, float v1);
    /// Keys at (time, value) pairs with slopes that pass smoothly through the inner keys and flatten at the ends.
    static Curve Through(const std::vector<std::pair<float, float>>& points, Shape shape = Shape::Smooth);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }
    float StartTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

private:
    std::vector<Keyframe> _keys;  // sorted by time
    Shape _shape = Shape::Smooth;
};

}  // namespace engine
