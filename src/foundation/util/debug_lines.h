#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/color.h"

namespace game {

/// An axis-aligned box by its centre and half sizes, in world units.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
};

/// Straight lines in the world drawn over everything by every camera, for looking at shapes while the game runs.
/// The engine has neither a console's debug lines nor an editor's gizmos, so both kinds draw here: a line lasts
/// `seconds` of real time, or only the frame it was added in when that is 0 or less. Lines are drawn two pixels
/// wide in the camera's view plane; a line seen end on (along z only) covers nothing. Main thread only.
class DebugLines {
public:
    struct Line {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        engine::Color color;
        double until = 0.0;  // real seconds
        int64_t frame = 0;   // the frame it was added in
    };

    static void Draw(glm::vec3 from, glm::vec3 to, engine::Color color, float seconds = 0.0f);
    /// The lines that will be drawn at this frame's end.
    static std::vector<Line> Pending();
};

}  // namespace game
