#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The small show-and-hide animation library of the second screen framework.
void RegisterSimpleAnimationClasses(engine::Registry& registry);

}  // namespace game
