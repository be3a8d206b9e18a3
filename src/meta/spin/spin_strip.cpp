/*
 * Scene-free arithmetic that folds label heights into a band, measures the scroll and spaces the
 * notice changes.
 */
#include "meta/spin/spin_strip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

float SpinStrip::Wrap(float p, glm::vec2 band) {
    const float lower = band.y;
    const float height = band.x - band.y;
    if (!(height > 0.0f)) return lower;
    const float a = p - lower;
    // For the band 300/-300, p = -400 gives a = -100 and floor -1, so 500, and the label returns
    // at 200.
    const float repeated = a - height * std::floor(a / height);
    return lower + std::clamp(repeated, 0.0f, height);
}

float SpinStrip::Distance(float y0, float bandHeight, int loops) {
    // A label already at 0 takes one extra turn: 600 + 2 x 600 = 1800.
    return (y0 > 0.0f ? y0 : y0 + bandHeight) + bandHeight * static_cast<float>(loops);
}

float SpinStrip::NoticeInterval(float duration, int loops) {
    if (loops <= 0) return std::numeric_limits<float>::infinity();
    return duration / static_cast<float>(loops) / 3.0f;
}

}  // namespace game
