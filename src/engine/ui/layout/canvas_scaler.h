#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

template <class T>
class Class;

enum class ScaleMode : uint8_t {
    ConstantPixelSize,  // `scaleFactor` screen pixels to a canvas unit
    ScaleWithScreen,    // canvas units are reference pixels of a screen designed at `referenceResolution`
};

/// Sits on a canvas's object and chooses how many screen pixels a canvas unit covers. Scaling with the screen, the
/// factor is the width ratio and the height ratio blended in log space by `match` (0: width, 1: height), so a
/// phone layout designed at 1080 x 1920 keeps its proportions on taller or wider screens.
class CanvasScaler : public Component {
public:
    ScaleMode Mode() const { return _mode; }
    void SetMode(ScaleMode mode) { _mode = mode; }
    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 size) { _referenceResolution = size; }
    float Match() const { return _match; }
    void SetMatch(float match) { _match = match; }
    void SetScaleFactor(float factor) { _scaleFactor = factor; }

    /// Screen pixels per canvas unit on a screen of `pixels`.
    float ScaleFor(glm::vec2 pixels) const;

    static void Describe(Class<CanvasScaler>& type);

private:
    ScaleMode _mode = ScaleMode::ScaleWithScreen;
    glm::vec2 _referenceResolution{1080.0f, 1920.0f};
    float _match = 0.0f;
    float _scaleFactor = 1.0f;
};

}  // namespace engine
