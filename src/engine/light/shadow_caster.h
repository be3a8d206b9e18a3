#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

template <class T>
class Class;

/// One edge of something that blocks light, in world units. Its solid side is on the left going from `a` to `b`:
/// the outward normal is (d.y, -d.x) for d = b - a.
struct ShadowSegment {
    glm::vec2 a{0.0f};
    glm::vec2 b{0.0f};
    bool operator==(const ShadowSegment&) const = default;
};

/// The outline of the wall cells of a character grid (row 0 at the top, as a TileMap holds it), with each straight
/// run of cell edges merged into one segment. Edges between two wall cells are inside the wall and left out.
/// `topLeft` is the top-left corner of cell (0, 0); cells are `cell` units square.
std::vector<ShadowSegment> WallOutline(const std::vector<std::string>& rows, std::string_view wallSymbols,
                                       glm::vec2 topLeft, float cell);

enum class ShadowShape : uint8_t {
    TileWalls,  // the wall cells of the TileMap on the same object
    Box,        // a rectangle in the object's space (turned and scaled with it)
    Collider,   // the rectangle of the BoxCollider on the same object (its size and offset)
};

/// Marks something that casts shadows from lights. A light reaches the top of a wall or box where it meets its face
/// (only the far edges cast), so wall tops read as lit from the side the light is on.
class ShadowCaster : public Component {
public:
    ShadowShape Shape() const { return _shape; }
    void SetShape(ShadowShape shape) { _shape = shape; }
    /// The tile characters that are walls.
    const std::string& WallSymbols() const { return _wallSymbols; }
    void SetWallSymbols(std::string symbols) { _wallSymbols = std::move(symbols); }
    /// The box, in the object's units, centred on `offset`.
    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size) { _size = size; }
    glm::vec2 Offset() const { return _offset; }
    void SetOffset(glm::vec2 offset) { _offset = offset; }

    /// Adds this caster's edges in world units. A tile map's outline is kept and rebuilt when its cells, position
    /// or cell size change.
    void AppendSegments(std::vector<ShadowSegment>& out);
    /// Whether a world point lies inside a box caster (a lamp standing on a table): such a caster casts no shadow
    /// from that light. Always false for tile walls; keep lights out of wall cells.
    bool Contains(glm::vec2 world) const;

    static void Describe(Class<ShadowCaster>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The box in the object's space, or false when this caster has none.
    bool LocalBox(glm::vec2& size, glm::vec2& offset) const;

    ShadowShape _shape = ShadowShape::TileWalls;
    std::string _wallSymbols = "#";
    glm::vec2 _size{1.0f};
    glm::vec2 _offset{0.0f};
    // The tile outline and what it was built from.
    std::vector<ShadowSegment> _outline;
    std::vector<std::string> _builtRows;
    std::string _builtSymbols;
    glm::vec2 _builtOrigin{0.0f};
    float _builtCell = 0.0f;
};

}  // namespace engine
