#pragma once

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/rect.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics_layers.h"

namespace engine {

template <class T>
class Class;

/// A walkable region: its bounds minus the walls inside them, kept an agent's radius clear. Walls are the solid,
/// non-trigger colliders on `wallLayers` that do not move with a dynamic or kinematic body. The first frame builds
/// the mesh at once; BuildAsync rebuilds it on a worker from a copy of the walls taken in the call, and the new
/// mesh replaces the old one at the start of a later frame. The old mesh serves until then.
class NavSurface : public Component {
public:
    NavSurface() = default;
    explicit NavSurface(Rect bounds) { SetBounds(bounds); }
    ~NavSurface() override;
    static void Describe(engine::Class<NavSurface>& type);

    Rect Bounds() const { return {_origin.x, _origin.y, _size.x, _size.y}; }
    void SetBounds(Rect bounds) {
        _origin = bounds.Min();
        _size = bounds.Size();
    }
    float CellSize() const { return _cellSize; }
    void SetCellSize(float units) { _cellSize = units; }
    float AgentRadius() const { return _agentRadius; }
    void SetAgentRadius(float units) { _agentRadius = units; }
    uint32_t WallLayers() const { return _wallLayers; }
    void SetWallLayers(uint32_t mask) { _wallLayers = mask; }
    /// Marks a rectangle of the walkable ground as `area` (1 to 15) from the next build on.
    void AddArea(Rect rect, int area);
    void ClearAreas() { _areas.clear(); }

    /// Builds now, on this thread. False when nothing is walkable (the surface then has no mesh).
    bool Build();
    /// Starts a rebuild on a worker. A call while one runs asks for one more build after it, from the walls as they
    /// are when that one starts.
    void BuildAsync();
    /// A rebuild has been asked for and its mesh is not in place yet.
    bool IsBuilding() const { return _building; }

    const std::shared_ptr<const NavMesh>& Mesh() const { return _mesh; }
    /// Grows each time a new mesh (or none) takes over.
    uint64_t Generation() const { return _generation; }

    struct BuildReport {
        double milliseconds = 0.0;
        bool onWorker = false;  // built on another thread than the one that asked
        int polygons = 0;
    };
    const BuildReport& LastBuild() const { return _lastBuild; }

    /// The walls and areas as they stand now, as the builder will see them.
    NavBuildInput Snapshot() const;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void TakeOver(std::shared_ptr<const NavMesh> mesh, const BuildReport& report);
    void JoinWorker();

    glm::vec2 _origin{0.0f};  // the bounds' lower-left corner, world units
    glm::vec2 _size{0.0f};
    float _cellSize = 0.125f;
    float _agentRadius = 0.25f;
    uint32_t _wallLayers = kAllLayers;
    std::vector<NavBuildInput::Area> _areas;

    std::shared_ptr<const NavMesh> _mesh;
    uint64_t _generation = 0;
    BuildReport _lastBuild;
    std::thread _worker;
    uint64_t _ticket = 0;  // names the latest build asked for; older results are dropped
    bool _building = false;
    bool _again = false;  // another rebuild was asked for during this one
};

}  // namespace engine
