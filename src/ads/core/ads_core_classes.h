#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The ads core's classes and enumerations that data files may name: the format and unit-id assets, the ads manager
/// and its parts.
void RegisterAdsCoreClasses(engine::Registry& registry);

}  // namespace game
