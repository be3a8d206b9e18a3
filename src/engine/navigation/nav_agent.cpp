/*
 * Walks an object along a path of corners on a navigation mesh. Snap ties the agent to a surface,
 * mesh and polygon, Repath turns the destination into corners, and Tick first checks that tie,
 * then chooses a speed, walks the corners and lets the mesh settle the final position. Place is
 * the one way a position is written, and it remembers what it wrote so that Tick can tell when
 * something else moved the object. Finding paths and moving both need a mesh, so the tie has to be
 * made before either.
 */
#include "engine/navigation/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/navigation/nav_surface.h"
#include "engine/navigation/navigation.h"
#include "engine/registry/registry.h"

namespace engine {
namespace {
constexpr float kSnapDistance = 2.0f;  // units: how far off the mesh an agent may be placed and still join it
constexpr float kGoalSnap = 5.0f;      // units: how far off the mesh a destination may lie
// Closer than this a corner gives no reliable direction; it is also the slack when testing for
// arrival.
constexpr float kCornerReached = 1e-4f;

float MoveToward(float from, float to, float maxChange) {
    // Stops at the target instead of passing it: from 3 to 5 by at most 1 gives 4, from 4.5 it
    // gives 5.
    return from < to ? std::min(from + maxChange, to) : std::max(from - maxChange, to);
}
}  // namespace

void NavAgent::Describe(Class<NavAgent>& type) {
    type.Field("_speed", &NavAgent::_speed)
        .Field("_acceleration", &NavAgent::_acceleration)
        .Field("_angularSpeed", &NavAgent::_angularSpeed)
        .Field("_stoppingDistance", &NavAgent::_stoppingDistance)
        .Field("_autoBraking", &NavAgent::_autoBraking)
        .Field("_areaMask", &NavAgent::_areaMask)
        .Field("_stopped", &NavAgent::_stopped);
}

void NavAgent::OnEnable() {
    Navigation& navigation = Navigation::Current();
    navigation._agents.push_back(this);
    _velocity = glm::vec2(0.0f);
    // Noted before the snap, so a failed one is not repeated for this generation as long as the
    // object's position still matches _written.
    _lastTriedGeneration = navigation._generation;
    Snap(glm::vec2(GetObject().WorldPosition()), kSnapDistance);
}

void NavAgent::OnDisable() {
    std::erase(Navigation::Current()._agents, this);
    ResetPath();
    _mesh.reset();
    _surface.Reset();
    _poly = 0;
    _velocity = glm::vec2(0.0f);
}

// Nothing changes when no point is found, so callers decide whether to keep or drop the old tie.
bool NavAgent::Snap(glm::vec2 near, float maxDistance) {
    const auto found = Navigation::Current().FindNearest(near, maxDistance, _areaMask);
    if (!found) return false;
    _surface = found->surface;
    _mesh = found->mesh;
    // Remembered so that Tick notices when the surface's mesh has changed since.
    _surfaceGeneration = found->surface->Generation();
    _poly = found->point.poly;
    Place(found->point.position);
    return true;
}

void NavAgent::Place(glm::vec2 position) {
    _position = position;
    Object& object = GetObject();
    object.SetWorldPosition(glm::vec3(position, object.WorldPosition().z));
    // Read back, not copied from `position`: Tick compares exactly, and any rounding in the
    // transform would look like a move from outside.
    _written = glm::vec2(object.WorldPosition());
}

bool NavAgent::SetDestination(glm::vec2 goal) {
    if (!IsActiveAndEnabled() || !IsOnNavMesh()) return false;
    const glm::vec2 previous = _destination;
    const bool had = _hasDestination;
    _destination = goal;
    _hasDestination = true;
    if (Repath()) return true;
    // Repath leaves the corners alone when it fails, so restoring these two values keeps the agent
    // on its former path.
    _destination = previous;
    _hasDestination = had;
    return false;
}

bool NavAgent::Repath() {
    NavPath& path = _found;
    _mesh->FindPath(_position, _destination, path, _areaMask, kGoalSnap);
    if (path.status == NavPath::Status::Invalid) return false;
    _partial = path.status == NavPath::Status::Partial;
    // Relies on a path that is not Invalid having at least one corner.
    _corners.assign(path.corners.begin() + 1, path.corners.end());  // the first corner is where we stand
    return true;
}

void NavAgent::SetStopped(bool stopped) {
    const bool resuming = _stopped && !stopped;
    _stopped = stopped;
    // Coasting to a halt may have carried us off the line: find the way again from here.
    if (resuming && _hasDestination && IsOnNavMesh()) Repath();
}

// The velocity is kept, so a moving agent coasts to a halt in Tick.
void NavAgent::ResetPath() {
    _corners.clear();
    _hasDestination = false;
    _partial = false;
}

bool NavAgent::Warp(glm::vec2 position) {
    // The snap comes first: a warp that fails leaves path and velocity as they were.
    if (!IsActiveAndEnabled() || !Snap(position, kSnapDistance)) return false;
    ResetPath();
    _velocity = glm::vec2(0.0f);
    return true;
}

// Length along the corners, not the straight line: from (0,0) by (3,0) to (3,4) it is 7.
float NavAgent::RemainingDistance() const {
    if (_corners.empty()) return 0.0f;
    float length = glm::distance(_position, _corners.front());
    for (size_t i = 1; i < _corners.size(); ++i)
        length += glm::distance(_corners[i - 1], _corners[i]);
    return length;
}

void NavAgent::Tick(float seconds) {
    Navigation& navigation = Navigation::Current();
    const glm::vec2 at(GetObject().WorldPosition());
    const bool movedFromOutside = at != _written;
    if (IsOnNavMesh()) {
        const NavSurface* surface = _surface.Get();
        const bool meshChanged =
            !surface || !surface->IsActiveAndEnabled() || surface->Generation() != _surfaceGeneration;
        if (meshChanged || movedFromOutside) {
            // A moved object joins the mesh where it was put; after a mere mesh change the agent's
            // last position is used.
            if (!Snap(movedFromOutside ? at : _position, kSnapDistance)) {
                _mesh.reset();
                _poly = 0;
                // The destination itself is kept, so the agent sets off again once it is back on a
                // mesh.
                _corners.clear();
                _lastTriedGeneration = navigation._generation;
                return;
            }
            if (_hasDestination) Repath();
        }
    } else {
        // Off the mesh: try again when a mesh arrives or the object is put somewhere new.
        if (navigation._generation == _lastTriedGeneration && !movedFromOutside) return;
        _lastTriedGeneration = navigation._generation;
        if (!Snap(at, kSnapDistance)) {
            // Records the failed spot, so the search is not repeated each tick while the object
            // stays there.
            _written = at;
            return;
        }
        if (_hasDestination) Repath();
    }
    // A tick of no time still does the upkeep above, but moves nothing.
    if (seconds <= 0.0f) return;

    float speed = glm::length(_velocity);
    const float ahead = RemainingDistance() - _stoppingDistance;
    glm::vec2 goal = _position;
    if (!_corners.empty() && !_stopped && ahead > 0.0f) {
        speed = MoveToward(speed, _speed, _acceleration * seconds);
        // The highest speed from which the agent can still brake in the distance left, v =
        // sqrt(2ad): with an acceleration of 8 and 1 unit ahead it is 4.
        if (_autoBraking) speed = std::min(speed, std::sqrt(2.0f * _acceleration * ahead));
        speed = std::max(speed, std::min(_speed, 0.1f));  // braking never strands us short of the end
        // Walk the corners; turning is immediate.
        float step = std::min(speed * seconds, ahead);
        glm::vec2 heading(0.0f);
        // A step may pass several corners: with 3 to go and corners 1 and then 5 away, it takes
        // the first and walks 2 towards the second.
        while (step > 0.0f && !_corners.empty()) {
            const glm::vec2 toCorner = _corners.front() - goal;
            const float distance = glm::length(toCorner);
            if (distance > kCornerReached) heading = toCorner / distance;
            if (distance <= step) {
                goal = _corners.front();
                step -= distance;
                _corners.erase(_corners.begin());
            } else {
                goal += heading * step;
                step = 0.0f;
            }
        }
        _velocity = _corners.empty() || RemainingDistance() <= _stoppingDistance + kCornerReached ? glm::vec2(0.0f)
                                                                                                  : heading * speed;
    } else {
        // Stopped, arrived or without a path: coast to a halt.
        const float slower = MoveToward(speed, 0.0f, _acceleration * seconds);
        // Scaling keeps the direction: at speed 4 with an acceleration of 8, a quarter second
        // leaves 2, half the velocity. The test avoids dividing by zero at rest.
        _velocity = speed > 0.0f ? _velocity * (slower / speed) : glm::vec2(0.0f);
        goal = _position + _velocity * seconds;
    }
    if (goal == _position) return;
    // The goal is only a wish; the position the mesh returns is the one placed.
    Place(_mesh->MoveAlong(_poly, _position, goal, _areaMask));
}

}  // namespace engine
