/*
 * A plain float rectangle whose point test leaves out the right and top edges, so rectangles that
 * meet exactly share no point.
 */
#pragma once

#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned rectangle by its lower-left corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 Size() const { return {width, height}; }
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    // Touching is not overlap: x 0 width 10 beside x 10 width 5 fails on 10 < 10.
    bool Overlaps(const Rect& other) const {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
