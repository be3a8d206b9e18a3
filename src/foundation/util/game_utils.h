#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>

namespace game {

class GameUtils {
public:
    /// The navigation mesh's nearest point within `range` of a position, on the areas of `areaMask` (-1: all).
    using MeshSampler = std::function<std::optional<glm::vec3>(glm::vec3 source, float range, int areaMask)>;

    /// A point near `source` that `additionCondition` accepts (all when absent): `tryAttemp` tries, the range
    /// growing by `step` after each miss. `source` itself when the condition rejects it or nothing is found.
    static glm::vec3 SamplePoint(const MeshSampler& mesh, glm::vec3 source, float range, float step, int tryAttemp,
                                 int maskArea, const std::function<bool(glm::vec3)>& additionCondition = {});
    /// The same over the run's navigation mesh.
    static glm::vec3 SamplePoint(glm::vec3 source, float range, float step, int tryAttemp, int maskArea,
                                 const std::function<bool(glm::vec3)>& additionCondition = {});
    /// The run's navigation mesh as a sampler; the point keeps the source's z.
    static MeshSampler RunMesh();
};

}  // namespace game
