/*
 * Builds a flat navigation mesh with Recast and answers questions about it through Detour. Build
 * turns bounds, walls and areas into voxels, then regions, contours and polygons, and packs those
 * into one Detour mesh with one query object. Queries lift world points into the x-z plane, filter
 * polygons by the area mask and drop the height again. FindPath snaps both ends with Nearest,
 * finds a corridor of polygons and pulls it tight into corners. The query object holds search
 * state that const methods write too, so two calls on one mesh must not overlap.
 */
#include "engine/navigation/nav_mesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <cmath>

namespace engine {
namespace {

// The mesh lies flat in Recast's x-z plane at height 0: world (x, y) is Recast (x, 0, y).
constexpr float kCellHeight = 0.1f;
constexpr float kHeightExtent = 1.0f;
// A longer corridor is cut off here; it then ends short of the goal and counts as partial.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
// A search that runs out of nodes keeps the best route found so far, which is partial if it stops
// short of the goal.
constexpr int kSearchNodes = 4096;
constexpr int kFirstArea = 1;   // Recast's area 0 means "not walkable": our area n is Recast's n + 1
constexpr int kAreaCount = 16;  // Detour's polygon flags are 16 bits

void ToDetour(glm::vec2 point, float* out) {
    out[0] = point.x;
    out[1] = 0.0f;
    out[2] = point.y;
}
glm::vec2 FromDetour(const float* v) {
    return {v[0], v[2]};
}
// A polygon passes when its flag shares a bit with the mask: 0b101 admits areas 0 and 2. Bits
// above 15 are dropped, as no polygon can carry them. Area costs stay at Detour's default of 1, so
// routes are weighed by length alone.
dtQueryFilter FilterFor(uint32_t areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffffu));
    filter.setExcludeFlags(0);
    return filter;
}

// Recast objects come from its own allocator and must go back through the matching free call,
// never through delete.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Changes the cells whose centre lies inside the polygon. Recast skips cells that are already
// unwalkable, so marking an area can't turn a wall back into ground.
void MarkPolygon(rcContext& context, const std::vector<glm::vec2>& polygon, unsigned char area,
                 rcCompactHeightfield& field) {
    if (polygon.size() < 3) return;
    std::vector<float> verts(polygon.size() * 3);
    for (size_t i = 0; i < polygon.size(); ++i)
        ToDetour(polygon[i], &verts[i * 3]);
    rcMarkConvexPolyArea(&context, verts.data(), static_cast<int>(polygon.size()), -kHeightExtent, kHeightExtent, area,
                         field);
}

}  // namespace

// The query points into the mesh and so is freed first. Both free calls accept null, which lets
// Build drop a half-filled Impl on failure.
struct NavMesh::Impl {
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
};

