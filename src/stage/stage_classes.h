#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The stage layer's components and data: doors, keys, pickups, pads, tutorials, decor and the grid tracker.
/// The app calls it once per run, after the layers below.
void RegisterStageClasses(engine::Registry& registry);

}  // namespace game
