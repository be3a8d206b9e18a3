/*
 * Supplies the edges that block light, from a tile map's wall cells or from a rectangle. While
 * enabled, a caster is listed with Lighting, which calls AppendSegments for world-space edges and
 * Contains to leave out a box the light stands in. Both rely on LocalBox for the rectangle, and
 * tile outlines come from WallOutline through a cache. Every path must keep the solid side on the
 * left of an edge, since Lighting picks the casting edges by that winding.
 */
#include "engine/light/shadow_caster.h"

#include "engine/core/object.h"
#include "engine/gfx/tile_map.h"
#include "engine/light/lighting.h"
#include "engine/physics/collider.h"
#include "engine/registry/registry.h"

namespace engine {

std::vector<ShadowSegment> WallOutline(const std::vector<std::string>& rows, std::string_view wallSymbols,
                                       glm::vec2 topLeft, float cell) {
    const int height = static_cast<int>(rows.size());
    int width = 0;
    for (const std::string& row : rows)
        width = std::max(width, static_cast<int>(row.size()));
    auto wall = [&](int column, int row) {
        // Cells outside the grid or past the end of a short row count as open, so rows may differ
        // in length and walls at the border still get an outer edge.
        if (row < 0 || row >= height || column < 0) return false;
        const std::string& text = rows[static_cast<size_t>(row)];
        return column < static_cast<int>(text.size()) &&
               wallSymbols.find(text[static_cast<size_t>(column)]) != std::string_view::npos;
    };
    auto x = [&](int column) { return topLeft.x + static_cast<float>(column) * cell; };
    auto y = [&](int row) { return topLeft.y - static_cast<float>(row) * cell; };

    std::vector<ShadowSegment> out;
    // Horizontal lines between row k - 1 (above) and row k (below). Kind +1: wall above (the edge faces down,
    // running +x); -1: wall below (faces up, running -x). A run continues while the kind stays the same.
    for (int k = 0; k <= height; ++k) {
        int kind = 0;
        int start = 0;
        // Goes one column past the last, where both sides count as open, so a run reaching the
        // border is closed and emitted.
        for (int column = 0; column <= width; ++column) {
            const bool above = column < width && wall(column, k - 1);
            const bool below = column < width && wall(column, k);
            // For the single row "##." with its corner at (0,0) and cells of 1, line k = 0 has
            // kind -1 from column 0 and changes at column 2, giving one segment from (2,0) to
            // (0,0).
            const int now = above == below ? 0 : above ? 1 : -1;
            if (now == kind) continue;
            if (kind > 0) out.push_back({{x(start), y(k)}, {x(column), y(k)}});
            if (kind < 0) out.push_back({{x(column), y(k)}, {x(start), y(k)}});
            kind = now;
            start = column;
        }
    }
    // Vertical lines between column k - 1 (left) and column k (right). +1: wall on the left (faces +x, running up);
    // -1: wall on the right (faces -x, running down).
    for (int k = 0; k <= width; ++k) {
        int kind = 0;
        int start = 0;
        for (int row = 0; row <= height; ++row) {
            const bool left = row < height && wall(k - 1, row);
            const bool right = row < height && wall(k, row);
            const int now = left == right ? 0 : left ? 1 : -1;
            if (now == kind) continue;
            // Rows count downwards while y grows upwards, so running up means going from the later
            // row to the start.
            if (kind > 0) out.push_back({{x(k), y(row)}, {x(k), y(start)}});
            if (kind < 0) out.push_back({{x(k), y(start)}, {x(k), y(row)}});
            kind = now;
            start = row;
        }
    }
    return out;
}

// On false the outputs are left unset, so callers must return before reading them.
bool ShadowCaster::LocalBox(glm::vec2& size, glm::vec2& offset) const {
    if (_shape == ShadowShape::Box) {
        size = _size;
        offset = _offset;
        return true;
    }
    if (_shape == ShadowShape::Collider) {
        const BoxCollider* box = GetObject().GetComponent<BoxCollider>();
        if (!box) return false;
        size = box->Size();
        offset = box->Offset();
        return true;
    }
    return false;
}

void ShadowCaster::AppendSegments(std::vector<ShadowSegment>& out) {
    if (_shape != ShadowShape::TileWalls) {
        glm::vec2 size, offset;
        if (!LocalBox(size, offset)) return;
        const glm::vec2 lo = offset - size * 0.5f, hi = offset + size * 0.5f;
        const Object& object = GetObject();
        auto at = [&](float px, float py) { return glm::vec2(object.TransformPoint({px, py, 0.0f})); };
        glm::vec2 c[4] = {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)};
        // Counter-clockwise keeps the box on the left of each edge; a mirroring scale turns it round.
        const glm::vec2 e1 = c[1] - c[0], e2 = c[3] - c[0];
        // A scale of (-1, 1) on a unit box gives e1 = (-1,0) and e2 = (0,1), a cross product of
        // -1. Swapping two opposite corners restores the winding; without it the near edges would
        // cast instead of the far ones.
        if (e1.x * e2.y - e1.y * e2.x < 0.0f) std::swap(c[1], c[3]);
        for (int i = 0; i < 4; ++i)
            out.push_back({c[i], c[(i + 1) % 4]});
        return;
    }
    const TileMap* map = GetObject().GetComponent<TileMap>();
    if (!map) return;
    const glm::vec2 origin(GetObject().WorldPosition());
    // The inputs are compared by value on each call and the outline is rebuilt only when one
    // differs. Only the object's position counts here; its rotation and scale do not reach the
    // outline.
    if (map->Rows() != _builtRows || _wallSymbols != _builtSymbols || origin != _builtOrigin ||
        map->CellSize() != _builtCell) {
        _builtRows = map->Rows();
        _builtSymbols = _wallSymbols;
        _builtOrigin = origin;
        _builtCell = map->CellSize();
        _outline = WallOutline(_builtRows, _builtSymbols, origin, _builtCell);
    }
    out.insert(out.end(), _outline.begin(), _outline.end());
}

bool ShadowCaster::Contains(glm::vec2 world) const {
    glm::vec2 size, offset;
    if (!LocalBox(size, offset)) return false;
    // Testing in the object's own space makes this exact for turned and scaled boxes. The
    // comparison is strict, so a point on the border is outside.
    const glm::vec2 local(GetObject().InverseTransformPoint({world, 0.0f}));
    const glm::vec2 d = glm::abs(local - offset);
    return d.x < size.x * 0.5f && d.y < size.y * 0.5f;
}

void ShadowCaster::OnEnable() {
    Lighting::Current().Add(*this);
}
void ShadowCaster::OnDisable() {
    // Lighting holds a plain pointer, so the caster has to leave the list when disabled.
    Lighting::Current().Remove(*this);
}

void ShadowCaster::Describe(Class<ShadowCaster>& type) {
    type.Field("_shape", &ShadowCaster::_shape)
        .Field("_wallSymbols", &ShadowCaster::_wallSymbols)
        .Field("_size", &ShadowCaster::_size)
        .Field("_offset", &ShadowCaster::_offset);
}

}  // namespace engine
