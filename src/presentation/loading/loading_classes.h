#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The loading overlay and its configuration, the loading screens and the safe-area resizer.
void RegisterLoadingClasses(engine::Registry& registry);

}  // namespace game
