#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Tabbed screens: the tab bar and its buttons, the screen, its pages and the scroll-snap control.
void RegisterTabsClasses(engine::Registry& registry);

}  // namespace game
