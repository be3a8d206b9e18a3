#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_surface.h"

namespace engine {

template <class T>
class Class;

/// Walks its object over the navigation mesh. Setting a destination finds the path at once (a partial one to the
/// nearest reachable point when the goal is cut off) and leaves the stop flag as it is. Enabling puts the agent on
/// the nearest mesh point; a position given to the object from outside is taken up the same way, and so is a new
/// mesh. The object's rotation is never touched. Calls on a disabled agent, or on one off the mesh (save a Warp onto
/// it), do nothing and answer false.
class NavAgent : public Component {
public:
    static void Describe(engine::Class<NavAgent>& type);

    float Speed() const { return _speed; }
    void SetSpeed(float unitsPerSecond) { _speed = unitsPerSecond; }
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float unitsPerSecondSquared) { _acceleration = unitsPerSecondSquared; }
    /// Kept for authored data; agents do not turn their object.
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
    /// The agent comes to rest this far (along the path) before its destination.
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float units) { _stoppingDistance = units; }
    /// Slows down on the way into the destination instead of stopping dead.
    bool AutoBraking() const { return _autoBraking; }
    void SetAutoBraking(bool on) { _autoBraking = on; }
    uint32_t AreaMask() const { return _areaMask; }
    void SetAreaMask(uint32_t mask) { _areaMask = mask; }

    bool SetDestination(glm::vec2 goal);
    glm::vec2 Destination() const { return _destination; }
    bool IsStopped() const { return _stopped; }
    void SetStopped(bool stopped);
    void ResetPath();
    /// Jumps to the mesh point nearest to `position`, dropping the path; this also puts an agent that is off the
    /// mesh onto it. False (and nothing moves) when no mesh is near.
    bool Warp(glm::vec2 position);

    bool IsOnNavMesh() const { return _mesh != nullptr && _poly != 0; }
    bool HasPath() const { return !_corners.empty(); }
    /// Paths are found within SetDestination, so none is ever waiting.
    bool PathPending() const { return false; }
    bool PathPartial() const { return _partial; }
    /// Length of the path still ahead, 0 without one.
    float RemainingDistance() const;
    /// The corners still ahead, the last being the end of the path.
    const std::vector<glm::vec2>& Corners() const { return _corners; }
    glm::vec2 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
    /// Where the agent stands on the mesh.
    glm::vec2 Position() const { return _position; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;
    void Tick(float seconds);
    bool Snap(glm::vec2 near, float maxDistance);
    bool Repath();
    void Place(glm::vec2 position);

    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _stoppingDistance = 0.0f;
    bool _autoBraking = true;
    uint32_t _areaMask = kAllAreas;

    Handle<NavSurface> _surface;
    std::shared_ptr<const NavMesh> _mesh;  // the mesh `_poly` belongs to, kept until we move to a newer one
    uint64_t _surfaceGeneration = 0;
    NavMesh::PolyRef _poly = 0;
    glm::vec2 _position{0.0f};
    glm::vec2 _written{0.0f};  // the object's position as we last left it
    glm::vec2 _velocity{0.0f};
    glm::vec2 _destination{0.0f};
    bool _hasDestination = false;  // kept across a new mesh, so the path can be found again
    std::vector<glm::vec2> _corners;
    NavPath _found;  // reused by each search for the way
    bool _partial = false;
    bool _stopped = false;
    uint64_t _lastTriedGeneration = 0;  // off the mesh: the sum of surface generations when we last tried
};

}  // namespace engine