// No corners or a single one give 0; (0,0), (3,4), (3,10) give 5 + 6 = 11.
float NavPath::Length() const {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i)
        length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Build(const NavBuildInput& input) {
    const Rect& bounds = input.bounds;
    // Written as a negated test so that NaN is refused along with zero and negative sizes.
    if (!(bounds.width > 0.0f && bounds.height > 0.0f && input.cellSize > 0.0f)) return nullptr;
    rcContext context(false);

    rcConfig config{};
    config.cs = input.cellSize;
    config.ch = kCellHeight;
    config.bmin[0] = bounds.x;
    config.bmin[1] = -kHeightExtent;
    config.bmin[2] = bounds.y;
    config.bmax[0] = bounds.x + bounds.width;
    config.bmax[1] = kHeightExtent;
    config.bmax[2] = bounds.y + bounds.height;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    config.walkableSlopeAngle = 45.0f;
    config.walkableHeight = 2;
    config.walkableClimb = 1;
    // In voxels, rounded up so the clearance is never noticeably short: 0.3 / 0.125 = 2.4 becomes
    // 3. The small subtraction keeps a ratio that rounding left at 2.00001 from becoming 3.
    config.walkableRadius = static_cast<int>(std::ceil(input.agentRadius / input.cellSize - 1e-4f));
    config.maxEdgeLen = 0;  // long straight walls stay one edge
    // In voxels: how far a simplified outline may stray from the voxel edge.
    config.maxSimplificationError = 0.9f;
    config.minRegionArea = 4;  // voxels: specks left between walls are dropped
    // In voxels: smaller regions join a neighbour where they can. At a cell size of 0.125 this is
    // 6.25 square units.
    config.mergeRegionArea = 400;
    // The most vertices Detour takes per polygon.
    config.maxVertsPerPoly = 6;

    // A flat floor over the bounds...
    RecastPtr<rcHeightfield> heights(rcAllocHeightfield());
    if (!heights || !rcCreateHeightfield(&context, *heights, config.width, config.height, config.bmin, config.bmax,
                                         config.cs, config.ch))
        return nullptr;
    float floor[12];
    ToDetour(bounds.Min(), &floor[0]);
    ToDetour({bounds.x, bounds.y + bounds.height}, &floor[3]);
    ToDetour(bounds.Max(), &floor[6]);
    ToDetour({bounds.x + bounds.width, bounds.y}, &floor[9]);
    const int triangles[6] = {0, 1, 2, 0, 2, 3};
    // Areas are given outright instead of being derived from the slope, so the winding of the
    // triangles doesn't matter.
    const unsigned char ground[2] = {kFirstArea, kFirstArea};
    if (!rcRasterizeTriangles(&context, floor, 4, triangles, ground, 2, *heights, config.walkableClimb)) return nullptr;
    RecastPtr<rcCompactHeightfield> field(rcAllocCompactHeightfield());
    if (!field || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *heights, *field))
        return nullptr;
    // The compact field holds its own copy of the spans, so this memory can go early.
    heights.reset();

    // ...minus the walls, kept an agent's radius away from them and from the edge, then the marked areas.
    for (const auto& wall : input.walls)
        MarkPolygon(context, wall, RC_NULL_AREA, *field);
    // Must follow the wall marking, because erosion measures from unwalkable cells; run earlier,
    // it would shrink only the outer edge.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *field)) return nullptr;
    // Numbers outside 0 to 15 are skipped, since their flag would not fit into 16 bits.
    for (const auto& area : input.areas)
        if (area.area >= 0 && area.area < kAreaCount)
            MarkPolygon(context, area.polygon, static_cast<unsigned char>(kFirstArea + area.area), *field);

    // Region growing reads the distance field, so this comes first. Regions don't mix areas, which
    // leaves each polygon with a single one.
    if (!rcBuildDistanceField(&context, *field)) return nullptr;
    if (!rcBuildRegions(&context, *field, 0, config.minRegionArea, config.mergeRegionArea)) return nullptr;
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *field, config.maxSimplificationError, config.maxEdgeLen, *contours,
                                      RC_CONTOUR_TESS_WALL_EDGES))
        return nullptr;
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys)) return nullptr;
    if (polys->npolys == 0) return nullptr;
    // Recast leaves the flags at 0, which every filter rejects. Area 3 is stored as 4 and gets 1
    // << 3 = 8, the bit FilterFor looks for.
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = static_cast<unsigned short>(1u << (polys->areas[i] - kFirstArea));

    // Fields left at zero mean no detail mesh and no off-mesh links.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.walkableHeight = config.walkableHeight * config.ch;
    params.walkableRadius = input.agentRadius;
    params.walkableClimb = config.walkableClimb * config.ch;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;

    auto impl = std::make_unique<Impl>();
    impl->mesh = dtAllocNavMesh();
    // On success DT_TILE_FREE_DATA hands the data to the mesh, which frees it along with itself.
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);  // a tile that failed to join the mesh is still ours
        return nullptr;
    }
    impl->query = dtAllocNavMeshQuery();
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, kSearchNodes))) return nullptr;
    std::unique_ptr<NavMesh> mesh(new NavMesh(std::move(impl)));
    mesh->_polygons = polys->npolys;
    mesh->_bounds = bounds;
    return mesh;
}

