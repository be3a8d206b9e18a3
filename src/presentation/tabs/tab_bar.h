#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Vx::View {

/// One button of a tab bar. Resize places it; SetNormal and SetActive restyle it in subclasses.
class TabButton : public engine::Component {
public:
    /// Size delta x = `width` (y unchanged), anchored position (`left` + `width` / 2, 0); canvas units.
    virtual void Resize(float width, float left);
    virtual void SetNormal() {}
    virtual void SetActive() {}

    engine::RectTransform* Rect();

protected:
    void OnCreate() override;

private:
    engine::Handle<engine::RectTransform> _rectTransform;
};

/// A tab button that shows the current page's tab lit: the background and icon take the active colours and the
/// label shows; other tabs are dimmer and show their icon alone.
class TabButtonStyle : public TabButton {
public:
    void SetNormal() override;
    void SetActive() override;

    static void Describe(engine::Class<TabButtonStyle>& type);

private:
    void Apply(bool active);

    engine::Handle<engine::Image> _background;
    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Text> _label;
    engine::Color _normalColor = engine::Color::White();
    engine::Color _activeColor = engine::Color::White();
    engine::Color _normalIconColor = engine::Color::White();
    engine::Color _activeIconColor = engine::Color::White();
};

/// A row of tab buttons, one per direct child, in child order (a child without a TabButton is left out). The
/// current tab is twice as wide as each of the others, and together they fill the bar.
class TabBar : public engine::Component {
public:
    void SetCurrentTab(int index);
    int CurrentTabIndex() const { return _currentTabIndex; }
    const std::vector<engine::Handle<TabButton>>& Tabs() const { return _tabs; }

    static void Describe(engine::Class<TabBar>& type);

protected:
    void OnCreate() override;

private:
    std::vector<engine::Handle<TabButton>> _tabs;
    engine::Handle<engine::RectTransform> _rectTranform;
    int32_t _currentTabIndex = 0;
};

}  // namespace game::Vx::View
