#include "foundation/util/game_utils.h"

namespace game {

glm::vec3 GameUtils::SamplePoint(const MeshSampler& mesh, glm::vec3 source, float range, float step, int tryAttemp,
                                 int maskArea, const std::function<bool(glm::vec3)>& additionCondition) {
    const auto accepts = [&](glm::vec3 point) { return !additionCondition || additionCondition(point); };
    if (!accepts(source)) return source;
    for (int attempt = 0; attempt < tryAttemp; ++attempt) {
        if (mesh) {
            if (const auto found = mesh(source, range, maskArea); found && accepts(*found)) return *found;
        }
        range += step;
    }
    return source;
}

}  // namespace game
