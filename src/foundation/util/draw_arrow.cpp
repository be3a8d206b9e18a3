#include "foundation/util/draw_arrow.h"

#include <glm/gtc/quaternion.hpp>

#include "foundation/util/debug_lines.h"

namespace game::Lumatra::Utils {
namespace {

void Arrow(glm::vec3 pos, glm::vec3 direction, engine::Color color, float headLength, float headAngle) {
    const glm::vec3 tip = pos + direction;
    DebugLines::Draw(pos, tip, color);
    glm::vec3 right, left;
    DrawArrow::HeadDirections(direction, headAngle, right, left);
    DebugLines::Draw(tip, tip + right * headLength, color);
    DebugLines::Draw(tip, tip + left * headLength, color);
}

}  // namespace

void DrawArrow::HeadDirections(glm::vec3 direction, float arrowHeadAngle, glm::vec3& right, glm::vec3& left) {
    const float length = glm::length(direction);
    const glm::vec3 forward = length > 0.0f ? direction / length : glm::vec3(0, 0, 1);
    // The look rotation: +z onto the arrow, +y as near world up as it can be (left-handed, as a look-at with a
    // y-up world is); straight up or down has no such up, so world forward stands in.
    glm::vec3 up(0, 1, 0);
    if (glm::length(glm::cross(up, forward)) < 1e-6f) up = glm::vec3(0, 0, 1);
    const glm::quat look = glm::quatLookAtLH(forward, up);
    const auto turned = [&](float degrees) {
        return look * (glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1));
    };
    right = turned(180.0f + arrowHeadAngle);
    left = turned(180.0f - arrowHeadAngle);
}

void DrawArrow::ForGizmo(glm::vec3 pos, glm::vec3 direction, float arrowHeadLength, float arrowHeadAngle) {
    Arrow(pos, direction, engine::Color::White(), arrowHeadLength, arrowHeadAngle);
}
void DrawArrow::ForGizmo(glm::vec3 pos, glm::vec3 direction, engine::Color color, float arrowHeadLength,
                         float arrowHeadAngle) {
    Arrow(pos, direction, color, arrowHeadLength, arrowHeadAngle);
}
void DrawArrow::ForDebug(glm::vec3 pos, glm::vec3 direction, float arrowHeadLength, float arrowHeadAngle) {
    Arrow(pos, direction, engine::Color::White(), arrowHeadLength, arrowHeadAngle);
}
void DrawArrow::ForDebug(glm::vec3 pos, glm::vec3 direction, engine::Color color, float arrowHeadLength,
                         float arrowHeadAngle) {
    Arrow(pos, direction, color, arrowHeadLength, arrowHeadAngle);
}

}  // namespace game::Lumatra::Utils
