/*
 * Runs a screen made of pages, tying together the page list, the tab bar and the scroll-snap
 * control. Creation gathers and activates the pages and subscribes to the control's settled event.
 * GoToScreen just starts the turn and lays out the bar; the current page changes later, when the
 * control reports back through OnSelectionChangeEndEvent. Load puts a new copy into the current
 * page's slot without changing the index. Pages are held by handle, so a lookup can give null.
 */
#include "presentation/tabs/tab_controller.h"

#include <algorithm>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/scene.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/rect_transform.h"
#include "presentation/tabs/horizontal_scroll_snap.h"

namespace game::Vx::View {
namespace {

// Walks up through the parents; a single switched-off ancestor rules the object out.
bool SwitchedOn(const engine::Object& object) {
    for (const engine::Object* at = &object; at; at = at->Parent())
        if (!at->ActiveSelf()) return false;
    return true;
}

}  // namespace

void TabController::OnCreate() {
    // Pages of every loaded scene, by sibling index; equal indices keep the order they were found in.
    // Activity is judged by the objects' own switches: this screen's creation runs before its children count as
    // active in the tree.
    std::vector<std::pair<int, TabSubController*>> pages;
    for (const auto& scene : engine::Run::Current().GetWorld().Scenes())
        for (size_t i = 0; i < scene->RootCount(); ++i)
            for (TabSubController* page : scene->Root(i).GetComponentsInChildren<TabSubController>(true))
                if (SwitchedOn(page->GetObject())) pages.emplace_back(page->GetObject().SiblingIndex(), page);
    std::vector<size_t> order(pages.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // std::sort may reorder equal elements, so the found position breaks ties: sibling indices 2,
    // 0, 2 give the order 1, 0, 2.
    std::sort(order.begin(), order.end(), [&pages](size_t a, size_t b) {
        return pages[a].first != pages[b].first ? pages[a].first < pages[b].first : a < b;
    });
    _subControllers.clear();
    for (size_t i : order) {
        TabSubController* page = pages[i].second;
        _subControllers.emplace_back(page);
        // Set before OnActive, so a page can already reach its controller there.
        page->tab(this);
        page->OnActive({});
    }
    // Set without calling OnShown; a settled event for this same index is then ignored.
    _currentTabIndex = _startingScreen;
    if (engine::Object* snapObject = _horizontalScrollSnap.Get())
        if (auto* snap = snapObject->GetComponent<HorizontalScrollSnap>())
            _settled = snap->SelectionChangeEnd().Subscribe([this](int index) { OnSelectionChangeEndEvent(index); });
}

void TabController::OnStart() {
    // The bar collects its buttons in its own OnCreate, so it is laid out here and not during
    // creation.
    if (TabBar* bar = GetTabBar()) bar->SetCurrentTab(_startingScreen);
}

TabSubController* TabController::Page(int index) const {
    if (index < 0 || index >= static_cast<int>(_subControllers.size())) return nullptr;
    return _subControllers[static_cast<size_t>(index)].Get();
}

TabSubController* TabController::Current() const {
    return Page(_currentTabIndex);
}

// Changes the slot alone; Load does the hiding, the owner link and the activation around it.
void TabController::SetCurrent(TabSubController* page) {
    if (_currentTabIndex < 0 || _currentTabIndex >= static_cast<int>(_subControllers.size())) {
        engine::Log::Warning("[TabController] No page {} to replace", _currentTabIndex);
        return;
    }
    _subControllers[static_cast<size_t>(_currentTabIndex)] = page;
}

void TabController::OnShown() {
    if (TabSubController* page = Current()) page->OnShown();
}

void TabController::OnKeyBack() {
    if (TabSubController* page = Current()) page->OnKeyBack();
}

void TabController::GoToScreen(int index) {
    IGoToScreen* snap = nullptr;
    // Takes the first live component that implements the interface, whatever its class. OnCreate
    // subscribes to a HorizontalScrollSnap alone, so another kind of control has to call
    // OnSelectionChangeEndEvent itself.
    if (engine::Object* snapObject = _horizontalScrollSnap.Get())
        for (size_t i = 0; i < snapObject->ComponentCount() && !snap; ++i)
            if (!snapObject->ComponentAt(i).IsDestroying())
                snap = dynamic_cast<IGoToScreen*>(&snapObject->ComponentAt(i));
    if (snap) {
        snap->GoToScreen(index);
    } else {
        engine::Log::Warning("[TabController] No scroll-snap control takes GoToScreen");
    }
    if (TabBar* bar = GetTabBar()) bar->SetCurrentTab(index);
}

void TabController::OnSelectionChangeEndEvent(int index) {
    // Springing back to the same page settles too, and must not show it again.
    if (index == _currentTabIndex) return;
    TabSubController* next = Page(index);
    if (!next) engine::Log::Warning("[TabController] No page {}", index);
    // The index moves after both calls, because Current still has to find the previous page;
    // inside them CurrentTabIndex gives the old index.
    if (next) next->OnShown();
    if (TabSubController* previous = Current()) previous->OnHidden();
    _currentTabIndex = index;
    if (TabBar* bar = GetTabBar()) bar->SetCurrentTab(index);
}

void TabController::Load(const std::string& sceneName, const std::any& data, const std::string& folder) {
    TabSubController* old = Current();
    if (!old) {
        engine::Log::Warning("[TabController] No current page to replace with '{}'", sceneName);
        return;
    }
    engine::Object& oldObject = old->GetObject();
    engine::Object* parent = oldObject.Parent();
    engine::Object* copy = engine::Instantiate(fmt::format("resources/{}/{}", folder, sceneName), parent);
    if (!copy) return;  // refused and logged by the reader
    auto* page = copy->GetComponent<TabSubController>();
    if (!page) {
        engine::Log::Error("[TabController] '{}/{}' is not a tab page", folder, sceneName);
        // The old page is still untouched here, so dropping the copy leaves the screen as it was.
        engine::Run::Current().GetWorld().Destroy(*copy);
        return;
    }
    // The scroll-snap control takes its pages in child order, so the copy needs the old one's
    // place.
    copy->SetSiblingIndex(oldObject.SiblingIndex());
    auto* from = oldObject.GetComponent<engine::RectTransform>();
    auto* to = copy->GetComponent<engine::RectTransform>();
    // The scroll-snap control places its pages just once, at its start, so the copy has to take
    // over the old page's placement.
    if (from && to) {
        to->SetAnchors(from->AnchorMin(), from->AnchorMax());
        to->SetPivot(from->Pivot());
        to->SetAnchoredPosition(from->AnchoredPosition());
        to->SetSizeDelta(from->SizeDelta());
    }
    old->OnHidden();
    engine::Run::Current().GetWorld().Destroy(oldObject);
    SetCurrent(page);
    page->tab(this);
    page->OnActive(data);
    // Keeps the page from showing at full alpha before the fade's first step.
    if (engine::CanvasGroup* group = page->CanvasGroup()) group->SetAlpha(0.0f);
    page->Play();
}

void TabController::Describe(engine::Class<TabController>& type) {
    // Load is bound through LoadPage, so called as an operation it takes just the scene name, with
    // empty data and the "Scenes" folder.
    type.Field("m_StartingScreen", &TabController::_startingScreen)
        .Field("m_HorizontalScrollSnap", &TabController::_horizontalScrollSnap)
        .Field("m_TabBar", &TabController::_tabBar)
        .Operation("GoToScreen", &TabController::GoToScreen)
        .Operation("OnSelectionChangeEndEvent", &TabController::OnSelectionChangeEndEvent)
        .Operation("Load", &TabController::LoadPage);
}

}  // namespace game::Vx::View
