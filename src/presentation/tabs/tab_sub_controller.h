#pragma once

#include <any>
#include <string>

#include "engine/core/handle.h"
#include "engine/task/task.h"
#include "engine/ui/widgets/graphic.h"
#include "presentation/screens/tweener.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Vx::View {

class TabController;

/// One page of a tabbed screen. It fades its alpha in (ease-in quad, over the screen manager's animation
/// duration) when it is loaded into the screen, and then reports itself shown. It clips its content to its
/// rectangle. A page used by itself, outside any tabbed screen, activates itself and reports itself shown once
/// that duration has passed.
class TabSubController : public Tweener {
public:
    virtual std::string SceneName() const { return ""; }
    virtual void OnKeyBack() {}
    virtual void OnActive(const std::any& data) {}
    virtual void OnShown() {}
    virtual void OnHidden() {}

    /// Alpha 0 at once.
    void Hide();
    TabController* tab() const;
    void tab(TabController* owner);
    engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }

    void ApplyProgress(float progress) override;
    void OnEndAnimation() override;

    static void Describe(engine::Class<TabSubController>& type);

protected:
    void OnCreate() override;

private:
    engine::Task<> Co_ShowAlone(float seconds);

    // Held as a component: the tabbed screen's class is complete only after this one.
    engine::Handle<engine::Component> _tab;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    EasingFunction _showEase;
};

}  // namespace game::Vx::View
