/*
 * Lays out a row of tab buttons and restyles them for the current tab. TabBar gathers its buttons
 * when created; SetCurrentTab then walks them left to right, giving each a width and left edge
 * through Resize and calling SetActive on the current one and SetNormal on the others, which
 * TabButtonStyle turns into colours and a visible or hidden label.
 */
#include "presentation/tabs/tab_bar.h"

#include "engine/core/object.h"
#include "engine/registry/registry.h"

namespace game::Vx::View {

void TabButton::OnCreate() {
    _rectTransform = GetObject().GetComponent<engine::RectTransform>();
}

engine::RectTransform* TabButton::Rect() {
    // Looked up again while empty, so Resize also works before OnCreate has run.
    if (!_rectTransform) _rectTransform = GetObject().GetComponent<engine::RectTransform>();
    return _rectTransform.Get();
}

void TabButton::Resize(float width, float left) {
    engine::RectTransform* rect = Rect();
    if (!rect) return;
    rect->SetSizeDelta({width, rect->SizeDelta().y});
    rect->SetAnchoredPosition({left + width / 2.0f, 0.0f});
}

void TabButtonStyle::SetNormal() {
    Apply(false);
}

void TabButtonStyle::SetActive() {
    Apply(true);
}

void TabButtonStyle::Apply(bool active) {
    if (_background) _background->SetColor(active ? _activeColor : _normalColor);
    if (_icon) _icon->SetColor(active ? _activeIconColor : _normalIconColor);
    if (_label) _label->GetObject().SetActive(active);
}

void TabButtonStyle::Describe(engine::Class<TabButtonStyle>& type) {
    type.Field("_background", &TabButtonStyle::_background)
        .Field("_icon", &TabButtonStyle::_icon)
        .Field("_label", &TabButtonStyle::_label)
        .Field("_normalColor", &TabButtonStyle::_normalColor)
        .Field("_activeColor", &TabButtonStyle::_activeColor)
        .Field("_normalIconColor", &TabButtonStyle::_normalIconColor)
        .Field("_activeIconColor", &TabButtonStyle::_activeIconColor);
}

void TabBar::OnCreate() {
    _rectTranform = GetObject().GetComponent<engine::RectTransform>();
    _tabs.clear();
    // A skipped child takes no index: button, divider, button gives tabs 0 and 1.
    for (size_t i = 0; i < GetObject().ChildCount(); ++i)
        if (auto* button = GetObject().Child(i).GetComponent<TabButton>()) _tabs.emplace_back(button);
}

void TabBar::SetCurrentTab(int index) {
    _currentTabIndex = index;
    const float width = _rectTranform ? _rectTranform->Size().x : 0.0f;
    // The extra share is for the current tab's double width. A 500-wide bar with 4 tabs has a unit
    // of 100; with tab 1 current the widths are 100, 200, 100, 100 and the centres -200, -50, 100,
    // 200.
    const float unit = width / static_cast<float>(_tabs.size() + 1);
    float left = -width / 2.0f;
    for (size_t i = 0; i < _tabs.size(); ++i) {
        TabButton* button = _tabs[i].Get();
        const bool current = static_cast<int>(i) == index;
        const float tabWidth = current ? 2.0f * unit : unit;
        if (button) {
            button->Resize(tabWidth, left);
            current ? button->SetActive() : button->SetNormal();
        }
        // Advances even if the button is gone, which leaves its gap in the row.
        left += tabWidth;
    }
}

void TabBar::Describe(engine::Class<TabBar>& type) {
    type.Operation("SetCurrentTab", &TabBar::SetCurrentTab);
}

}  // namespace game::Vx::View
