/*
 * Holds keyframes in time order and evaluates a smooth curve through them, with the end values
 * held outside their range. Evaluate's binary search depends on the order SetKeys establishes.
 */
#include "engine/registry/curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void Curve::SetKeys(std::vector<Keyframe> keys) {
    // Insertion sort: stable, and authored keys are nearly always in order already.
    for (size_t i = 1; i < keys.size(); ++i)
        for (size_t j = i; j > 0 && keys[j].time < keys[j - 1].time; --j)
            std::swap(keys[j], keys[j - 1]);
    _keys = std::move(keys);
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The first key later than `time`; the two returns above ensure it has a predecessor.
    const auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float span = k1.time - k0.time;
    if (span <= 0.0f) return k1.value;
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite weights; tangents are slopes per unit of time, hence the factor `span`. With
    // flat tangents, values 0 and 10 give 1.5625 at s = 0.25.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace engine
