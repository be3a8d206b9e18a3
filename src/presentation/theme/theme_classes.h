#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Theme tokens, variants, the theme engine and the bindings, for scene and data files.
void RegisterThemeClasses(engine::Registry& registry);

}  // namespace game
