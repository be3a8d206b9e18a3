#pragma once

#include <glm/glm.hpp>

#include "engine/core/color.h"

namespace game::Lumatra::Utils {

/// An arrow for looking at directions while the game runs: a ray from `pos` along `direction` (its length is the
/// direction's), and two head rays of `arrowHeadLength` from the tip, turned from the arrow's look direction by
/// 180 + `arrowHeadAngle` and 180 - `arrowHeadAngle` degrees about its up axis (world up, or world forward for an
/// arrow that points straight up or down). Both forms draw for one frame through DebugLines, since there is no
/// editor for the gizmo form to draw in.
class DrawArrow {
public:
    static void ForGizmo(glm::vec3 pos, glm::vec3 direction, float arrowHeadLength = 0.25f,
                         float arrowHeadAngle = 20.0f);
    static void ForGizmo(glm::vec3 pos, glm::vec3 direction, engine::Color color, float arrowHeadLength = 0.25f,
                         float arrowHeadAngle = 20.0f);
    static void ForDebug(glm::vec3 pos, glm::vec3 direction, float arrowHeadLength = 0.25f,
                         float arrowHeadAngle = 20.0f);
    static void ForDebug(glm::vec3 pos, glm::vec3 direction, engine::Color color, float arrowHeadLength = 0.25f,
                         float arrowHeadAngle = 20.0f);

    /// The two head directions (unit length) of an arrow along `direction`: right (180 + angle), then left.
    static void HeadDirections(glm::vec3 direction, float arrowHeadAngle, glm::vec3& right, glm::vec3& left);
};

}  // namespace game::Lumatra::Utils
