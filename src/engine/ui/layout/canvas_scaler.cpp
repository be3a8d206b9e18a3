/*
 * Works out how many screen pixels one canvas unit covers: a fixed factor, or the screen's width
 * and height ratios to a reference resolution blended by their logarithms.
 */
#include "engine/ui/layout/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/registry/registry.h"

namespace engine {

float CanvasScaler::ScaleFor(glm::vec2 pixels) const {
    // When scaling with the screen, a zero or negative size gives 1, because the logarithms below
    // need positive ratios.
    if (_mode == ScaleMode::ConstantPixelSize || _referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f ||
        pixels.x <= 0.0f || pixels.y <= 0.0f)
        return _mode == ScaleMode::ConstantPixelSize && _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
    // Blending the logarithms makes a screen twice as wide and half as tall come out at 1 with match 0.5.
    const float t = std::clamp(_match, 0.0f, 1.0f);
    const float logWidth = std::log2(pixels.x / _referenceResolution.x);
    const float logHeight = std::log2(pixels.y / _referenceResolution.y);
    // Against 1080 x 1920, a 2160 x 1920 screen has logarithms 1 and 0: match 0 returns 2, match
    // 0.5 about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

void CanvasScaler::Describe(Class<CanvasScaler>& type) {
    type.Field("_mode", &CanvasScaler::_mode)
        .Field("_referenceResolution", &CanvasScaler::_referenceResolution)
        .Field("_match", &CanvasScaler::_match)
        .Field("_scaleFactor", &CanvasScaler::_scaleFactor);
}

}  // namespace engine
