#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The second screen framework: its manager object, screens, scene animations and transition shield.
void RegisterScenesManagerClasses(engine::Registry& registry);

}  // namespace game
