/*
 * Decides whether a touchable thing glows, from a range test and the torch's angle, and switches
 * the glow object to match. UpdateTorchGlow asks TorchGlowShows, which relies on TorchAngle;
 * nothing is kept between calls.
 */
#include "stage/common/torch_glow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "gameplay/ai/fsm_range_conditon.h"
#include "gameplay/player/player.h"

namespace game {

// For example, a light along (1, 0) and a thing at (1, 1) give a dot product of 1 over 1.414,
// about 0.707, so 45 degrees.
float TorchAngle(glm::vec2 lightDir, glm::vec2 toThing) {
    const float lengths = std::sqrt(glm::dot(lightDir, lightDir) * glm::dot(toThing, toThing));
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1 when the torch points straight at the thing; acos
    // would then give NaN, which passes no `<` test, and the glow would go out.
    const float cosine = std::clamp(glm::dot(lightDir, toThing) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 57.29578f;
}

bool TorchGlowShows(FSM_Range_Conditon* range, const Player* player, glm::vec3 thing, float limitDegrees) {
    if (!range || !range->CheckCondition() || !player) return false;
    const glm::vec3 at = player->GetObject().WorldPosition();
    // The comparison is strict, and a player standing on the thing gets angle 0, so any positive
    // limit passes.
    return TorchAngle(player->LightDir, glm::vec2(thing.x - at.x, thing.y - at.y)) < limitDegrees;
}

void UpdateTorchGlow(engine::Object* glow, FSM_Range_Conditon* range, const Player* player, glm::vec3 thing,
                     float limitDegrees) {
    if (!glow) return;
    const bool shows = TorchGlowShows(range, player, thing, limitDegrees);
    if (glow->ActiveSelf() != shows) glow->SetActive(shows);
}

}  // namespace game
