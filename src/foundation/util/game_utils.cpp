/*
 * Looks for a usable navigation point around a position by sampling with a widening radius. The
 * search works on any MeshSampler, and the shorter overload feeds it the one from RunMesh.
 */
#include "foundation/util/game_utils.h"

#include "engine/core/run.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation.h"

namespace game {

glm::vec3 GameUtils::SamplePoint(const MeshSampler& mesh, glm::vec3 source, float range, float step, int tryAttemp,
                                 int maskArea, const std::function<bool(glm::vec3)>& additionCondition) {
    const auto accepts = [&](glm::vec3 point) { return !additionCondition || additionCondition(point); };
    if (!accepts(source)) return source;
    for (int attempt = 0; attempt < tryAttemp; ++attempt) {
        if (mesh) {
            // A point the condition rejects counts as a miss. The centre stays put while the
            // radius grows: range 1 and step 0.5 sample at 1, 1.5 and 2 in three tries. An empty
            // sampler never finds anything.
            if (const auto found = mesh(source, range, maskArea); found && accepts(*found)) return *found;
        }
        range += step;
    }
    return source;
}

glm::vec3 GameUtils::SamplePoint(glm::vec3 source, float range, float step, int tryAttemp, int maskArea,
                                 const std::function<bool(glm::vec3)>& additionCondition) {
    return SamplePoint(RunMesh(), source, range, step, tryAttemp, maskArea, additionCondition);
}

GameUtils::MeshSampler GameUtils::RunMesh() {
    // Captures nothing and looks up the current run at each call, so a sampler that is kept does
    // not hold on to one run's mesh.
    return [](glm::vec3 source, float range, int areaMask) -> std::optional<glm::vec3> {
        const uint32_t mask = areaMask == -1 ? engine::kAllAreas : static_cast<uint32_t>(areaMask);
        const auto found = engine::Run::Current().GetNavigation().SamplePosition(glm::vec2(source), range, mask);
        if (!found) return std::nullopt;
        return glm::vec3(*found, source.z);
    };
}

}  // namespace game
