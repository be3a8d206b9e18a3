#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The screen framework's classes, its sample screens and the enumerations files name.
void RegisterScreenClasses(engine::Registry& registry);

}  // namespace game
