#pragma once

#include <utility>
#include <vector>

#include "engine/registry/curve.h"

namespace engine {

/// Straight from (t0, v0) to (t1, v1): both keys' tangents are the chord's slope, which makes the Hermite piece a
/// line.
Curve LineCurve(float t0, float v0, float t1, float v1);
/// Through (time, value) points, smooth at the inner points (slopes from the neighbours) and flat at the ends.
Curve SmoothCurve(const std::vector<std::pair<float, float>>& points);

}  // namespace engine
