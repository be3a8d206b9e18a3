/*
 * Turns rows of characters into wall cells and hands them on in two forms: closed outlines as
 * shapes, and merged boxes as solids. Trace derives the grid and outlines from the authored fields
 * and has to run again whenever those change, so SetMap and OnEnable call it before anything else
 * uses them. Point and circle queries work on the grid in cell units, with y negated because rows
 * run downwards.
 */
#include "engine/physics/tile_wall_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/registry/registry.h"

namespace engine {

TileWallCollider::TileWallCollider(std::vector<std::string> rows, float cellSize, std::string wallChars) {
    SetMap(std::move(rows), cellSize, std::move(wallChars));
}

void TileWallCollider::Describe(Class<TileWallCollider>& type) {
    type.Field("_map", &TileWallCollider::_map)
        .Field("_wallChars", &TileWallCollider::_wallChars)
        .Field("_cellSize", &TileWallCollider::_cellSize);
}

void TileWallCollider::SetMap(std::vector<std::string> rows, float cellSize, std::string wallChars) {
    _map.rows = std::move(rows);
    _cellSize = cellSize;
    _wallChars = std::move(wallChars);
    Trace();
    Rebuild();
}

void TileWallCollider::Trace() {
    // Written as a negation so that NaN is replaced too; later code divides by the cell size.
    if (!(_cellSize > 0.0f)) _cellSize = 1.0f;
    _grid = WallGrid::FromRows(_map.rows, _wallChars);
    _outlines = TraceWallOutlines(_grid);
}

void TileWallCollider::OnEnable() {
    Trace();  // fields may have been read from a scene file since
    Collider::OnEnable();
}

void TileWallCollider::EmitShapes(ShapeSink& sink) const {
    std::vector<glm::vec2> points;
    for (const auto& loop : _outlines) {
        points.clear();
        for (glm::ivec2 corner : loop)
            points.push_back(glm::vec2(corner) * _cellSize);
        sink.Loop(points);
    }
}

void TileWallCollider::EmitSolids(ShapeSink& sink) const {
    for (const CellRect& block : MergeWallCells(_grid)) {
        const glm::vec2 half = glm::vec2(block.width, block.height) * (_cellSize * 0.5f);
        // With cells of 0.5, a block at column 3, row 2, 4 wide and 1 high has its top left at
        // (1.5, -1), half size (1, 0.25) and centre (2.5, -1.25).
        const glm::vec2 topLeft(block.column * _cellSize, -block.row * _cellSize);
        sink.Box(topLeft + glm::vec2(half.x, -half.y), half);
    }
}

glm::vec2 TileWallCollider::ToLocal(glm::vec2 world) const {
    // The offset comes off after the inverse transform, so it counts in the object's local units.
    return glm::vec2(GetObject().InverseTransformPoint(glm::vec3(world, 0.0f))) - Offset();
}

std::optional<glm::ivec2> TileWallCollider::CellAt(glm::vec2 world) const {
    const glm::vec2 local = ToLocal(world) / _cellSize;
    // Floor, not a plain cast: -0.3 would truncate to 0 and pass for column 0.
    const glm::ivec2 cell(static_cast<int>(std::floor(local.x)), static_cast<int>(std::floor(-local.y)));
    if (cell.x < 0 || cell.y < 0 || cell.x >= _grid.columns || cell.y >= _grid.rows) return std::nullopt;
    return cell;
}

bool TileWallCollider::TouchesCircle(glm::vec2 center, float radius) const {
    // In cell units; the map is taken as unscaled or evenly scaled.
    const glm::vec3 scale = GetObject().LossyScale();
    const float unit = _cellSize * std::max(std::abs(scale.x), std::abs(scale.y));
    const glm::vec2 local = ToLocal(center) / _cellSize;
    const glm::vec2 at(local.x, -local.y);  // columns right, rows down
    const float r = radius / unit;
    // Only cells under the circle's bounding square are tested: a centre at 2.3 with r 0.5 covers
    // columns 1 to 2. Off the map the range comes out empty and the loop does not run.
    const int c0 = std::max(0, static_cast<int>(std::floor(at.x - r)));
    const int c1 = std::min(_grid.columns - 1, static_cast<int>(std::floor(at.x + r)));
    const int r0 = std::max(0, static_cast<int>(std::floor(at.y - r)));
    const int r1 = std::min(_grid.rows - 1, static_cast<int>(std::floor(at.y + r)));
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column) {
            if (!_grid.IsWall(column, row)) continue;
            // The point of the cell closest to the centre. A centre inside a wall cell is its own
            // closest point, at distance 0, so a circle deep in a wall touches it.
            const glm::vec2 nearest = glm::clamp(at, glm::vec2(column, row), glm::vec2(column + 1, row + 1));
            if (glm::distance(nearest, at) <= r) return true;
        }
    return false;
}

}  // namespace engine
