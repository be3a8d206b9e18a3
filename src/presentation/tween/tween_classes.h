#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The tweener, its steps and their enumerations (the eases too), for scene files.
void RegisterTweenClasses(engine::Registry& registry);

}  // namespace game