std::optional<NavMesh::Point> NavMesh::Nearest(glm::vec2 point, float maxDistance, uint32_t areaMask) const {
    if (!(maxDistance >= 0.0f)) return std::nullopt;
    // Keeps a search with distance 0 from missing a point that lies on the mesh but for rounding.
    const float reach = std::max(maxDistance, 1e-3f);
    const dtQueryFilter filter = FilterFor(areaMask);
    float center[3], extents[3] = {reach, kHeightExtent, reach}, nearest[3];
    ToDetour(point, center);
    dtPolyRef ref = 0;
    // Finding nothing still counts as success in Detour; only the zero ref tells.
    if (dtStatusFailed(_impl->query->findNearestPoly(center, extents, &filter, &ref, nearest)) || !ref)
        return std::nullopt;
    const glm::vec2 found = FromDetour(nearest);
    // With a reach of 1, a hit offset by (0.9, 0.9) is in the box but about 1.27 away.
    const float distance = glm::distance(found, point);
    if (distance > reach) return std::nullopt;  // inside the search box but outside the circle
    return Point{found, ref, distance};
}

NavPath NavMesh::FindPath(glm::vec2 from, glm::vec2 to, uint32_t areaMask, float snapDistance) const {
    NavPath result;
    FindPath(from, to, result, areaMask, snapDistance);
    return result;
}

void NavMesh::FindPath(glm::vec2 from, glm::vec2 to, NavPath& result, uint32_t areaMask, float snapDistance) const {
    // Reset first, so each early return below leaves an invalid path without stale corners.
    result.status = NavPath::Status::Invalid;
    result.corners.clear();
    const auto start = Nearest(from, snapDistance, areaMask);
    const auto goal = Nearest(to, snapDistance, areaMask);
    if (!start || !goal) return;
    const dtQueryFilter filter = FilterFor(areaMask);
    float startPos[3], goalPos[3];
    ToDetour(start->position, startPos);
    ToDetour(goal->position, goalPos);
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    const dtStatus status =
        _impl->query->findPath(static_cast<dtPolyRef>(start->poly), static_cast<dtPolyRef>(goal->poly), startPos,
                               goalPos, &filter, path, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return;
    // Detour succeeds even when the goal is cut off and returns the corridor to the polygon
    // nearest to it, so the last polygon decides.
    const bool partial = path[count - 1] != static_cast<dtPolyRef>(goal->poly);
    float endPos[3];
    rcVcopy(endPos, goalPos);
    if (partial) _impl->query->closestPointOnPoly(path[count - 1], goalPos, endPos, nullptr);
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    _impl->query->findStraightPath(startPos, endPos, path, count, corners, nullptr, nullptr, &cornerCount, kMaxCorners);
    for (int i = 0; i < cornerCount; ++i)
        result.corners.push_back(FromDetour(&corners[i * 3]));
    if (result.corners.empty()) return;
    result.status = partial ? NavPath::Status::Partial : NavPath::Status::Complete;
}

// If the move fails, for instance on a stale ref, it returns `from` and leaves `poly` alone. At
// most 16 crossed polygons are recorded and the last becomes `poly`, so steps should be short.
glm::vec2 NavMesh::MoveAlong(PolyRef& poly, glm::vec2 from, glm::vec2 to, uint32_t areaMask) const {
    const dtQueryFilter filter = FilterFor(areaMask);
    float start[3], end[3], moved[3];
    ToDetour(from, start);
    ToDetour(to, end);
    dtPolyRef visited[16];
    int visitedCount = 0;
    if (dtStatusFailed(_impl->query->moveAlongSurface(static_cast<dtPolyRef>(poly), start, end, &filter, moved, visited,
                                                      &visitedCount, 16)))
        return from;
    if (visitedCount > 0) poly = visited[visitedCount - 1];
    return FromDetour(moved);
}

// Refs mean something only to the mesh that gave them; one from another mesh can pass here by
// chance.
bool NavMesh::IsValid(PolyRef poly) const {
    return poly && _impl->mesh->isValidPolyRef(static_cast<dtPolyRef>(poly));
}

}  // namespace engine
