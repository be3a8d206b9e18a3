#pragma once

#include <glm/glm.hpp>

namespace engine {
class Object;
}

namespace game {

class FSM_Range_Conditon;
class Player;

/// Things to touch (exit door, jump pads, worm holes) glow while the player is near and the torch points at them.

/// Degrees between the torch's direction and the direction from the player to a thing, in x and y: the arc cosine
/// of their dot product over the product of their lengths (clamped to -1..1), or 0 when that product is below
/// 1e-15 (the player stands on the thing, or has no direction).
float TorchAngle(glm::vec2 lightDir, glm::vec2 toThing);

/// The range test passes and the torch points at `thing` within `limitDegrees`. No range test or no player: false.
bool TorchGlowShows(FSM_Range_Conditon* range, const Player* player, glm::vec3 thing, float limitDegrees);

/// Shows `glow` exactly while TorchGlowShows holds; nothing without a glow object.
void UpdateTorchGlow(engine::Object* glow, FSM_Range_Conditon* range, const Player* player, glm::vec3 thing,
                     float limitDegrees);

}  // namespace game
