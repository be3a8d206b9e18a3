#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/rect.h"

namespace engine {

/// Every navigation area in a mask.
inline constexpr uint32_t kAllAreas = 0xffffffffu;

/// What the navigation builder needs, copied from the scene on the main thread so a worker can build from it.
struct NavBuildInput {
    Rect bounds;                                // world units: the walkable region before walls are cut out
    float cellSize = 0.125f;                    // units a voxel
    float agentRadius = 0.25f;                  // units kept clear of every wall and of the bounds
    std::vector<std::vector<glm::vec2>> walls;  // convex polygons, world units
    struct Area {
        std::vector<glm::vec2> polygon;  // convex, world units
        int area = 0;                    // 0 to 15; 0 is plain walkable ground
    };
    std::vector<Area> areas;  // later ones win where they overlap
};

/// A path over the mesh: its corners from start to end, and whether it reaches the goal.
struct NavPath {
    enum class Status { Invalid, Partial, Complete };
    Status status = Status::Invalid;
    std::vector<glm::vec2> corners;  // starts at the (snapped) start point, ends at the goal or as near as it gets
    float Length() const;
};

/// A built navigation mesh: immutable once made, so a worker builds it and the main thread swaps it in. Queries use
/// a search state that belongs to the mesh: main thread only.
class NavMesh {
public:
    using PolyRef = uint64_t;
    struct Point {
        glm::vec2 position{0.0f};
        PolyRef poly = 0;
        float distance = 0.0f;  // from the point asked about
    };

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Builds on the calling thread; touches nothing shared. Null when nothing in the bounds is walkable.
    static std::unique_ptr<NavMesh> Build(const NavBuildInput& input);

    /// The nearest point of the mesh within `maxDistance` of `point` on the areas of `areaMask`.
    std::optional<Point> Nearest(glm::vec2 point, float maxDistance, uint32_t areaMask = kAllAreas) const;
    /// A path between the mesh points nearest to `from` and `to` (each searched within `snapDistance`). When the
    /// goal cannot be reached the path ends at the reachable point nearest to it and is Partial.
    NavPath FindPath(glm::vec2 from, glm::vec2 to, uint32_t areaMask = kAllAreas, float snapDistance = 5.0f) const;
    /// The same into `into`, whose corner list keeps its storage: an agent finding its way again each few frames
    /// allocates nothing once its list has grown to the longest path it met.
    void FindPath(glm::vec2 from, glm::vec2 to, NavPath& into, uint32_t areaMask = kAllAreas,
                  float snapDistance = 5.0f) const;
    /// Slides from `from` towards `to` over the mesh, stopping at its edges; `poly` follows the mover.
    glm::vec2 MoveAlong(PolyRef& poly, glm::vec2 from, glm::vec2 to, uint32_t areaMask = kAllAreas) const;
    bool IsValid(PolyRef poly) const;

    int PolygonCount() const { return _polygons; }
    const Rect& Bounds() const { return _bounds; }

private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
    int _polygons = 0;
    Rect _bounds;
};

}  // namespace engine
