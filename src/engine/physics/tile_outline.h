#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

/// Which cells of a tile map are walls. Row 0 is the top row.
struct WallGrid {
    int columns = 0;
    int rows = 0;
    std::vector<uint8_t> solid;  // rows * columns, row by row

    /// Cells whose character is one of `wallChars`; short rows are padded with open cells.
    static WallGrid FromRows(const std::vector<std::string>& rowText, const std::string& wallChars);
    bool IsWall(int column, int row) const {
        return column >= 0 && row >= 0 && column < columns && row < rows && solid[row * columns + column];
    }
};

/// A block of wall cells: columns [column, column + width), rows [row, row + height).
struct CellRect {
    int column = 0;
    int row = 0;
    int width = 0;
    int height = 0;
};

/// The boundaries of the walls as closed loops in cell units, x to the right and y up from the map's top-left
/// corner (so y runs 0, -1, -2 down the rows). Each loop has the wall on its left, so outer edges run
/// counter-clockwise and the edges of an enclosed room clockwise; straight runs are one edge however many cells
/// they cross. Walls that touch only at a corner get separate loops.
std::vector<std::vector<glm::ivec2>> TraceWallOutlines(const WallGrid& grid);

/// The wall cells covered by few rectangles (runs of a row, stacked while the run below matches).
std::vector<CellRect> MergeWallCells(const WallGrid& grid);

}  // namespace engine
