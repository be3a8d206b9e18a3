#pragma once

#include <vector>

namespace engine {

/// One key of a curve. Tangents are slopes (value units per time unit) on each side of the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

/// A value over time made of cubic Hermite pieces between keys, held flat before the first key and after the last.
/// Keys are kept in ascending time; authored as [[time, value, in, out], ...] (tangents may be left out).
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }
    /// Replaces the keys, sorting them by time.
    void SetKeys(std::vector<Keyframe> keys);
    bool operator==(const Curve&) const = default;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
