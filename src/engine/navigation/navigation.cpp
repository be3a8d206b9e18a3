/*
 * Answers point and path questions over the enabled surfaces and ticks the agents. FindNearest
 * chooses the surface that SamplePosition and FindPath then rely on.
 */
#include "engine/navigation/navigation.h"

#include "engine/core/run.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"

namespace engine {
namespace {
constexpr float kPathSnapDistance = 5.0f;  // units: how far from the mesh a path may start or end
}

Navigation& Navigation::Current() {
    return Run::Current().GetNavigation();
}

std::optional<Navigation::Found> Navigation::FindNearest(glm::vec2 point, float maxDistance, uint32_t areaMask) const {
    std::optional<Found> best;
    for (NavSurface* surface : _surfaces) {
        const std::shared_ptr<const NavMesh>& mesh = surface->Mesh();
        if (!mesh) continue;
        const auto found = mesh->Nearest(point, maxDistance, areaMask);
        // Strictly nearer wins, so on a tie the surface enabled earlier is kept.
        if (found && (!best || found->distance < best->point.distance)) best = Found{surface, mesh, *found};
    }
    return best;
}

std::optional<glm::vec2> Navigation::SamplePosition(glm::vec2 point, float maxDistance, uint32_t areaMask) const {
    if (const auto found = FindNearest(point, maxDistance, areaMask)) return found->point.position;
    return std::nullopt;
}

// The path stays on the one mesh nearest to the start. A goal on another surface is snapped to
// this mesh if it lies within 5 units, otherwise the path is invalid.
NavPath Navigation::FindPath(glm::vec2 from, glm::vec2 to, uint32_t areaMask) const {
    const auto found = FindNearest(from, kPathSnapDistance, areaMask);
    if (!found) return {};
    return found->mesh->FindPath(from, to, areaMask, kPathSnapDistance);
}

void Navigation::Update(float seconds) {
    // Ticks run no game code, so the list cannot change under us.
    for (NavAgent* agent : _agents)
        agent->Tick(seconds);
}

}  // namespace engine
