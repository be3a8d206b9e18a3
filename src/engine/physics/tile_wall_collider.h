#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/tile_outline.h"
#include "engine/registry/tile_rows.h"

namespace engine {

/// The walls of a tile map, given as rows of characters. The object's position is the top-left corner of the first
/// row; each cell is `cellSize` units square and rows run downwards. Wall cells become one outline a connected
/// block, so a body sliding along a wall crosses no seams between cells. Queries and the navigation builder see
/// the cells as solid.
class TileWallCollider : public Collider {
public:
    TileWallCollider() = default;
    TileWallCollider(std::vector<std::string> rows, float cellSize, std::string wallChars = "#");
    static void Describe(engine::Class<TileWallCollider>& type);

    void SetMap(std::vector<std::string> rows, float cellSize, std::string wallChars = "#");
    const WallGrid& Grid() const { return _grid; }
    float CellSize() const { return _cellSize; }
    bool IsWall(int column, int row) const { return _grid.IsWall(column, row); }
    /// The cell (column, row) under a world point, if it lies on the map.
    std::optional<glm::ivec2> CellAt(glm::vec2 world) const;
    /// The outlines, in cell units (see TraceWallOutlines).
    const std::vector<std::vector<glm::ivec2>>& Outlines() const { return _outlines; }

    bool TouchesCircle(glm::vec2 center, float radius) const override;
    void EmitSolids(ShapeSink& sink) const override;

protected:
    void OnEnable() override;
    void EmitShapes(ShapeSink& sink) const override;

private:
    void Trace();  // the grid and outlines from the authored fields
    glm::vec2 ToLocal(glm::vec2 world) const;

    TileRows _map;
    std::string _wallChars = "#";
    float _cellSize = 1.0f;
    WallGrid _grid;
    std::vector<std::vector<glm::ivec2>> _outlines;
};

}  // namespace engine
