#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/navigation/nav_mesh.h"

namespace engine {

class NavAgent;
class NavSurface;
class PostQueue;

/// The run's navigation: every enabled surface's mesh, point sampling and paths across them, and the agents,
/// which move in the update step after the update hooks. Main thread only.
class Navigation {
public:
    explicit Navigation(PostQueue& posts) : _posts(posts) {}
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    static Navigation& Current();

    /// The nearest mesh point within `maxDistance` of `point` on the areas of `areaMask`, over every surface.
    std::optional<glm::vec2> SamplePosition(glm::vec2 point, float maxDistance, uint32_t areaMask = kAllAreas) const;
    /// A path on the surface nearest to `from`; Invalid when no surface is near.
    NavPath FindPath(glm::vec2 from, glm::vec2 to, uint32_t areaMask = kAllAreas) const;

    /// The surface whose mesh has the point nearest to `point` within `maxDistance`, with that point.
    struct Found {
        NavSurface* surface = nullptr;
        std::shared_ptr<const NavMesh> mesh;
        NavMesh::Point point;
    };
    std::optional<Found> FindNearest(glm::vec2 point, float maxDistance, uint32_t areaMask = kAllAreas) const;

    /// Moves the agents by `seconds` of game time.
    void Update(float seconds);

    PostQueue& Posts() { return _posts; }
    const std::vector<NavSurface*>& Surfaces() const { return _surfaces; }

private:
    friend class NavSurface;
    friend class NavAgent;

    PostQueue& _posts;
    uint64_t _generation = 0;            // grows when any surface comes, goes or takes a new mesh
    std::vector<NavSurface*> _surfaces;  // enabled ones
    std::vector<NavAgent*> _agents;      // enabled ones
};

}  // namespace engine
