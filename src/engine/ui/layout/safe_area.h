#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/rect.h"

namespace engine {

template <class T>
class Class;

/// Fits its rectangle to the screen's safe area: anchors follow the safe area as fractions of the screen, with no
/// offsets. Put it on a full-screen child of a screen-space canvas and build the screen inside it.
class SafeArea : public Component {
public:
    /// The anchors for a safe area of `safe` pixels (y up) on a screen of `screen` pixels.
    static void AnchorsFor(const Rect& safe, glm::vec2 screen, glm::vec2& anchorMin, glm::vec2& anchorMax);
    /// Applies the current safe area now.
    void Apply();

    static void Describe(Class<SafeArea>& type);

protected:
    void OnEnable() override { Apply(); }
    void OnLateUpdate() override;

private:
    int _seenVersion = -1;
    glm::ivec2 _seenScreen{0};
};

}  // namespace engine
