#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/color.h"

namespace engine {

/// Text drawn at a screen position for this frame only, over everything: the debug overlay and the frame-rate
/// meter call it each frame they want to show something. Positions are screen pixels, origin top-left (the
/// label's top-left corner); sizes are pixels. Outlined in black so it reads on any background.
class DebugLabels {
public:
    static void Draw(glm::vec2 pixel, std::string_view text, Color color = Color::White(), float pixelSize = 16.0f);
    /// Labels waiting for this frame's drawing.
    static int Pending();
};

}  // namespace engine
