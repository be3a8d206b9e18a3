#pragma once

#include <string>
#include <vector>

namespace engine {

/// A tile map authored as rows of characters, top row first. Rows may differ in length; a cell past the end of its
/// row reads as a space.
struct TileRows {
    std::vector<std::string> rows;

    int Height() const { return static_cast<int>(rows.size()); }
    int Width() const {
        size_t widest = 0;
        for (const auto& row : rows)
            widest = row.size() > widest ? row.size() : widest;
        return static_cast<int>(widest);
    }
    /// Column x of row y (0 is the top row); a space outside the map.
    char At(int x, int y) const {
        if (y < 0 || y >= Height() || x < 0 || x >= static_cast<int>(rows[y].size())) return ' ';
        return rows[y][x];
    }
    bool operator==(const TileRows&) const = default;
};

}  // namespace engine
