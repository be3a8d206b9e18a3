#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Enters the foundation's components, data assets, records, message classes and enumerations in the registry,
/// so files can name them. The app calls it once per run, after the engine's own classes.
void RegisterFoundationClasses(engine::Registry& registry);

}  // namespace game
