#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The analytics layer's classes, for scene and data files. The app calls it after the lower layers'.
void RegisterAnalyticsClasses(engine::Registry& registry);

}  // namespace game
