#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Enters the gameplay layer's components, data assets, records, message classes and enumerations in the
/// registry, so that scene and data files can name them. The app calls it once per run, after the layers below.
void RegisterGameplayClasses(engine::Registry& registry);

}  // namespace game
