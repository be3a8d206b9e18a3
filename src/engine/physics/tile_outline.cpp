#include "engine/physics/tile_outline.h"

#include <map>
#include <utility>

namespace engine {

WallGrid WallGrid::FromRows(const std::vector<std::string>& rowText, const std::string& wallChars) {
    WallGrid grid;
    grid.rows = static_cast<int>(rowText.size());
    for (const std::string& row : rowText)
        grid.columns = std::max(grid.columns, static_cast<int>(row.size()));
    grid.solid.assign(static_cast<size_t>(grid.rows) * grid.columns, 0);
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < static_cast<int>(rowText[r].size()); ++c)
            grid.solid[r * grid.columns + c] = wallChars.find(rowText[r][c]) != std::string::npos;
    return grid;
}

std::vector<std::vector<glm::ivec2>> TraceWallOutlines(const WallGrid& grid) {
    // Every wall side that faces an open cell (or the map's edge), directed with the wall on its left.
    struct Edge {
        glm::ivec2 from;
        glm::ivec2 direction;
        bool used = false;
    };
    std::vector<Edge> edges;
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c) {
            if (!grid.IsWall(c, r)) continue;
            const int top = -r, bottom = -r - 1;
            if (!grid.IsWall(c, r + 1)) edges.push_back({{c, bottom}, {1, 0}});
            if (!grid.IsWall(c + 1, r)) edges.push_back({{c + 1, bottom}, {0, 1}});
            if (!grid.IsWall(c, r - 1)) edges.push_back({{c + 1, top}, {-1, 0}});
            if (!grid.IsWall(c - 1, r)) edges.push_back({{c, top}, {0, -1}});
        }
    auto key = [](glm::ivec2 v) { return std::make_pair(v.x, v.y); };
    std::multimap<std::pair<int, int>, size_t> starting;
    for (size_t i = 0; i < edges.size(); ++i)
        starting.emplace(key(edges[i].from), i);
    auto find = [&](glm::ivec2 at, glm::ivec2 direction) -> Edge* {
        auto [first, last] = starting.equal_range(key(at));
        for (auto it = first; it != last; ++it)
            if (Edge& edge = edges[it->second]; edge.direction == direction) return &edge;
        return nullptr;
    };
    // Hug the wall: turn left first, so walls meeting at a corner are traced apart. Each side then has exactly
    // one successor, and a loop ends when its successor is the side it began with.
    auto successor = [&](const Edge& edge) -> Edge* {
        const glm::ivec2 at = edge.from + edge.direction;
        const glm::ivec2 d = edge.direction;
        for (glm::ivec2 turn : {glm::ivec2(-d.y, d.x), d, glm::ivec2(d.y, -d.x)})
            if (Edge* next = find(at, turn)) return next->used ? nullptr : next;
        return nullptr;
    };

    std::vector<std::vector<glm::ivec2>> loops;
    for (Edge& seed : edges) {
        if (seed.used) continue;
        std::vector<glm::ivec2> corners;
        Edge* edge = &seed;
        glm::ivec2 lastDirection{0, 0};
        while (edge) {
            edge->used = true;
            if (edge->direction != lastDirection) corners.push_back(edge->from);  // a straight run stays one edge
            lastDirection = edge->direction;
            edge = successor(*edge);
        }
        // The seed's start may sit in the middle of a straight run.
        if (corners.size() > 2 && seed.direction == lastDirection) corners.erase(corners.begin());
        if (corners.size() >= 3) loops.push_back(std::move(corners));
    }
    return loops;
}

std::vector<CellRect> MergeWallCells(const WallGrid& grid) {
    std::vector<CellRect> done;
    std::map<std::pair<int, int>, CellRect> open;  // by (first column, width): the block still growing down
    for (int r = 0; r <= grid.rows; ++r) {
        std::map<std::pair<int, int>, CellRect> next;
        for (int c = 0; c < grid.columns && r < grid.rows;) {
            if (!grid.IsWall(c, r)) {
                ++c;
                continue;
            }
            int end = c;
            while (grid.IsWall(end, r))
                ++end;
            const std::pair<int, int> run{c, end - c};
            if (auto it = open.find(run); it != open.end()) {
                CellRect grown = it->second;
                ++grown.height;
                next.emplace(run, grown);
                open.erase(it);
            } else {
                next.emplace(run, CellRect{c, r, end - c, 1});
            }
            c = end;
        }
        for (auto& [run, rect] : open)
            done.push_back(rect);
        open = std::move(next);
    }
    return done;
}

}  // namespace engine
