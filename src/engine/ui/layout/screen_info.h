#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/rect.h"

namespace engine {

/// What the interface knows of the screen beyond its size: the safe area (the part no notch, rounded corner or
/// gesture bar covers) and the density. Per run; the window sets what it can learn, tests and playtest set the
/// rest.
class ScreenInfo {
public:
    /// The safe area in screen pixels, from the lower-left corner, y up (x, y, width, height). The whole screen
    /// when none was set.
    static Rect SafeArea();
    static void SetSafeArea(std::optional<Rect> pixels);
    /// Dots per inch (96 when unknown).
    static float Dpi();
    static void SetDpi(float dpi);
    /// Bumped by every change, so components can tell when to lay out again.
    static int Version();
};

}  // namespace engine
