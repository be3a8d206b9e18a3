#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The level screen's classes: the session, the end of a level, its analytics and debug tools.
/// The app calls it once per run, after the layers below.
void RegisterLevelClasses(engine::Registry& registry);

}  // namespace game
