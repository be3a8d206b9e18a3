#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "presentation/screens/controller.h"
#include "presentation/tabs/tab_bar.h"
#include "presentation/tabs/tab_sub_controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Vx::View {

/// A screen whose pages sit side by side in a scroll-snap control under a tab bar. The pages are every
/// TabSubController of the loaded scenes, in sibling order. Turning to a page (a tab's GoToScreen, or a swipe)
/// switches the current page once the control has settled: the new page is shown, the old one hidden, and the bar
/// widens the new page's tab. A page can be replaced by one from the resources folder.
class TabController : public Controller {
public:
    std::string SceneName() const override { return ""; }
    void OnShown() override;
    void OnKeyBack() override;

    /// Turns the scroll-snap control to page `index` and lays the bar out for it at once.
    void GoToScreen(int index);
    /// The control has settled on page `index`.
    virtual void OnSelectionChangeEndEvent(int index);
    /// Replaces the current page with a new copy of the resource `folder`/`sceneName`, placed where the old one
    /// was; it fades in, then is told it has shown.
    void Load(const std::string& sceneName, const std::any& data = {}, const std::string& folder = "Scenes");

    /// The current page, or null when the index names none.
    TabSubController* Current() const;
    void SetCurrent(TabSubController* page);
    int CurrentTabIndex() const { return _currentTabIndex; }
    const std::vector<engine::Handle<TabSubController>>& SubControllers() const { return _subControllers; }
    TabBar* GetTabBar() const { return _tabBar.Get(); }

    static void Describe(engine::Class<TabController>& type);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    TabSubController* Page(int index) const;
    void LoadPage(const std::string& sceneName) { Load(sceneName); }

    int32_t _startingScreen = 0;
    engine::Handle<engine::Object> _horizontalScrollSnap;
    engine::Handle<TabBar> _tabBar;
    std::vector<engine::Handle<TabSubController>> _subControllers;
    int32_t _currentTabIndex = 0;
    engine::Subscription _settled;
};

}  // namespace game::Vx::View
