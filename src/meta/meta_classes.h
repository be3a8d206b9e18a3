#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The screens around the levels: start-up, home, shop, results, popups and settings.
/// The app calls it once per run, after the layers below.
void RegisterMetaClasses(engine::Registry& registry);

}  // namespace game
