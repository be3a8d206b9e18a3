/*
 * Registers the tab classes by full name, TabButton ahead of the style class that names it as its
 * base.
 */
#include "presentation/tabs/tabs_classes.h"

#include "engine/registry/registry.h"
#include "presentation/tabs/horizontal_scroll_snap.h"
#include "presentation/tabs/tab_bar.h"
#include "presentation/tabs/tab_controller.h"
#include "presentation/tabs/tab_sub_controller.h"

namespace game {

void RegisterTabsClasses(engine::Registry& registry) {
    using namespace Vx::View;
    registry.Register<TabButton>("game::Vx::View::TabButton");
    registry.Register<TabButtonStyle, TabButton>("game::Vx::View::TabButtonStyle");
    registry.Register<TabBar>("game::Vx::View::TabBar");
    registry.Register<TabSubController, Tweener>("game::Vx::View::TabSubController");
    registry.Register<TabController, Controller>("game::Vx::View::TabController");
    // The IGoToScreen interface isn't named here; TabController finds it with a dynamic_cast on
    // the component.
    registry.Register<HorizontalScrollSnap>("game::Vx::View::HorizontalScrollSnap");
}

}  // namespace game
